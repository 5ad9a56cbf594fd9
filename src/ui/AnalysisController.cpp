#include "ui/AnalysisController.h"

#include "ui/TFKovrex.h"

namespace kovrex::ui {

AnalysisController::AnalysisController(TFKovrex &window) : m_window(window) {}

void AnalysisController::analyse(int page)
{
    Q_UNUSED(page);
}

bool AnalysisController::completeNetworkInputs(PageInputs &inputs)
{
    Q_UNUSED(inputs);
    return true;
}

} // namespace kovrex::ui
