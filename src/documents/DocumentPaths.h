#pragma once

#include <QString>
#include <QStringView>

namespace kovrex {

// Names of the document files that the workbench writes and reads below the program folder.
// programFolder is the folder of the running program (with or without a trailing separator);
// editText is the text of a file edit (EdtCFe, EdtXml_9, ...), used through fileNameOfEdit.
class DocumentPaths
{
public:
    // The file name of an edit: its text with blanks and control characters removed at both
    // ends, then the last path component (what follows the last "/"; on Windows the last "\",
    // "/" or ":"). The extension is kept.
    static QString fileNameOfEdit(QStringView editText);

    // programFolder + "Temp/Canc_" + file name: the cancellation document generated from a sale.
    static QString generatedCancellation(const QString &programFolder, QStringView editText);
    // programFolder + "Para_Cancelar/C_" + file name: the cancellation document made from a saved sale.
    static QString cancellationToSend(const QString &programFolder, QStringView editText);
    // programFolder + "Retornos/Resp_" + file name: the saved sale answer.
    static QString savedSale(const QString &programFolder, QStringView editText);
    // programFolder + "Retornos/RespCanc_" + file name: the saved cancellation answer.
    static QString savedCancellation(const QString &programFolder, QStringView editText);
    // programFolder + "Retornos/Resp_CFeFimAFim.xml": the saved end-to-end test answer.
    static QString savedEndToEndTest(const QString &programFolder);
};

} // namespace kovrex
