#pragma once

// What the emulator's benchmarks share: the entry points they call, and the sale they send.

#include <string>

// The device functions, by their parameters.
using Call2 = char *(*)(int, char *, char *);
using Call3 = char *(*)(int, char *, char *, char *);
using Activate = char *(*)(int, int, char *, char *, int);
using Driver = char *(*)(char *, char *);

// A sale of `items` items of the emulator's taxpayer, by the public test software house, with a
// buyer's CPF and a discount on the subtotal.
inline std::string benchSale(int items)
{
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe versaoDadosEnt=\"0.07\"><ide>"
                      "<CNPJ>16716114000172</CNPJ><signAC>SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT</signAC>"
                      "<numeroCaixa>001</numeroCaixa></ide><emit><CNPJ>24680135000103</CNPJ><IE>246801357110</IE>"
                      "<indRatISSQN>N</indRatISSQN></emit><dest><CPF>11144477735</CPF></dest>";
    for (int i = 1; i <= items; ++i) {
        doc += "<det nItem=\"" + std::to_string(i) + "\"><prod><cProd>" + std::to_string(7890000 + i) +
               "</cProd><xProd>PRODUTO DE TESTE NUMERO " + std::to_string(i) +
               "</xProd><NCM>19059010</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>2.0000</qCom>"
               "<vUnCom>3.25</vUnCom><indRegra>A</indRegra></prod><imposto><vItem12741>1.10</vItem12741><ICMS>"
               "<ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST>"
               "<vBC>6.50</vBC><pPIS>0.0165</pPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>6.50</vBC>"
               "<pCOFINS>0.0760</pCOFINS></COFINSAliq></COFINS></imposto></det>";
    }
    doc += "<total><DescAcrEntr><vDescSubtot>0.10</vDescSubtot></DescAcrEntr></total><pgto><MP><cMP>01</cMP><vMP>" +
           std::to_string(items * 7) + ".00</vMP></MP></pgto></infCFe></CFe>";
    return doc;
}
