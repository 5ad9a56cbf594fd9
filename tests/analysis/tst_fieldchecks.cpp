/*
 * Pins down three text checks: the check digits of a CNPJ, the result code for a dotted address,
 * and the match against private address prefixes. Each check has a data slot that fills a table
 * and a slot of the same base name that Qt Test runs once per row. The rows hold the rules at
 * their edges, so a changed expectation here is a changed rule for whoever calls the checks.
 */
#include "analysis/FieldChecks.h"

#include <QTest>

using namespace kovrex;

class TstFieldChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isCNPJ_data();
    void isCNPJ();
    void TesteIPs_data();
    void TesteIPs();
    void rfc1918_data();
    void rfc1918();
};

void TstFieldChecks::isCNPJ_data()
{
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<bool>("valid");

    // 13579246000020: first sum 207, 207 mod 11 = 9 -> 2; second sum 176, 176 mod 11 = 0 -> 0.
    QTest::newRow("worked example") << QStringLiteral("13579246000020") << true;
    QTest::newRow("second check digit wrong") << QStringLiteral("13579246000021") << false;
    // The order of the check digits counts: the twelve leading digits call for 2 then 0, and here
    // they stand as 0 then 2.
    QTest::newRow("check digits swapped") << QStringLiteral("13579246000012") << false;
    QTest::newRow("test software house") << QStringLiteral("16716114000172") << true;
    // 100000000009: the first sum leaves 1, so the first check digit is 0 (not 11 - 1).
    QTest::newRow("remainder one gives zero") << QStringLiteral("10000000000900") << true;
    QTest::newRow("remainder one, first digit 1") << QStringLiteral("10000000000910") << false;

    // All zeros satisfies the arithmetic, since both sums are 0 and give check digits 0 and 0, so
    // it takes a rule of its own to refuse it. Ones fail by arithmetic already: the first sum is
    // 58, 58 mod 11 = 3, which calls for 8.
    for (char d = '0'; d <= '9'; ++d)
        QTest::addRow("repeated %c", d) << QString(14, QLatin1Char(d)) << false;

    QTest::newRow("thirteen digits") << QStringLiteral("1357924600002") << false;
    QTest::newRow("fifteen digits") << QStringLiteral("135792460000200") << false;
    // Nothing is trimmed: the fifteenth character makes the text invalid although its first
    // fourteen are a valid number.
    QTest::newRow("valid digits plus a blank") << QStringLiteral("13579246000020 ") << false;
    QTest::newRow("blank inside") << QStringLiteral("1357924 000020") << false;
    QTest::newRow("letter inside") << QStringLiteral("13579A46000020") << false;
    QTest::newRow("letter as last digit") << QStringLiteral("1357924600002A") << false;
    QTest::newRow("blank as last digit") << QStringLiteral("1357924600002 ") << false;
    QTest::newRow("with punctuation") << QStringLiteral("13.579.246/0000-20") << false;
    QTest::newRow("empty") << QString() << false;
    // Digits of other scripts are not decimal digits 0-9.
    QTest::newRow("arabic-indic zero") << QStringLiteral("1357924600002\u0660") << false;
    QTest::newRow("fullwidth digit inside") << QStringLiteral("1357924600\uFF10020") << false;
}

void TstFieldChecks::isCNPJ()
{
    QFETCH(QString, cnpj);
    QFETCH(bool, valid);
    // The qualification is needed: inside the class the plain name finds the test slot, which
    // hides the free function.
    QCOMPARE(kovrex::isCNPJ(cnpj), valid);
}

