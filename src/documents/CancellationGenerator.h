#pragma once

#include "base/OsError.h"
#include "documents/CancellationDocument.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kovrex {

// The two places that build a cancellation document from an emitted sale and write it below the
// program folder, and the file rules of the cancellation page's file edit.
//
// programFolder is the folder of the running program; the edit texts are those of EdtXml_9
// (page 9) and EdtCFe (page 8) as they stand. Generated files are named after the file name of
// the edit (DocumentPaths::fileNameOfEdit): a sale chosen as .../venda.xml gives Temp/Canc_venda.xml
// and Para_Cancelar/C_venda.xml. Each file holds the document followed by CR LF and replaces an
// earlier file of that name atomically; its folder is created when missing.
class CancellationGenerator
{
public:
    struct Generation
    {
        QString fileName;                        // the file name of the edit
        QString target;                          // the file written, or that could not be written
        CancellationDocument::SaleValues values; // what was read from the sale (all empty when
                                                 // it could not be read or lacks the paths)
        QByteArray document;                     // the cancellation document, one line
        std::optional<OsError> error;            // the folder or the file could not be written
        QString what;                            // the document as a failed write names it
        QString source;                          // the sale file read
        QString refusal;                         // why the sale was not read (values.refusal):
                                                 // nothing was then composed or written
        bool noKey = false;                      // the file is no emitted sale, it has no access
                                                 // key (page 9): nothing composed or written

        bool written() const { return !error.has_value() && refusal.isEmpty() && !noKey; }
    };

    // "Gerar CFeCanc." (page 9): the sale in the file named by the trimmed EdtXml_9 text, written
    // to Temp/Canc_ + file name. The caller sets the cancellation key to values.saleKey and the
    // document text to document, whether or not the file was written. A file without the access
    // key of an emitted sale (the Id of infCFe: the sale's input file, a file that is no XML) is
    // no sale to cancel: noKey, and nothing is composed or written.
    static Generation fromSale(const QString &programFolder, const QString &edtXml9);
    // "Gerar XML para Cancelamento" (page 8): the sale answer saved as Retornos/Resp_ + file name
    // of EdtCFe, written to Para_Cancelar/C_ + file name. Neither the document text nor the
    // cancellation key is touched.
    static Generation fromSavedSale(const QString &programFolder, const QString &edtCFe);

    // The message boxes after a written file: "CFeCanc gerado na pasta Temp com nome: Canc_" and
    // "XML para cancelamento gerado na pasta Para_Cancelar com nome: C_", then the file name.
    static QString generatedMessage(const QString &fileName);
    static QString toCancelMessage(const QString &fileName);
    // The error report of a file that could not be written: the system's error, then what was not
    // saved where, and that no earlier file was replaced.
    static QString failedMessage(const Generation &generation);
    // The error report of a sale that was not read: which file and why, and that nothing was
    // generated or replaced.
    static QString refusedMessage(const Generation &generation);
    // The red line of a file that is no emitted sale (noKey).
    static QString noKeyMessage(const Generation &generation);

    // What a change of EdtXml_9 does to page 9's buttons.
    struct EditButtons
    {
        bool validateAndBrowse = false; // BtnValida_9, BtnBrowser_9
        bool generate = false;          // BtnGeraCanc_9
        bool browseGenerated = false;   // BtnBrowserCanc_9: always disabled by a change
        bool hideKey = false;           // LblchCanc is hidden
    };
    // EdtXml_9Change: when the untrimmed text names an existing file, BtnValida_9 and BtnBrowser_9
    // are enabled; with CheckCFe ticked an earlier Temp/Canc_ + file name is deleted (its
    // generation is discarded) and BtnGeraCanc_9 is enabled; unticked, BtnGeraCanc_9 is disabled
    // and LblchCanc hidden. Otherwise the four buttons are disabled. A failed delete is not reported.
    static EditButtons xmlEditChanged(const QString &programFolder, const QString &edtXml9, bool checkCFe);
};

} // namespace kovrex
