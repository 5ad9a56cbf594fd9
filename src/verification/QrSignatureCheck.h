#pragma once

// Private to src/verification.

#include "verification/Certificate.h"
#include "verification/ParsedDocument.h"
#include "verification/VerificationCheck.h"

namespace kovrex::verification {

// assinaturaQRCODE: the RSA-SHA256 signature, by the certificate's key, of the QR code's content
// as the bundled emulator makes it, "chave|AAAAMMDDhhmmss|vCFe|CPF-ou-CNPJ" (the key in 44 digits,
// dEmi and hEmi of ide, an empty last part without a buyer). The public material does not fix what
// a real device signs, so for a certificate not issued by the emulator's authority a signature that
// does not verify this way is not verified rather than failed. It is judged only over a document
// whose signature holds and whose certificate did not fail: otherwise the values or the key it
// would be checked with are not the device's.
class QrSignatureCheck
{
public:
    static VerificationCheck run(const ParsedDocument &document, const Certificate &certificate, Verdict signature,
                                 Verdict certificateVerdict);
    // The content the emulator signs.
    static QByteArray content(const ParsedDocument &document);
};

} // namespace kovrex::verification