// Expected codes: 0 accepted, 1 wrong length, 2 a group above 255, 3 a group that is not a number,
// 4 a separator that is not a dot.
void TstFieldChecks::TesteIPs_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("code");

    QTest::newRow("fifteen-character form") << QStringLiteral("192.168.001.010") << 0;
    QTest::newRow("mask") << QStringLiteral("255.255.255.000") << 0;
    QTest::newRow("zeros") << QStringLiteral("000.000.000.000") << 0;
    // Groups are taken at fixed positions, not split at the dots. Characters 9 to 11 of this text
    // are "1.1", which is no number, so the answer is 3 and not the length code 1.
    QTest::newRow("short groups") << QStringLiteral("192.168.1.10") << 3; // third group "1.1"
    QTest::newRow("ten net short") << QStringLiteral("10.0.0.1") << 3;
    QTest::newRow("group above 255") << QStringLiteral("256.000.000.001") << 2;
    QTest::newRow("last group above 255") << QStringLiteral("192.168.001.256") << 2;
    QTest::newRow("sixteen characters") << QStringLiteral("192.168.001.0100") << 1;
    QTest::newRow("trailing blank") << QStringLiteral("192.168.001.010 ") << 1;
    QTest::newRow("fourteen characters") << QStringLiteral("192.168.001.01") << 1;
    // A group may start with blanks or a sign and still read as a number, but a blank after the
    // digits makes it fail.
    QTest::newRow("leading blanks in groups") << QStringLiteral("  1.  2.  3.  4") << 0;
    QTest::newRow("negative group") << QStringLiteral("-01.000.000.001") << 0;
    QTest::newRow("plus sign") << QStringLiteral("+01.000.000.001") << 0;
    QTest::newRow("trailing blank in a group") << QStringLiteral("192.168.01 .010") << 3;
    QTest::newRow("blank group") << QStringLiteral("192.168.   .010") << 3;
    QTest::newRow("sign alone") << QStringLiteral("192.168.  -.010") << 3;
    QTest::newRow("letters") << QStringLiteral("abc.def.ghi.jkl") << 3;
    QTest::newRow("empty") << QString() << 3;
    QTest::newRow("first failing group decides: above 255") << QStringLiteral("999.abc.000.000") << 2;
    QTest::newRow("first failing group decides: not a number") << QStringLiteral("abc.999.000.000") << 3;
    // Sixteen characters long, yet the code is 3: the last group reads as "01x" and is judged
    // before the length.
    QTest::newRow("groups before length") << QStringLiteral("192.168.001.01x0") << 3;

    // The dots of "nnn.nnn.nnn.nnn" are required.
    QTest::newRow("comma for first dot") << QStringLiteral("192,168.001.010") << 4;
    QTest::newRow("dash for second dot") << QStringLiteral("192.168-001.010") << 4;
    QTest::newRow("blank for third dot") << QStringLiteral("192.168.001 010") << 4;
    QTest::newRow("no dots at all") << QStringLiteral("192x168y001z010") << 4;
}

void TstFieldChecks::TesteIPs()
{
    QFETCH(QString, ip);
    QFETCH(int, code);
    QCOMPARE(kovrex::TesteIPs(ip), code);
}

// The match is on leading text, not on numeric ranges: any address starting with 172 passes, a
// bare "010" passes, and "10." without its zero does not.
void TstFieldChecks::rfc1918_data()
{
    // The trailing underscore is there because "private" is a C++ keyword and QFETCH declares a
    // variable with the column's name.
    QTest::addColumn<QString>("ip");
    QTest::addColumn<bool>("private_");

    QTest::newRow("010") << QStringLiteral("010.000.000.001") << true;
    QTest::newRow("172 any second group") << QStringLiteral("172.200.000.001") << true;
    QTest::newRow("172.016") << QStringLiteral("172.016.000.001") << true;
    QTest::newRow("192.168") << QStringLiteral("192.168.000.001") << true;
    QTest::newRow("prefix alone 010") << QStringLiteral("010") << true;
    QTest::newRow("prefix alone 192.168") << QStringLiteral("192.168") << true;

    QTest::newRow("10 without leading zero") << QStringLiteral("10.000.000.001") << false;
    QTest::newRow("192.169") << QStringLiteral("192.169.000.001") << false;
    QTest::newRow("011") << QStringLiteral("011.000.000.001") << false;
    QTest::newRow("171") << QStringLiteral("171.000.000.001") << false;
    QTest::newRow("192 other") << QStringLiteral("192.000.168.001") << false;
    QTest::newRow("192,168") << QStringLiteral("192,168.000.001") << false;
    QTest::newRow("leading blank") << QStringLiteral(" 010.000.000.001") << false;
    QTest::newRow("shorter than prefix 01") << QStringLiteral("01") << false;
    QTest::newRow("shorter than prefix 192.16") << QStringLiteral("192.16") << false;
    QTest::newRow("empty") << QString() << false;
}

void TstFieldChecks::rfc1918()
{
    QFETCH(QString, ip);
    QFETCH(bool, private_);
    QCOMPARE(kovrex::rfc1918(ip), private_);
}

// Runs the slots without a GUI application. The moc output is included below because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TstFieldChecks)
#include "tst_fieldchecks.moc"
