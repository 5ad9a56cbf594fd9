#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

namespace kovrex::sat {

// Keys, certificates and signatures of the device (OpenSSL 3). Every failure throws CryptoError.
class CryptoError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct KeyDeleter
{
    void operator()(EVP_PKEY *key) const;
};
struct CertificateDeleter
{
    void operator()(X509 *certificate) const;
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using CertificatePtr = std::unique_ptr<X509, CertificateDeleter>;

// The subject of a certificate or request: the taxpayer's name and CNPJ, the device's serial number.
struct Subject
{
    std::string commonName;
    std::string organization;
    std::string organizationalUnit;
    std::string serialNumber;
};

namespace crypto {

std::string randomBytes(std::size_t count);
// A uniformly drawn number in [0, bound).
std::uint32_t randomBelow(std::uint32_t bound);
std::string sha256(std::string_view data);
// PBKDF2-HMAC-SHA256 (32 bytes) of a secret with its salt.
std::string pbkdf2(std::string_view secret, std::string_view salt, int iterations);
bool equalConstantTime(std::string_view a, std::string_view b);

KeyPtr generateRsaKey(int bits);
std::string privateKeyPem(EVP_PKEY *key);
KeyPtr privateKeyFromPem(std::string_view pem);
// RSA PKCS#1 v1.5 signature with SHA-256.
std::string signSha256(EVP_PKEY *key, std::string_view data);
bool verifySha256(EVP_PKEY *publicKey, std::string_view data, std::string_view signature);
KeyPtr publicKeyFromPem(std::string_view pem);

std::string certificateRequestPem(EVP_PKEY *key, const Subject &subject);
CertificatePtr selfSignedAuthority(EVP_PKEY *key, const Subject &subject, int days);
// A certificate for publicKey signed by the authority, with the usages of a signing certificate.
CertificatePtr issueCertificate(EVP_PKEY *authorityKey, X509 *authority, EVP_PKEY *publicKey, const Subject &subject,
                                int days);
std::string certificatePem(X509 *certificate);
std::string certificateDer(X509 *certificate);
// PEM text or Base64 of the DER bytes; nothing when it is neither.
CertificatePtr certificateFromText(std::string_view text);
bool certificateMatchesKey(X509 *certificate, EVP_PKEY *key);
// Validity limits as AAAAMMDDhhmmss (UTC).
std::string certificateNotBefore(X509 *certificate);
std::string certificateNotAfter(X509 *certificate);
bool certificateValidNow(X509 *certificate);
// Whether the certificate is valid at that moment (seconds since the epoch).
bool certificateValidAt(X509 *certificate, std::int64_t epoch);

} // namespace crypto
} // namespace kovrex::sat
