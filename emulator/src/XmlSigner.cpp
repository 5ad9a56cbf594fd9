#include "XmlSigner.h"

#include "Text.h"
#include "XmlTree.h"

namespace kovrex::sat {

namespace {
constexpr std::string_view kDsigNamespace = "http://www.w3.org/2000/09/xmldsig#";
constexpr std::string_view kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
} // namespace

XmlSigner::XmlSigner(EVP_PKEY *key, std::string certificateDer)
    : m_key(key), m_certificateBase64(base64Encode(certificateDer))
{
}

std::string XmlSigner::signedDocument(std::string_view root, std::string_view infCFe, std::string_view id) const
{
    const std::string canonical = canonicalize(infCFe);
    const std::string digest = base64Encode(crypto::sha256(canonical));

    std::string signedInfo = "<SignedInfo xmlns=\"";
    signedInfo += kDsigNamespace;
    signedInfo += "\"><CanonicalizationMethod Algorithm=\"";
    signedInfo += kC14N;
    signedInfo += "\"></CanonicalizationMethod>"
                  "<SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"></SignatureMethod>"
                  "<Reference URI=\"#";
    signedInfo += escapeAttribute(id);
    signedInfo += "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\">"
                  "</Transform><Transform Algorithm=\"";
    signedInfo += kC14N;
    signedInfo += "\"></Transform></Transforms>"
                  "<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"></DigestMethod><DigestValue>";
    signedInfo += digest;
    signedInfo += "</DigestValue></Reference></SignedInfo>";
    const std::string canonicalSignedInfo = canonicalize(signedInfo);
    const std::string signatureValue = base64Encode(crypto::signSha256(m_key, canonicalSignedInfo));

    // Inside Signature the namespace declaration of SignedInfo is inherited; its canonical form,
    // which is what gets signed and verified, is the same either way.
    std::string signedInfoInside = canonicalSignedInfo;
    const std::string declared = "<SignedInfo xmlns=\"" + std::string(kDsigNamespace) + "\">";
    if (signedInfoInside.rfind(declared, 0) == 0)
        signedInfoInside.replace(0, declared.size(), "<SignedInfo>");

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><";
    out.reserve(canonical.size() + canonicalSignedInfo.size() + m_certificateBase64.size() + 1024);
    out += root;
    out += '>';
    out += canonical;
    out += "<Signature xmlns=\"";
    out += kDsigNamespace;
    out += "\">";
    out += signedInfoInside;
    out += "<SignatureValue>";
    out += signatureValue;
    out += "</SignatureValue><KeyInfo><X509Data><X509Certificate>";
    out += m_certificateBase64;
    out += "</X509Certificate></X509Data></KeyInfo></Signature></";
    out += root;
    out += '>';
    return out;
}

} // namespace kovrex::sat
