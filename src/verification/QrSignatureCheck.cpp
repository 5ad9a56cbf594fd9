/*
 * Checks the QR code's signature by rebuilding the signed text from the document's fields and
 * verifying it with the certificate's key. The signature's presence and Base64 form are tested
 * first and can fail on their own. The cryptographic step is reached only when the verdicts handed
 * in from the signature and certificate checks allow it, so both must have run before.
 */
#include "verification/QrSignatureCheck.h"

#include "verification/StrictBase64.h"

using namespace Qt::StringLiterals;

namespace kovrex::verification {

QByteArray QrSignatureCheck::content(const ParsedDocument &document)
{
    // CNPJ comes before CPF; with neither the buyer stays empty and the content ends in "|".
    QString buyer = document.value("dest/CNPJ");
    if (buyer.isEmpty())
        buyer = document.value("dest/CPF");
    // mid(3) drops the prefix before the key in the Id. The values are joined exactly as written,
    // since reformatting an amount or a date would change the signed bytes.
    const QString text = document.id().mid(3) + u'|' + document.value("ide/dEmi") + document.value("ide/hEmi") + u'|' +
                         document.value("total/vCFe") + u'|' + buyer;
    return text.toUtf8();
}

VerificationCheck QrSignatureCheck::run(const ParsedDocument &document, const Certificate &certificate,
                                        Verdict signature, Verdict certificateVerdict)
{
    const QString text = document.value("ide/assinaturaQRCODE");
    if (text.trimmed().isEmpty())
        return {CheckKind::QrSignature, Verdict::Failed, u"o documento não tem assinaturaQRCODE"_s};
    // The limit of 4096 bounds what is decoded from the document's text.
    const std::optional<QByteArray> value = StrictBase64::decode(text, 4096);
    if (!value)
        return {CheckKind::QrSignature, Verdict::Failed, u"assinaturaQRCODE não é Base64 válido"_s};
    if (signature != Verdict::Ok)
        return {CheckKind::QrSignature, Verdict::NotVerified,
                u"sem a assinatura do documento, os valores do QR não são os que o SAT assinou"_s};
    // Only Failed stops here; a NotVerified certificate, for instance one with no authority to
    // chain to, still lends its key.
    if (certificate.isNull() || certificateVerdict == Verdict::Failed)
        return {CheckKind::QrSignature, Verdict::NotVerified,
                u"o certificado falhou: sua chave não é a do SAT que assinou o QR"_s};
    const QByteArray signed_ = content(document);
    const QString shown = QString::fromUtf8(signed_);
    // An RSA signature is as long as the key's modulus, so another length is turned down before
    // verifying.
    if (value->size() == certificate.keyBytes() && certificate.verifiesSha256(signed_, *value))
        return {CheckKind::QrSignature, Verdict::Ok, u"confere com a chave do certificado sobre \"%1\""_s.arg(shown)};
    if (!certificate.issuedByEmulatorAuthority())
        return {
            CheckKind::QrSignature, Verdict::NotVerified,
            u"não confere sobre \"%1\", o conteúdo que o emulador assina; o que outro SAT assina não é público"_s.arg(
                shown)};
    return {CheckKind::QrSignature, Verdict::Failed,
            u"não confere com a chave do certificado sobre \"%1\""_s.arg(shown)};
}

} // namespace kovrex::verification
