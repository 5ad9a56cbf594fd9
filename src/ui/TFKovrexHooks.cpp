// The places where the analysis, response and document parts of the program join the window.

#include "ui/TFKovrex.h"

#include "ui/AnalysisController.h"
#include "ui/ResponseController.h"

namespace kovrex::ui {

void TFKovrex::BtnAnalisa_NClick(int page)
{
    if (!isCallRunning())
        m_analysis->analyse(page);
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
