#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QLabel;

namespace kovrex::ui {

class TFKovrex;

// Joins the document files to the window: the file edits of pages 4, 8 and 9 and the buttons that
// follow them, the cancellation documents generated on pages 8 and 9 and the "Abrir no Browser"
// buttons.
//
// The handlers read the controls, call the documents core (CancellationGenerator,
// BrowserDocuments, DocumentFile) and apply what comes back. Messages and error reports go
// through the window's dialogs, "Abrir no Browser" through the window's OpenURL (its Shell).
class DocumentController
{
public:
    // Connects the handlers of the window's document controls.
    explicit DocumentController(TFKovrex &window);

    // Page 9, "Gerar CFeCanc.": the cancellation document generated from the sale named in
    // EdtXml_9 becomes the document text and its key the cancellation key; the document is written
    // to Temp/Canc_ + file name, the message names it, BtnBrowserCanc_9 is enabled and LblchCanc
    // shows the key (hidden when the sale had none). A failed write: the error report, no message,
    // BtnBrowserCanc_9 stays disabled and LblchCanc as it was (the texts already hold the new values).
    void BtnGeraCanc_9Click();
    // Page 8, "Gerar XML para Cancelamento": the cancellation document of the sale answer saved in
    // Retornos, written to Para_Cancelar/C_ + file name of EdtCFe, and the message naming it. The
    // document text, the cancellation key and the controls stay as they are.
    void BtnGeraXmlCanc_8Click();
    // CheckCFe changed: relabels EdtXml_9 ("CFe Emitido:" ticked, "XML de Cancelam.:" not),
    // empties it (EdtXml_9Change disables the four buttons) and hides LblchCanc.
    void CheckCFeClick();
    // EdtXml_9 changed (CancellationGenerator::xmlEditChanged).
    void EdtXml_9Change();
    // EdtCFeTeste / EdtCFe changed: BtnValidar and BtnBrowser / BtnValida_8 and BtnBrowser_8
    // enabled while the edit's text, untrimmed, names an existing file.
    void EdtCFeTesteChange();
    void EdtCFeChange();

    // "Abrir no Browser": each opens its file (BrowserDocuments) when it exists, else does nothing.
    void BtnBrowserClick(); // BtnBrowser and BtnNaveg_4: Retornos/Resp_CFeFimAFim.xml
    void BtnBrowser_8Click();
    void BtnNaveg_8Click();
    void BtnBrowser_9Click();
    void BtnBrowserCanc_9Click();
    void BtnNaveg_9Click();

private:
    template <typename T> T *child(const QString &name) const;
    QString editText(const QString &name) const;
    void setEnabled(const QString &button, bool enabled) const;
    void openIfFound(const std::optional<QString> &path) const;
    QLabel *labelOf(const QString &editName) const;

    TFKovrex &m_window;
    // The receiver of the connections: they end with the controller.
    QObject m_context;
};

} // namespace kovrex::ui
