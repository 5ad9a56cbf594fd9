#pragma once

// Private to src/verification.

#include "verification/ParsedDocument.h"
#include "verification/VerificationCheck.h"

#include <QByteArray>
#include <QString>

namespace kovrex::verification {

// The XML-DSig signature of an emitted document, verified by xmlsec1 (OpenSSL) with the key of the
// certificate it carries, after its form has been held to the device's: one Signature, after the
// root's infCFe; one Reference, to "#" + the Id of that infCFe, which no other element shares;
// the transforms enveloped-signature and C14N 1.0, SHA-256, RSA-SHA256; KeyInfo with one
// X509Certificate. Only same-document references are ever resolved: nothing is fetched.
class SignatureCheck
{
public:
    struct Outcome
    {
        VerificationCheck check;
        // The DER of the certificate in KeyInfo, when there is one and its Base64 is sound.
        QByteArray certificateDer;
        // Why there is no certificate to use (no Signature, no KeyInfo, not Base64…).
        QString certificateProblem;
        // No certificate was taken at all (no Signature, or more than one): nothing to judge.
        bool certificateAbsent = false;
    };

    static Outcome run(const ParsedDocument &document);
};

} // namespace kovrex::verification
