#include "documents/SampleSale.h"

#include "documents/TestTaxpayer.h"

namespace kovrex {

namespace {

// The software-house values published for the SAT test environment.
constexpr char kSoftwareHouseCnpj[] = "16716114000172";
constexpr char kSoftwareHouseSignature[] = "SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT";

} // namespace

QByteArray SampleSale::build()
{
    QByteArray s;
    s.reserve(1024);
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    s += "<CFe><infCFe versaoDadosEnt=\"0.06\">";
    s += "<ide><CNPJ>";
    s += kSoftwareHouseCnpj;
    s += "</CNPJ><signAC>";
    s += kSoftwareHouseSignature;
    s += "</signAC><numeroCaixa>099</numeroCaixa></ide>";
    s += "<emit><CNPJ>";
    s += TestTaxpayer::cnpj();
    s += "</CNPJ><IE>";
    s += TestTaxpayer::ie();
    s += "</IE><cRegTribISSQN>1</cRegTribISSQN><indRatISSQN>N</indRatISSQN></emit>";
    s += "<dest><CNPJ>";
    s += kSoftwareHouseCnpj;
    s += "</CNPJ></dest>";
    s += "<det nItem=\"1\">";
    s += "<prod><cProd>001</cProd><xProd>MiniPc Zorlen</xProd><CFOP>5001</CFOP><uCom>UN</uCom>"
         "<qCom>1.0000</qCom><vUnCom>654.320</vUnCom><indRegra>A</indRegra></prod>";
    s += "<imposto><vItem12741>1.00</vItem12741>";
    s += "<ICMS><ICMS00><Orig>0</Orig><CST>00</CST><pICMS>12.00</pICMS></ICMS00></ICMS>";
    s += "<PIS><PISAliq><CST>01</CST><vBC>654.32</vBC><pPIS>0.0600</pPIS></PISAliq></PIS>";
    s += "<COFINS><COFINSAliq><CST>01</CST><vBC>654.32</vBC><pCOFINS>0.0400</pCOFINS></COFINSAliq></COFINS>";
    s += "</imposto></det>";
    s += "<total><vCFeLei12741>1.00</vCFeLei12741></total>";
    s += "<pgto><MP><cMP>01</cMP><vMP>2000.00</vMP></MP></pgto>";
    s += "</infCFe></CFe>";
    return s;
}

} // namespace kovrex
