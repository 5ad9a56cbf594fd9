#pragma once

#include "Emission.h"

#include <string>
#include <string_view>

namespace kovrex::sat {

class XmlTree;
class XmlWriter;

// What an emitted sale and an emitted cancellation compute and write alike.
class EmissionParts
{
public:
    // The device's identification of a new document: the random code cNF, the access key, the
    // document's Id and the QR-code signature over key, time, total and buyer.
    struct Identity
    {
        int randomCode = 0;
        std::string key; // 44 digits
        std::string id;  // "CFe" + key
        std::string qrSignature;
    };
    static Identity identify(const EmissionContext &context, std::string_view total, std::string_view buyer);

    // The content of ide: the device's fields (tpAmb when withEnvironment), then the application's
    // CNPJ and signAC from its ide, the QR-code signature and the application's numeroCaixa.
    static void writeIde(XmlWriter &w, const EmissionContext &context, const Identity &identity, const XmlTree &ide,
                         bool withEnvironment);
    // The issuer's fields of emit from CNPJ to IE, its address included.
    static void writeIssuer(XmlWriter &w, const Taxpayer &taxpayer);
    // An obsFisco of the application's document, its xCampo trimmed.
    static void writeObservation(XmlWriter &w, const XmlTree &obsFisco);

    // The emitted document with the values its answer carries (issuerIm left empty).
    static EmittedDocument emitted(std::string xml, const Identity &identity, const EmissionContext &context,
                                   std::string total, std::string buyer);
};

} // namespace kovrex::sat
