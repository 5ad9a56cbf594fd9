#include "SaleChecks.h"

#include "SaleEmitter.h"
#include "Text.h"
#include "XmlTree.h"

namespace kovrex::sat {

std::optional<Rejection> SaleChecks::parties(const XmlTree &inf, const EmissionContext &context)
{
    const XmlTree &ide = *inf.child("ide");
    const XmlTree &emit = *inf.child("emit");
    const XmlTree &dest = *inf.child("dest");

    if (!context.linked)
        return rejected(rejection::Link, "SAT não vinculado ao AC", Rejection::Kind::NotLinked);
    if (!SaleEmitter::linkAccepts(context, ide.childText("CNPJ"), ide.childText("signAC")))
        return rejected(rejection::Link, "Vinculação do AC não confere", Rejection::Kind::LinkMismatch);
    if (emit.childText("CNPJ") != context.taxpayer.cnpj)
        return rejected(rejection::Issuer, "Rejeição: CNPJ do emitente difere do contribuinte do SAT");
    if (emit.childText("IE") != context.taxpayer.ie)
        return rejected(rejection::IssuerRegistration, "Rejeição: IE do emitente difere da cadastrada para o SAT");

    if (dest.hasChild("CNPJ") && dest.hasChild("CPF"))
        return rejected(rejection::Buyer, "Rejeição: destinatário com CNPJ e CPF");
    if (dest.hasChild("CNPJ") && !isValidCnpj(dest.childText("CNPJ")))
        return rejected(rejection::Buyer, "Rejeição: CNPJ do destinatário inválido");
    if (dest.hasChild("CPF") && !isValidCpf(dest.childText("CPF")))
        return rejected(rejection::Buyer, "Rejeição: CPF do destinatário inválido");
    return std::nullopt;
}

std::optional<Rejection> SaleChecks::item(const XmlTree &det, std::size_t position, const std::string &layout)
{
    if (*det.attribute("nItem") != std::to_string(position))
        return rejected(rejection::ItemNumbering,
                        "Rejeição: numeração dos itens fora de sequência no item " + std::to_string(position));
    const XmlTree &prod = *det.child("prod");
    if (layout != "0.08" && (prod.hasChild("CEST") || prod.hasChild("cANP")))
        return rejected(rejection::Unexpected,
                        "Rejeição: CEST e cANP só no leiaute 0.08 (item " + std::to_string(position) + ")");
    int observations = 0;
    for (const XmlTree &c : prod.children)
        observations += c.name == "obsFiscoDet" || c.name == "CEST" || c.name == "cANP";
    if (observations > 10)
        return rejected(rejection::BadContent,
                        "Rejeição: mais de 10 observações do fisco no item " + std::to_string(position));
    return std::nullopt;
}

} // namespace kovrex::sat
