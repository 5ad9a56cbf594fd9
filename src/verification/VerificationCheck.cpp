/*
 * Turns check kinds and verdicts into display names and stable identifiers through two constant
 * tables. The static functions look a value up with namesOf and convert the chosen column, and
 * line() joins those names with the reason.
 */
#include "verification/VerificationCheck.h"

using namespace Qt::StringLiterals;

namespace kovrex::verification {

namespace {

struct KindNames
{
    CheckKind kind;
    const char16_t *name;
    const char16_t *id;
};

// Rows are found by kind, not by position. A new CheckKind needs its own row, or namesOf falls
// back to the first one.
constexpr KindNames kKinds[] = {
    {CheckKind::Signature, u"assinatura", u"signature"},
    {CheckKind::Certificate, u"certificado", u"certificate"},
    {CheckKind::Key, u"chave", u"key"},
    {CheckKind::QrSignature, u"QR", u"qr-signature"},
    {CheckKind::Arithmetic, u"valores", u"arithmetic"},
    {CheckKind::Layout, u"layout", u"layout"},
    {CheckKind::CancelledKey, u"chCanc", u"cancelled-key"},
    {CheckKind::CancelledSale, u"venda cancelada", u"cancelled-sale"},
};

struct VerdictNames
{
    Verdict verdict;
    const char16_t *text;
    const char16_t *id;
};

// The text column is for people and may be reworded; the id column is what machine-readable output
// relies on and should stay unchanged.
constexpr VerdictNames kVerdicts[] = {
    {Verdict::Ok, u"OK", u"ok"},
    {Verdict::Failed, u"FALHA", u"failed"},
    {Verdict::NotVerified, u"NÃO VERIFICADO", u"not-verified"},
};

const KindNames &namesOf(CheckKind kind)
{
    for (const KindNames &names : kKinds) {
        if (names.kind == kind)
            return names;
    }
    return kKinds[0];
}

const VerdictNames &namesOf(Verdict verdict)
{
    for (const VerdictNames &names : kVerdicts) {
        if (names.verdict == verdict)
            return names;
    }
    return kVerdicts[0];
}

} // namespace

QString VerificationCheck::kindName(CheckKind kind)
{
    // Without a length, fromUtf16 reads up to the terminating zero, which the literals in the
    // tables have.
    return QString::fromUtf16(namesOf(kind).name);
}

QString VerificationCheck::kindId(CheckKind kind)
{
    return QString::fromUtf16(namesOf(kind).id);
}

QString VerificationCheck::verdictText(Verdict verdict)
{
    return QString::fromUtf16(namesOf(verdict).text);
}

QString VerificationCheck::verdictId(Verdict verdict)
{
    return QString::fromUtf16(namesOf(verdict).id);
}

QString VerificationCheck::line() const
{
    // A failed arithmetic check gives "FALHA  valores: " followed by the reason, with two blanks
    // after the verdict.
    return verdictText(verdict) + u"  "_s + kindName(kind) + u": "_s + reason;
}

} // namespace kovrex::verification
