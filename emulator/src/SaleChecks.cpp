/*
 * Compares a structurally valid sale with the device's link and registration, and its items with
 * the numbering and observation limits. Both methods return nothing when their part passes, or the
 * first rule broken as a Rejection. They dereference required elements without testing them, so
 * the input rules must have run first.
 */
#include "SaleChecks.h"

#include "SaleEmitter.h"
#include "Text.h"
#include "XmlTree.h"

#include <algorithm>

namespace kovrex::sat {

std::optional<Rejection> SaleChecks::parties(const XmlTree &inf, const EmissionContext &context)
{
    const XmlTree &ide = *inf.child("ide");
    const XmlTree &emit = *inf.child("emit");
    const XmlTree &dest = *inf.child("dest");

    // Tested before linkAccepts, which would otherwise let the test pair through on an unlinked
    // device in environment 2.
    if (!context.linked)
        return rejected(rejection::Link, "SAT não vinculado ao AC", Rejection::Kind::NotLinked);
    if (!SaleEmitter::linkAccepts(context, ide.childText("CNPJ"), ide.childText("signAC")))
        return rejected(rejection::Link, "Vinculação do AC não confere", Rejection::Kind::LinkMismatch);
    if (emit.childText("CNPJ") != context.taxpayer.cnpj)
        return rejected(rejection::Issuer, "Rejeição: CNPJ do emitente difere do contribuinte do SAT");
    if (emit.childText("IE") != context.taxpayer.ie)
        return rejected(rejection::IssuerRegistration, "Rejeição: IE do emitente difere da cadastrada para o SAT");

    // An empty CPF (layout 0.07) is a sale without buyer.
    if (dest.hasChild("CNPJ") && !isValidCnpj(dest.childText("CNPJ")))
        return rejected(rejection::Buyer, "Rejeição: CNPJ do destinatário inválido");
    if (!dest.childText("CPF").empty() && !isValidCpf(dest.childText("CPF")))
        return rejected(rejection::Buyer, "Rejeição: CPF do destinatário inválido");
    return std::nullopt;
}

std::optional<Rejection> SaleChecks::item(const XmlTree &det, std::size_t position)
{
    // nItem is one to three digits: "01" is item 1.
    std::string number(trimmed(*det.attribute("nItem")));
    // An all-zero number has no other digit, so min turns npos into the full length and leaves an
    // empty text, which matches no position from 1 on.
    number.erase(0, std::min(number.find_first_not_of('0'), number.size()));
    if (number != std::to_string(position))
        return rejected(rejection::ItemNumbering,
                        "Rejeição: numeração dos itens fora de sequência no item " + std::to_string(position));
    const XmlTree &prod = *det.child("prod");
    int observations = 0;
    for (const XmlTree &c : prod.children)
        observations += c.name == "obsFiscoDet" || c.name == "CEST";
    // Nine obsFiscoDet and a CEST make 10 and pass; ten and a CEST make 11 and are refused.
    if (observations > 10)
        return rejected(rejection::BadContent,
                        "Rejeição: mais de 10 observações do fisco no item " + std::to_string(position));
    return std::nullopt;
}

} // namespace kovrex::sat
