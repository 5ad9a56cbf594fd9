#include "SaleEmitter.h"

#include "EmissionParts.h"
#include "Fixed.h"
#include "InputRules.h"
#include "Text.h"
#include "XmlSigner.h"
#include "XmlTree.h"
#include "XmlWriter.h"

#include <algorithm>
#include <utility>

namespace kovrex::sat {

namespace {

constexpr std::int64_t kMaximumCents = 999999999999999; // 13 integer digits and 2 decimals

struct OutOfRange
{
};

std::int64_t add(std::int64_t a, std::int64_t b)
{
    if ((b > 0 && a > kMaximumCents - b) || (b < 0 && a < -kMaximumCents - b))
        throw OutOfRange{};
    return a + b;
}

std::int64_t cents(const std::string &text)
{
    if (text.empty())
        return 0;
    const auto v = parseDecimal(text, 13, 2, 2, 2);
    if (!v)
        throw OutOfRange{};
    return *v;
}

std::int64_t scaled(const std::string &text, int maxInt, int maxFrac, int scale)
{
    const auto v = parseDecimal(text, maxInt, 1, maxFrac, scale);
    if (!v)
        throw OutOfRange{};
    return *v;
}

std::int64_t product(std::int64_t a, std::int64_t b, std::int64_t divisor)
{
    const auto v = mulDivRound(a, b, divisor);
    if (!v || *v > kMaximumCents)
        throw OutOfRange{};
    return *v;
}

std::string money(std::int64_t value)
{
    return formatDecimal(value, 2, 2);
}

// Values of one PIS or COFINS group: its element name, CST and computed amount.
struct Contribution
{
    std::string group;
    std::string cst;
    std::string basis;     // vBC, when the group has it
    std::string rate;      // pPIS / pCOFINS
    std::string quantity;  // qBCProd
    std::string unitRate;  // vAliqProd
    std::int64_t amount = 0;
    bool present = false;
};

struct Item
{
    const XmlTree *det = nullptr;
    std::int64_t vProd = 0;
    std::int64_t vDesc = 0;
    std::int64_t vOutro = 0;
    std::int64_t base = 0; // vProd - vDesc + vOutro
    std::int64_t vRatDesc = 0;
    std::int64_t vRatAcr = 0;
    std::int64_t vItem = 0;
    bool service = false;
    std::string icmsGroup;
    std::int64_t vICMS = 0;
    std::int64_t issBase = 0;
    std::int64_t vISSQN = 0;
    Contribution pis, pisSt, cofins, cofinsSt;
};

// Exactly one of the two ways to give a basis: value and rate, or quantity and unit rate.
bool computeContribution(const XmlTree &group, const char *rateName, Contribution &out, std::string &error)
{
    out.present = true;
    out.group = group.name;
    out.cst = group.childText("CST");
    const bool byValue = group.hasChild("vBC") || group.hasChild(rateName);
    const bool byQuantity = group.hasChild("qBCProd") || group.hasChild("vAliqProd");
    if (group.name.ends_with("NT") || group.name.ends_with("SN"))
        return true;
    if (byValue == byQuantity || (byValue && !(group.hasChild("vBC") && group.hasChild(rateName))) ||
        (byQuantity && !(group.hasChild("qBCProd") && group.hasChild("vAliqProd")))) {
        error = "grupo " + group.name + " deve ter vBC e " + rateName + " ou qBCProd e vAliqProd";
        return false;
    }
    if (byValue) {
        out.basis = money(cents(group.childText("vBC")));
        out.rate = group.childText(rateName);
        out.amount = product(cents(out.basis), scaled(out.rate, 1, 4, 4), 10000);
    } else {
        out.quantity = group.childText("qBCProd");
        out.unitRate = group.childText("vAliqProd");
        out.amount = product(scaled(out.quantity, 12, 4, 4), scaled(out.unitRate, 11, 4, 4), 1000000);
    }
    return true;
}

void writeContribution(XmlWriter &w, const char *outer, const char *rateName, const char *amountName,
                       const Contribution &c, bool st)
{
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
        if (!c.basis.empty()) {
            w.leaf("vBC", c.basis);
            w.leaf(rateName, c.rate);
        } else {
            w.leaf("qBCProd", c.quantity);
            w.leaf("vAliqProd", c.unitRate);
        }
        w.leaf(amountName, money(c.amount));
    }
    if (!st)
        w.close();
    w.close();
}

// Apportions amount over the items in proportion to their bases, by the largest remainders, so
// that the shares add up exactly and none exceeds its item's base.
std::vector<std::int64_t> apportion(std::int64_t amount, const std::vector<Item> &items, std::int64_t sum)
{
    std::vector<std::int64_t> shares(items.size(), 0);
    if (amount == 0 || sum == 0)
        return shares;
    std::vector<std::pair<std::int64_t, std::size_t>> remainders;
    std::int64_t given = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto exact = mulDivRound(amount, items[i].base, 1);
        if (!exact)
            throw OutOfRange{};
        shares[i] = *exact / sum;
        remainders.emplace_back(*exact % sum, i);
        given += shares[i];
    }
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    for (std::size_t k = 0; given < amount && k < remainders.size(); ++k, ++given)
        ++shares[remainders[k].second];
    return shares;
}

