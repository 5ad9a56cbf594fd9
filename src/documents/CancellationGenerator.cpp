/*
 * Turns a sale file into a cancellation document on disk and words the outcome for the operator.
 * Both entry points resolve their paths and hand them to generate, which reads, checks, composes
 * and writes, recording the results in a Generation. The caller picks the message from that
 * record: refusal, noKey, error or none of them. xmlEditChanged stands apart, deciding button
 * states and deleting a previously generated file.
 */
#include "documents/CancellationGenerator.h"

#include "base/ErrorReport.h"
#include "base/TextRules.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kovrex {

namespace {

// Fills in the names and paths before the checks, because the messages for a stopped run quote
// them too.
CancellationGenerator::Generation generate(const QString &sale, const QString &fileName, const QString &target,
                                           const QString &what, bool keyRequired = false)
{
    CancellationGenerator::Generation g;
    g.what = what;
    g.fileName = fileName;
    g.target = target;
    g.source = sale;
    g.values = CancellationDocument::readSaleFile(sale);
    if (!g.values.refusal.isEmpty()) {
        // A document with a DTD or an impossible value is no sale: nothing is composed or written.
        g.refusal = g.values.refusal;
        return g;
    }
    if (keyRequired && g.values.saleKey.isEmpty()) {
        // A cancellation without the key would only be refused by the device.
        g.noKey = true;
        return g;
    }
    // The document is stored without the CR LF and before the write, so the caller still has it
    // when the write fails.
    g.document = CancellationDocument::compose(g.values);
    g.error = DocumentFile::write(target, CancellationDocument::fileContent(g.document));
    return g;
}

} // namespace

// Trimming applies to the sale that is read; DocumentPaths gets the edit text as it stands. Only
// this entry point requires the key.
CancellationGenerator::Generation CancellationGenerator::fromSale(const QString &programFolder, const QString &edtXml9)
{
    return generate(trimText(edtXml9), DocumentPaths::fileNameOfEdit(edtXml9),
                    DocumentPaths::generatedCancellation(programFolder, edtXml9), QStringLiteral("o CFeCanc"), true);
}

CancellationGenerator::Generation CancellationGenerator::fromSavedSale(const QString &programFolder,
                                                                       const QString &edtCFe)
{
    return generate(DocumentPaths::savedSale(programFolder, edtCFe), DocumentPaths::fileNameOfEdit(edtCFe),
                    DocumentPaths::cancellationToSend(programFolder, edtCFe),
                    QStringLiteral("o XML para cancelamento"));
}

QString CancellationGenerator::generatedMessage(const QString &fileName)
{
    return QStringLiteral("CFeCanc gerado na pasta Temp com nome: Canc_") + fileName;
}

QString CancellationGenerator::toCancelMessage(const QString &fileName)
{
    return QStringLiteral("XML para cancelamento gerado na pasta Para_Cancelar com nome: C_") + fileName;
}

// The folder is named by its last part: a target ending in Temp/Canc_venda.xml is reported with
// Temp and Canc_venda.xml. Without an error the report falls back to code 0 and an empty text.
QString CancellationGenerator::failedMessage(const Generation &generation)
{
    const QFileInfo target(generation.target);
    const OsError error = generation.error.value_or(OsError(0, QString()));
    return ErrorReport::osError(error.code(), error.message()) + QLatin1Char('\n') +
           DocumentFile::notSaved(generation.what, target.dir().dirName(), target.fileName()) + QLatin1Char('\n') +
           DocumentFile::nothingReplaced();
}

QString CancellationGenerator::refusedMessage(const Generation &generation)
{
    QString what = generation.what;
    // Guards the index into an empty string. The name opens a sentence here, so "o CFeCanc"
    // becomes "O CFeCanc".
    if (!what.isEmpty())
        what[0] = what[0].toUpper();
    return QStringLiteral("O arquivo %1 não foi lido como CF-e: %2.\n%3 não foi gerado e nenhum arquivo anterior foi "
                          "substituído.")
        .arg(generation.source, generation.refusal, what);
}

QString CancellationGenerator::noKeyMessage(const Generation &generation)
{
    return QStringLiteral("O arquivo %1 não é um CFe emitido: não tem chave de acesso (o Id de infCFe). Nenhum "
                          "CFeCanc foi gerado.")
        .arg(generation.source);
}

CancellationGenerator::EditButtons CancellationGenerator::xmlEditChanged(const QString &programFolder,
                                                                         const QString &edtXml9, bool checkCFe)
{
    EditButtons buttons;
    if (!DocumentFile::exists(edtXml9))
        return buttons;
    buttons.validateAndBrowse = true;
    if (checkCFe) {
        // The generated name depends on the edit's file name and not its folder, so a leftover
        // could come from a different sale.
        const QString generated = DocumentPaths::generatedCancellation(programFolder, edtXml9);
        if (DocumentFile::exists(generated))
            QFile::remove(generated);
        buttons.generate = true;
    } else {
        buttons.hideKey = true;
    }
    return buttons;
}

} // namespace kovrex
