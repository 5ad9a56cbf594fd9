#pragma once

#include "responses/DocumentState.h"
#include "base/PageInputs.h"

namespace kovrex::ui {

class TFKovrex;

// Joins the answer interpretation and the documents to the window: the document text of pages
// 4, 8 and 9, the sample sale, the interpretation of the answers of pages 4, 5, 7, 8, 9 and 16
// and the result buttons.
//
// It owns the shared document text and cancellation key for the whole run (both empty at start).
class ResponseController
{
public:
    explicit ResponseController(TFKovrex &window);

    // Entering page 4: the built-in sample sale becomes the document text, built afresh.
    void buildSampleSale();
    // Before the "Mostrar"/"Executar" of pages 4, 8 and 9: loads the document named on the page
    // (LeArquivo, its messages through the window's dialogs; page 4 without a file: the message
    // "Usando XML FimAFim Padrão" and the sample sale) into the document text (page 9: and the
    // cancellation key) and hands both to the command in `inputs`. Page 9 with CheckCFe ticked and
    // no generated cancellation document: the red stop message in MemoComando_9, the document text
    // emptied, and false, which ends the step (no session number is drawn). Other pages: true,
    // nothing done.
    bool completeDocumentInputs(int page, PageInputs &inputs);
    // After the answer of page N is in MemoResposta_N: its interpretation (the memo filled in
    // whole batches, the message boxes in order, the saved file in Retornos), then the result
    // buttons of pages 4, 8 and 9 and page 7's scroll to the end. Other pages: nothing.
    void interpret(int page);

    // The document text and the cancellation key as they stand (pages 8 and 9's "Analisar").
    const DocumentState &documentState() const { return m_documents; }
    // The same, for "Gerar CFeCanc.", which sets both.
    DocumentState &documentState() { return m_documents; }

private:
    void showNotGenerated(int page);
    void setResultButtons(int page, bool enabled);
    QString editText(int page, const QString &objectName) const;

    TFKovrex &m_window;
    DocumentState m_documents;
};

} // namespace kovrex::ui
