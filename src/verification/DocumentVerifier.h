#pragma once

#include "verification/VerificationOptions.h"
#include "verification/VerificationResult.h"

#include <QByteArray>
#include <QString>

namespace kovrex::verification {

// Checks, offline, that an emitted sale (CFe) or cancellation (CFeCanc) is what the device signed:
// the signature, the certificate, the access key, the QR signature, the amounts, the layout and,
// for a cancellation, the sale it cancels.
//
// The document is read with no network, no DTD and no entity (a DOCTYPE refuses it), and only its
// own infCFe — the one under the root, whose Id the key is — is ever taken as signed: a signature
// whose reference names anything else, a second infCFe or Signature anywhere, or any reference,
// transform or algorithm the device does not use makes the signature fail.
class DocumentVerifier
{
public:
    // Documents longer than this are refused unread (the device emits at most 1 500 KB of sale).
    static constexpr qint64 kMaximumSize = 4 * 1024 * 1024;

    static VerificationResult verify(const QByteArray &document, const VerificationOptions &options);
    // Reads a regular file (a missing, unreadable or too big one is refused with its reason).
    static VerificationResult verifyFile(const QString &path, const VerificationOptions &options);
    // Reads a file of trusted authorities; empty with `error` set when it cannot be read.
    static QByteArray readAuthorityFile(const QString &path, QString *error);
};

} // namespace kovrex::verification
