/*
 * Pins down the rules that judge a page's inputs before a command is made, and the report they
 * produce. Most tests fill a page structure, analyse it and compare the report's lines with the
 * expected messages, so the wording, order and number of messages are all fixed here. A report
 * without failures holds one OK line in the normal colour; otherwise it lists the failed rules in
 * red. Pages that depend on files take a callback for the existence check, which lets most rows
 * run without a disk; two tests leave it out and work in a temporary folder.
 */
#include "analysis/AnalysisReport.h"
#include "analysis/PageAnalysis.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kovrex;

namespace {

// The messages are written out here rather than taken from the analysis, so any change of wording
// shows up as a failing test.
const QString kCodeNull = QStringLiteral("Código de ativação não pode ser nulo");
const QString kCodeLength = QStringLiteral("Código de ativação deve ter entre 8 e 32 caracteres");
// Stands alone in a report: it appears when no rule failed and never next to a failure message.
const QString kOk = QStringLiteral("Análise OK.");

const QString kIpForm = QStringLiteral("IP não atende ao formato \"nnn.nnn.nnn.nnn\"");
const QString kIpRfc = QStringLiteral("IP não atende a rfc1918 (010.xxx.xxx.xxx, 172.xxx.xxx.xxx, 192.168.xxx.xxx)");
const QString kMaskForm = QStringLiteral("Mascara de Rede não atende ao formato \"nnn.nnn.nnn.nnn\"");
const QString kGwForm = QStringLiteral("Gateway não atende ao formato \"nnn.nnn.nnn.nnn\"");
const QString kGwRfc =
    QStringLiteral("Gateway não atende a rfc1918 (010.xxx.xxx.xxx, 172.xxx.xxx.xxx, 192.168.xxx.xxx)");
const QString kDns1Form = QStringLiteral("DNS Primário não atende ao formato \"nnn.nnn.nnn.nnn\"");
const QString kDns2Form = QStringLiteral("DNS Secundário não atende ao formato \"nnn.nnn.nnn.nnn\"");
const QString kProxyIpForm = QStringLiteral("IP do Proxy não atende ao formato \"nnn.nnn.nnn.nnn\"");
const QString kProxyPort = QStringLiteral("Porta do Proxy não é válida");

const QString kCnpjContrib = QStringLiteral("CNPJ do Contribuinte inválido.");
const QString kCnpjSw = QStringLiteral("CNPJ da Software House inválido.");
const QString kSignBlank = QStringLiteral("Assinatura não pode estar em branco.");
const QString kSignLong = QStringLiteral("Assinatura não pode ter mais de 344 caracteres.");

const QString kCfe = QStringLiteral("Arquivo CFe inválido.");
const QString kCfeCanc = QStringLiteral("Arquivo CFeCanc inválido.");

// Exactly eight characters, the shortest length the code rule accepts, so rows about other rules
// get no message from this one.
const QString kValidCode = QStringLiteral("12345678");
// Both this number and the software house's have correct check digits; rows that need a wrong one
// alter the last digits.
const QString kCnpj = QStringLiteral("13579246000020");
const QString kSoftwareHouse = QStringLiteral("16716114000172");

// A fixed-address page that passes every rule.
NetworkPageState fixedAddress()
{
    NetworkPageState page;
    page.LblEdtCodRede = kValidCode;
    page.CbotipoLan = {QStringLiteral("IP FIXO"), 1};
    // Written with three digits per group, and both this address and the gateway start with a
    // private prefix. The DNS edits stay empty, which is allowed.
    page.EdtlanIP = QStringLiteral("192.168.001.010");
    page.EdtlanMask = QStringLiteral("255.255.255.000");
    page.EdtlanGW = QStringLiteral("192.168.001.001");
    return page;
}

// Takes the page by value and returns the changed copy, so the base page can be used again for
// other rows.
NetworkPageState withProxy(NetworkPageState page, const QString &port)
{
    page.cboProxy = {QStringLiteral("COM CONFIGURAÇÃO"), 1};
    page.Edtproxy_ip = QStringLiteral("200.000.000.001"); // the proxy address is not tested against the prefixes
    page.Edtproxy_porta = port;
    return page;
}

// Records which paths were asked for and answers from a fixed set.
struct FakeFiles
{
    QStringList existing;
    // Shared because the callback is copied into the page and may be copied again: every copy then
    // appends to the one list the test reads afterwards.
    std::shared_ptr<QStringList> asked = std::make_shared<QStringList>();

    PageAnalysis::FileExists callback() const
    {
        // The set of existing paths is copied at this moment, so it must be filled before
        // callback() is called; later additions would not be seen.
        return [existing = existing, asked = asked](const QString &path) {
            asked->append(path);
            return existing.contains(path);
        };
    }
};

} // namespace

// Lets a whole page state serve as a column of a test table.
Q_DECLARE_METATYPE(kovrex::NetworkPageState)

