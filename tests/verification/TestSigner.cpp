#include "TestSigner.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

struct TestSigner::Keys
{
    EVP_PKEY *authorityKey = nullptr;
    X509 *authority = nullptr;
    EVP_PKEY *deviceKey = nullptr;
    X509 *device = nullptr;
};

namespace {

QByteArray pemOf(X509 *certificate)
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, certificate);
    char *data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    QByteArray pem(data, int(length));
    BIO_free(bio);
    return pem;
}

QByteArray derOf(X509 *certificate)
{
    unsigned char *data = nullptr;
    const int length = i2d_X509(certificate, &data);
    QByteArray der(reinterpret_cast<char *>(data), length);
    OPENSSL_free(data);
    return der;
}

void addText(X509_NAME *name, const char *field, const QByteArray &value)
{
    X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(value.constData()),
                               -1, -1, 0);
}

X509_NAME *authorityName()
{
    X509_NAME *name = X509_NAME_new();
    addText(name, "C", "BR");
    addText(name, "O", "Kovrex");
    addText(name, "OU", "Autoridade Certificadora SAT de Teste");
    addText(name, "CN", "Kovrex AC-SAT de Teste");
    return name;
}

X509_NAME *deviceName(const QByteArray &serial)
{
    X509_NAME *name = X509_NAME_new();
    addText(name, "C", "BR");
    addText(name, "O", "KOVREX COMERCIO DE EQUIPAMENTOS DE TESTE LTDA");
    addText(name, "OU", "SAT CF-e");
    addText(name, "CN", "KOVREX COMERCIO DE EQUIPAMENTOS DE TESTE LTDA:24680135000103");
    addText(name, "serialNumber", serial);
    return name;
}

void extend(X509 *certificate, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

X509 *newCertificate(EVP_PKEY *key, X509_NAME *subject, long notBefore, long notAfter)
{
    static long serial = 1000;
    X509 *certificate = X509_new();
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), ++serial);
    X509_gmtime_adj(X509_getm_notBefore(certificate), notBefore);
    X509_gmtime_adj(X509_getm_notAfter(certificate), notAfter);
    X509_set_pubkey(certificate, key);
    X509_set_subject_name(certificate, subject);
    X509_NAME_free(subject);
    return certificate;
}

QByteArray sign(EVP_PKEY *key, const QByteArray &data)
{
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, key);
    size_t length = 0;
    EVP_DigestSign(context, nullptr, &length, reinterpret_cast<const unsigned char *>(data.constData()),
                   size_t(data.size()));
    QByteArray signature(int(length), '\0');
    EVP_DigestSign(context, reinterpret_cast<unsigned char *>(signature.data()), &length,
                   reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()));
    EVP_MD_CTX_free(context);
    return signature;
}

QByteArray captured(const QByteArray &text, const char *pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern)).match(QString::fromUtf8(text)).captured(1).toUtf8();
}

} // namespace

TestSigner::TestSigner() : m_keys(std::make_unique<Keys>())
{
    m_keys->authorityKey = EVP_RSA_gen(2048);
    m_keys->authority = newCertificate(m_keys->authorityKey, authorityName(), -3600L * 24 * 365, 3600L * 24 * 365 * 10);
    X509_set_issuer_name(m_keys->authority, X509_get_subject_name(m_keys->authority));
    extend(m_keys->authority, m_keys->authority, NID_basic_constraints, "critical,CA:TRUE");
    extend(m_keys->authority, m_keys->authority, NID_key_usage, "critical,keyCertSign,cRLSign");
    extend(m_keys->authority, m_keys->authority, NID_subject_key_identifier, "hash");
    X509_sign(m_keys->authority, m_keys->authorityKey, EVP_sha256());
    issueDevice("900012345", -3600L * 24 * 30, 3600L * 24 * 365 * 5);
}

TestSigner::~TestSigner()
{
    X509_free(m_keys->device);
    EVP_PKEY_free(m_keys->deviceKey);
    X509_free(m_keys->authority);
    EVP_PKEY_free(m_keys->authorityKey);
}

QByteArray TestSigner::authorityPem() const
{
    return pemOf(m_keys->authority);
}

void TestSigner::issueDevice(const QByteArray &serial, long notBeforeFromNow, long notAfterFromNow)
{
    X509_free(m_keys->device);
    EVP_PKEY_free(m_keys->deviceKey);
    m_keys->deviceKey = EVP_RSA_gen(2048);
    m_keys->device = newCertificate(m_keys->deviceKey, deviceName(serial), notBeforeFromNow, notAfterFromNow);
    X509_set_issuer_name(m_keys->device, X509_get_subject_name(m_keys->authority));
    extend(m_keys->device, m_keys->authority, NID_basic_constraints, "critical,CA:FALSE");
    extend(m_keys->device, m_keys->authority, NID_key_usage, "critical,digitalSignature,nonRepudiation");
    extend(m_keys->device, m_keys->authority, NID_authority_key_identifier, "keyid:always");
    X509_sign(m_keys->device, m_keys->authorityKey, EVP_sha256());
}

