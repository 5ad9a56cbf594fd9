#pragma once

#include "responses/DocumentState.h"

#include <QString>

namespace kovrex {

class Dialogs;

// The document step of "Mostrar" on the end-to-end test (4), sale (8) and cancellation (9) pages:
// it fills the shared document text (and on page 9 the cancellation key) from the page's file
// edit. The workbench session then draws the session number and builds the command text from the
// state (CommandTable::show with PageInputs::documentText / cancellationKey).
class DocumentTextLoader
{
public:
    enum class Outcome {
        Continue, // go on: draw the session number and build the command text
        Stop,     // page 9 only: clear MemoComando_9, show notGeneratedMessage() in red in it, and
                  // stop - no session number, no command text, BtnExecuta_9 keeps its state
        Refused,  // the file is above kMaxDocumentBytes, or on page 9 the chosen document is no
                  // cancellation to read (a DTD, a key longer than a key can be); its message box
                  // was shown, the document text emptied, and the step stops as for Stop but with
                  // the memo left as it is
    };

    DocumentTextLoader(DocumentState &state, Dialogs &dialogs, QString programFolder);

    // Page 4: the file named by EdtCFeTeste if it exists; otherwise the message
    // "Usando XML FimAFim Padrão" and the built-in sample sale.
    Outcome loadEndToEndTest(const QString &edtCFeTeste);
    // Page 8: the file named by EdtCFe if it exists; otherwise an empty document.
    Outcome loadSale(const QString &edtCFe);
    // Page 9. No file under EdtXml_9: empty document. CheckCFe ticked: the generated
    // Temp/Canc_ + file name, or Stop when it was not generated (document text emptied).
    // Not ticked: the cancellation key becomes the chCanc of the file's first //CFeCanc/infCFe
    // (kept when the file does not parse or has none), and the document is the file; a file with
    // a document type declaration or a chCanc above 47 characters is refused (Refused).
    Outcome loadCancellation(const QString &edtXml9, bool checkCFe);

    // The memo text of the stop path of page 9.
    static QString notGeneratedMessage();
    // The message of page 4 when no file is named.
    static QString usingSampleMessage();
    // The message box of a refused cancellation document.
    static QString refusedMessage(const QString &path, const QString &reason);

private:
    // The document text becomes the file's bytes (LeArquivo); Refused above the limit.
    Outcome read(const QString &path);

    DocumentState &m_state;
    Dialogs &m_dialogs;
    QString m_programFolder;
};

} // namespace kovrex
