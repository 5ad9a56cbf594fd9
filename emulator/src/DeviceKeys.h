#pragma once

#include "Crypto.h"

#include <string>

namespace kovrex::sat {

class Settings;

// The device's own keys: the subject of its certificates, and its signing key and certificate,
// read once from the memory and kept while the memory holds the same ones.
class DeviceKeys
{
public:
    // The subject of the device's certificate requests and certificates for the taxpayer cnpj.
    static Subject subject(const Settings &settings, const std::string &cnpj);

    EVP_PKEY *signingKey(const std::string &keyPem, const std::string &certificatePem, std::string &certificateDer);

private:
    std::string m_keyPem;
    std::string m_certificatePem;
    std::string m_certificateDer;
    KeyPtr m_key;
};

} // namespace kovrex::sat
