#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

// The test's own certification authority and device, made with OpenSSL: re-signs an emitted
// document (its QR signature, its XML-DSig signature and the certificate in KeyInfo) as a device
// of this authority would. The authority is named like the bundled emulator's, so that its
// documents are judged as the emulator's.
class TestSigner
{
public:
    TestSigner();
    ~TestSigner();
    TestSigner(const TestSigner &) = delete;
    TestSigner &operator=(const TestSigner &) = delete;

    QByteArray authorityPem() const;
    // A new device key and its certificate: serial number, validity in seconds from now.
    void issueDevice(const QByteArray &serial, long notBeforeFromNow, long notAfterFromNow);
    // The device key certified by nobody: a certificate signed by that key itself.
    void selfSignDevice(const QByteArray &serial);
    // Signs a certificate request (PEM) as this authority; the certificate in PEM.
    QByteArray certify(const QByteArray &requestPem) const;

    // The device key's Base64 RSA-SHA256 signature of the QR content of `document`.
    QByteArray qrSignatureOf(const QByteArray &document) const;
    // `document` signed anew: assinaturaQRCODE replaced first unless `keepQr`, then the XML-DSig
    // signature over its infCFe (which must be in canonical form, as the emulator writes it).
    QByteArray resign(const QByteArray &document, bool keepQr = false) const;

    // The QR content of a document as the emulator signs it.
    static QByteArray qrContent(const QByteArray &document);

private:
    struct Keys;
    std::unique_ptr<Keys> m_keys;
};