class TstPageAnalysis : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportFromFindings();
    void activationCodePair_data();
    void activationCodePair();
    void networkPage_data();
    void networkPage();
    void ativarSat_data();
    void ativarSat();
    void associarAssinatura_data();
    void associarAssinatura();
    void trocarCodigo_data();
    void trocarCodigo();
    void checkEmergenciaRelabelsOnly();
    void enviarDadosVendaAsksForTheTypedPath();
    void enviarDadosVendaOnDisk();
    void cancelarUltimaVenda_data();
    void cancelarUltimaVenda();
    void cancelarRightAfterStartUpOnDisk();
    void consultarNumeroSessao_data();
    void consultarNumeroSessao();
    void pagesWithAnalysis();
    void sameInputsSameResult();
};

void TstPageAnalysis::reportFromFindings()
{
    // The flag tells whether the rule failed, so false means it held and its message is dropped.
    const auto ok = AnalysisReport::fromFindings({{QStringLiteral("a"), false}, {QStringLiteral("b"), false}});
    QCOMPARE(ok.lines(), QStringList{kOk});
    QCOMPARE(ok.colour(), MemoColour::WindowText);
    QVERIFY(ok.passed());
    QCOMPARE(ok.text(), kOk);

    // No findings at all count as a pass, the same as a list in which every rule held.
    const auto none = AnalysisReport::fromFindings({});
    QCOMPARE(none.lines(), QStringList{kOk});
    QCOMPARE(none.colour(), MemoColour::WindowText);

    // Failed messages keep their order and are not merged: "first" is given twice as failed and
    // must appear twice.
    const auto failed = AnalysisReport::fromFindings({{QStringLiteral("first"), true},
                                                      {QStringLiteral("held"), false},
                                                      {QStringLiteral("third"), true},
                                                      {QStringLiteral("first"), true}});
    QCOMPARE(failed.lines(), QStringList({QStringLiteral("first"), QStringLiteral("third"), QStringLiteral("first")}));
    QCOMPARE(failed.colour(), MemoColour::Red);
    QVERIFY(!failed.passed());
    QCOMPARE(failed.text(), QStringLiteral("first\nthird\nfirst"));
}

void TstPageAnalysis::activationCodePair_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("lines");

    // An empty code breaks two rules, since it is empty and its length 0 is below 8, and both
    // messages are reported.
    QTest::newRow("empty") << QString() << QStringList({kCodeNull, kCodeLength});
    QTest::newRow("7") << QString(7, u'a') << QStringList{kCodeLength};
    QTest::newRow("8") << QString(8, u'a') << QStringList{kOk};
    QTest::newRow("32") << QString(32, u'a') << QStringList{kOk};
    QTest::newRow("33") << QString(33, u'a') << QStringList{kCodeLength};
    // Blanks are ordinary characters here. Eight of them pass, and a single one is too short but
    // not empty.
    QTest::newRow("8 blanks") << QString(8, u' ') << QStringList{kOk};
    QTest::newRow("1 blank") << QStringLiteral(" ") << QStringList{kCodeLength};
    // Nine units with the blanks. Trimming would leave seven and turn this row into a failure.
    QTest::newRow("7 plus surrounding blanks") << QStringLiteral(" abcdefg ") << QStringList{kOk};
    // Lengths count UTF-16 units: four characters outside the basic plane are eight units.
    QTest::newRow("4 astral characters") << QStringLiteral("\U0001F600\U0001F600\U0001F600\U0001F600")
                                         << QStringList{kOk};
    // Three characters of two units each make six, which is below the minimum of eight.
    QTest::newRow("3 astral characters") << QStringLiteral("\U0001F600\U0001F600\U0001F600")
                                         << QStringList{kCodeLength};
    // Replacing each of the 17 letters with a two-unit character gives 34 units, two above the
    // maximum.
    QTest::newRow("17 astral characters")
        << QString(17, u'x').replace(u'x', QStringLiteral("\U0001F600")) << QStringList{kCodeLength};
}

void TstPageAnalysis::activationCodePair()
{
    QFETCH(QString, code);
    QFETCH(QStringList, lines);
    // The expected colour follows from the expected lines, so the table needs no column for it.
    const bool ok = lines == QStringList{kOk};

    // Pages 4, 5, 7, 11, 12, 13, 16.
    const auto report = PageAnalysis::analyse(PageAnalysis::ActivationCodePage{code});
    QCOMPARE(report.lines(), lines);
    QCOMPARE(report.colour(), ok ? MemoColour::WindowText : MemoColour::Red);

    // The same pair opens page 8's rules (with an existing file) and page 1's (DHCP, NENHUM).
    PageAnalysis::EnviarDadosVenda sale{code, QStringLiteral("/venda.xml"), [](const QString &) { return true; }};
    QCOMPARE(PageAnalysis::analyse(sale).lines(), lines);
    // The default page has neither a fixed address nor a proxy to check, which leaves the two code
    // rules.
    NetworkPageState network;
    network.LblEdtCodRede = code;
    QCOMPARE(PageAnalysis::analyse(network).lines(), lines);
}

