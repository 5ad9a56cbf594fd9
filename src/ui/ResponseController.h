#pragma once

#include "workbench/PageInputs.h"

namespace kovrex::ui {

class TFKovrex;

// Joins the answer interpretation and the documents to the window: the document text of pages
// 4, 8 and 9, the sample sale, the interpretation of the answers of pages 4, 5, 7, 8, 9 and 16
// and the result buttons.
class ResponseController
{
public:
    // Connects the handlers of the window's document controls.
    explicit ResponseController(TFKovrex &window);

    // Entering page 4: the built-in sample sale becomes the document text.
    void buildSampleSale();
    // Before the "Mostrar"/"Executar" of pages 4, 8 and 9: the document text and cancellation key.
    // False ends the step there.
    bool completeDocumentInputs(int page, PageInputs &inputs);
    // After the answer of page N is shown: its interpretation.
    void interpret(int page);

private:
    TFKovrex &m_window;
};

} // namespace kovrex::ui
