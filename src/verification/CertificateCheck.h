#pragma once

// Private to src/verification.

#include "verification/Certificate.h"
#include "verification/VerificationCheck.h"

#include <QList>
#include <QString>

#include <optional>

namespace kovrex::verification {

// The certificate in KeyInfo: valid at the emission, issued to the device whose serial number the
// access key carries (subject serialNumber), and chained to a trusted authority. Its subject and
// issuer are shown. Without a trusted authority the chain is not verified, which alone is no
// failure.
class CertificateCheck
{
public:
    static VerificationCheck run(const Certificate &certificate, const QString &certificateProblem, bool absent,
                                 std::optional<qint64> emission, const QString &emissionShown,
                                 const QString &deviceSerial, const QList<Certificate> &authorities);
};

} // namespace kovrex::verification
