/*
 * Works out a sale's amounts in three passes over its items, then compares the payment with the
 * total. The first pass fixes each item's base and their sum, the second spreads the subtotal's
 * discount or surcharge over those bases, and the third needs the shares to reach final values,
 * taxes and totals. The passes fill one shared SaleValues and stop at the first broken rule. Its
 * items keep pointers into the parsed document, which has to outlive them.
 */
#include "SaleValues.h"

#include "SaleAmounts.h"
#include "SaleChecks.h"
#include "XmlTree.h"

#include <optional>
#include <utility>

namespace kovrex::sat {

namespace {

using namespace amount;

// Exactly one of the two ways to give a basis: value and rate, or quantity and unit rate.
bool computeContribution(const XmlTree &group, const char *rateName, SaleValues::Contribution &out, std::string &error)
{
    out.present = true;
    out.group = group.name;
    out.cst = group.childText("CST");
    const bool byValue = group.hasChild("vBC") || group.hasChild(rateName);
    const bool byQuantity = group.hasChild("qBCProd") || group.hasChild("vAliqProd");
    // Groups ending in NT or SN need no basis: name and CST are kept and the amount stays 0.
    if (group.name.ends_with("NT") || group.name.ends_with("SN"))
        return true;
    // Equal flags mean neither basis or both; the other two tests catch half a pair, such as vBC
    // without its rate.
    if (byValue == byQuantity || (byValue && !(group.hasChild("vBC") && group.hasChild(rateName))) ||
        (byQuantity && !(group.hasChild("qBCProd") && group.hasChild("vAliqProd")))) {
        error = "grupo " + group.name + " deve ter vBC e " + rateName + " ou qBCProd e vAliqProd";
        return false;
    }
    if (byValue) {
        out.basis = money(cents(group.childText("vBC")));
        out.rate = group.childText(rateName);
        // The rate is a fraction with four decimals: 100.00 at 0.0165 is 10000 * 165 / 10000 = 165
        // cents.
        out.amount = product(cents(out.basis), scaled(out.rate, 1, 4, 4), 10000);
    } else {
        out.quantity = group.childText("qBCProd");
        out.unitRate = group.childText("vAliqProd");
        // Four decimals in each factor make eight, and dividing by 1000000 leaves the two of
        // cents: 2 units at 0.5000 is 20000 * 5000 / 1000000 = 100.
        out.amount = product(scaled(out.quantity, 12, 4, 4), scaled(out.unitRate, 11, 4, 4), 1000000);
    }
    return true;
}

// Each item checked, then its value before the subtotal's discount or surcharge; baseSum adds them up.
std::optional<Rejection> computeItemValues(const XmlTree &inf, SaleValues &v, std::int64_t &baseSum)
{
    for (const XmlTree &det : inf.children) {
        if (det.name != "det")
            continue;
        SaleValues::Item item;
        item.det = &det;
        // Counts the items accepted so far, so other children of infCFe do not shift the
        // numbering.
        const std::size_t position = v.items.size() + 1;
        if (auto rejection = SaleChecks::item(det, position))
            return rejection;
        const XmlTree &prod = *det.child("prod");
        // Four decimals times three make seven, and the divisor takes off five: 1.5 at 2.99 is
        // 15000 * 2990 / 100000 = 448.5, rounded to 449 cents.
        item.vProd =
            product(scaled(prod.childText("qCom"), 11, 4, 4), scaled(prod.childText("vUnCom"), 12, 3, 3), 100000);
        item.vDesc = cents(prod.childText("vDesc"));
        item.vOutro = cents(prod.childText("vOutro"));
        item.base = add(add(item.vProd, -item.vDesc), item.vOutro);
        // vOutro is already included, so a discount above vProd passes as long as vOutro makes up
        // for it. A base of 0 is allowed.
        if (item.base < 0)
            return rejected(rejection::ItemValue,
                            "Rejeição: desconto maior que o valor do item " + std::to_string(position));
        baseSum = add(baseSum, item.base);
        v.items.push_back(std::move(item));
    }
    return std::nullopt;
}

// The discount or surcharge on the subtotal, apportioned over the items.
std::optional<Rejection> computeSubtotalAdjustment(const XmlTree &total, std::int64_t baseSum, SaleValues &v)
{
    if (const XmlTree *descAcr = total.child("DescAcrEntr")) {
        // One of vDescSubtot and vAcresSubtot, or neither (nothing on the subtotal).
        v.subtotalDiscount = cents(descAcr->childText("vDescSubtot"));
        v.subtotalSurcharge = cents(descAcr->childText("vAcresSubtot"));
        // Keeps each share of the discount within its item's base, so that no item falls below 0
        // by it.
        if (v.subtotalDiscount > baseSum)
            return rejected(rejection::SubtotalDiscount, "Rejeição: desconto sobre o subtotal maior que o subtotal");
    }
    std::vector<std::int64_t> bases;
    for (const SaleValues::Item &item : v.items)
        bases.push_back(item.base);
    const std::vector<std::int64_t> discounts = apportion(v.subtotalDiscount, bases, baseSum);
    const std::vector<std::int64_t> surcharges = apportion(v.subtotalSurcharge, bases, baseSum);
    for (std::size_t i = 0; i < v.items.size(); ++i) {
        v.items[i].vRatDesc = discounts[i];
        v.items[i].vRatAcr = surcharges[i];
    }
    return std::nullopt;
}

// Each item's final value and taxes, added up into the totals of goods and services and vCFe.
std::optional<Rejection> computeTaxes(SaleValues &v)
{
    for (std::size_t i = 0; i < v.items.size(); ++i) {
        SaleValues::Item &item = v.items[i];
        const std::string position = std::to_string(i + 1);
        item.vItem = add(add(item.base, -item.vRatDesc), item.vRatAcr);
        v.vCFe = add(v.vCFe, item.vItem);
        const XmlTree &imposto = *item.det->child("imposto");
        std::string error;
        if (const XmlTree *icms = imposto.child("ICMS")) {
            const XmlTree &group = icms->children.front();
            item.icmsGroup = group.name;
            // Groups without pICMS leave vICMS at 0. The rate is a percentage with two decimals:
            // 100.00 at 18.00 is 10000 * 1800 / 10000 = 1800 cents.
            if (group.hasChild("pICMS"))
                item.vICMS = product(item.vItem, scaled(group.childText("pICMS"), 3, 2, 2), 10000);
        } else {
            // An item without ICMS is taken as a service, so the input rules have to guarantee
            // ISSQN here.
            const XmlTree &iss = *imposto.child("ISSQN");
            item.service = true;
            v.anyService = true;
            const std::int64_t deduction = cents(iss.childText("vDeducISSQN"));
            // Compared with the value after apportioning, so the base of the service tax stays at
            // 0 or more.
            if (deduction > item.vItem)
                return rejected(rejection::ItemValue,
                                "Rejeição: dedução do ISSQN maior que o valor do item " + position);
            item.issBase = item.vItem - deduction;
            item.vISSQN = product(item.issBase, scaled(iss.childText("vAliq"), 3, 2, 2), 10000);
        }
        // COFINS is computed only if PIS passed, so error holds the first fault.
        if (!computeContribution(imposto.child("PIS")->children.front(), "pPIS", item.pis, error) ||
            !computeContribution(imposto.child("COFINS")->children.front(), "pCOFINS", item.cofins, error))
            return rejected(rejection::BadContent, "Rejeição: " + error + " (item " + position + ")");
        // Unlike PIS and COFINS, this element holds the fields itself, so it is passed as the
        // group. When it is absent, the amount stays 0 and adds nothing to the totals.
        if (const XmlTree *st = imposto.child("PISST")) {
            if (!computeContribution(*st, "pPIS", item.pisSt, error))
                return rejected(rejection::BadContent, "Rejeição: " + error + " (item " + position + ")");
        }
        if (const XmlTree *st = imposto.child("COFINSST")) {
            if (!computeContribution(*st, "pCOFINS", item.cofinsSt, error))
                return rejected(rejection::BadContent, "Rejeição: " + error + " (item " + position + ")");
        }
        // Services are totalled by their ISS base, goods by vProd, vDesc and vOutro; vCFe above
        // takes both kinds.
        if (item.service) {
            SaleValues::ServicesTotal &t = v.services;
            t.vBC = add(t.vBC, item.issBase);
            t.vISS = add(t.vISS, item.vISSQN);
            t.vPIS = add(t.vPIS, item.pis.amount);
            t.vCOFINS = add(t.vCOFINS, item.cofins.amount);
            t.vPISST = add(t.vPISST, item.pisSt.amount);
            t.vCOFINSST = add(t.vCOFINSST, item.cofinsSt.amount);
        } else {
            SaleValues::GoodsTotal &t = v.goods;
            t.vICMS = add(t.vICMS, item.vICMS);
            t.vProd = add(t.vProd, item.vProd);
            t.vDesc = add(t.vDesc, item.vDesc);
            t.vPIS = add(t.vPIS, item.pis.amount);
            t.vCOFINS = add(t.vCOFINS, item.cofins.amount);
            t.vPISST = add(t.vPISST, item.pisSt.amount);
            t.vCOFINSST = add(t.vCOFINSST, item.cofinsSt.amount);
            t.vOutro = add(t.vOutro, item.vOutro);
        }
    }
    return std::nullopt;
}

} // namespace

std::variant<SaleValues, Rejection> SaleValues::compute(const XmlTree &inf)
{
    SaleValues v;
    std::int64_t baseSum = 0;
    if (auto rejection = computeItemValues(inf, v, baseSum))
        return *rejection;
    if (auto rejection = computeSubtotalAdjustment(*inf.child("total"), baseSum, v))
        return *rejection;
    if (auto rejection = computeTaxes(v))
        return *rejection;
    for (const XmlTree &mp : inf.child("pgto")->children)
        v.paid = add(v.paid, cents(mp.childText("vMP")));
    // One cent short is refused. Paying more is accepted, and the surplus remains as the
    // difference between paid and vCFe.
    if (v.paid < v.vCFe)
        return rejected(rejection::Payment, "Rejeição: pagamento (" + money(v.paid) + ") inferior ao total do CF-e (" +
                                                money(v.vCFe) + ")");
    return v;
}

} // namespace kovrex::sat
