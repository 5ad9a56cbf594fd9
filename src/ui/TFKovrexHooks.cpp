// The places where the analysis, response and document parts of the program join the window.
// Each hook is called at its point of the page's cycle; the ones that are empty here have their
// behaviour still to be wired in.

#include "ui/TFKovrex.h"

#include "ui/AnalysisController.h"
#include "ui/ResponseController.h"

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

void TFKovrex::BtnAnalisa_1Click() { m_analysis->analyse(1); }
void TFKovrex::BtnAnalisa_2Click() { m_analysis->analyse(2); }
void TFKovrex::BtnAnalisa_3Click() { m_analysis->analyse(3); }
void TFKovrex::BtnAnalisa_4Click() { m_analysis->analyse(4); }
void TFKovrex::BtnAnalisa_5Click() { m_analysis->analyse(5); }
void TFKovrex::BtnAnalisa_6Click() { m_analysis->analyse(6); }
void TFKovrex::BtnAnalisa_7Click() { m_analysis->analyse(7); }
void TFKovrex::BtnAnalisa_8Click() { m_analysis->analyse(8); }
void TFKovrex::BtnAnalisa_9Click() { m_analysis->analyse(9); }
void TFKovrex::BtnAnalisa_10Click() { m_analysis->analyse(10); }
void TFKovrex::BtnAnalisa_11Click() { m_analysis->analyse(11); }
void TFKovrex::BtnAnalisa_12Click() { m_analysis->analyse(12); }
void TFKovrex::BtnAnalisa_13Click() { m_analysis->analyse(13); }
// SetDriver's "Analisar" has no action.
void TFKovrex::BtnAnalisa_15Click() {}
void TFKovrex::BtnAnalisa_16Click() { m_analysis->analyse(16); }

void TFKovrex::buildSampleSaleIntoDocumentText()
{
    m_responses->buildSampleSale();
}

bool TFKovrex::completeInputs(int page, PageInputs &inputs)
{
    if (page == 1)
        return m_analysis->completeNetworkInputs(inputs);
    return m_responses->completeDocumentInputs(page, inputs);
}

void TFKovrex::interpretAnswer(int page)
{
    m_responses->interpret(page);
}

} // namespace kovrex::ui
