#include "EmissionParts.h"

#include "AccessKey.h"
#include "Text.h"
#include "XmlTree.h"
#include "XmlWriter.h"

#include <utility>

namespace kovrex::sat {

EmissionParts::Identity EmissionParts::identify(const EmissionContext &context, std::string_view total,
                                                std::string_view buyer)
{
    Identity identity;
    identity.randomCode = static_cast<int>(crypto::randomBelow(1000000));
    identity.key = AccessKey::compose(context.taxpayer.cUF, context.time.yearMonth(), context.taxpayer.cnpj,
                                      context.serial, context.number, identity.randomCode);
    const std::string qrText =
        identity.key + "|" + context.time.stamp() + "|" + std::string(total) + "|" + std::string(buyer);
    identity.qrSignature = base64Encode(crypto::signSha256(context.key, qrText));
    identity.id = "CFe" + identity.key;
    return identity;
}

void EmissionParts::writeIde(XmlWriter &w, const EmissionContext &context, const Identity &identity, const XmlTree &ide,
                             bool withEnvironment)
{
    w.leaf("cUF", zeroPadded(context.taxpayer.cUF, 2));
    w.leaf("cNF", zeroPadded(identity.randomCode, 6));
    w.leaf("mod", "59");
    w.leaf("nserieSAT", context.serial);
    w.leaf("nCFe", zeroPadded(context.number, 6));
    w.leaf("dEmi", context.time.date());
    w.leaf("hEmi", context.time.time());
    w.leaf("cDV", identity.key.substr(43, 1));
    if (withEnvironment)
        w.leaf("tpAmb", context.environment);
    w.leaf("CNPJ", ide.childText("CNPJ"));
    w.leaf("signAC", ide.childText("signAC"));
    w.leaf("assinaturaQRCODE", identity.qrSignature);
    w.leaf("numeroCaixa", ide.childText("numeroCaixa"));
}

void EmissionParts::writeIssuer(XmlWriter &w, const Taxpayer &taxpayer)
{
    w.leaf("CNPJ", taxpayer.cnpj);
    w.leaf("xNome", taxpayer.name);
    w.optionalLeaf("xFant", taxpayer.tradeName);
    w.open("enderEmit");
    w.leaf("xLgr", taxpayer.street);
    w.optionalLeaf("nro", taxpayer.number);
    w.leaf("xBairro", taxpayer.district);
    w.leaf("xMun", taxpayer.city);
    w.leaf("CEP", taxpayer.cep);
    w.close();
    w.leaf("IE", taxpayer.ie);
}

void EmissionParts::writeObservation(XmlWriter &w, const XmlTree &obsFisco)
{
    w.open("obsFisco", {{"xCampo", std::string(trimmed(*obsFisco.attribute("xCampo")))}});
    w.leaf("xTexto", obsFisco.childText("xTexto"));
    w.close();
}

EmittedDocument EmissionParts::emitted(std::string xml, const Identity &identity, const EmissionContext &context,
                                       std::string total, std::string buyer)
{
    EmittedDocument document;
    document.xml = std::move(xml);
    document.key = identity.key;
    document.stamp = context.time.stamp();
    document.total = std::move(total);
    document.buyer = std::move(buyer);
    document.qrSignature = identity.qrSignature;
    document.number = context.number;
    return document;
}

} // namespace kovrex::sat
