/*
 * Runs the checks over one document and gathers their verdicts in a single result. Bytes pass a
 * size limit and the parser first; a refusal there ends the work with no checks listed. After that
 * the signature step yields the certificate, the certificate step needs the authorities and the
 * device serial, and the QR step needs the verdicts of both, so these must keep their order.
 * Reading from a path only adds file tests before the same route, and authority files are tried
 * out before they are accepted.
 */
#include "verification/DocumentVerifier.h"

#include "verification/AccessKeyCheck.h"
#include "verification/CancellationCheck.h"
#include "verification/Certificate.h"
#include "verification/CertificateCheck.h"
#include "verification/EmissionTime.h"
#include "verification/LayoutCheck.h"
#include "verification/ParsedDocument.h"
#include "verification/QrSignatureCheck.h"
#include "verification/SaleArithmetic.h"
#include "verification/SignatureCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/err.h>

using namespace Qt::StringLiterals;

namespace kovrex::verification {

namespace {

// Bytes; a larger authority file is turned down before it is opened.
constexpr qint64 kLargestAuthorityFile = 1024 * 1024;

// Flattens the texts into one list, since a single text may hold several certificates.
QList<Certificate> certificatesOf(const QList<QByteArray> &texts)
{
    QList<Certificate> all;
    for (const QByteArray &text : texts)
        all += Certificate::allFrom(text);
    return all;
}

} // namespace

// A refusal is told by `result.refusal` being set; a failed check is no refusal and does not stop
// the checks after it.
VerificationResult DocumentVerifier::verify(const QByteArray &bytes, const VerificationOptions &options)
{
    // What OpenSSL and xmlsec1 noted of the failures they met stays with the verification: the
    // thread's error queue is left empty for whatever else of the process uses OpenSSL.
    struct ClearErrors
    {
        // The guard is declared before the other locals, so it is destroyed after them and also
        // covers the early returns.
        ~ClearErrors() { ERR_clear_error(); }
    } clearErrors;
    VerificationResult result;
    if (bytes.size() > kMaximumSize) {
        result.refusal =
            u"o arquivo tem %1 bytes, mais que os %2 de um documento emitido"_s.arg(bytes.size()).arg(kMaximumSize);
        return result;
    }
    // The parser writes its reason straight into the result, so an empty document needs no message
    // of its own here.
    const ParsedDocument document = ParsedDocument::parse(bytes, &result.refusal);
    if (document.isEmpty())
        return result;
    result.document =
        document.isCancellation() ? VerificationResult::Document::Cancellation : VerificationResult::Document::Sale;
    result.id = document.id();

    const SignatureCheck::Outcome signature = SignatureCheck::run(document);
    // Starts with the reason the signature step gave for having no certificate; fromDer gets the
    // same string for its own reason when there are bytes to decode.
    QString certificateProblem = signature.certificateProblem;
    Certificate certificate;
    if (!signature.certificateDer.isEmpty())
        certificate = Certificate::fromDer(signature.certificateDer, &certificateProblem);
    result.emulatorCertificate = !certificate.isNull() && certificate.issuedByEmulatorAuthority();

    // The emulator's authorities join the trusted ones only for a certificate that names the
    // emulator's as its issuer. For any other certificate the list may stay empty, and its chain
    // is then reported as not verified.
    QList<Certificate> authorities = certificatesOf(options.authorities);
    if (result.emulatorCertificate)
        authorities += certificatesOf(options.emulatorAuthorities);
    const QString date = document.value("ide/dEmi"), time = document.value("ide/hEmi");
    // The serial inside the access key comes first; ide/nserieSAT serves only when the key yields
    // none.
    QString serial = AccessKeyCheck::serialOf(document.id());
    if (serial.isEmpty())
        serial = document.value("ide/nserieSAT");
    // Kept in a variable because the QR check below needs its verdict: a certificate that failed
    // cannot vouch for the QR signature.
    const VerificationCheck certificateCheck =
        CertificateCheck::run(certificate, certificateProblem, signature.certificateAbsent,
                              EmissionTime::of(date, time), EmissionTime::shown(date, time), serial, authorities);

    result.checks << signature.check << certificateCheck << AccessKeyCheck::run(document)
                  << QrSignatureCheck::run(document, certificate, signature.check.verdict, certificateCheck.verdict);
    // A cancellation has no items to add up; it gets the checks of the cancelled sale instead.
    if (!document.isCancellation())
        result.checks << SaleArithmetic::run(document);
    result.checks << LayoutCheck::run(document, options.programFolder);
    if (document.isCancellation()) {
        result.checks << CancellationCheck::cancelledKey(document)
                      << CancellationCheck::cancelledSale(document, options.sale, options.saleFolders);
    }
    return result;
}

VerificationResult DocumentVerifier::verifyFile(const QString &path, const VerificationOptions &options)
{
    VerificationResult result;
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.exists()) {
        result.refusal = u"o arquivo %1 não existe"_s.arg(shown);
        return result;
    }
    if (!info.isFile()) {
        result.refusal = u"%1 não é um arquivo comum"_s.arg(shown);
        return result;
    }
    // Refuses by the size on disk, before any content is loaded into memory.
    if (info.size() > kMaximumSize) {
        result.refusal =
            u"o arquivo tem %1 bytes, mais que os %2 de um documento emitido"_s.arg(info.size()).arg(kMaximumSize);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.refusal = u"o arquivo %1 não pôde ser lido: %2"_s.arg(shown, file.errorString());
        return result;
    }
    // One byte more than the limit is asked for: if the file grew after the size test, `verify`
    // sees kMaximumSize + 1 bytes and refuses it, instead of judging a text cut at the limit.
    return verify(file.read(kMaximumSize + 1), options);
}

// `error` must point to a string, as it is written without a test on failure; on success it is
// left untouched.
QByteArray DocumentVerifier::readAuthorityFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    QFile file(path);
    // The order matters: the file is opened only once it is known to be a regular file within the
    // limit.
    if (!info.isFile() || info.size() > kLargestAuthorityFile || !file.open(QIODevice::ReadOnly)) {
        *error = u"a autoridade %1 não pôde ser lida"_s.arg(QDir::toNativeSeparators(path));
        return {};
    }
    const QByteArray text = file.read(kLargestAuthorityFile);
    // The certificates are parsed only to prove that there is at least one; the caller gets the
    // raw text, which `verify` parses again.
    const bool none = Certificate::allFrom(text).isEmpty();
    ERR_clear_error();
    if (none) {
        *error = u"%1 não tem nenhum certificado (PEM ou DER)"_s.arg(QDir::toNativeSeparators(path));
        return {};
    }
    return text;
}

} // namespace kovrex::verification
