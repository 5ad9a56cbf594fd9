#include "InputRules.h"

#include "Text.h"

namespace kovrex::sat::input {

namespace {

using R = DocumentRule;

ValueCheck money()
{
    return check::decimal(13, 2, 2);
}

std::vector<DocumentRule> basisPairs()
{
    return {R::leaf("vBC", money(), 0), R::leaf("pPIS", check::decimal(1, 4, 4), 0),
            R::leaf("qBCProd", check::decimal(12, 4, 4), 0), R::leaf("vAliqProd", check::decimal(11, 4, 4), 0)};
}

std::vector<DocumentRule> cofinsBasisPairs()
{
    return {R::leaf("vBC", money(), 0), R::leaf("pCOFINS", check::decimal(1, 4, 4), 0),
            R::leaf("qBCProd", check::decimal(12, 4, 4), 0), R::leaf("vAliqProd", check::decimal(11, 4, 4), 0)};
}

DocumentRule withCst(const char *name, std::vector<std::string> csts, std::vector<DocumentRule> rest = {})
{
    std::vector<DocumentRule> children{R::leaf("CST", check::oneOf(std::move(csts)))};
    for (DocumentRule &r : rest)
        children.push_back(std::move(r));
    return R::group(name, std::move(children));
}

DocumentRule pis()
{
    std::vector<DocumentRule> outr = basisPairs();
    return R::group("PIS", {R::choice({
                               withCst("PISAliq", {"01", "02", "05"},
                                       {R::leaf("vBC", money()), R::leaf("pPIS", check::decimal(1, 4, 4))}),
                               withCst("PISQtde", {"03"},
                                       {R::leaf("qBCProd", check::decimal(12, 4, 4)),
                                        R::leaf("vAliqProd", check::decimal(11, 4, 4))}),
                               withCst("PISNT", {"04", "06", "07", "08", "09"}),
                               withCst("PISSN", {"49"}),
                               withCst("PISOutr", {"99"}, std::move(outr)),
                           })});
}

DocumentRule cofins()
{
    std::vector<DocumentRule> outr = cofinsBasisPairs();
    return R::group("COFINS", {R::choice({
                                  withCst("COFINSAliq", {"01", "02", "05"},
                                          {R::leaf("vBC", money()), R::leaf("pCOFINS", check::decimal(1, 4, 4))}),
                                  withCst("COFINSQtde", {"03"},
                                          {R::leaf("qBCProd", check::decimal(12, 4, 4)),
                                           R::leaf("vAliqProd", check::decimal(11, 4, 4))}),
                                  withCst("COFINSNT", {"04", "06", "07", "08", "09"}),
                                  withCst("COFINSSN", {"49"}),
                                  withCst("COFINSOutr", {"99"}, std::move(outr)),
                              })});
}

DocumentRule icms()
{
    const auto orig = [] { return R::leaf("Orig", check::oneOf({"0", "1", "2", "3", "4", "5", "6", "7", "8"})); };
    return R::group(
        "ICMS",
        {R::choice({
            R::group("ICMS00", {orig(), R::leaf("CST", check::oneOf({"00", "20", "90"})),
                                R::leaf("pICMS", check::decimal(3, 2, 2))}),
            R::group("ICMS40", {orig(), R::leaf("CST", check::oneOf({"40", "41", "50", "60"}))}),
            R::group("ICMSSN102", {orig(), R::leaf("CSOSN", check::oneOf({"102", "300", "400", "500"}))}),
            R::group("ICMSSN900",
                     {orig(), R::leaf("CSOSN", check::oneOf({"900"})), R::leaf("pICMS", check::decimal(3, 2, 2))}),
        })});
}

DocumentRule issqn()
{
    return R::group("ISSQN", {R::leaf("vDeducISSQN", money()), R::leaf("vAliq", check::decimal(3, 2, 2)),
                              R::leaf("cMunFG", check::digits(7), 0), R::leaf("cListServ", check::text(5, 5), 0),
                              R::leaf("cServTribMun", check::text(20, 20), 0), R::leaf("cNatOp", check::digits(2)),
                              R::leaf("indIncFisc", check::oneOf({"1", "2"}))});
}

DocumentRule item()
{
    DocumentRule obsFiscoDet =
        R::group("obsFiscoDet", {R::leaf("xTextoDet", check::text(1, 60))}, 0, 10,
                 {AttributeRule{"xCampoDet", true, check::text(1, 20)}});
    DocumentRule prod = R::group(
        "prod", {R::leaf("cProd", check::text(1, 60)),
                 R::leaf("cEAN", [](std::string_view v) { return v.size() == 8 || (v.size() >= 12 && v.size() <= 14); }, 0),
                 R::leaf("xProd", check::text(1, 120)),
                 R::leaf("NCM", [](std::string_view v) { return v.size() == 2 || v.size() == 8; }, 0),
                 R::leaf("CEST", check::digits(7), 0),
                 R::leaf("cANP", check::digits(9), 0),
                 R::leaf("CFOP", check::digits(4)),
                 R::leaf("uCom", check::text(1, 6)),
                 R::leaf("qCom", check::decimal(11, 4, 4)),
                 R::leaf("vUnCom", check::decimal(12, 2, 3)),
                 R::leaf("indRegra", check::oneOf({"A", "T"})),
                 R::leaf("vDesc", money(), 0),
                 R::leaf("vOutro", money(), 0),
                 std::move(obsFiscoDet)});
    std::vector<DocumentRule> st = basisPairs();
    std::vector<DocumentRule> cofinsSt = cofinsBasisPairs();
    DocumentRule imposto =
        R::group("imposto", {R::leaf("vItem12741", money(), 0), R::choice({icms(), issqn()}), pis(),
                             R::group("PISST", std::move(st), 0), cofins(), R::group("COFINSST", std::move(cofinsSt), 0)});
    return R::group("det", {std::move(prod), std::move(imposto), R::leaf("infAdProd", check::text(1, 500), 0)}, 1,
                    500, {AttributeRule{"nItem", true, check::digits(1, 3)}});
}

ValueCheck paymentCode()
{
    return check::oneOf({"01", "02", "03", "04", "05", "10", "11", "12", "13", "15", "16", "17", "18", "19", "90", "99"});
}

DocumentRule saleRule()
{
    DocumentRule ide = R::group("ide", {R::leaf("CNPJ", check::digits(14)), R::leaf("signAC", check::text(1, 344)),
                                        R::leaf("numeroCaixa", check::digits(3))});
    DocumentRule emit = R::group("emit", {R::leaf("CNPJ", check::digits(14)), R::leaf("IE", check::text(2, 14)),
                                          R::leaf("IM", check::text(1, 15), 0),
                                          R::leaf("cRegTribISSQN", check::oneOf({"1", "2", "3", "4", "5", "6"}), 0),
                                          R::leaf("indRatISSQN", check::oneOf({"S", "N"}))});
    DocumentRule dest = R::group("dest", {R::leaf("CNPJ", check::digits(14), 0), R::leaf("CPF", check::digits(11), 0),
                                          R::leaf("xNome", check::text(2, 60), 0)});
    DocumentRule entrega =
        R::group("entrega", {R::leaf("xLgr", check::text(2, 60)), R::leaf("nro", check::text(1, 60)),
                             R::leaf("xCpl", check::text(1, 60), 0), R::leaf("xBairro", check::text(1, 60)),
                             R::leaf("xMun", check::text(2, 60)), R::leaf("UF", check::text(2, 2))},
                 0);
    DocumentRule total = R::group(
        "total", {R::group("DescAcrEntr", {R::leaf("vDescSubtot", money(), 0), R::leaf("vAcresSubtot", money(), 0)}, 0),
                  R::leaf("vCFeLei12741", money(), 0)});
    DocumentRule pgto = R::group("pgto", {R::group("MP",
                                                   {R::leaf("cMP", paymentCode()), R::leaf("vMP", money()),
                                                    R::leaf("cAdmC", check::digits(3), 0)},
                                                   1, 10)});
    DocumentRule infAdic = R::group(
        "infAdic", {R::leaf("infCpl", check::text(1, 5000), 0),
                    R::group("obsFisco", {R::leaf("xTexto", check::text(1, 60))}, 0, 10,
                             {AttributeRule{"xCampo", true, check::text(1, 20)}})},
        0);
    DocumentRule infCFe =
        R::group("infCFe",
                 {std::move(ide), std::move(emit), std::move(dest), std::move(entrega), item(), std::move(total),
                  std::move(pgto), std::move(infAdic)},
                 1, 1, {AttributeRule{"versaoDadosEnt", true, check::oneOf({"0.06", "0.07", "0.08"})}});
    return R::group("CFe", {std::move(infCFe)});
}

DocumentRule cancellationRule()
{
    DocumentRule ide = R::group("ide", {R::leaf("CNPJ", check::digits(14)), R::leaf("signAC", check::text(1, 344)),
                                        R::leaf("numeroCaixa", check::digits(3))});
    DocumentRule dest = R::group("dest", {R::leaf("CNPJ", check::digits(14), 0), R::leaf("CPF", check::digits(11), 0)});
    DocumentRule infAdic =
        R::group("infAdic",
                 {R::group("obsFisco", {R::leaf("xTexto", check::text(1, 60))}, 0, 10,
                           {AttributeRule{"xCampo", true, check::text(1, 20)}})},
                 0);
    const auto key = [](std::string_view v) { return v.size() == 47 && v.substr(0, 3) == "CFe" && isDigits(v.substr(3), 44, 44); };
    DocumentRule infCFe = R::group("infCFe",
                                   {std::move(ide), R::group("emit", {}), std::move(dest), R::group("total", {}),
                                    std::move(infAdic)},
                                   1, 1, {AttributeRule{"chCanc", true, key}});
    return R::group("CFeCanc", {std::move(infCFe)});
}

} // namespace

const DocumentRule &sale()
{
    static const DocumentRule rule = saleRule();
    return rule;
}

const DocumentRule &cancellation()
{
    static const DocumentRule rule = cancellationRule();
    return rule;
}

} // namespace kovrex::sat::input
