#include "InputRules.h"

#include "Text.h"

namespace kovrex::sat::input {

namespace {

using R = DocumentRule;

ValueCheck money()
{
    return check::decimal(13, 2, 2);
}

// The basis of PISOutr, PISST, COFINSOutr and COFINSST: the value and its rate, or the quantity
// and its rate by unit, each pair in either order.
DocumentRule basisPairs(const char *rateName)
{
    return R::pairs({{R::leaf("vBC", money()), R::leaf(rateName, check::decimal(1, 4, 4))},
                     {R::leaf("qBCProd", check::decimal(12, 4, 4)), R::leaf("vAliqProd", check::decimal(11, 4, 4))}});
}

DocumentRule withCst(const char *name, std::vector<DocumentRule> rest = {})
{
    std::vector<DocumentRule> children{R::leaf("CST", check::digits(2))};
    for (DocumentRule &r : rest)
        children.push_back(std::move(r));
    return R::group(name, std::move(children));
}

DocumentRule pis()
{
    return R::group("PIS", {R::choice({
                               withCst("PISAliq", {R::leaf("vBC", money()), R::leaf("pPIS", check::decimal(1, 4, 4))}),
                               withCst("PISQtde", {R::leaf("qBCProd", check::decimal(12, 4, 4)),
                                                   R::leaf("vAliqProd", check::decimal(11, 4, 4))}),
                               withCst("PISNT"),
                               withCst("PISSN"),
                               withCst("PISOutr", {basisPairs("pPIS")}),
                           })});
}

DocumentRule cofins()
{
    return R::group("COFINS",
                    {R::choice({
                        withCst("COFINSAliq", {R::leaf("vBC", money()), R::leaf("pCOFINS", check::decimal(1, 4, 4))}),
                        withCst("COFINSQtde", {R::leaf("qBCProd", check::decimal(12, 4, 4)),
                                               R::leaf("vAliqProd", check::decimal(11, 4, 4))}),
                        withCst("COFINSNT"),
                        withCst("COFINSSN"),
                        withCst("COFINSOutr", {basisPairs("pCOFINS")}),
                    })});
}

// The codes of the taxes (Orig, CST, CSOSN) are digits of their length, as the layout has them:
// which code goes with which group is the application's business.
DocumentRule icms()
{
    const auto orig = [] { return R::leaf("Orig", check::digits(1)); };
    return R::group(
        "ICMS",
        {R::choice({
            R::group("ICMS00", {orig(), R::leaf("CST", check::digits(2)), R::leaf("pICMS", check::decimal(3, 2, 2))}),
            R::group("ICMS40", {orig(), R::leaf("CST", check::digits(2))}),
            R::group("ICMSSN102", {orig(), R::leaf("CSOSN", check::digits(3))}),
            R::group("ICMSSN900",
                     {orig(), R::leaf("CSOSN", check::digits(3)), R::leaf("pICMS", check::decimal(3, 2, 2))}),
        })});
}

// The rate of ISSQN: three integer digits and two decimals ("005.00").
bool isIssqnRate(std::string_view v)
{
    return v.size() == 6 && isDigits(v.substr(0, 3), 3, 3) && v[3] == '.' && isDigits(v.substr(4), 2, 2);
}

// indIncFisc: digits ending in 1 or 2.
bool isIncentive(std::string_view v)
{
    return !v.empty() && (v.back() == '1' || v.back() == '2') && isDigits(v, 1, v.size());
}

DocumentRule issqn()
{
    return R::group("ISSQN", {R::leaf("vDeducISSQN", money()), R::leaf("vAliq", isIssqnRate),
                              R::leaf("cMunFG", check::digits(7), 0), R::leaf("cListServ", check::text(5, 5), 0),
                              R::leaf("cServTribMun", check::text(20, 20), 0), R::leaf("cNatOp", check::digits(2)),
                              R::leaf("indIncFisc", isIncentive)});
}

DocumentRule item(Layout layout)
{
    DocumentRule obsFiscoDet = R::group("obsFiscoDet", {R::leaf("xTextoDet", check::text(1, 60))}, 0, 10,
                                        {AttributeRule{"xCampoDet", true, check::text(1, 20)}});
    std::vector<DocumentRule> product{R::leaf("cProd", check::text(1, 60)),
                                      R::leaf("cEAN", check::lengths({8, 12, 13, 14}), 0),
                                      R::leaf("xProd", check::text(1, 120)), R::leaf("NCM", check::lengths({2, 8}), 0)};
    // CEST is a field of layout 0.08 only: in 0.07 it is an element not expected.
    if (layout == Layout::V008)
        product.push_back(R::leaf("CEST", check::digits(7), 0));
    for (DocumentRule &r :
         std::vector<DocumentRule>{R::leaf("CFOP", check::digits(4)), R::leaf("uCom", check::text(1, 6)),
                                   R::leaf("qCom", check::decimal(11, 4, 4)),
                                   R::leaf("vUnCom", check::decimal(12, 2, 3)), R::leaf("indRegra", check::text(1, 1)),
                                   R::leaf("vDesc", money(), 0), R::leaf("vOutro", money(), 0), std::move(obsFiscoDet)})
        product.push_back(std::move(r));
    DocumentRule prod = R::group("prod", std::move(product));
    DocumentRule imposto = R::group("imposto", {R::leaf("vItem12741", money(), 0), R::choice({icms(), issqn()}), pis(),
                                                R::group("PISST", {basisPairs("pPIS")}, 0), cofins(),
                                                R::group("COFINSST", {basisPairs("pCOFINS")}, 0)});
    return R::group("det", {std::move(prod), std::move(imposto), R::leaf("infAdProd", check::text(1, 500), 0)}, 1, 500,
                    {AttributeRule{"nItem", true, check::digits(1, 3)}});
}

// emit/IE: twelve characters in layout 0.07, 2 to 14 digits in 0.08.
ValueCheck stateRegistration(Layout layout)
{
    return layout == Layout::V008 ? check::digits(2, 14) : check::text(12, 12);
}

// dest/CPF: eleven digits; layout 0.07 also takes it empty (no buyer).
ValueCheck buyerCpf(Layout layout)
{
    if (layout == Layout::V008)
        return check::digits(11);
    return [](std::string_view v) { return v.empty() || isDigits(v, 11, 11); };
}

DocumentRule saleRule(Layout layout)
{
    DocumentRule ide = R::group("ide", {R::leaf("CNPJ", check::digits(14)), R::leaf("signAC", check::text(1, 344)),
                                        R::leaf("numeroCaixa", check::digits(3))});
    DocumentRule emit =
        R::group("emit", {R::leaf("CNPJ", check::digits(14)), R::leaf("IE", stateRegistration(layout)),
                          R::leaf("IM", check::text(1, 15), 0), R::leaf("cRegTribISSQN", check::digits(1), 0),
                          R::leaf("indRatISSQN", check::text(1, 1))});
    // The buyer's group is always there, and may be empty; a CNPJ or a CPF, not both.
    DocumentRule dest =
        R::group("dest", {R::choice({R::leaf("CNPJ", check::digits(14)), R::leaf("CPF", buyerCpf(layout))}, 0),
                          R::leaf("xNome", check::text(2, 60), 0)});
    DocumentRule entrega = R::group("entrega",
                                    {R::leaf("xLgr", check::text(2, 60)), R::leaf("nro", check::text(1, 60)),
                                     R::leaf("xCpl", check::text(1, 60), 0), R::leaf("xBairro", check::text(1, 60)),
                                     R::leaf("xMun", check::text(2, 60)), R::leaf("UF", check::text(2, 2))},
                                    0);
    DocumentRule total = R::group(
        "total", {R::group("DescAcrEntr",
                           {R::choice({R::leaf("vDescSubtot", money()), R::leaf("vAcresSubtot", money())}, 0)}, 0),
                  R::leaf("vCFeLei12741", money(), 0)});
    DocumentRule pgto = R::group("pgto", {R::group("MP",
                                                   {R::leaf("cMP", check::digits(2)), R::leaf("vMP", money()),
                                                    R::leaf("cAdmC", check::digits(3), 0)},
                                                   1, 10)});
    DocumentRule infAdic = R::group(
        "infAdic",
        {R::leaf("infCpl", check::text(1, 5000), 0), R::group("obsFisco", {R::leaf("xTexto", check::text(1, 60))}, 0,
                                                              10, {AttributeRule{"xCampo", true, check::text(1, 20)}})},
        0);
    DocumentRule infCFe =
        R::group("infCFe",
                 {std::move(ide), std::move(emit), std::move(dest), std::move(entrega), item(layout), std::move(total),
                  std::move(pgto), std::move(infAdic)},
                 1, 1, {AttributeRule{"versaoDadosEnt", true, check::oneOf({"0.06", "0.07", "0.08"})}});
    return R::group("CFe", {std::move(infCFe)});
}

DocumentRule cancellationRule(Layout layout)
{
    DocumentRule ide = R::group("ide", {R::leaf("CNPJ", check::digits(14)), R::leaf("signAC", check::text(1, 344)),
                                        R::leaf("numeroCaixa", check::digits(3))});
    DocumentRule dest =
        R::group("dest", {R::choice({R::leaf("CNPJ", check::digits(14)), R::leaf("CPF", buyerCpf(layout))}, 0)});
    DocumentRule infAdic = R::group("infAdic",
                                    {R::group("obsFisco", {R::leaf("xTexto", check::text(1, 60))}, 0, 10,
                                              {AttributeRule{"xCampo", true, check::text(1, 20)}})},
                                    0);
    // Any 47 characters: that it is the key of the sale to cancel is checked with the sale.
    const ValueCheck key = check::text(47, 47);
    DocumentRule infCFe = R::group(
        "infCFe", {std::move(ide), R::group("emit", {}), std::move(dest), R::group("total", {}), std::move(infAdic)}, 1,
        1, {AttributeRule{"chCanc", true, key}});
    return R::group("CFeCanc", {std::move(infCFe)});
}

} // namespace

Layout layoutOf(std::string_view versaoDadosEnt)
{
    return versaoDadosEnt == "0.08" ? Layout::V008 : Layout::V007;
}

const DocumentRule &sale(Layout layout)
{
    static const DocumentRule v007 = saleRule(Layout::V007);
    static const DocumentRule v008 = saleRule(Layout::V008);
    return layout == Layout::V008 ? v008 : v007;
}

const DocumentRule &cancellation(Layout layout)
{
    static const DocumentRule v007 = cancellationRule(Layout::V007);
    static const DocumentRule v008 = cancellationRule(Layout::V008);
    return layout == Layout::V008 ? v008 : v007;
}

} // namespace kovrex::sat::input