// The rows copy a page, change one or two edits and name the messages that must follow. Each value
// is copied into the table as it is added, so the page variable can be reused for the next row.
void TstPageAnalysis::networkPage_data()
{
    QTest::addColumn<NetworkPageState>("page");
    QTest::addColumn<QStringList>("lines");

    NetworkPageState dhcp;
    dhcp.LblEdtCodRede = kValidCode;
    // The address and proxy edits hold texts that would fail if they were checked, so an OK here
    // proves that the rules were skipped.
    dhcp.EdtlanIP = QStringLiteral("garbage");
    dhcp.EdtlanMask = QStringLiteral("x");
    dhcp.Edtproxy_ip = QStringLiteral("x");
    dhcp.Edtproxy_porta = QStringLiteral("0");
    QTest::newRow("DHCP, NENHUM ignore the disabled edits") << dhcp << QStringList{kOk};

    NetworkPageState typed = dhcp;
    // The text names item 1 but the index is -1. The rules go by the index, as the document's
    // optional elements do, so the bad edits are ignored again.
    typed.CbotipoLan = {QStringLiteral("IP FIXO"), -1};
    typed.cboProxy = {QStringLiteral("COM CONFIGURAÇÃO"), -1};
    QTest::newRow("typed texts select no item, rules skipped") << typed << QStringList{kOk};

    NetworkPageState transparent = dhcp;
    transparent.cboProxy = {QStringLiteral("TRANSPARENTE"), 2};
    QTest::newRow("TRANSPARENTE skips the proxy rules") << transparent << QStringList{kOk};

    QTest::newRow("IP FIXO valid, DNS empty") << fixedAddress() << QStringList{kOk};

    NetworkPageState page = fixedAddress();
    // Starts with 192.168, so the prefix rule holds and only the form is reported.
    page.EdtlanIP = QStringLiteral("192.168.1.10");
    QTest::newRow("IP not in the fifteen-character form") << page << QStringList{kIpForm};

    page = fixedAddress();
    // The reverse case: fifteen characters in the right form, but with a public prefix. The
    // gateway moves to 172.031 to show that this prefix passes as well.
    page.EdtlanIP = QStringLiteral("200.100.050.001");
    page.EdtlanGW = QStringLiteral("172.031.000.001");
    QTest::newRow("IP outside the private prefixes") << page << QStringList{kIpRfc};

    page = fixedAddress();
    // The length and all four groups are fine; the comma in place of the third dot is what breaks
    // the form.
    page.EdtlanIP = QStringLiteral("192.168.001,010");
    QTest::newRow("IP with a misplaced dot") << page << QStringList{kIpForm};

    page = fixedAddress();
    // Form and prefix are separate rules and both run, so one bad address can give two messages.
    page.EdtlanGW = QStringLiteral("8.8.8.8");
    QTest::newRow("gateway short and public") << page << QStringList({kGwForm, kGwRfc});

    page = fixedAddress();
    page.EdtlanMask = QStringLiteral("255.255.255.0");
    QTest::newRow("mask short") << page << QStringList{kMaskForm};

    page = fixedAddress();
    // A public address is accepted here, as the DNS edits are checked for their form only.
    page.EdtlanDNS1 = QStringLiteral("008.008.008.008");
    QTest::newRow("valid primary DNS, empty secondary") << page << QStringList{kOk};

    page = fixedAddress();
    // The secondary address is judged on its own and does not need a primary one.
    page.EdtlanDNS2 = QStringLiteral("8.8.4.4");
    QTest::newRow("empty primary DNS, malformed secondary") << page << QStringList{kDns2Form};

    page = fixedAddress();
    // Only a truly empty DNS edit skips the check. A single blank counts as filled in and then
    // fails on its form.
    page.EdtlanDNS1 = QStringLiteral(" ");
    QTest::newRow("DNS of a blank is filled in") << page << QStringList{kDns1Form};

    page = fixedAddress();
    // Unlike the DNS edits these three are required. An empty IP or gateway fails both its rules,
    // while the mask has just the form rule.
    page.EdtlanIP.clear();
    page.EdtlanMask.clear();
    page.EdtlanGW.clear();
    QTest::newRow("IP FIXO with empty edits") << page << QStringList({kIpForm, kIpRfc, kMaskForm, kGwForm, kGwRfc});

    // The port rule refuses texts that read as 0 and numbers above 99999. Leading zeros and
    // leading blanks do not change the value, so "00000" and " 0" fail like "0".
    QTest::newRow("port 0 fails") << withProxy(fixedAddress(), QStringLiteral("0")) << QStringList{kProxyPort};
    QTest::newRow("port 00000 fails") << withProxy(fixedAddress(), QStringLiteral("00000")) << QStringList{kProxyPort};
    QTest::newRow("port blank then 0 fails")
        << withProxy(fixedAddress(), QStringLiteral(" 0")) << QStringList{kProxyPort};
    QTest::newRow("port 100000 fails") << withProxy(fixedAddress(), QStringLiteral("100000"))
                                       << QStringList{kProxyPort};
    // Twenty digits do not fit even 64 bits, and the row makes sure that such a text still counts
    // as too large instead of wrapping to some accepted value.
    QTest::newRow("port far beyond 32 bits fails")
        << withProxy(fixedAddress(), QStringLiteral("99999999999999999999")) << QStringList{kProxyPort};
    QTest::newRow("port 8080 passes") << withProxy(fixedAddress(), QStringLiteral("8080")) << QStringList{kOk};
    // The highest accepted value; 100000 above is the first one refused.
    QTest::newRow("port 99999 passes") << withProxy(fixedAddress(), QStringLiteral("99999")) << QStringList{kOk};
    QTest::newRow("port 1 passes") << withProxy(fixedAddress(), QStringLiteral("1")) << QStringList{kOk};
    // A text that does not read as a number passes this rule, and so do an empty edit and -1. The
    // blank after the digit in "0 " has the same effect as a letter.
    QTest::newRow("port letters pass") << withProxy(fixedAddress(), QStringLiteral("abc")) << QStringList{kOk};
    QTest::newRow("port empty passes") << withProxy(fixedAddress(), QString()) << QStringList{kOk};
    QTest::newRow("port -1 passes") << withProxy(fixedAddress(), QStringLiteral("-1")) << QStringList{kOk};
    QTest::newRow("port with trailing blank passes")
        << withProxy(fixedAddress(), QStringLiteral("0 ")) << QStringList{kOk};

    // Built on the DHCP page, whose LAN edits hold bad texts, to show that the proxy rules run
    // independently of the LAN rules.
    page = withProxy(dhcp, QStringLiteral("8080"));
    page.Edtproxy_ip = QStringLiteral("10.0.0.1");
    QTest::newRow("proxy address malformed") << page << QStringList{kProxyIpForm};

    // Every rule fails, and every message appears once, in the order of the rules.
    page = withProxy(fixedAddress(), QStringLiteral("0"));
    page.LblEdtCodRede.clear();
    // Too short and also public, like the gateway below, so each of the two brings both its
    // messages.
    page.EdtlanIP = QStringLiteral("8.8.8.8");
    page.EdtlanMask = QStringLiteral("x");
    page.EdtlanGW = QStringLiteral("1.1.1.1");
    page.EdtlanDNS1 = QStringLiteral("x");
    page.EdtlanDNS2 = QStringLiteral("y");
    page.Edtproxy_ip = QStringLiteral("z");
    QTest::newRow("all eleven in order") << page
                                         << QStringList({kCodeNull, kCodeLength, kIpForm, kIpRfc, kMaskForm, kGwForm,
                                                         kGwRfc, kDns1Form, kDns2Form, kProxyIpForm, kProxyPort});
}