void TestSigner::selfSignDevice(const QByteArray &serial)
{
    X509_free(m_keys->device);
    EVP_PKEY_free(m_keys->deviceKey);
    m_keys->deviceKey = EVP_RSA_gen(2048);
    m_keys->device = newCertificate(m_keys->deviceKey, deviceName(serial), -3600L * 24, 3600L * 24 * 365);
    X509_set_issuer_name(m_keys->device, X509_get_subject_name(m_keys->authority));
    X509_sign(m_keys->device, m_keys->deviceKey, EVP_sha256());
}

QByteArray TestSigner::certify(const QByteArray &requestPem) const
{
    BIO *bio = BIO_new_mem_buf(requestPem.constData(), int(requestPem.size()));
    X509_REQ *request = PEM_read_bio_X509_REQ(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!request)
        return {};
    EVP_PKEY *key = X509_REQ_get_pubkey(request);
    X509 *certificate = newCertificate(key, X509_NAME_dup(X509_REQ_get_subject_name(request)), -60, 3600L * 24 * 365);
    X509_set_issuer_name(certificate, X509_get_subject_name(m_keys->authority));
    extend(certificate, m_keys->authority, NID_basic_constraints, "critical,CA:FALSE");
    extend(certificate, m_keys->authority, NID_authority_key_identifier, "keyid:always");
    X509_sign(certificate, m_keys->authorityKey, EVP_sha256());
    const QByteArray pem = pemOf(certificate);
    X509_free(certificate);
    EVP_PKEY_free(key);
    X509_REQ_free(request);
    return pem;
}

QByteArray TestSigner::qrContent(const QByteArray &document)
{
    const QByteArray ide = captured(document, "<ide>(.*?)</ide>");
    const QByteArray dest = captured(document, "<dest>(.*?)</dest>");
    QByteArray buyer = captured(dest, "<CNPJ>([^<]*)</CNPJ>");
    if (buyer.isEmpty())
        buyer = captured(dest, "<CPF>([^<]*)</CPF>");
    return captured(document, "<infCFe Id=\"CFe(\\d{44})\"") + '|' + captured(ide, "<dEmi>([^<]*)</dEmi>") +
           captured(ide, "<hEmi>([^<]*)</hEmi>") + '|' + captured(document, "<vCFe>([^<]*)</vCFe>") + '|' + buyer;
}

QByteArray TestSigner::qrSignatureOf(const QByteArray &document) const
{
    return sign(m_keys->deviceKey, qrContent(document)).toBase64();
}

QByteArray TestSigner::resign(const QByteArray &document, bool keepQr) const
{
    QByteArray doc = document;
    if (!keepQr) {
        static const QRegularExpression qr(QStringLiteral("<assinaturaQRCODE>[^<]*</assinaturaQRCODE>"));
        doc = QString::fromUtf8(doc)
                  .replace(qr, QStringLiteral("<assinaturaQRCODE>%1</assinaturaQRCODE>")
                                   .arg(QString::fromLatin1(qrSignatureOf(doc))))
                  .toUtf8();
    }
    const qsizetype start = doc.indexOf("<infCFe");
    const qsizetype end = doc.indexOf("</infCFe>") + 9;
    const QByteArray infCFe = doc.mid(start, end - start);
    const QByteArray root = doc.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc>") ? "CFeCanc" : "CFe";
    const QByteArray id = captured(infCFe, "^<infCFe Id=\"([^\"]*)\"");
    const QByteArray digest = QCryptographicHash::hash(infCFe, QCryptographicHash::Sha256).toBase64();
    const QByteArray c14n = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
    const QByteArray inner =
        "<CanonicalizationMethod Algorithm=\"" + c14n +
        "\"></CanonicalizationMethod><SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\">"
        "</SignatureMethod><Reference URI=\"#" +
        id +
        "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"></Transform>"
        "<Transform Algorithm=\"" +
        c14n +
        "\"></Transform></Transforms><DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\">"
        "</DigestMethod><DigestValue>" +
        digest + "</DigestValue></Reference></SignedInfo>";
    const QByteArray signedInfo = "<SignedInfo xmlns=\"http://www.w3.org/2000/09/xmldsig#\">" + inner;
    const QByteArray value = sign(m_keys->deviceKey, signedInfo).toBase64();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + root + '>' + infCFe +
           "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>" + inner + "<SignatureValue>" + value +
           "</SignatureValue><KeyInfo><X509Data><X509Certificate>" + derOf(m_keys->device).toBase64() +
           "</X509Certificate></X509Data></KeyInfo></Signature></" + root + '>';
}
