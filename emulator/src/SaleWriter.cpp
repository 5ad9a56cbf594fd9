/*
 * Builds the text of one infCFe element from the sale's input tree and the amounts computed for
 * it. SaleWriter::write opens the root, then hands the same XmlWriter to the helpers in output
 * order: parties, one det per item, totals, payment and additional data. Descriptive fields are
 * copied from the input tree, while computed amounts come from SaleValues. The helpers dereference
 * required children directly, so the tree must already have the expected structure. Each helper
 * closes what it opened, which keeps the next one at the right depth.
 */
#include "SaleWriter.h"

#include "Fixed.h"
#include "SaleAmounts.h"
#include "SaleValues.h"
#include "Text.h"
#include "XmlTree.h"
#include "XmlWriter.h"

namespace kovrex::sat {

namespace {

using namespace amount;

// The st form puts the values straight under outer; the other form nests them in the element named
// by c.group, after its CST. A group whose name ends in NT or SN carries the CST alone: PISNT
// gives PIS, PISNT, CST and no amounts.
void writeContribution(XmlWriter &w, const char *outer, const char *rateName, const char *amountName,
                       const SaleValues::Contribution &c, bool st)
{
    // An absent contribution leaves no element at all, not even an empty one.
    if (!c.present)
        return;
    if (st) {
        w.open(outer);
    } else {
        w.open(outer);
        w.open(c.group);
        w.leaf("CST", c.cst);
    }
    if (st || (!c.group.ends_with("NT") && !c.group.ends_with("SN"))) {
        // The basis selects the form of calculation: with one, basis and rate are written; without
        // one, quantity and rate per unit. The two pairs never appear together.
        if (!c.basis.empty()) {
            w.leaf("vBC", c.basis);
            w.leaf(rateName, c.rate);
        } else {
            w.leaf("qBCProd", c.quantity);
            w.leaf("vAliqProd", c.unitRate);
        }
        w.leaf(amountName, money(c.amount));
    }
    // The form without st opened two elements, so it needs this extra close for the group before
    // outer is closed.
    if (!st)
        w.close();
    w.close();
}

// ide, emit, dest and entrega.
void writeParties(XmlWriter &w, const XmlTree &inf, const EmissionContext &context,
                  const EmissionParts::Identity &identity)
{
    // Both elements must exist in inf. A sale without an identified buyer still needs dest, which
    // may hold neither CNPJ nor CPF.
    const XmlTree &emit = *inf.child("emit");
    const XmlTree &dest = *inf.child("dest");
    w.open("ide");
    EmissionParts::writeIde(w, context, identity, *inf.child("ide"), true);
    w.close();

    w.open("emit");
    // The issuer's data and cRegTrib come from the device's context, not from the document; the
    // document supplies only IM, cRegTribISSQN and indRatISSQN.
    EmissionParts::writeIssuer(w, context.taxpayer);
    w.optionalLeaf("IM", emit.childText("IM"));
    w.leaf("cRegTrib", context.taxpayer.regime);
    w.optionalLeaf("cRegTribISSQN", emit.childText("cRegTribISSQN"));
    w.leaf("indRatISSQN", emit.childText("indRatISSQN"));
    w.close();

    w.open("dest");
    const std::string buyerCnpj = dest.childText("CNPJ");
    // At most one identification is written, and CNPJ wins if the input has both.
    if (!buyerCnpj.empty())
        w.leaf("CNPJ", buyerCnpj);
    else if (!dest.childText("CPF").empty())
        w.leaf("CPF", dest.childText("CPF"));
    w.optionalLeaf("xNome", dest.childText("xNome"));
    w.close();

    if (const XmlTree *entrega = inf.child("entrega")) {
        w.open("entrega");
        // Children are copied in input order under their own names. Only their direct text is
        // taken, so the copy is one level deep.
        for (const XmlTree &c : entrega->children)
            w.leaf(c.name, trimmed(c.text));
        w.close();
    }
}

void writeProduct(XmlWriter &w, const SaleValues::Item &item, const SaleValues &values)
{
    const XmlTree &prod = *item.det->child("prod");
    w.open("prod");
    w.leaf("cProd", prod.childText("cProd"));
    w.optionalLeaf("cEAN", prod.childText("cEAN"));
    w.leaf("xProd", prod.childText("xProd"));
    w.optionalLeaf("NCM", prod.childText("NCM"));
    w.leaf("CFOP", prod.childText("CFOP"));
    w.leaf("uCom", prod.childText("uCom"));
    w.leaf("qCom", prod.childText("qCom"));
    w.leaf("vUnCom", prod.childText("vUnCom"));
    w.leaf("vProd", money(item.vProd));
    w.leaf("indRegra", prod.childText("indRegra"));
    // The input decides whether vDesc and vOutro appear, but their values are the computed ones.
    // An absent field is therefore not added as a zero.
    if (prod.hasChild("vDesc"))
        w.leaf("vDesc", money(item.vDesc));
    if (prod.hasChild("vOutro"))
        w.leaf("vOutro", money(item.vOutro));
    w.leaf("vItem", money(item.vItem));
    // The test is on the whole sale, so once there is a subtotal discount each item shows its
    // share, even a share of zero. The surcharge works the same way.
    if (values.subtotalDiscount > 0)
        w.leaf("vRatDesc", money(item.vRatDesc));
    if (values.subtotalSurcharge > 0)
        w.leaf("vRatAcr", money(item.vRatAcr));
    // The code of layout 0.08 travels as an observation of the tax authority.
    if (prod.hasChild("CEST")) {
        w.open("obsFiscoDet", {{"xCampoDet", "Cod. CEST"}});
        w.leaf("xTextoDet", prod.childText("CEST"));
        w.close();
    }
    // Observations from the input follow the CEST one, in their own order. Each must have the
    // attribute xCampoDet, since it is dereferenced here.
    for (const XmlTree &c : prod.children) {
        if (c.name != "obsFiscoDet")
            continue;
        w.open("obsFiscoDet", {{"xCampoDet", std::string(trimmed(*c.attribute("xCampoDet")))}});
        w.leaf("xTextoDet", c.childText("xTextoDet"));
        w.close();
    }
    w.close();
}

void writeTaxes(XmlWriter &w, const SaleValues::Item &item)
{
    const XmlTree &imposto = *item.det->child("imposto");
    w.open("imposto");
    // The conversion runs only when the element exists. Passing through cents and money gives the
    // input value the same format as the computed amounts.
    w.optionalLeaf("vItem12741", imposto.hasChild("vItem12741") ? money(cents(imposto.childText("vItem12741"))) : "");
    if (!item.service) {
        // The first child of ICMS is the tax group, and its own name is reused for the output. A
        // goods item therefore needs an ICMS element with at least one child.
        const XmlTree &group = imposto.child("ICMS")->children.front();
        w.open("ICMS");
        w.open(group.name);
        w.leaf("Orig", group.childText("Orig"));
        if (group.hasChild("CST"))
            w.leaf("CST", group.childText("CST"));
        if (group.hasChild("CSOSN"))
            w.leaf("CSOSN", group.childText("CSOSN"));
        // Rate and amount go together: a group without pICMS gets no vICMS either.
        if (group.hasChild("pICMS")) {
            w.leaf("pICMS", formatDecimal(scaled(group.childText("pICMS"), 3, 2, 2), 2, 2));
            w.leaf("vICMS", money(item.vICMS));
        }
        w.close();
        w.close();
    } else {
        // The deduction and the rate are reformatted from the input, but the base and the tax come
        // from the item's computed values.
        const XmlTree &iss = *imposto.child("ISSQN");
        w.open("ISSQN");
        w.leaf("vDeducISSQN", money(cents(iss.childText("vDeducISSQN"))));
        w.leaf("vBC", money(item.issBase));
        w.leaf("vAliq", formatDecimal(scaled(iss.childText("vAliq"), 3, 2, 2), 2, 2, 3));
        w.leaf("vISSQN", money(item.vISSQN));
        w.optionalLeaf("cMunFG", iss.childText("cMunFG"));
        w.optionalLeaf("cListServ", iss.childText("cListServ"));
        w.optionalLeaf("cServTribMun", iss.childText("cServTribMun"));
        w.leaf("cNatOp", iss.childText("cNatOp"));
        w.leaf("indIncFisc", iss.childText("indIncFisc"));
        w.close();
    }
    writeContribution(w, "PIS", "pPIS", "vPIS", item.pis, false);
    // The st variants keep the leaf names pPIS and vPIS; only the outer element tells them apart.
    writeContribution(w, "PISST", "pPIS", "vPIS", item.pisSt, true);
    writeContribution(w, "COFINS", "pCOFINS", "vCOFINS", item.cofins, false);
    writeContribution(w, "COFINSST", "pCOFINS", "vCOFINS", item.cofinsSt, true);
    w.close();
}

void writeTotal(XmlWriter &w, const XmlTree &total, const SaleValues &values)
{
    w.open("total");
    w.open("ICMSTot");
    // ICMSTot sums the goods only and is written even for a sale of services alone. Services have
    // their own totals in ISSQNtot below.
    w.leaf("vICMS", money(values.goods.vICMS));
    w.leaf("vProd", money(values.goods.vProd));
    w.leaf("vDesc", money(values.goods.vDesc));
    w.leaf("vPIS", money(values.goods.vPIS));
    w.leaf("vCOFINS", money(values.goods.vCOFINS));
    w.leaf("vPISST", money(values.goods.vPISST));
    w.leaf("vCOFINSST", money(values.goods.vCOFINSST));
    w.leaf("vOutro", money(values.goods.vOutro));
    w.close();
    w.leaf("vCFe", money(values.vCFe));
    if (values.anyService) {
        w.open("ISSQNtot");
        w.leaf("vBC", money(values.services.vBC));
        w.leaf("vISS", money(values.services.vISS));
        w.leaf("vPIS", money(values.services.vPIS));
        w.leaf("vCOFINS", money(values.services.vCOFINS));
        w.leaf("vPISST", money(values.services.vPISST));
        w.leaf("vCOFINSST", money(values.services.vCOFINSST));
        w.close();
    }
    // An empty DescAcrEntr puts nothing on the subtotal, and the emitted sale has none.
    if (const XmlTree *descAcr = total.child("DescAcrEntr"); descAcr != nullptr && !descAcr->children.empty()) {
        w.open("DescAcrEntr");
        // One of the two leaves is written: without vDescSubtot, a non-empty group is taken as a
        // surcharge.
        if (descAcr->hasChild("vDescSubtot"))
            w.leaf("vDescSubtot", money(values.subtotalDiscount));
        else
            w.leaf("vAcresSubtot", money(values.subtotalSurcharge));
        w.close();
    }
    if (total.hasChild("vCFeLei12741"))
        w.leaf("vCFeLei12741", money(cents(total.childText("vCFeLei12741"))));
    w.close();
}

void writePayment(XmlWriter &w, const XmlTree &pgto, const SaleValues &values)
{
    w.open("pgto");
    // Each child of pgto is treated as a means of payment, whatever its name.
    for (const XmlTree &mp : pgto.children) {
        w.open("MP");
        w.leaf("cMP", mp.childText("cMP"));
        w.leaf("vMP", money(cents(mp.childText("vMP"))));
        w.optionalLeaf("cAdmC", mp.childText("cAdmC"));
        w.close();
    }
    // The change is the difference in cents: 5000 paid on a sale of 4735 leaves 265. The sale must
    // be covered by paid for this to be zero or more.
    w.leaf("vTroco", money(values.paid - values.vCFe));
    w.close();
}

void writeAdditional(XmlWriter &w, const XmlTree &inf)
{
    const XmlTree *infAdic = inf.child("infAdic");
    if (infAdic == nullptr || infAdic->children.empty())
        return;
    w.open("infAdic");
    // infCpl comes first wherever it stands in the input; of the other children, only obsFisco is
    // carried over.
    w.optionalLeaf("infCpl", infAdic->childText("infCpl"));
    for (const XmlTree &c : infAdic->children) {
        if (c.name == "obsFisco")
            EmissionParts::writeObservation(w, c);
    }
    w.close();
}

} // namespace

std::string SaleWriter::write(const XmlTree &inf, const SaleValues &values, const EmissionContext &context,
                              const EmissionParts::Identity &identity)
{
    XmlWriter w;
    // versaoDadosEnt is echoed from the input and must be present there; the other three
    // attributes come from the identity and the context.
    w.open("infCFe", {{"Id", identity.id},
                      {"versao", context.layoutVersion},
                      {"versaoDadosEnt", *inf.attribute("versaoDadosEnt")},
                      {"versaoSB", context.softwareVersion}});
    writeParties(w, inf, context, identity);
    for (std::size_t i = 0; i < values.items.size(); ++i) {
        // item.det points into a parsed tree, which must stay alive until the text is complete.
        const SaleValues::Item &item = values.items[i];
        // Items are numbered by position from 1, so the first is nItem 1 whatever number the input
        // gave it.
        w.open("det", {{"nItem", std::to_string(i + 1)}});
        writeProduct(w, item, values);
        writeTaxes(w, item);
        w.optionalLeaf("infAdProd", item.det->childText("infAdProd"));
        w.close();
    }
    writeTotal(w, *inf.child("total"), values);
    writePayment(w, *inf.child("pgto"), values);
    writeAdditional(w, inf);
    w.close();
    return w.text();
}

} // namespace kovrex::sat