void TstPageAnalysis::networkPage()
{
    QFETCH(NetworkPageState, page);
    QFETCH(QStringList, lines);
    const auto report = PageAnalysis::analyse(page);
    QCOMPARE(report.lines(), lines);
    // The colour has to agree with the lines: normal for the single OK line, red for any other
    // report.
    QCOMPARE(report.colour(), lines == QStringList{kOk} ? MemoColour::WindowText : MemoColour::Red);
}

void TstPageAnalysis::ativarSat_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("cnpj");
    // The index of the selected state in its list; -1 means that nothing is selected.
    QTest::addColumn<int>("uf");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("valid, SP") << kValidCode << kCnpj << 25 << QStringList{kOk};
    // Index 0 is a real selection, so the rule must not treat 0 as missing.
    QTest::newRow("first UF") << kValidCode << kCnpj << 0 << QStringList{kOk};
    QTest::newRow("UF list empty") << kValidCode << kCnpj << -1
                                   << QStringList{QStringLiteral("Uma UF deve ser selecionada.")};
    QTest::newRow("wrong check digit") << kValidCode << QStringLiteral("13579246000021") << 25
                                       << QStringList{kCnpjContrib};
    // A position left open inside the number arrives as a blank and makes the number invalid,
    // although the length is still 14.
    QTest::newRow("unfilled position inside")
        << kValidCode << QStringLiteral("1357924 000020") << 25 << QStringList{kCnpjContrib};
    QTest::newRow("unfilled at the end") << kValidCode << QStringLiteral("1357924600002") << 25
                                         << QStringList{kCnpjContrib};
    // Its check digits work out arithmetically, so this row depends on the separate refusal of
    // repeated digits.
    QTest::newRow("all zeros") << kValidCode << QStringLiteral("00000000000000") << 25 << QStringList{kCnpjContrib};
    // An empty CNPJ brings a single message, unlike an empty code, which brings two.
    QTest::newRow("everything wrong") << QString() << QString() << -1
                                      << QStringList({kCodeNull, kCodeLength, kCnpjContrib,
                                                      QStringLiteral("Uma UF deve ser selecionada.")});
}

void TstPageAnalysis::ativarSat()
{
    QFETCH(QString, code);
    QFETCH(QString, cnpj);
    QFETCH(int, uf);
    QFETCH(QStringList, lines);
    QCOMPARE(PageAnalysis::analyse(PageAnalysis::AtivarSAT{code, cnpj, uf}).lines(), lines);
}