std::variant<EmittedDocument, Rejection> emitChecked(const XmlTree &cfe, const EmissionContext &context)
{
    const XmlTree &inf = *cfe.child("infCFe");
    const std::string layout = *inf.attribute("versaoDadosEnt");
    const XmlTree &ide = *inf.child("ide");
    const XmlTree &emit = *inf.child("emit");
    const XmlTree &dest = *inf.child("dest");
    const XmlTree &total = *inf.child("total");
    const XmlTree &pgto = *inf.child("pgto");

    if (!context.linked)
        return rejected(rejection::Link, "SAT não vinculado ao AC", Rejection::Kind::NotLinked);
    if (!SaleEmitter::linkAccepts(context, ide.childText("CNPJ"), ide.childText("signAC")))
        return rejected(rejection::Link, "Vinculação do AC não confere", Rejection::Kind::LinkMismatch);
    if (emit.childText("CNPJ") != context.taxpayer.cnpj)
        return rejected(rejection::Issuer, "Rejeição: CNPJ do emitente difere do contribuinte do SAT");
    if (emit.childText("IE") != context.taxpayer.ie)
        return rejected(rejection::IssuerRegistration, "Rejeição: IE do emitente difere da cadastrada para o SAT");

    const std::string buyerCnpj = dest.childText("CNPJ");
    const std::string buyerCpf = dest.childText("CPF");
    if (dest.hasChild("CNPJ") && dest.hasChild("CPF"))
        return rejected(rejection::Buyer, "Rejeição: destinatário com CNPJ e CPF");
    if (dest.hasChild("CNPJ") && !isValidCnpj(buyerCnpj))
        return rejected(rejection::Buyer, "Rejeição: CNPJ do destinatário inválido");
    if (dest.hasChild("CPF") && !isValidCpf(buyerCpf))
        return rejected(rejection::Buyer, "Rejeição: CPF do destinatário inválido");
    const std::string buyer = !buyerCnpj.empty() ? buyerCnpj : buyerCpf;

    // Items: values, apportionment, taxes.
    std::vector<Item> items;
    std::int64_t baseSum = 0;
    for (const XmlTree &det : inf.children) {
        if (det.name != "det")
            continue;
        Item item;
        item.det = &det;
        const std::size_t position = items.size() + 1;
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
        item.vProd = product(scaled(prod.childText("qCom"), 11, 4, 4), scaled(prod.childText("vUnCom"), 12, 3, 3),
                             100000);
        item.vDesc = cents(prod.childText("vDesc"));
        item.vOutro = cents(prod.childText("vOutro"));
        item.base = add(add(item.vProd, -item.vDesc), item.vOutro);
        if (item.base < 0)
            return rejected(rejection::ItemValue,
                            "Rejeição: desconto maior que o valor do item " + std::to_string(position));
        baseSum = add(baseSum, item.base);
        items.push_back(std::move(item));
    }

    std::int64_t subtotalDiscount = 0;
    std::int64_t subtotalSurcharge = 0;
    if (const XmlTree *descAcr = total.child("DescAcrEntr")) {
        if (descAcr->hasChild("vDescSubtot") == descAcr->hasChild("vAcresSubtot"))
            return rejected(rejection::BadContent,
                            "Rejeição: DescAcrEntr deve ter vDescSubtot ou vAcresSubtot, um deles");
        subtotalDiscount = cents(descAcr->childText("vDescSubtot"));
        subtotalSurcharge = cents(descAcr->childText("vAcresSubtot"));
        if (subtotalDiscount > baseSum)
            return rejected(rejection::SubtotalDiscount, "Rejeição: desconto sobre o subtotal maior que o subtotal");
    }
    const std::vector<std::int64_t> discounts = apportion(subtotalDiscount, items, baseSum);
    const std::vector<std::int64_t> surcharges = apportion(subtotalSurcharge, items, baseSum);

    struct
    {
        std::int64_t vICMS = 0, vProd = 0, vDesc = 0, vPIS = 0, vCOFINS = 0, vPISST = 0, vCOFINSST = 0, vOutro = 0;
    } icmsTotal;
    struct
    {
        std::int64_t vBC = 0, vISS = 0, vPIS = 0, vCOFINS = 0, vPISST = 0, vCOFINSST = 0;
    } issTotal;
    bool anyService = false;
    std::int64_t vCFe = 0;

    for (std::size_t i = 0; i < items.size(); ++i) {
        Item &item = items[i];
        const std::string position = std::to_string(i + 1);
        item.vRatDesc = discounts[i];
        item.vRatAcr = surcharges[i];
        item.vItem = add(add(item.base, -item.vRatDesc), item.vRatAcr);
        vCFe = add(vCFe, item.vItem);
        const XmlTree &imposto = *item.det->child("imposto");
        std::string error;
        if (const XmlTree *icms = imposto.child("ICMS")) {
            const XmlTree &group = icms->children.front();
            item.icmsGroup = group.name;
            if (group.hasChild("pICMS"))
                item.vICMS = product(item.vItem, scaled(group.childText("pICMS"), 3, 2, 2), 10000);
        } else {
            const XmlTree &iss = *imposto.child("ISSQN");
            item.service = true;
            anyService = true;
            const std::int64_t deduction = cents(iss.childText("vDeducISSQN"));
            if (deduction > item.vItem)
                return rejected(rejection::ItemValue, "Rejeição: dedução do ISSQN maior que o valor do item " + position);
            item.issBase = item.vItem - deduction;
            item.vISSQN = product(item.issBase, scaled(iss.childText("vAliq"), 3, 2, 2), 10000);
        }
        if (!computeContribution(imposto.child("PIS")->children.front(), "pPIS", item.pis, error) ||
            !computeContribution(imposto.child("COFINS")->children.front(), "pCOFINS", item.cofins, error))
            return rejected(rejection::BadContent, "Rejeição: " + error + " (item " + position + ")");
        if (const XmlTree *st = imposto.child("PISST")) {
            if (!computeContribution(*st, "pPIS", item.pisSt, error))
                return rejected(rejection::BadContent, "Rejeição: " + error + " (item " + position + ")");
        }
        if (const XmlTree *st = imposto.child("COFINSST")) {
            if (!computeContribution(*st, "pCOFINS", item.cofinsSt, error))
                return rejected(rejection::BadContent, "Rejeição: " + error + " (item " + position + ")");
        }
        if (item.service) {
            issTotal.vBC = add(issTotal.vBC, item.issBase);
            issTotal.vISS = add(issTotal.vISS, item.vISSQN);
            issTotal.vPIS = add(issTotal.vPIS, item.pis.amount);
            issTotal.vCOFINS = add(issTotal.vCOFINS, item.cofins.amount);
            issTotal.vPISST = add(issTotal.vPISST, item.pisSt.amount);
            issTotal.vCOFINSST = add(issTotal.vCOFINSST, item.cofinsSt.amount);
        } else {
            icmsTotal.vICMS = add(icmsTotal.vICMS, item.vICMS);
            icmsTotal.vProd = add(icmsTotal.vProd, item.vProd);
            icmsTotal.vDesc = add(icmsTotal.vDesc, item.vDesc);
            icmsTotal.vPIS = add(icmsTotal.vPIS, item.pis.amount);
            icmsTotal.vCOFINS = add(icmsTotal.vCOFINS, item.cofins.amount);
            icmsTotal.vPISST = add(icmsTotal.vPISST, item.pisSt.amount);
            icmsTotal.vCOFINSST = add(icmsTotal.vCOFINSST, item.cofinsSt.amount);
            icmsTotal.vOutro = add(icmsTotal.vOutro, item.vOutro);
        }
    }

    std::int64_t paid = 0;
    for (const XmlTree &mp : pgto.children)
        paid = add(paid, cents(mp.childText("vMP")));
    if (paid < vCFe)
        return rejected(rejection::Payment, "Rejeição: pagamento (" + money(paid) + ") inferior ao total do CF-e (" +
                                                money(vCFe) + ")");

    // Identification and the QR-code signature.
    const std::string totalText = money(vCFe);
    const EmissionParts::Identity identity = EmissionParts::identify(context, totalText, buyer);

    XmlWriter w;
    w.open("infCFe", {{"Id", identity.id},
                      {"versao", context.layoutVersion},
                      {"versaoDadosEnt", layout},
                      {"versaoSB", context.softwareVersion}});
    w.open("ide");
    EmissionParts::writeIde(w, context, identity, ide, true);
    w.close();

    w.open("emit");
    EmissionParts::writeIssuer(w, context.taxpayer);
    w.optionalLeaf("IM", emit.childText("IM"));
    w.leaf("cRegTrib", context.taxpayer.regime);
    w.optionalLeaf("cRegTribISSQN", emit.childText("cRegTribISSQN"));
    w.leaf("indRatISSQN", emit.childText("indRatISSQN"));
    w.close();

    w.open("dest");
    if (!buyerCnpj.empty())
        w.leaf("CNPJ", buyerCnpj);
    else if (dest.hasChild("CPF"))
        w.leaf("CPF", buyerCpf);
    w.optionalLeaf("xNome", dest.childText("xNome"));
    w.close();

    if (const XmlTree *entrega = inf.child("entrega")) {
        w.open("entrega");
        for (const XmlTree &c : entrega->children)
            w.leaf(c.name, trimmed(c.text));
        w.close();
    }

    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        const XmlTree &prod = *item.det->child("prod");
        const XmlTree &imposto = *item.det->child("imposto");
        w.open("det", {{"nItem", std::to_string(i + 1)}});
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
        if (prod.hasChild("vDesc"))
            w.leaf("vDesc", money(item.vDesc));
        if (prod.hasChild("vOutro"))
            w.leaf("vOutro", money(item.vOutro));
        w.leaf("vItem", money(item.vItem));
        if (subtotalDiscount > 0)
            w.leaf("vRatDesc", money(item.vRatDesc));
        if (subtotalSurcharge > 0)
            w.leaf("vRatAcr", money(item.vRatAcr));
        // Codes of layout 0.08 travel as observations of the tax authority.
        if (prod.hasChild("CEST")) {
            w.open("obsFiscoDet", {{"xCampoDet", "Cod. CEST"}});
            w.leaf("xTextoDet", prod.childText("CEST"));
            w.close();
        }
        if (prod.hasChild("cANP")) {
            w.open("obsFiscoDet", {{"xCampoDet", "Cod. Produto ANP"}});
            w.leaf("xTextoDet", prod.childText("cANP"));
            w.close();
        }
        for (const XmlTree &c : prod.children) {
            if (c.name != "obsFiscoDet")
                continue;
            w.open("obsFiscoDet", {{"xCampoDet", std::string(trimmed(*c.attribute("xCampoDet")))}});
            w.leaf("xTextoDet", c.childText("xTextoDet"));
            w.close();
        }
        w.close();

        w.open("imposto");
        w.optionalLeaf("vItem12741", imposto.hasChild("vItem12741") ? money(cents(imposto.childText("vItem12741"))) : "");
        if (!item.service) {
            const XmlTree &group = imposto.child("ICMS")->children.front();
            w.open("ICMS");
            w.open(group.name);
            w.leaf("Orig", group.childText("Orig"));
            if (group.hasChild("CST"))
                w.leaf("CST", group.childText("CST"));
            if (group.hasChild("CSOSN"))
                w.leaf("CSOSN", group.childText("CSOSN"));
            if (group.hasChild("pICMS")) {
                w.leaf("pICMS", formatDecimal(scaled(group.childText("pICMS"), 3, 2, 2), 2, 2));
                w.leaf("vICMS", money(item.vICMS));
            }
            w.close();
            w.close();
        } else {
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
        writeContribution(w, "PISST", "pPIS", "vPIS", item.pisSt, true);
        writeContribution(w, "COFINS", "pCOFINS", "vCOFINS", item.cofins, false);
        writeContribution(w, "COFINSST", "pCOFINS", "vCOFINS", item.cofinsSt, true);
        w.close();
        w.optionalLeaf("infAdProd", item.det->childText("infAdProd"));
        w.close();
    }

    w.open("total");
    w.open("ICMSTot");
    w.leaf("vICMS", money(icmsTotal.vICMS));
    w.leaf("vProd", money(icmsTotal.vProd));
    w.leaf("vDesc", money(icmsTotal.vDesc));
    w.leaf("vPIS", money(icmsTotal.vPIS));
    w.leaf("vCOFINS", money(icmsTotal.vCOFINS));
    w.leaf("vPISST", money(icmsTotal.vPISST));
    w.leaf("vCOFINSST", money(icmsTotal.vCOFINSST));
    w.leaf("vOutro", money(icmsTotal.vOutro));
    w.close();
    w.leaf("vCFe", totalText);
    if (anyService) {
        w.open("ISSQNtot");
        w.leaf("vBC", money(issTotal.vBC));
        w.leaf("vISS", money(issTotal.vISS));
        w.leaf("vPIS", money(issTotal.vPIS));
        w.leaf("vCOFINS", money(issTotal.vCOFINS));
        w.leaf("vPISST", money(issTotal.vPISST));
        w.leaf("vCOFINSST", money(issTotal.vCOFINSST));
        w.close();
    }
    if (total.hasChild("DescAcrEntr")) {
        w.open("DescAcrEntr");
        if (subtotalDiscount > 0 || total.child("DescAcrEntr")->hasChild("vDescSubtot"))
            w.leaf("vDescSubtot", money(subtotalDiscount));
        else
            w.leaf("vAcresSubtot", money(subtotalSurcharge));
        w.close();
    }
    if (total.hasChild("vCFeLei12741"))
        w.leaf("vCFeLei12741", money(cents(total.childText("vCFeLei12741"))));
    w.close();

    w.open("pgto");
    for (const XmlTree &mp : pgto.children) {
        w.open("MP");
        w.leaf("cMP", mp.childText("cMP"));
        w.leaf("vMP", money(cents(mp.childText("vMP"))));
        w.optionalLeaf("cAdmC", mp.childText("cAdmC"));
        w.close();
    }
    w.leaf("vTroco", money(paid - vCFe));
    w.close();

    if (const XmlTree *infAdic = inf.child("infAdic"); infAdic != nullptr && !infAdic->children.empty()) {
        w.open("infAdic");
        w.optionalLeaf("infCpl", infAdic->childText("infCpl"));
        for (const XmlTree &c : infAdic->children) {
            if (c.name == "obsFisco")
                EmissionParts::writeObservation(w, c);
        }
        w.close();
    }
    w.close();

    std::string xml = XmlSigner(context.key, context.certificateDer).signedDocument("CFe", w.text(), identity.id);
    if (xml.size() > SaleEmitter::kMaximumSize)
        return rejected(rejection::Size, "Tamanho do CF-e-SAT superior a 1.500KB", Rejection::Kind::TooLarge);
    EmittedDocument document = EmissionParts::emitted(std::move(xml), identity, context, totalText, buyer);
    document.issuerIm = emit.childText("IM");
    return document;
}

} // namespace

