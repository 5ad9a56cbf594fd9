#include "verification/VerificationCheck.h"

using namespace Qt::StringLiterals;

namespace kovrex::verification {

QString VerificationCheck::kindName(CheckKind kind)
{
    switch (kind) {
    case CheckKind::Signature: return u"assinatura"_s;
    case CheckKind::Certificate: return u"certificado"_s;
    case CheckKind::Key: return u"chave"_s;
    case CheckKind::QrSignature: return u"QR"_s;
    case CheckKind::Arithmetic: return u"valores"_s;
    case CheckKind::Layout: return u"layout"_s;
    case CheckKind::CancelledKey: return u"chCanc"_s;
    case CheckKind::CancelledSale: return u"venda cancelada"_s;
    }
    return {};
}

QString VerificationCheck::kindId(CheckKind kind)
{
    switch (kind) {
    case CheckKind::Signature: return u"signature"_s;
    case CheckKind::Certificate: return u"certificate"_s;
    case CheckKind::Key: return u"key"_s;
    case CheckKind::QrSignature: return u"qr-signature"_s;
    case CheckKind::Arithmetic: return u"arithmetic"_s;
    case CheckKind::Layout: return u"layout"_s;
    case CheckKind::CancelledKey: return u"cancelled-key"_s;
    case CheckKind::CancelledSale: return u"cancelled-sale"_s;
    }
    return {};
}

QString VerificationCheck::verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Ok: return u"OK"_s;
    case Verdict::Failed: return u"FALHA"_s;
    case Verdict::NotVerified: return u"NÃO VERIFICADO"_s;
    }
    return {};
}

QString VerificationCheck::verdictId(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Ok: return u"ok"_s;
    case Verdict::Failed: return u"failed"_s;
    case Verdict::NotVerified: return u"not-verified"_s;
    }
    return {};
}

QString VerificationCheck::line() const
{
    return verdictText(verdict) + u"  "_s + kindName(kind) + u": "_s + reason;
}

} // namespace kovrex::verification
