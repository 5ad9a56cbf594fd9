#pragma once

#include "Crypto.h"
#include "DeviceTime.h"

#include <string>

namespace kovrex::sat {

// The taxpayer for which the device is registered at the tax authority (what the device fills
// into emit), as the emulator's settings describe it.
struct Taxpayer
{
    std::string cnpj;
    std::string ie;
    std::string name;
    std::string tradeName;
    std::string street;
    std::string number;
    std::string district;
    std::string city;
    std::string cep;
    std::string regime; // cRegTrib
    int cUF = 35;
};

// What the device knows when it emits a document.
struct EmissionContext
{
    Taxpayer taxpayer;
    std::string serial;
    std::string layoutVersion;   // versao of the emitted document
    std::string softwareVersion; // versaoSB, six digits
    std::string environment;     // tpAmb: 1 production, 2 tests
    bool linked = false;
    std::string linkedCnpj;
    std::string linkedSignature;
    EVP_PKEY *key = nullptr;
    std::string certificateDer;
    int number = 1;
    DeviceTime time;
};

// An emitted sale or cancellation with the values its answer carries.
struct EmittedDocument
{
    std::string xml;
    std::string key; // 44 digits
    std::string stamp;
    std::string total; // vCFe as written in the document
    std::string buyer; // CPF or CNPJ of dest, or empty
    std::string qrSignature;
    int number = 0;
    std::string issuerIm;
};

// The public software house of the test environment and its signature text.
inline constexpr const char *kTestSoftwareHouse = "16716114000172";
inline constexpr const char *kTestSignature = "SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT";

} // namespace kovrex::sat
