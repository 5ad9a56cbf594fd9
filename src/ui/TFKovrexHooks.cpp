// The places where the analysis, response and document parts of the program join the window.
// Each hook is called at its point of the page's cycle; the ones that are empty here have their
// behaviour still to be wired in.

#include "ui/TFKovrex.h"

#include <array>

namespace kovrex::ui {

void TFKovrex::BtnAnalisa_NClick(int page)
{
    if (isCallRunning())
        return;
    using Handler = void (TFKovrex::*)();
    static const std::array<Handler, 17> handlers{
        nullptr,                      &TFKovrex::BtnAnalisa_1Click,  &TFKovrex::BtnAnalisa_2Click,
        &TFKovrex::BtnAnalisa_3Click,  &TFKovrex::BtnAnalisa_4Click,  &TFKovrex::BtnAnalisa_5Click,
        &TFKovrex::BtnAnalisa_6Click,  &TFKovrex::BtnAnalisa_7Click,  &TFKovrex::BtnAnalisa_8Click,
        &TFKovrex::BtnAnalisa_9Click,  &TFKovrex::BtnAnalisa_10Click, &TFKovrex::BtnAnalisa_11Click,
        &TFKovrex::BtnAnalisa_12Click, &TFKovrex::BtnAnalisa_13Click, nullptr,
        &TFKovrex::BtnAnalisa_15Click, &TFKovrex::BtnAnalisa_16Click,
    };
    if (page >= 0 && page < static_cast<int>(handlers.size()) && handlers[static_cast<std::size_t>(page)])
        (this->*handlers[static_cast<std::size_t>(page)])();
}

void TFKovrex::BtnAnalisa_1Click() {}
void TFKovrex::BtnAnalisa_2Click() {}
void TFKovrex::BtnAnalisa_3Click() {}
void TFKovrex::BtnAnalisa_4Click() {}
void TFKovrex::BtnAnalisa_5Click() {}
void TFKovrex::BtnAnalisa_6Click() {}
void TFKovrex::BtnAnalisa_7Click() {}
void TFKovrex::BtnAnalisa_8Click() {}
void TFKovrex::BtnAnalisa_9Click() {}
void TFKovrex::BtnAnalisa_10Click() {}
void TFKovrex::BtnAnalisa_11Click() {}
void TFKovrex::BtnAnalisa_12Click() {}
void TFKovrex::BtnAnalisa_13Click() {}
// SetDriver's "Analisar" has no action.
void TFKovrex::BtnAnalisa_15Click() {}
void TFKovrex::BtnAnalisa_16Click() {}

void TFKovrex::buildSampleSaleIntoDocumentText() {}

bool TFKovrex::completeInputs(int page, PageInputs &inputs)
{
    Q_UNUSED(page);
    Q_UNUSED(inputs);
    return true;
}

void TFKovrex::interpretAnswer(int page)
{
    Q_UNUSED(page);
}

} // namespace kovrex::ui
