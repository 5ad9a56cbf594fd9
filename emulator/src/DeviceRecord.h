#pragma once

#include "OperationState.h"

#include <cstdint>
#include <string>

namespace kovrex::sat {

// The ICP-Brasil certificate the device waits for: the AtivarSAT subcommand that made its key.
enum class PendingCertificate {
    None = 0,
    IcpBrasil = 2,        // activation with an ICP-Brasil certificate
    IcpBrasilRenewal = 3, // renewal of the ICP-Brasil certificate
};

// The device's record as one command reads it.
struct DeviceRecord
{
    bool activated = false;
    std::string cnpj;
    int cUF = 0;
    std::string codeHash;
    std::string emergencyHash;
    std::string keyPem;
    std::string certificatePem;
    PendingCertificate pendingKind = PendingCertificate::None;
    std::string pendingKeyPem;
    std::string pendingCodeHash;
    std::string pendingCnpj;
    int pendingCUF = 0;
    OperationState state = OperationState::Desbloqueado;
    std::string linkedCnpj;
    std::string linkedSignature;
    std::string network;
    std::string lastContact;
    std::int64_t tests = 0;
};

} // namespace kovrex::sat
