#include "Crypto.h"

#include "Text.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <ctime>

namespace kovrex::sat {

void KeyDeleter::operator()(EVP_PKEY *key) const
{
    EVP_PKEY_free(key);
}

void CertificateDeleter::operator()(X509 *certificate) const
{
    X509_free(certificate);
}

namespace crypto {

namespace {

[[noreturn]] void fail(const char *what)
{
    throw CryptoError(what);
}

struct BioDeleter
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};
using BioPtr = std::unique_ptr<BIO, BioDeleter>;

struct MdContextDeleter
{
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};
using MdContextPtr = std::unique_ptr<EVP_MD_CTX, MdContextDeleter>;

std::string bioText(BIO *bio)
{
    char *data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return length > 0 ? std::string(data, static_cast<std::size_t>(length)) : std::string();
}

BioPtr readBio(std::string_view text)
{
    BioPtr bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
    if (!bio)
        fail("BIO_new_mem_buf");
    return bio;
}

void setName(X509_NAME *name, const Subject &subject)
{
    const auto add = [name](const char *field, const std::string &value) {
        if (!value.empty() &&
            X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8,
                                       reinterpret_cast<const unsigned char *>(value.c_str()), -1, -1, 0) != 1)
            fail("X509_NAME_add_entry_by_txt");
    };
    add("C", "BR");
    add("O", subject.organization);
    add("OU", subject.organizationalUnit);
    add("CN", subject.commonName);
    add("serialNumber", subject.serialNumber);
}

void addExtension(X509 *certificate, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr)
        fail("X509V3_EXT_conf_nid");
    const int ok = X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
    if (ok != 1)
        fail("X509_add_ext");
}

CertificatePtr newCertificate(EVP_PKEY *publicKey, const Subject &subject, int days)
{
    CertificatePtr certificate(X509_new());
    if (!certificate)
        fail("X509_new");
    X509_set_version(certificate.get(), 2);
    const std::string serial = randomBytes(8);
    std::uint64_t serialValue = 0;
    for (const char c : serial)
        serialValue = (serialValue << 8) | static_cast<unsigned char>(c);
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(certificate.get()), serialValue >> 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_time_adj_ex(X509_getm_notAfter(certificate.get()), days, 0, nullptr);
    if (X509_set_pubkey(certificate.get(), publicKey) != 1)
        fail("X509_set_pubkey");
    setName(X509_get_subject_name(certificate.get()), subject);
    return certificate;
}

std::string timeStamp(const ASN1_TIME *time)
{
    std::tm parts{};
    if (time == nullptr || ASN1_TIME_to_tm(time, &parts) != 1)
        return {};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return buffer;
}

} // namespace

std::string randomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), static_cast<int>(count)) != 1)
        fail("RAND_bytes");
    return bytes;
}

std::uint32_t randomBelow(std::uint32_t bound)
{
    if (bound <= 1)
        return 0;
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    for (;;) {
        const std::string bytes = randomBytes(4);
        std::uint32_t value = 0;
        for (const char c : bytes)
            value = (value << 8) | static_cast<unsigned char>(c);
        if (value < limit)
            return value % bound;
    }
}

std::string sha256(std::string_view data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        fail("EVP_Digest");
    return std::string(reinterpret_cast<char *>(digest), length);
}

std::string pbkdf2(std::string_view secret, std::string_view salt, int iterations)
{
    std::string out(32, '\0');
    if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                          reinterpret_cast<const unsigned char *>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(out.size()),
                          reinterpret_cast<unsigned char *>(out.data())) != 1)
        fail("PKCS5_PBKDF2_HMAC");
    return out;
}

bool equalConstantTime(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

KeyPtr generateRsaKey(int bits)
{
    KeyPtr key(EVP_RSA_gen(static_cast<unsigned int>(bits)));
    if (!key)
        fail("EVP_RSA_gen");
    return key;
}

std::string privateKeyPem(EVP_PKEY *key)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
        fail("PEM_write_bio_PrivateKey");
    return bioText(bio.get());
}

KeyPtr privateKeyFromPem(std::string_view pem)
{
    BioPtr bio = readBio(pem);
    KeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!key)
        fail("PEM_read_bio_PrivateKey");
    return key;
}

KeyPtr publicKeyFromPem(std::string_view pem)
{
    BioPtr bio = readBio(pem);
    KeyPtr key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (key)
        return key;
    CertificatePtr certificate = certificateFromText(pem);
    if (!certificate)
        return nullptr;
    return KeyPtr(X509_get_pubkey(certificate.get()));
}

