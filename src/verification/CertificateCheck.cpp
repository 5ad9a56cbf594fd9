/*
 * Judges the signing certificate in one pass that gathers its findings before deciding, so one
 * message can report a wrong period, a wrong serial and a broken chain together. Faults and
 * neutral notes go to separate lists. Any fault gives Failed; only without faults does a lack of
 * authorities lower the verdict to NotVerified. A null certificate is settled first, since the
 * later steps all read from it.
 */
#include "verification/CertificateCheck.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace kovrex::verification {

VerificationCheck CertificateCheck::run(const Certificate &certificate, const QString &certificateProblem, bool absent,
                                        std::optional<qint64> emission, const QString &emissionShown,
                                        const QString &deviceSerial, const QList<Certificate> &authorities)
{
    if (certificate.isNull()) {
        // `absent` separates a document that carries no certificate, which is only not verified,
        // from one whose certificate could not be used, which fails.
        return {CheckKind::Certificate, absent ? Verdict::NotVerified : Verdict::Failed,
                certificateProblem.isEmpty() ? u"sem certificado"_s : certificateProblem};
    }
    QStringList faults;
    QStringList notes;
    const QString validity = u"válido de %1 a %2"_s.arg(certificate.notBefore(), certificate.notAfter());
    if (!emission) {
        // Without a moment neither the validity nor the chain can be judged, so the chain step
        // below is skipped too; this fault already decides the verdict.
        faults << u"a emissão %1 não é uma data e hora válidas"_s.arg(emissionShown);
    } else if (const int at = certificate.validityAt(*emission); at < 0) {
        faults << u"ainda não era válido na emissão (%1): %2"_s.arg(emissionShown, validity);
    } else if (at > 0) {
        faults << u"já tinha vencido na emissão (%1): %2"_s.arg(emissionShown, validity);
    } else {
        notes << u"válido na emissão (%1)"_s.arg(emissionShown);
    }
    const QString serial = certificate.subjectSerialNumber();
    if (serial.isEmpty())
        faults << u"o titular não tem serialNumber (o número de série do SAT)"_s;
    else if (serial != deviceSerial)
        faults << u"emitido ao SAT %1, não ao %2 da chave"_s.arg(serial, deviceSerial);

    bool chainUnknown = false;
    if (authorities.isEmpty()) {
        chainUnknown = true;
        notes << u"cadeia não verificada: nenhuma autoridade confiável dada"_s;
    } else if (emission) {
        // The chain is judged at the emission, not today: a certificate that has expired since
        // then still counts for what it signed while valid.
        const QString problem = certificate.chainProblem(authorities, *emission);
        if (problem.isEmpty())
            notes << u"encadeia a uma autoridade confiável"_s;
        else
            faults << u"cadeia: "_s + problem;
    }
    const QString who = u"titular %1; emissor %2"_s.arg(certificate.subject(), certificate.issuer());
    // The notes are dropped here, so a failed result does not mention that the chain went
    // unverified.
    if (!faults.isEmpty())
        return {CheckKind::Certificate, Verdict::Failed, faults.join(u"; "_s) + u"; "_s + who};
    return {CheckKind::Certificate, chainUnknown ? Verdict::NotVerified : Verdict::Ok,
            notes.join(u"; "_s) + u"; "_s + who};
}

} // namespace kovrex::verification
