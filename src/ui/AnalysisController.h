#pragma once

#include "workbench/PageInputs.h"

namespace kovrex::ui {

class TFKovrex;

// Joins the input analysis to the window: the "Analisar" of every page, the network page's
// enabling rules and its configuration document, CheckEmergencia's label.
class AnalysisController
{
public:
    // Connects the change handlers of the window's controls.
    explicit AnalysisController(TFKovrex &window);

    // "Analisar" of page N: the findings in MemoComando_N.
    void analyse(int page);
    // Before page 1's "Mostrar"/"Executar": the network configuration document. False ends the
    // step there.
    bool completeNetworkInputs(PageInputs &inputs);

private:
    TFKovrex &m_window;
};

} // namespace kovrex::ui
