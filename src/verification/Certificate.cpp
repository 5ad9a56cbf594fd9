/*
 * Reads X.509 certificates with OpenSSL and answers questions about their names, validity,
 * signatures and chain. The OpenSSL object sits in a shared pointer, so copies of a Certificate
 * share one object and the last of them frees it. fromDer() is strict and explains a refusal;
 * allFrom() collects what it can read, without looking at the key type. The name, date and
 * validity methods need a certificate that is not null, whereas publicKey(), keyBytes() and
 * verifiesSha256() also cope with a null one.
 */
#include "verification/Certificate.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <ctime>

using namespace Qt::StringLiterals;

namespace kovrex::verification {

namespace {

QString nameText(const X509_NAME *name)
{
    if (!name)
        return {};
    BIO *bio = BIO_new(BIO_s_mem());
    if (!bio)
        return {};
    // Clearing the ESC_MSB flag keeps accented letters as UTF-8; with it they would come out as
    // backslash escapes.
    X509_NAME_print_ex(bio, name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    char *data = nullptr;
    // The data pointer refers to memory owned by the BIO, so the text has to be copied into the
    // QString before BIO_free().
    const long length = BIO_get_mem_data(bio, &data);
    const QString text = QString::fromUtf8(data, length);
    BIO_free(bio);
    return text;
}

QString entry(const X509_NAME *name, int nid)
{
    // Starting after -1 searches from the beginning, so the first entry wins if the name has
    // several of this kind.
    const int index = X509_NAME_get_index_by_NID(name, nid, -1);
    if (index < 0)
        return {};
    const ASN1_STRING *data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index));
    unsigned char *utf8 = nullptr;
    // Converts whatever string type the certificate uses and allocates the result, which must be
    // released with OPENSSL_free(). A negative length means failure, with nothing to release.
    const int length = ASN1_STRING_to_UTF8(&utf8, data);
    if (length < 0)
        return {};
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(utf8), length);
    OPENSSL_free(utf8);
    return text;
}

QString timeText(const ASN1_TIME *time)
{
    std::tm parts{};
    // The null test matters: ASN1_TIME_to_tm() takes a null time as the current time and would
    // yield a plausible but false date.
    if (!time || ASN1_TIME_to_tm(time, &parts) != 1)
        return u"?"_s;
    return u"%1/%2/%3 %4:%5 UTC"_s.arg(parts.tm_mday, 2, 10, QChar(u'0'))
        .arg(parts.tm_mon + 1, 2, 10, QChar(u'0'))
        .arg(parts.tm_year + 1900)
        .arg(parts.tm_hour, 2, 10, QChar(u'0'))
        .arg(parts.tm_min, 2, 10, QChar(u'0'));
}

// What the chain's failure means, in Portuguese.
QString chainReason(int error)
{
    switch (error) {
    // These four codes amount to the same thing: the path upwards ends without reaching one of the
    // given authorities.
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN: return u"não foi emitido por nenhuma das autoridades confiáveis dadas"_s;
    case X509_V_ERR_CERT_SIGNATURE_FAILURE: return u"a assinatura da autoridade no certificado não confere"_s;
    case X509_V_ERR_CERT_NOT_YET_VALID:
    case X509_V_ERR_CERT_HAS_EXPIRED: return u"um certificado da cadeia não era válido na emissão"_s;
    case X509_V_ERR_INVALID_CA: return u"o emissor não é uma autoridade certificadora"_s;
    default: return u"a cadeia não confere (%1)"_s.arg(QString::fromUtf8(X509_verify_cert_error_string(error)));
    }
}

} // namespace

void Certificate::Free::operator()(X509 *x509) const
{
    X509_free(x509);
}

Certificate Certificate::fromDer(const QByteArray &der, QString *problem)
{
    Certificate certificate;
    if (der.isEmpty()) {
        *problem = u"o certificado está vazio"_s;
        return certificate;
    }
    const auto *data = reinterpret_cast<const unsigned char *>(der.constData());
    // Taken before decoding, because d2i_X509() moves the data pointer past what it has read;
    // comparing the two afterwards reveals trailing bytes.
    const unsigned char *end = data + der.size();
    X509 *x509 = d2i_X509(nullptr, &data, static_cast<long>(der.size()));
    if (!x509) {
        *problem = u"o certificado está truncado ou não é um certificado X.509"_s;
        return certificate;
    }
    // Ownership passes to the shared pointer at once, so the refusals below free the certificate
    // just by returning. The raw pointer stays usable while this object lives.
    certificate.m_x509.reset(x509, Free());
    if (data != end) {
        *problem = u"há bytes depois do certificado"_s;
        return Certificate();
    }
    // The key is borrowed from the certificate and must not be freed here.
    EVP_PKEY *key = X509_get0_pubkey(x509);
    if (!key || EVP_PKEY_base_id(key) != EVP_PKEY_RSA) {
        *problem = u"a chave do certificado não é RSA"_s;
        return Certificate();
    }
    return certificate;
}

