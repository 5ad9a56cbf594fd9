#pragma once

// The two large answers the benchmarks show: an ExtrairLogs answer carrying a 16 MB log and an
// EnviarDadosVenda answer carrying a 1.5 MB CF-e.

#include <QByteArray>

namespace kovrex::bench {

inline QByteArray logAnswer()
{
    QByteArray log;
    const qsizetype target = 16 * 1024 * 1024;
    log.reserve(target + 128);
    for (int n = 0; log.size() < target; ++n)
        log += "20260105101530|SAT|info|Mensagem de log n\xC3\xBAmero " + QByteArray::number(n) +
               " com acentua\xC3\xA7\xC3\xA3o\r\n";
    const QByteArray b64 = log.toBase64();
    // The device may split the Base64 text over several fields.
    return "123456|15000|Transfer\xC3\xAAncia completa|||" + b64.left(b64.size() / 2) + "|" + b64.mid(b64.size() / 2);
}

inline QByteArray saleAnswer()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe "
                     "Id=\"CFe35260131415926000171590000000010000012345678\">";
    const qsizetype target = 1536 * 1024;
    for (int item = 1; xml.size() < target; ++item)
        xml += "<det nItem=\"" + QByteArray::number(item) +
               "\"><prod><cProd>001</cProd><xProd>P\xC3\xA3o de a\xC3\xA7\xC3\xBA"
               "car</xProd><CFOP>5102</CFOP>"
               "<uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>6.54</vUnCom><vProd>6.54</vProd><indRegra>A</indRegra>"
               "</prod><imposto><ICMS><ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS></ICMS00></ICMS>"
               "</imposto></det>\n";
    xml += "</infCFe></CFe>";
    return "123456|06000|0000|Emitido com sucesso + conte\xC3\xBA"
           "do notas.|||" +
           xml.toBase64() +
           "|20260105101530|CFe35260131415926000171590000000010000012345678|654.32|16716114000172|UVJDT0RF";
}

} // namespace kovrex::bench
