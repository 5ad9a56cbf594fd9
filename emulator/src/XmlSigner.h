#pragma once

#include "Crypto.h"

#include <string>
#include <string_view>

namespace kovrex::sat {

// Signs an emitted document: enveloped XML-DSig over infCFe (Reference URI "#" + its Id),
// C14N 1.0, RSA-SHA256 and SHA-256 digest, the device certificate in KeyInfo.
class XmlSigner
{
public:
    XmlSigner(EVP_PKEY *key, std::string certificateDer);

    // The complete document: the XML declaration, <root>, infCFe in canonical form, Signature, </root>.
    std::string signedDocument(std::string_view root, std::string_view infCFe, std::string_view id) const;

private:
    EVP_PKEY *m_key;
    std::string m_certificateBase64;
};

} // namespace kovrex::sat