void TstPageAnalysis::associarAssinatura_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("contrib");
    QTest::addColumn<QString>("softwareHouse");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QStringList>("lines");

    // Half of the 344 characters allowed, so two of these with any line break between them are
    // over the limit.
    const QString s172(172, u'A');
    QTest::newRow("344 on one line") << kValidCode << kCnpj << kSoftwareHouse << QString(344, u'A') << QStringList{kOk};
    QTest::newRow("345 on one line") << kValidCode << kCnpj << kSoftwareHouse << QString(345, u'A')
                                     << QStringList{kSignLong};
    // 172 + 2 + 172 = 346, because the break counts as two characters even when it was typed as a
    // lone LF.
    QTest::newRow("344 over two lines, LF")
        << kValidCode << kCnpj << kSoftwareHouse << s172 + u'\n' + s172 << QStringList{kSignLong};
    QTest::newRow("344 over two lines, CR LF")
        << kValidCode << kCnpj << kSoftwareHouse << s172 + QStringLiteral("\r\n") + s172 << QStringList{kSignLong};
    // A line break is a CR LF pair: however it is typed, each counts two characters.
    const QString s171(171, u'A');
    // 171 + 2 + 172 = 345, one above the limit. Counting the LF as one character would give 344
    // and let it pass, and the next two rows expect the same total from the other kinds of break.
    QTest::newRow("343 plus one LF: 345")
        << kValidCode << kCnpj << kSoftwareHouse << s171 + u'\n' + s172 << QStringList{kSignLong};
    QTest::newRow("343 plus one CR LF: 345")
        << kValidCode << kCnpj << kSoftwareHouse << s171 + QStringLiteral("\r\n") + s172 << QStringList{kSignLong};
    QTest::newRow("343 plus one CR alone: 345")
        << kValidCode << kCnpj << kSoftwareHouse << s171 + u'\r' + s172 << QStringList{kSignLong};
    // 171 + 2 + 171 = 344, exactly at the limit.
    QTest::newRow("342 plus one LF: 344")
        << kValidCode << kCnpj << kSoftwareHouse << s171 + u'\n' + s171 << QStringList{kOk};
    QTest::newRow("342 plus one CR LF: 344")
        << kValidCode << kCnpj << kSoftwareHouse << s171 + QStringLiteral("\r\n") + s171 << QStringList{kOk};
    // A break at the end counts like one in the middle: 170 + 2 + 170 + 2 = 344.
    QTest::newRow("340 plus two LF: 344")
        << kValidCode << kCnpj << kSoftwareHouse << QString(170, u'A') + u'\n' + QString(170, u'A') + u'\n'
        << QStringList{kOk};
    // One letter more than the row before: 171 + 2 + 170 + 2 = 345.
    QTest::newRow("341 plus two LF: 345")
        << kValidCode << kCnpj << kSoftwareHouse << QString(171, u'A') + u'\n' + QString(170, u'A') + u'\n'
        << QStringList{kSignLong};
    // 2 + 343 = 345, so a break before the first letter is not dropped.
    QTest::newRow("a leading LF counts two")
        << kValidCode << kCnpj << kSoftwareHouse << u'\n' + QString(343, u'A') << QStringList{kSignLong};
    // Only CR followed by LF forms one pair. In the opposite order each character is a break of
    // its own: 171 + 2 + 2 + 171 = 346.
    QTest::newRow("LF CR is two breaks: 342 plus four")
        << kValidCode << kCnpj << kSoftwareHouse << s171 + QStringLiteral("\n\r") + s171 << QStringList{kSignLong};
    QTest::newRow("blanks only") << kValidCode << kCnpj << kSoftwareHouse << QStringLiteral("     ")
                                 << QStringList{kSignBlank};
    // Tabs and line breaks count as blank too, so a text made up of them is no signature.
    QTest::newRow("line breaks and tabs only")
        << kValidCode << kCnpj << kSoftwareHouse << QStringLiteral("\r\n\t \n") << QStringList{kSignBlank};
    QTest::newRow("blanks over two lines")
        << kValidCode << kCnpj << kSoftwareHouse << QStringLiteral("   \n  ") << QStringList{kSignBlank};
    // Surrounding blanks do not make a signature invalid as long as something else is there.
    QTest::newRow("blanks around a signature")
        << kValidCode << kCnpj << kSoftwareHouse << QStringLiteral("  SGR ") << QStringList{kOk};
    // The blank rule and the length rule are independent, so a long run of blanks breaks both.
    QTest::newRow("345 blanks") << kValidCode << kCnpj << kSoftwareHouse << QString(345, u' ')
                                << QStringList({kSignBlank, kSignLong});
    QTest::newRow("empty") << kValidCode << kCnpj << kSoftwareHouse << QString() << QStringList{kSignBlank};
    // The last digit is one lower than in the valid number, and the message names the software
    // house and not the taxpayer.
    QTest::newRow("software house invalid")
        << kValidCode << kCnpj << QStringLiteral("16716114000171") << QString(344, u'A') << QStringList{kCnpjSw};
    QTest::newRow("code of 33 (no limit on this edit)")
        << QString(33, u'c') << kCnpj << kSoftwareHouse << QString(344, u'A') << QStringList{kCodeLength};
    // The messages follow the order of the rules: code, taxpayer, software house, signature.
    QTest::newRow("everything wrong, in order")
        << QString() << QString() << QStringLiteral("x") << QString()
        << QStringList({kCodeNull, kCodeLength, kCnpjContrib, kCnpjSw, kSignBlank});
}

void TstPageAnalysis::associarAssinatura()
{
    QFETCH(QString, code);
    QFETCH(QString, contrib);
    QFETCH(QString, softwareHouse);
    QFETCH(QString, signature);
    QFETCH(QStringList, lines);
    QCOMPARE(PageAnalysis::analyse(PageAnalysis::AssociarAssinatura{code, contrib, softwareHouse, signature}).lines(),
             lines);
}

