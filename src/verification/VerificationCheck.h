#pragma once

#include <QList>
#include <QString>

namespace kovrex::verification {

// What one check of an emitted document looks at.
enum class CheckKind {
    Signature,     // the XML-DSig signature over infCFe
    Certificate,   // the certificate in KeyInfo: validity at emission, owner, chain of trust
    Key,           // the access key and its parts against the document
    QrSignature,   // assinaturaQRCODE
    Arithmetic,    // the amounts of a sale
    Layout,        // the schema of the document's layout
    CancelledKey,  // a cancellation's chCanc
    CancelledSale, // a cancellation against the sale it cancels
};

enum class Verdict { Ok, Failed, NotVerified };

// One line of a verification: what was checked, the verdict and its reason (Portuguese, one line).
struct VerificationCheck
{
    CheckKind kind = CheckKind::Signature;
    Verdict verdict = Verdict::NotVerified;
    QString reason;

    // "assinatura", "certificado", "chave", "QR", "valores", "layout", "chCanc", "venda cancelada".
    static QString kindName(CheckKind kind);
    // A stable name for machine-readable output: "signature", "certificate", …
    static QString kindId(CheckKind kind);
    // "OK", "FALHA", "NÃO VERIFICADO".
    static QString verdictText(Verdict verdict);
    // A stable name for machine-readable output: "ok", "failed", "not-verified".
    static QString verdictId(Verdict verdict);

    // "OK  assinatura: reason"
    QString line() const;
};

using VerificationChecks = QList<VerificationCheck>;

} // namespace kovrex::verification
