/*
 * Checks a cancellation on its own and against the sale it cancels. cancelledKey() judges only the
 * chCanc attribute. cancelledSale() takes the sale's bytes from the caller or, failing that, from
 * findSale(), parses them, makes sure they are the sale named by chCanc, and then compares fields.
 * A sale that cannot be had gives NotVerified, while one that is unreadable, wrong or in
 * disagreement gives Failed.
 */
#include "verification/CancellationCheck.h"

#include "verification/AccessKeyCheck.h"
#include "verification/EmissionTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kovrex::verification {

namespace {

// The count runs over all folders together and includes files that are then skipped; the size is
// in bytes, 4 MiB.
constexpr qsizetype kMostFilesSearched = 5000;
constexpr qint64 kLargestSale = 4 * 1024 * 1024;

QString buyerOf(const ParsedDocument &document)
{
    // The CNPJ takes precedence and the CPF is read only without it. With neither the result is
    // empty, so two documents without a buyer agree.
    const QString cnpj = document.value("dest/CNPJ");
    return cnpj.isEmpty() ? document.value("dest/CPF") : cnpj;
}

// The first dEmi and hEmi children of infCFe: in a cancellation, the cancelled sale's.
QString firstChild(const ParsedDocument &document, const char *name)
{
    return ParsedDocument::text(ParsedDocument::child(document.infCFe(), name));
}

} // namespace

VerificationCheck CancellationCheck::cancelledKey(const ParsedDocument &document)
{
    const QString chCanc = ParsedDocument::attribute(document.infCFe(), "chCanc");
    if (chCanc.isEmpty())
        return {CheckKind::CancelledKey, Verdict::Failed, u"o infCFe não tem chCanc"_s};
    if (!AccessKeyCheck::isValidId(chCanc))
        return {CheckKind::CancelledKey, Verdict::Failed,
                u"chCanc %1 não é \"CFe\" e 44 dígitos com dígito verificador certo"_s.arg(chCanc.left(60))};
    // A cancellation's own key can be perfectly valid in form, so the test above would not catch
    // this case.
    if (chCanc == document.id())
        return {CheckKind::CancelledKey, Verdict::Failed, u"chCanc é a chave do próprio cancelamento"_s};
    return {CheckKind::CancelledKey, Verdict::Ok, u"%1 é uma chave de venda válida"_s.arg(chCanc)};
}

QByteArray CancellationCheck::findSale(const QString &id, const QStringList &folders, QString *foundIn)
{
    // The search compares raw bytes and parses nothing. The closing quote makes it match the whole
    // attribute value, and the attribute must be written with double quotes and no spaces around
    // the equals sign.
    const QByteArray marker = "Id=\"" + id.toUtf8() + '"';
    qsizetype searched = 0;
    for (const QString &folder : folders) {
        // Only the folder itself is listed, not its subfolders. Sorting by name makes the result
        // repeatable when several files hold the same sale: the first folder, then the first name,
        // wins.
        const QFileInfoList files =
            QDir(folder).entryInfoList({u"*.xml"_s, u"*.XML"_s}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &info : files) {
            // Reaching the limit ends the whole search, not just this folder, and looks to the
            // caller like a sale that was not found.
            if (++searched > kMostFilesSearched)
                return {};
            // The size is tested before reading, so a huge file is not loaded into memory.
            if (!info.isFile() || info.size() > kLargestSale)
                continue;
            QFile file(info.filePath());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            // Files that are a cancellation are passed over even if they contain the marker.
            // foundIn is written only on a match and must not be null.
            if (!bytes.contains(marker) || bytes.contains("<CFeCanc"))
                continue;
            *foundIn = info.filePath();
            return bytes;
        }
    }
    return {};
}

VerificationCheck CancellationCheck::cancelledSale(const ParsedDocument &document, const QByteArray &givenSale,
                                                   const QStringList &saleFolders)
{
    const QString chCanc = ParsedDocument::attribute(document.infCFe(), "chCanc");
    QString source = u"a venda dada"_s;
    QByteArray bytes = givenSale;
    // A given sale is used without searching the folders. Without chCanc there is no key to search
    // for, and the result is NotVerified.
    if (bytes.isEmpty() && !chCanc.isEmpty()) {
        QString path;
        bytes = findSale(chCanc, saleFolders, &path);
        source = u"a venda salva em %1"_s.arg(QDir::toNativeSeparators(path));
    }
    if (bytes.isEmpty())
        return {CheckKind::CancelledSale, Verdict::NotVerified,
                u"a venda cancelada não foi dada nem encontrada pela chave nas pastas de retornos"_s};
    QString refusal;
    const ParsedDocument sale = ParsedDocument::parse(bytes, &refusal);
    // Parsing, kind and key are tested in this order, each ending the check, because comparing
    // fields means something only for the right sale.
    if (sale.isEmpty())
        return {CheckKind::CancelledSale, Verdict::Failed, u"%1 não é um CFe emitido: %2"_s.arg(source, refusal)};
    if (sale.isCancellation())
        return {CheckKind::CancelledSale, Verdict::Failed, u"%1 é um cancelamento, não uma venda"_s.arg(source)};
    if (sale.id() != chCanc)
        return {CheckKind::CancelledSale, Verdict::Failed,
                u"%1 tem a chave %2, não a cancelada %3"_s.arg(source, sale.id(), chCanc)};

    // From here on differences are collected, so that one verdict names them all.
    QStringList faults;
    if (buyerOf(document) != buyerOf(sale))
        faults << u"comprador \"%1\", na venda \"%2\""_s.arg(buyerOf(document), buyerOf(sale));
    // Totals are compared as text: "10.0" and "10.00" would count as different.
    if (document.value("total/vCFe") != sale.value("total/vCFe"))
        faults << u"total %1, na venda %2"_s.arg(document.value("total/vCFe"), sale.value("total/vCFe"));
    // The cancellation carries the sale's date and time directly under infCFe, while the sale has
    // them under ide.
    const QString date = firstChild(document, "dEmi"), time = firstChild(document, "hEmi");
    if (date != sale.value("ide/dEmi") || time != sale.value("ide/hEmi"))
        faults << u"emissão da venda %1, na venda %2"_s.arg(
            EmissionTime::shown(date, time), EmissionTime::shown(sale.value("ide/dEmi"), sale.value("ide/hEmi")));
    if (!faults.isEmpty())
        return {CheckKind::CancelledSale, Verdict::Failed, u"com %1: %2"_s.arg(source, faults.join(u"; "_s))};
    return {CheckKind::CancelledSale, Verdict::Ok,
            u"comprador, total %1 e emissão %2 conferem com %3"_s.arg(document.value("total/vCFe"),
                                                                      EmissionTime::shown(date, time), source)};
}

} // namespace kovrex::verification