void TstPageAnalysis::trocarCodigo_data()
{
    // Selects which name the first code has in the messages: emergency code when true, current
    // activation code when false.
    QTest::addColumn<bool>("emergency");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("newCode");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<QStringList>("lines");

    const QString mismatch = QStringLiteral("Novo código e Novo código redigitado não coincidem");
    QTest::newRow("valid") << false << kValidCode << QStringLiteral("abcdefgh") << QStringLiteral("abcdefgh")
                           << QStringList{kOk};
    // The two new codes are compared with case, and both are eight characters long, so the
    // mismatch is the only message.
    QTest::newRow("differ only in case") << false << kValidCode << QStringLiteral("abcdefgh")
                                         << QStringLiteral("abcdefgH") << QStringList{mismatch};
    // The repeated code has nine characters, which is a valid length; only the untrimmed
    // comparison fails.
    QTest::newRow("differ by a trailing blank")
        << false << kValidCode << QStringLiteral("abcdefgh") << QStringLiteral("abcdefgh ") << QStringList{mismatch};
    QTest::newRow("current empty") << false << QString() << QStringLiteral("abcdefgh") << QStringLiteral("abcdefgh")
                                   << QStringList({QStringLiteral("Código de ativação atual não pode ser nulo"),
                                                   QStringLiteral("Código de ativação atual deve ter entre 8 e 32 "
                                                                  "caracteres")});
    // The same two rules as for the current code, reported under the other name.
    QTest::newRow("emergency code empty")
        << true << QString() << QStringLiteral("abcdefgh") << QStringLiteral("abcdefgh")
        << QStringList({QStringLiteral("Código de emergência não pode ser nulo"),
                        QStringLiteral("Código de emergência deve ter entre 8 e 32 "
                                       "caracteres")});
    QTest::newRow("emergency code too long")
        << true << QString(33, u'e') << QStringLiteral("abcdefgh") << QStringLiteral("abcdefgh")
        << QStringList{QStringLiteral("Código de emergência deve ter entre 8 e "
                                      "32 caracteres")};
    QTest::newRow("emergency code short")
        << true << QStringLiteral("1234") << QStringLiteral("abcdefgh") << QStringLiteral("abcdefgh")
        << QStringList{QStringLiteral("Código de emergência deve ter entre 8 e 32 caracteres")};
    // Two empty texts are equal, so each brings its own two messages but no mismatch is added.
    QTest::newRow("new codes empty")
        << false << kValidCode << QString() << QString()
        << QStringList({QStringLiteral("Novo código de ativação não pode ser nulo"),
                        QStringLiteral("Novo código de ativação deve ter entre 8 e 32 caracteres"),
                        QStringLiteral("Novo código de ativação redigitado não pode ser nulo"),
                        QStringLiteral("Novo código de ativação redigitado deve ter entre 8 e 32 caracteres")});
    // Seven characters break the length rule, and the difference is reported as well: a failed
    // length does not stop the comparison.
    QTest::newRow("repetition short and different")
        << false << kValidCode << QStringLiteral("abcdefgh") << QStringLiteral("abcdefg")
        << QStringList({QStringLiteral("Novo código de ativação redigitado "
                                       "deve ter entre 8 e 32 caracteres"),
                        mismatch});
    // Six messages, two for each code in the order of the edits, and again no mismatch because the
    // new codes agree.
    QTest::newRow("everything empty, in order")
        << false << QString() << QString() << QString()
        << QStringList({QStringLiteral("Código de ativação atual não pode ser nulo"),
                        QStringLiteral("Código de ativação atual deve ter entre 8 e 32 caracteres"),
                        QStringLiteral("Novo código de ativação não pode ser nulo"),
                        QStringLiteral("Novo código de ativação deve ter entre 8 e 32 caracteres"),
                        QStringLiteral("Novo código de ativação redigitado não pode ser nulo"),
                        QStringLiteral("Novo código de ativação redigitado deve ter entre 8 e 32 caracteres")});
    // Forty characters against none: the long code fails on length alone, the empty one on both
    // rules, and the mismatch comes last.
    QTest::newRow("new code long, repetition empty")
        << true << kValidCode << QString(40, u'n') << QString()
        << QStringList({QStringLiteral("Novo código de ativação deve ter entre 8 e 32 caracteres"),
                        QStringLiteral("Novo código de ativação redigitado não pode ser nulo"),
                        QStringLiteral("Novo código de ativação redigitado deve ter entre 8 e 32 caracteres"),
                        mismatch});
}

void TstPageAnalysis::trocarCodigo()
{
    QFETCH(bool, emergency);
    QFETCH(QString, current);
    QFETCH(QString, newCode);
    QFETCH(QString, repeated);
    QFETCH(QStringList, lines);
    QCOMPARE(PageAnalysis::analyse(PageAnalysis::TrocarCodigoDeAtivacao{emergency, current, newCode, repeated}).lines(),
             lines);
}

void TstPageAnalysis::checkEmergenciaRelabelsOnly()
{
    // The click yields nothing but the new label for the first edit; the code already typed there
    // is not involved.
    QCOMPARE(PageAnalysis::CheckEmergenciaClick(true), QStringLiteral("Código de Emergência:"));
    QCOMPARE(PageAnalysis::CheckEmergenciaClick(false), QStringLiteral("Código de Ativação Atual:"));
}

