/*
 * Provides the self-signed authority that signs the device certificates. of takes its key and
 * certificate from the device memory, or makes and stores them on first use, and certify then
 * signs with them. The memory is the source; the file in the folder is only a copy of the
 * certificate.
 */
#include "TestAuthority.h"

#include "DeviceMemory.h"
#include "Platform.h"

namespace kovrex::sat {

namespace {

constexpr const char *kAuthorityFile = "ac-sat.pem";
constexpr int kCertificateDays = 5 * 365;
constexpr int kAuthorityDays = 20 * 365;

} // namespace

TestAuthority::TestAuthority(KeyPtr key, CertificatePtr certificate)
    : m_key(std::move(key)), m_certificate(std::move(certificate))
{
}

TestAuthority TestAuthority::of(DeviceMemory &memory, const std::string &folder)
{
    std::string keyPem, certificatePem;
    if (auto stored = memory.authority()) {
        keyPem = std::move(stored->first);
        certificatePem = std::move(stored->second);
    } else {
        // Made only when nothing is stored, since certificates already issued would not verify
        // against a new key.
        KeyPtr key = crypto::generateRsaKey(2048);
        Subject subject{"Kovrex AC-SAT de Teste", "Kovrex", "Autoridade Certificadora SAT de Teste", ""};
        CertificatePtr certificate = crypto::selfSignedAuthority(key.get(), subject, kAuthorityDays);
        keyPem = crypto::privateKeyPem(key.get());
        certificatePem = crypto::certificatePem(certificate.get());
        memory.storeAuthority(keyPem, certificatePem);
    }
    const std::string path = folder + "/" + kAuthorityFile;
    // An unreadable or differing file is replaced from memory; a matching one is left untouched.
    const auto existing = platform::readFile(path, 65536);
    if (!existing || *existing != certificatePem)
        platform::writeFileAtomically(path, certificatePem);
    // New and stored authorities are both rebuilt from PEM, so the two paths end alike.
    return TestAuthority(crypto::privateKeyFromPem(keyPem), crypto::certificateFromText(certificatePem));
}

std::string TestAuthority::certify(EVP_PKEY *deviceKey, const Subject &subject) const
{
    CertificatePtr certificate =
        crypto::issueCertificate(m_key.get(), m_certificate.get(), deviceKey, subject, kCertificateDays);
    return crypto::certificatePem(certificate.get());
}

} // namespace kovrex::sat
