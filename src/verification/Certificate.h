#pragma once

// Private to src/verification: a certificate read with OpenSSL. Never include this header outside
// this folder.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace kovrex::verification {

class Certificate
{
public:
    // The certificate of DER bytes: the whole of them, an RSA key inside; otherwise a null
    // certificate and `problem` says why.
    static Certificate fromDer(const QByteArray &der, QString *problem);
    // Every certificate of a PEM text (or one DER certificate).
    static QList<Certificate> allFrom(const QByteArray &text);

    bool isNull() const { return !m_x509; }
    X509 *x509() const { return m_x509.get(); }
    EVP_PKEY *publicKey() const;

    QString subject() const;
    QString issuer() const;
    // The subject's serialNumber (the device's nserieSAT); empty when it has none.
    QString subjectSerialNumber() const;
    QString notBefore() const;
    QString notAfter() const;
    // -1 before the validity, 0 within it, 1 after it; `at` in seconds since the epoch.
    int validityAt(qint64 at) const;
    // Issued by the bundled emulator's test authority (by its name).
    bool issuedByEmulatorAuthority() const;

    // RSA PKCS#1 v1.5 with SHA-256 of `data` by this certificate's key.
    bool verifiesSha256(const QByteArray &data, const QByteArray &signature) const;
    int keyBytes() const;

    // Empty when the certificate chains, at `at`, to one of the authorities; else why not.
    QString chainProblem(const QList<Certificate> &authorities, qint64 at) const;

private:
    struct Free
    {
        void operator()(X509 *x509) const;
    };
    std::shared_ptr<X509> m_x509;
};

} // namespace kovrex::verification