void TstPageAnalysis::enviarDadosVendaAsksForTheTypedPath()
{
    FakeFiles files;
    // Only the path with its leading blank exists, so a trimmed lookup would miss it.
    files.existing = {QStringLiteral(" /vendas/venda.xml")};
    PageAnalysis::EnviarDadosVenda page{kValidCode, QStringLiteral(" /vendas/venda.xml"), files.callback()};
    QCOMPARE(PageAnalysis::analyse(page).lines(), QStringList{kOk});
    // The text is used untrimmed.
    QCOMPARE(*files.asked, QStringList{QStringLiteral(" /vendas/venda.xml")});

    // The same path without the blank is not in the callback's set, so the file rule now fails.
    page.EdtCFe = QStringLiteral("/vendas/venda.xml");
    QCOMPARE(PageAnalysis::analyse(page).lines(), QStringList{kCfe});
    // The wrong path from the step before is still in place, which is why the file message follows
    // the two about the code.
    page.EdtCodAtiv_8.clear();
    QCOMPARE(PageAnalysis::analyse(page).lines(), QStringList({kCodeNull, kCodeLength, kCfe}));
}

void TstPageAnalysis::enviarDadosVendaOnDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString sale = dir.filePath(QStringLiteral("venda.xml"));
    QFile file(sale);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<CFe/>");
    file.close();

    // No callback is given, so the existence check goes to the real disk.
    PageAnalysis::EnviarDadosVenda page{kValidCode, sale};
    QCOMPARE(PageAnalysis::analyse(page).lines(), QStringList{kOk});
    page.EdtCFe = dir.filePath(QStringLiteral("outra.xml"));
    QCOMPARE(PageAnalysis::analyse(page).lines(), QStringList{kCfe});
    page.EdtCFe = dir.path(); // a folder is not a sale file
    QCOMPARE(PageAnalysis::analyse(page).lines(), QStringList{kCfe});
    // An empty path is refused with the same message as a missing file; there is no separate
    // message for an empty edit.
    page.EdtCFe.clear();
    QCOMPARE(PageAnalysis::analyse(page).lines(), QStringList{kCfe});
}

// Two conditions must hold: the file that counts exists, and the document text is not empty.
// checkCFe decides which file counts, the generated one when true and the named one when false.
void TstPageAnalysis::cancelarUltimaVenda_data()
{
    QTest::addColumn<bool>("checkCFe");
    QTest::addColumn<bool>("namedExists");
    QTest::addColumn<bool>("generatedExists");
    QTest::addColumn<QByteArray>("documentText");
    QTest::addColumn<QStringList>("lines");

    const QByteArray doc("<CFeCanc/>\n\r");
    // The named file exists, but no document text has been built yet, and that alone is enough to
    // fail.
    QTest::newRow("unchecked, right after start-up") << false << true << false << QByteArray() << QStringList{kCfeCanc};
    QTest::newRow("unchecked, after Mostrar") << false << true << false << doc << QStringList{kOk};
    // The generated file exists but does not count while the box is unchecked.
    QTest::newRow("unchecked, file gone") << false << false << true << doc << QStringList{kCfeCanc};
    // Both conditions fail, yet the message appears once: they form a single rule.
    QTest::newRow("unchecked, neither, one message")
        << false << false << false << QByteArray() << QStringList{kCfeCanc};
    QTest::newRow("checked, generated and read") << true << true << true << doc << QStringList{kOk};
    QTest::newRow("checked, sale exists but not generated") << true << true << false << doc << QStringList{kCfeCanc};
    QTest::newRow("checked, generated, document empty")
        << true << true << true << QByteArray() << QStringList{kCfeCanc};
    // The named file is missing and is not asked for, since the generated one stands in its place.
    QTest::newRow("checked, only the generated file counts") << true << false << true << doc << QStringList{kOk};
}

void TstPageAnalysis::cancelarUltimaVenda()
{
    QFETCH(bool, checkCFe);
    QFETCH(bool, namedExists);
    QFETCH(bool, generatedExists);
    QFETCH(QByteArray, documentText);
    QFETCH(QStringList, lines);

    const QString named = QStringLiteral("/vendas/venda.xml");
    const QString generated = QStringLiteral("/programa/Temp/Canc_venda.xml");
    FakeFiles files;
    if (namedExists)
        files.existing.append(named);
    if (generatedExists)
        files.existing.append(generated);

    PageAnalysis::CancelarUltimaVenda page{kValidCode, named, checkCFe, documentText, generated, files.callback()};
    const auto report = PageAnalysis::analyse(page);
    QCOMPARE(report.lines(), lines);
    QCOMPARE(report.colour(), lines == QStringList{kOk} ? MemoColour::WindowText : MemoColour::Red);
    // One path is asked for, exactly once, even when the document text is empty. This has to be
    // checked before the next analysis, which appends to the same shared list.
    QCOMPARE(*files.asked, QStringList{checkCFe ? generated : named});

    // A code of 33 characters adds a message ahead of the file message. Just the first line is
    // compared, because the rest depends on the row.
    page.EdtCodAtiv_9 = QString(33, u'x');
    QCOMPARE(PageAnalysis::analyse(page).lines().first(), kCodeLength);
}

