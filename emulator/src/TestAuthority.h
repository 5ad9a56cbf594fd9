#pragma once

#include "Crypto.h"

#include <string>

namespace kovrex::sat {

class DeviceMemory;

// The emulator's own test authority (AC-SAT): it certifies the devices of one state folder. Its key
// and certificate are made on first use and kept in the memory; the certificate is also written as
// ac-sat.pem in the folder, for whoever verifies the devices' signatures.
class TestAuthority
{
public:
    static TestAuthority of(DeviceMemory &memory, const std::string &folder);

    // A certificate (PEM) of the authority for a device's key.
    std::string certify(EVP_PKEY *deviceKey, const Subject &subject) const;

private:
    TestAuthority(KeyPtr key, CertificatePtr certificate);

    KeyPtr m_key;
    CertificatePtr m_certificate;
};

} // namespace kovrex::sat