bool SaleEmitter::linkAccepts(const EmissionContext &context, std::string_view cnpj, std::string_view signature)
{
    if (cnpj == context.linkedCnpj && signature == context.linkedSignature)
        return true;
    return context.environment == "2" && cnpj == kTestSoftwareHouse && signature == kTestSignature;
}

std::variant<EmittedDocument, Rejection> SaleEmitter::emit(std::string_view dadosVenda, const EmissionContext &context)
{
    if (dadosVenda.size() > kMaximumSize)
        return rejected(rejection::Size, "Tamanho do CF-e-SAT superior a 1.500KB", Rejection::Kind::TooLarge);
    std::string error;
    const std::optional<XmlTree> tree = XmlTree::parse(dadosVenda, error);
    if (!tree)
        return rejected(rejection::Malformed, "Rejeição: " + error);
    if (tree->name != "CFe")
        return rejected(rejection::Root, "Rejeição: o elemento raiz deve ser CFe");
    const XmlTree *inf = tree->child("infCFe");
    if (inf == nullptr)
        return rejected(rejection::Missing, "Rejeição: elemento obrigatório ausente: CFe/infCFe");
    const std::string *layout = inf->attribute("versaoDadosEnt");
    if (layout == nullptr || (*layout != "0.06" && *layout != "0.07" && *layout != "0.08"))
        return rejected(rejection::Layout, "Rejeição: versão dos dados de entrada não suportada (aceitas 0.06, 0.07, 0.08)");
    std::size_t itemCount = 0;
    for (const XmlTree &c : inf->children)
        itemCount += c.name == "det";
    if (itemCount > 500)
        return rejected(rejection::TooManyItems, "Rejeição: CF-e com mais de 500 itens");
    Rejection structure;
    if (!input::sale().validate(*tree, "CFe", structure)) {
        structure.message = "Rejeição: " + structure.message;
        return structure;
    }
    try {
        return emitChecked(*tree, context);
    } catch (const OutOfRange &) {
        return rejected(rejection::OutOfRange, "Rejeição: valor fora dos limites do leiaute");
    }
}

} // namespace kovrex::sat
