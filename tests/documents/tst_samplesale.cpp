/*
 * Pins the sample sale down from three sides: its exact bytes, its character set and its structure
 * once parsed. The issuer's numbers in the expected text come from TestTaxpayer, so a separate
 * test checks their form. That test relies on a check-digit routine, which is itself tried on a
 * good and a bad number. The tests keep no state between them.
 */
#include "documents/SampleSale.h"
#include "documents/TestTaxpayer.h"
#include "documents/XmlDocument.h"

#include <QTest>

using namespace kovrex;

namespace {

// An empty string passes, so callers check the length as well.
bool allDigits(const QByteArray &s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Recomputes both check digits and compares them with the last two characters. Length and digits
// are tested first because the sums read fixed positions and subtract '0' from each character.
bool validCnpj(const QByteArray &cnpj)
{
    if (cnpj.size() != 14 || !allDigits(cnpj))
        return false;
    // For 16716114000172 the first 12 digits give the sum 147, rest 4, digit 7. The 13 digits with
    // that 7 give 141, rest 9, digit 2. Both match the number's end.
    auto checkDigit = [&](int count) {
        int sum = 0;
        int weight = count - 7; // 5 (first digit) or 6 (second digit), falling to 2, then 9..2
        for (int i = 0; i < count; ++i) {
            sum += (cnpj[i] - '0') * weight;
            weight = weight == 2 ? 9 : weight - 1;
        }
        const int rest = sum % 11;
        // A rest of 0 or 1 would give 11 or 10, which is not a single digit, so both become 0.
        return rest < 2 ? 0 : 11 - rest;
    };
    return checkDigit(12) == cnpj[12] - '0' && checkDigit(13) == cnpj[13] - '0';
}

} // namespace

class TstSampleSale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cnpjCheck()
    {
        QVERIFY(validCnpj("16716114000172"));
        // Only the last digit differs from the valid number: the sum asks for 2, so 3 must be
        // refused.
        QVERIFY(!validCnpj("16716114000173"));
    }

    void testTaxpayer()
    {
        // byteForByte takes these numbers into its expected text as they are, so a malformed one
        // would pass there unnoticed.
        QVERIFY(validCnpj(TestTaxpayer::cnpj()));
        QCOMPARE(TestTaxpayer::ie().size(), 12);
        QVERIFY(allDigits(TestTaxpayer::ie()));
    }

    void byteForByte()
    {
        const QByteArray expected = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                               "<CFe><infCFe versaoDadosEnt=\"0.06\">"
                                               "<ide><CNPJ>16716114000172</CNPJ>"
                                               "<signAC>SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT</signAC>"
                                               "<numeroCaixa>099</numeroCaixa></ide>"
                                               "<emit><CNPJ>") +
                                    TestTaxpayer::cnpj() + QByteArray("</CNPJ><IE>") + TestTaxpayer::ie() +
                                    QByteArray("</IE><cRegTribISSQN>1</cRegTribISSQN><indRatISSQN>N</indRatISSQN>"
                                               "</emit><dest><CNPJ>16716114000172</CNPJ></dest>"
                                               "<det nItem=\"1\"><prod><cProd>001</cProd>"
                                               "<xProd>MiniPc Zorlen</xProd><CFOP>5001</CFOP><uCom>UN</uCom>"
                                               "<qCom>1.0000</qCom><vUnCom>654.320</vUnCom>"
                                               "<indRegra>A</indRegra></prod><imposto>"
                                               "<vItem12741>1.00</vItem12741><ICMS><ICMS00><Orig>0</Orig>"
                                               "<CST>00</CST><pICMS>12.00</pICMS></ICMS00></ICMS><PIS><PISAliq>"
                                               "<CST>01</CST><vBC>654.32</vBC><pPIS>0.0600</pPIS></PISAliq>"
                                               "</PIS><COFINS><COFINSAliq><CST>01</CST><vBC>654.32</vBC>"
                                               "<pCOFINS>0.0400</pCOFINS></COFINSAliq></COFINS></imposto></det>"
                                               "<total><vCFeLei12741>1.00</vCFeLei12741></total>"
                                               "<pgto><MP><cMP>01</cMP><vMP>2000.00</vMP></MP></pgto>"
                                               "</infCFe></CFe>");
        const QByteArray first = SampleSale::build();
        QCOMPARE(first, expected);
        // A taxpayer number of another length would change both sides of the comparison above
        // alike; the fixed size still catches it.
        QCOMPARE(first.size(), 958);
        // A second build must give the same bytes, so nothing that varies, such as a time or a
        // counter, may enter the document.
        QCOMPARE(SampleSale::build(), first);
    }

    void plainAsciiOneLine()
    {
        const QByteArray sale = SampleSale::build();
        for (char c : sale) {
            // Line breaks and tabs fall below 0x20. Bytes from 0x80 up fail whether char is signed
            // (negative) or unsigned (above 0x7E).
            QVERIFY(c >= 0x20 && c < 0x7F);
        }
        // Blanks inside a value, as in signAC, are allowed; blanks next to a tag are not.
        QVERIFY(!sale.contains("> "));
        QVERIFY(!sale.contains(" <"));
        QVERIFY(!sale.contains("/>"));
    }

    void structure()
    {
        const XmlDocument doc = XmlDocument::parse(SampleSale::build());
        QVERIFY(!doc.isEmpty());
        QCOMPARE(doc.attribute(QStringLiteral("/CFe/infCFe"), QStringLiteral("versaoDadosEnt")),
                 QStringLiteral("0.06"));
        const QStringList children{QStringLiteral("ide"), QStringLiteral("emit"),  QStringLiteral("dest"),
                                   QStringLiteral("det"), QStringLiteral("total"), QStringLiteral("pgto")};
        for (int i = 0; i < children.size(); ++i) {
            // XPath counts from 1. The self:: test added below selects nothing if another element
            // stands at that position, so the loop checks order as well as presence.
            const QString path = QStringLiteral("/CFe/infCFe/*[%1]").arg(i + 1);
            QVERIFY2(!doc.text(path + QStringLiteral("[self::") + children[i] + QStringLiteral("]")).isEmpty(),
                     qPrintable(path));
        }
        QVERIFY(doc.text(QStringLiteral("/CFe/infCFe/*[7]")).isEmpty());
        QCOMPARE(doc.text(QStringLiteral("/CFe/infCFe/emit/CNPJ")), QString::fromLatin1(TestTaxpayer::cnpj()));
        QCOMPARE(doc.text(QStringLiteral("/CFe/infCFe/dest/CNPJ")), QStringLiteral("16716114000172"));
        QCOMPARE(doc.text(QStringLiteral("/CFe/infCFe/det/imposto/ICMS/ICMS00/Orig")), QStringLiteral("0"));
        QCOMPARE(doc.attribute(QStringLiteral("/CFe/infCFe/det"), QStringLiteral("nItem")), QStringLiteral("1"));
        // The attribute must be absent, not merely empty, hence has_value.
        QVERIFY(!doc.attribute(QStringLiteral("/CFe/infCFe"), QStringLiteral("Id")).has_value());
    }
};

QTEST_GUILESS_MAIN(TstSampleSale)
#include "tst_samplesale.moc"
