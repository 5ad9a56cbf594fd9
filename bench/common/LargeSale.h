/*
 * Builds, entirely in memory, the XML text of one large sale. largeSale joins a fixed head, the
 * items that largeSaleItem makes for the numbers 1 to 500, and a fixed tail with payment and
 * additional text. Nothing is random or kept between calls, so each call gives the same bytes and
 * runs stay comparable.
 */
#pragma once

// A sale of 500 items, 1.5 MB, valid in layout 0.08, for the benchmarks of schema validation.

#include <QByteArray>

namespace kovrex::bench {

// One item with most of what the layout allows filled, one element a line: about 3 KB.
inline QByteArray largeSaleItem(int n)
{
    const QByteArray number = QByteArray::number(n);
    QByteArray obs;
    // Stopping at 9 keeps the counter to one digit, so each xCampoDet is 19 letters plus a digit,
    // 20 characters.
    for (int i = 1; i <= 9; ++i)
        obs += "<obsFiscoDet xCampoDet=\"" + QByteArray(19, 'c') + QByteArray::number(i) + "\"><xTextoDet>" +
               QByteArray(60, 'O') + "</xTextoDet></obsFiscoDet>";
    // The padding shrinks as the number grows, keeping cProd at 60 characters: item 7 gets 59
    // letters, item 500 gets 57. The vBC of 6.44 is 1 x 6.54 less the 0.10 discount.
    const QByteArray det =
        "<det nItem=\"" + number + "\"><prod><cProd>" + QByteArray(60 - number.size(), 'C') + number +
        "</cProd><cEAN>7891234567895</cEAN><xProd>" + QByteArray(120, 'P') +
        "</xProd><NCM>09012100</NCM><CEST>1709600</CEST><CFOP>5102</CFOP><uCom>UN</uCom><qCom>1.0000</qCom>"
        "<vUnCom>6.54</vUnCom><indRegra>A</indRegra><vDesc>0.10</vDesc>" +
        obs +
        "</prod><imposto><ICMS><ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS></ICMS00></ICMS>"
        "<PIS><PISAliq><CST>01</CST><vBC>6.44</vBC><pPIS>0.0165</pPIS></PISAliq></PIS>"
        "<PISST><vBC>6.44</vBC><pPIS>0.0165</pPIS></PISST>"
        "<COFINS><COFINSOutr><CST>99</CST><vBC>6.44</vBC><pCOFINS>0.0760</pCOFINS></COFINSOutr></COFINS>"
        "<COFINSST><qBCProd>1.0000</qBCProd><vAliqProd>0.0760</vAliqProd></COFINSST></imposto><infAdProd>" +
        QByteArray(500, 'I') + "</infAdProd></det>";
    // Only adjoining tags are split; text between an opening and a closing tag stays unbroken.
    return QByteArray(det).replace("><", ">\n      <") + '\n';
}

inline QByteArray largeSale()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CFe><infCFe versaoDadosEnt=\"0.08\">"
                     "<ide><CNPJ>16716114000172</CNPJ><signAC>SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT</signAC>"
                     "<numeroCaixa>001</numeroCaixa></ide><emit><CNPJ>13579246000020</CNPJ><IE>111111111111</IE>"
                     "<indRatISSQN>N</indRatISSQN></emit><dest><CPF>11144477735</CPF></dest>\n";
    for (int n = 1; n <= 500; ++n)
        xml += largeSaleItem(n);
    xml += "<total/><pgto><MP><cMP>01</cMP><vMP>5000.00</vMP></MP></pgto><infAdic><infCpl>" + QByteArray(5000, 'A') +
           "</infCpl></infAdic></infCFe></CFe>\n";
    return xml;
}

} // namespace kovrex::bench