std::string signSha256(EVP_PKEY *key, std::string_view data)
{
    MdContextPtr context(EVP_MD_CTX_new());
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key) != 1)
        fail("EVP_DigestSignInit");
    std::size_t length = 0;
    if (EVP_DigestSign(context.get(), nullptr, &length, reinterpret_cast<const unsigned char *>(data.data()),
                       data.size()) != 1)
        fail("EVP_DigestSign");
    std::string signature(length, '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &length,
                       reinterpret_cast<const unsigned char *>(data.data()), data.size()) != 1)
        fail("EVP_DigestSign");
    signature.resize(length);
    return signature;
}

bool verifySha256(EVP_PKEY *publicKey, std::string_view data, std::string_view signature)
{
    MdContextPtr context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, publicKey) != 1)
        return false;
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char *>(data.data()), data.size()) == 1;
}

std::string certificateRequestPem(EVP_PKEY *key, const Subject &subject)
{
    struct RequestDeleter
    {
        void operator()(X509_REQ *request) const { X509_REQ_free(request); }
    };
    std::unique_ptr<X509_REQ, RequestDeleter> request(X509_REQ_new());
    if (!request)
        fail("X509_REQ_new");
    X509_REQ_set_version(request.get(), 0);
    setName(X509_REQ_get_subject_name(request.get()), subject);
    if (X509_REQ_set_pubkey(request.get(), key) != 1 || X509_REQ_sign(request.get(), key, EVP_sha256()) <= 0)
        fail("X509_REQ_sign");
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509_REQ(bio.get(), request.get()) != 1)
        fail("PEM_write_bio_X509_REQ");
    return bioText(bio.get());
}

CertificatePtr selfSignedAuthority(EVP_PKEY *key, const Subject &subject, int days)
{
    CertificatePtr certificate = newCertificate(key, subject, days);
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(certificate.get()));
    addExtension(certificate.get(), certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(certificate.get(), certificate.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(certificate.get(), certificate.get(), NID_subject_key_identifier, "hash");
    if (X509_sign(certificate.get(), key, EVP_sha256()) <= 0)
        fail("X509_sign");
    return certificate;
}

CertificatePtr issueCertificate(EVP_PKEY *authorityKey, X509 *authority, EVP_PKEY *publicKey, const Subject &subject,
                                int days)
{
    CertificatePtr certificate = newCertificate(publicKey, subject, days);
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(authority));
    addExtension(certificate.get(), authority, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(certificate.get(), authority, NID_key_usage, "critical,digitalSignature,nonRepudiation");
    addExtension(certificate.get(), authority, NID_subject_key_identifier, "hash");
    addExtension(certificate.get(), authority, NID_authority_key_identifier, "keyid:always");
    if (X509_sign(certificate.get(), authorityKey, EVP_sha256()) <= 0)
        fail("X509_sign");
    return certificate;
}

std::string certificatePem(X509 *certificate)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509(bio.get(), certificate) != 1)
        fail("PEM_write_bio_X509");
    return bioText(bio.get());
}

std::string certificateDer(X509 *certificate)
{
    unsigned char *data = nullptr;
    const int length = i2d_X509(certificate, &data);
    if (length <= 0)
        fail("i2d_X509");
    std::string der(reinterpret_cast<char *>(data), static_cast<std::size_t>(length));
    OPENSSL_free(data);
    return der;
}

CertificatePtr certificateFromText(std::string_view text)
{
    if (text.empty() || text.size() > 1024 * 1024)
        return nullptr;
    if (text.find("-----BEGIN") != std::string_view::npos) {
        BioPtr bio = readBio(text);
        return CertificatePtr(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    }
    const std::optional<std::string> der = base64Decode(text);
    if (!der || der->empty())
        return nullptr;
    const auto *data = reinterpret_cast<const unsigned char *>(der->data());
    return CertificatePtr(d2i_X509(nullptr, &data, static_cast<long>(der->size())));
}

bool certificateMatchesKey(X509 *certificate, EVP_PKEY *key)
{
    EVP_PKEY *publicKey = X509_get0_pubkey(certificate);
    return publicKey != nullptr && EVP_PKEY_eq(publicKey, key) == 1;
}

std::string certificateNotBefore(X509 *certificate)
{
    return timeStamp(X509_get0_notBefore(certificate));
}

std::string certificateNotAfter(X509 *certificate)
{
    return timeStamp(X509_get0_notAfter(certificate));
}

bool certificateValidNow(X509 *certificate)
{
    return X509_cmp_current_time(X509_get0_notBefore(certificate)) < 0 &&
           X509_cmp_current_time(X509_get0_notAfter(certificate)) > 0;
}

bool certificateValidAt(X509 *certificate, std::int64_t epoch)
{
    time_t moment = static_cast<time_t>(epoch);
    return X509_cmp_time(X509_get0_notBefore(certificate), &moment) < 0 &&
           X509_cmp_time(X509_get0_notAfter(certificate), &moment) > 0;
}

} // namespace crypto
} // namespace kovrex::sat
