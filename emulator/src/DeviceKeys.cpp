#include "DeviceKeys.h"

#include "Settings.h"

namespace kovrex::sat {

Subject DeviceKeys::subject(const Settings &settings, const std::string &cnpj)
{
    const Taxpayer t = settings.taxpayer();
    return Subject{t.name + ":" + cnpj, t.name, "SAT CF-e", settings.serial()};
}

EVP_PKEY *DeviceKeys::signingKey(const std::string &keyPem, const std::string &certificatePem,
                                 std::string &certificateDer)
{
    if (!m_key || keyPem != m_keyPem || certificatePem != m_certificatePem) {
        KeyPtr key = crypto::privateKeyFromPem(keyPem);
        CertificatePtr certificate = crypto::certificateFromText(certificatePem);
        if (!certificate)
            throw CryptoError("certificado do equipamento ilegível");
        m_certificateDer = crypto::certificateDer(certificate.get());
        m_key = std::move(key);
        m_keyPem = keyPem;
        m_certificatePem = certificatePem;
    }
    certificateDer = m_certificateDer;
    return m_key.get();
}

} // namespace kovrex::sat