QList<Certificate> Certificate::allFrom(const QByteArray &text)
{
    QList<Certificate> found;
    if (text.contains("-----BEGIN")) {
        BIO *bio = BIO_new_mem_buf(text.constData(), static_cast<int>(text.size()));
        if (!bio)
            return found;
        // The loop ends at the first failed read, which is the end of the text or a damaged block;
        // certificates after a damaged block are not reached.
        while (X509 *x509 = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
            Certificate c;
            c.m_x509.reset(x509, Free());
            found.append(c);
        }
        BIO_free(bio);
        return found;
    }
    const auto *data = reinterpret_cast<const unsigned char *>(text.constData());
    // In contrast to fromDer(), bytes after the certificate are not refused.
    if (X509 *x509 = d2i_X509(nullptr, &data, static_cast<long>(text.size()))) {
        Certificate c;
        c.m_x509.reset(x509, Free());
        found.append(c);
    }
    return found;
}

EVP_PKEY *Certificate::publicKey() const
{
    return m_x509 ? X509_get0_pubkey(m_x509.get()) : nullptr;
}

QString Certificate::subject() const
{
    return nameText(X509_get_subject_name(m_x509.get()));
}

QString Certificate::issuer() const
{
    return nameText(X509_get_issuer_name(m_x509.get()));
}

QString Certificate::subjectSerialNumber() const
{
    return entry(X509_get_subject_name(m_x509.get()), NID_serialNumber);
}

QString Certificate::notBefore() const
{
    return timeText(X509_get0_notBefore(m_x509.get()));
}

QString Certificate::notAfter() const
{
    return timeText(X509_get0_notAfter(m_x509.get()));
}

int Certificate::validityAt(qint64 at) const
{
    std::time_t t = static_cast<std::time_t>(at);
    // X509_cmp_time: -1 when the certificate's time is before or at t, 1 after it, 0 on error.
    if (X509_cmp_time(X509_get0_notBefore(m_x509.get()), &t) != -1)
        return -1;
    // A time equal to notBefore is within the validity, one equal to notAfter already counts as
    // after it. An error result of 0 fails both comparisons, so an unreadable date is never
    // reported as valid.
    if (X509_cmp_time(X509_get0_notAfter(m_x509.get()), &t) != 1)
        return 1;
    return 0;
}

bool Certificate::issuedByEmulatorAuthority() const
{
    const X509_NAME *issuer = X509_get_issuer_name(m_x509.get());
    return entry(issuer, NID_commonName) == u"Kovrex AC-SAT de Teste"_s &&
           entry(issuer, NID_organizationName) == u"Kovrex"_s;
}

bool Certificate::verifiesSha256(const QByteArray &data, const QByteArray &signature) const
{
    EVP_PKEY *key = publicKey();
    if (!key)
        return false;
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    if (!context)
        return false;
    // EVP_DigestVerify() returns 1 on a match and 0 or a negative number otherwise, so a plain
    // truth test would accept errors. With no padding set, an RSA key uses PKCS#1 v1.5.
    bool ok = EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr, key) == 1 &&
              EVP_DigestVerify(context, reinterpret_cast<const unsigned char *>(signature.constData()),
                               static_cast<std::size_t>(signature.size()),
                               reinterpret_cast<const unsigned char *>(data.constData()),
                               static_cast<std::size_t>(data.size())) == 1;
    EVP_MD_CTX_free(context);
    return ok;
}

int Certificate::keyBytes() const
{
    EVP_PKEY *key = publicKey();
    // The size is that of the RSA modulus, and so of a signature: 256 bytes for a 2048-bit key.
    return key ? EVP_PKEY_get_size(key) : 0;
}

QString Certificate::chainProblem(const QList<Certificate> &authorities, qint64 at) const
{
    // Both objects are created before either is tested, and both free functions accept null, so
    // one cleanup at the end serves every path.
    X509_STORE *store = X509_STORE_new();
    X509_STORE_CTX *context = X509_STORE_CTX_new();
    QString problem;
    if (!store || !context) {
        problem = u"sem memória para conferir a cadeia"_s;
    } else {
        // The store takes its own reference to each certificate, so the list keeps its own and
        // both can be released independently.
        for (const Certificate &authority : authorities)
            X509_STORE_add_cert(store, authority.x509());
        // The last argument would be the untrusted intermediates. None are passed, so an
        // intermediate authority is found only if it is in the given list.
        if (X509_STORE_CTX_init(context, store, m_x509.get(), nullptr) != 1) {
            problem = u"sem memória para conferir a cadeia"_s;
        } else {
            // The chain is judged at the given moment, not at the current time. This has to come
            // after the init, which sets up the context, and before the verification.
            X509_STORE_CTX_set_time(context, 0, static_cast<std::time_t>(at));
            if (X509_verify_cert(context) != 1)
                problem = chainReason(X509_STORE_CTX_get_error(context));
        }
    }
    // The context refers to the store and is freed first; the error code was already turned into
    // text above.
    X509_STORE_CTX_free(context);
    X509_STORE_free(store);
    return problem;
}

} // namespace kovrex::verification