void TstPageAnalysis::cancelarRightAfterStartUpOnDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString named = dir.filePath(QStringLiteral("C_venda.xml"));
    QFile file(named);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<CFeCanc/>");
    file.close();

    // Left at its defaults apart from the code and the path, so the document text is empty and the
    // existing file is not enough.
    PageAnalysis::CancelarUltimaVenda page;
    page.EdtCodAtiv_9 = kValidCode;
    page.EdtXml_9 = named;
    QCOMPARE(PageAnalysis::analyse(page).lines(), QStringList{kCfeCanc});
    page.documentText = "<CFeCanc/>\n\r";
    QCOMPARE(PageAnalysis::analyse(page).lines(), QStringList{kOk});

    // With CheckCFe the generated document is what must exist.
    page.CheckCFe = true;
    page.generatedCancellation = QDir(dir.path()).filePath(QStringLiteral("Temp/Canc_C_venda.xml"));
    // Neither the folder nor the file exists yet, so the page that passed a moment ago fails once
    // the box is checked.
    QCOMPARE(PageAnalysis::analyse(page).lines(), QStringList{kCfeCanc});
    // The folder must be made first, because QFile::copy does not create missing folders.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Temp")));
    QVERIFY(QFile::copy(named, page.generatedCancellation));
    QCOMPARE(PageAnalysis::analyse(page).lines(), QStringList{kOk});
}

// The session number has to read as a signed 32-bit integer; blanks or tabs around it are ignored,
// and no range beyond that is tested.
void TstPageAnalysis::consultarNumeroSessao_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("lines");

    const QString nula = QStringLiteral("Sessão a Consultar não pode ser nula");
    const QString numerico = QStringLiteral("Sessão a Consultar deve ser númerico");
    QTest::newRow("12 surrounded by blanks") << QStringLiteral(" 12 ") << kValidCode << QStringList{kOk};
    QTest::newRow("six digits") << QStringLiteral("020756") << kValidCode << QStringList{kOk};
    QTest::newRow("tabs around") << QStringLiteral("\t12\t") << kValidCode << QStringList{kOk};
    QTest::newRow("negative") << QStringLiteral("-5") << kValidCode << QStringList{kOk};
    QTest::newRow("plus sign") << QStringLiteral("+5") << kValidCode << QStringList{kOk};
    // 2147483647 is the last value that fits, and 2147483648 further down is the first that is
    // refused.
    QTest::newRow("largest 32-bit") << QStringLiteral("2147483647") << kValidCode << QStringList{kOk};
    QTest::newRow("12a") << QStringLiteral("12a") << kValidCode << QStringList{numerico};
    // Emptiness is tested on the text as typed, so blanks are not empty; they fail as not numeric
    // instead.
    QTest::newRow("blanks only") << QStringLiteral("   ") << kValidCode << QStringList{numerico};
    QTest::newRow("blank inside") << QStringLiteral("1 2") << kValidCode << QStringList{numerico};
    QTest::newRow("beyond 32 bits") << QStringLiteral("2147483648") << kValidCode << QStringList{numerico};
    QTest::newRow("eleven digits") << QStringLiteral("99999999999") << kValidCode << QStringList{numerico};
    QTest::newRow("hexadecimal") << QStringLiteral("$1F") << kValidCode << QStringList{numerico};
    // An empty text is no number either, but it gets only the message about being empty.
    QTest::newRow("empty, the two rules exclude each other") << QString() << kValidCode << QStringList{nula};
    // On this page the session number is judged before the activation code, so its message leads.
    QTest::newRow("session rules come first")
        << QStringLiteral("x") << QString() << QStringList({numerico, kCodeNull, kCodeLength});
    QTest::newRow("empty session and code") << QString() << QString() << QStringList({nula, kCodeNull, kCodeLength});
}

void TstPageAnalysis::consultarNumeroSessao()
{
    QFETCH(QString, session);
    QFETCH(QString, code);
    QFETCH(QStringList, lines);
    QCOMPARE(PageAnalysis::analyse(PageAnalysis::ConsultarNumeroSessao{session, code}).lines(), lines);
}

void TstPageAnalysis::pagesWithAnalysis()
{
    // Runs one step past both ends, so 0, 14, 15, 17 and the -1 of no page are all confirmed to
    // have no analysis.
    for (int page = -1; page <= 17; ++page) {
        const bool expected = (page >= 1 && page <= 13) || page == 16;
        // The page number is given as the failure text, since the loop would otherwise not show
        // which page was wrong.
        QVERIFY2(PageAnalysis::hasAnalysis(page) == expected, qPrintable(QString::number(page)));
    }
}

void TstPageAnalysis::sameInputsSameResult()
{
    // Uses a page with a failing rule, so messages carried over from the first run would show up
    // in the second.
    const NetworkPageState page = withProxy(fixedAddress(), QStringLiteral("0"));
    QCOMPARE(PageAnalysis::analyse(page).lines(), PageAnalysis::analyse(page).lines());
}

// The analysis needs no window, so a GUI-less application is enough, even on a machine without a
// display.
QTEST_GUILESS_MAIN(TstPageAnalysis)
#include "tst_pageanalysis.moc"
