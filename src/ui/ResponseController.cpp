#include "ui/ResponseController.h"

#include "ui/TFKovrex.h"

namespace kovrex::ui {

ResponseController::ResponseController(TFKovrex &window) : m_window(window) {}

void ResponseController::buildSampleSale() {}

bool ResponseController::completeDocumentInputs(int page, PageInputs &inputs)
{
    Q_UNUSED(page);
    Q_UNUSED(inputs);
    return true;
}

void ResponseController::interpret(int page)
{
    Q_UNUSED(page);
}

} // namespace kovrex::ui
