#pragma once

#include <QString>

#include <optional>

namespace kovrex {

// What each "Abrir no Browser" button opens: a path when that file exists, nothing otherwise (the
// button then does nothing and shows no message). programFolder is the folder of the running
// program; editText the text of the page's file edit as it stands.
class BrowserDocuments
{
public:
    // BtnBrowser and BtnNaveg_4: the saved end-to-end answer Retornos/Resp_CFeFimAFim.xml (not
    // the file named in EdtCFeTeste).
    static std::optional<QString> endToEndAnswer(const QString &programFolder);
    // BtnBrowser_8 and BtnBrowser_9: the file named in the edit, blanks at both ends removed.
    static std::optional<QString> chosenFile(const QString &editText);
    // BtnNaveg_8: Retornos/Resp_ + file name of EdtCFe, the saved sale answer.
    static std::optional<QString> savedSale(const QString &programFolder, const QString &editText);
    // BtnBrowserCanc_9: Temp/Canc_ + file name of EdtXml_9, the generated cancellation document.
    static std::optional<QString> generatedCancellation(const QString &programFolder, const QString &editText);
    // BtnNaveg_9: Retornos/RespCanc_ + file name of EdtXml_9, the saved cancellation answer.
    static std::optional<QString> savedCancellation(const QString &programFolder, const QString &editText);
};

} // namespace kovrex
