/*
 * Checks how the state of the network page becomes a configuration document and a command text.
 * The tests fill a page state, build the document from it, and compare the result either as exact
 * text or after reading it back through an XML parser. Two versions of the document are followed
 * throughout: the one that is sent, with the real proxy password, and the one that is shown, with
 * the password masked. The command text is assembled from the shown version, so the tests also
 * watch that no password or activation code gets into it.
 */
#include "analysis/NetworkConfiguration.h"

#include <QTest>
#include <QXmlStreamReader>

using namespace kovrex;

namespace {

using Enabling = NetworkConfiguration::Enabling;

// Spelled out in full so that exact comparisons also cover the declaration and the absence of any
// line break after it.
const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The children of <config> as (name, text) pairs, read back by an XML parser; fails the test when
// the text is not one well-formed document.
QList<std::pair<QString, QString>> childrenOf(const QString &document)
{
    QList<std::pair<QString, QString>> children;
    QXmlStreamReader reader(document);
    // qFail records the failure but does not leave the function, and QFAIL cannot be used here
    // because it returns without a value. The caller goes on with an empty list.
    if (!reader.readNextStartElement() || reader.name() != u"config") {
        QTest::qFail("no <config> root", __FILE__, __LINE__);
        return {};
    }
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        // Reading the text moves the reader to the end of the child, so the next round finds its
        // sibling. A nested element inside a child would raise a reader error, which is reported
        // below.
        children.append({name, reader.readElementText()});
    }
    // Reads on to the end, since an error after the closing root tag, such as a second root
    // element, would otherwise go unnoticed.
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        QTest::qFail(qPrintable(reader.errorString()), __FILE__, __LINE__);
    return children;
}

// Keeps document order and duplicates, so comparing with a list checks order, presence and count
// at once.
QStringList namesOf(const QList<std::pair<QString, QString>> &children)
{
    QStringList names;
    for (const auto &child : children)
        names.append(child.first);
    return names;
}

// Gives the text of the first child with that name. The marker for a missing child differs from an
// empty text, so a test can tell an absent element from one that is present but empty.
QString textOf(const QList<std::pair<QString, QString>> &children, const QString &name)
{
    for (const auto &child : children) {
        if (child.first == name)
            return child.second;
    }
    return QStringLiteral("<absent>");
}

// A page with item 1 of the LAN combo selected and its five edits filled. The proxy stays at its
// default, so documents built from it end with proxy 0.
NetworkPageState fixedAddressState()
{
    NetworkPageState state;
    state.CbotipoLan = {QStringLiteral("IP FIXO"), 1};
    state.EdtlanIP = QStringLiteral("192.168.001.010");
    state.EdtlanMask = QStringLiteral("255.255.255.000");
    state.EdtlanGW = QStringLiteral("192.168.001.001");
    state.EdtlanDNS1 = QStringLiteral("008.008.008.008");
    state.EdtlanDNS2 = QStringLiteral("008.008.004.004");
    return state;
}

// A page with item 1 of the proxy combo selected and its four edits filled, while the LAN side
// stays at DHCP.
NetworkPageState proxyState()
{
    NetworkPageState state;
    state.cboProxy = {QStringLiteral("COM CONFIGURAÇÃO"), 1};
    state.Edtproxy_ip = QStringLiteral("010.000.000.005");
    state.Edtproxy_porta = QStringLiteral("3128");
    state.Edtproxy_user = QStringLiteral("caixa");
    // Contains the three characters that XML text has to escape, so sent, escaped and masked forms
    // all differ. It is eight characters long, hence eight asterisks in the expected texts.
    state.Edtproxy_senha = QStringLiteral("s<e&nh>a");
    state.LblEdtCodRede = QStringLiteral("12345678");
    return state;
}

} // namespace

Q_DECLARE_METATYPE(kovrex::NetworkPageState)

class TstNetworkConfiguration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void items();
    void enablingFollowsItemIndex_data();
    void enablingFollowsItemIndex();
    void defaultDocument();
    void fixedAddressElementsInOrder();
    void emptyDnsElementsPresent();
    void backToDhcpDropsAddressElements();
    void transparentProxyWritesNoProxyElements();
    void typedTextsGoVerbatim();
    void passwordEscapedInTextSentMaskedInCommand();
    void reservedCharactersRoundTrip_data();
    void reservedCharactersRoundTrip();
    void lineBreakKeptOnOneLine();
    void characterXmlCannotCarryFails();
    void characterXmlCannotCarryInAnAbsentElementIsIgnored();
    void commandTextMasksActivationCodeAsTyped();
};

void TstNetworkConfiguration::items()
{
    // The order matters as much as the texts: the enabling rules and the document work with the
    // item index, so DHCP must be 0, IP FIXO 1, and the proxy items 0, 1 and 2.
    QCOMPARE(NetworkConfiguration::tipoLanItems(), QStringList({QStringLiteral("DHCP"), QStringLiteral("IP FIXO")}));
    QCOMPARE(NetworkConfiguration::tipoInterItems(), QStringList({QStringLiteral("ETHERNET")}));
    QCOMPARE(
        NetworkConfiguration::proxyItems(),
        QStringList({QStringLiteral("NENHUM"), QStringLiteral("COM CONFIGURAÇÃO"), QStringLiteral("TRANSPARENTE")}));
}

// Each row gives, for both combos, whether the edits were enabled before, the index now selected,
// and whether they are enabled afterwards.
void TstNetworkConfiguration::enablingFollowsItemIndex_data()
{
    QTest::addColumn<bool>("lanBefore");
    QTest::addColumn<int>("lanIndex");
    QTest::addColumn<bool>("lanAfter");
    QTest::addColumn<bool>("proxyBefore");
    QTest::addColumn<int>("proxyIndex");
    QTest::addColumn<bool>("proxyAfter");

    QTest::newRow("IP FIXO, COM CONFIGURAÇÃO enable") << false << 1 << true << false << 1 << true;
    QTest::newRow("DHCP, NENHUM disable") << true << 0 << false << true << 0 << false;
    QTest::newRow("TRANSPARENTE disables") << true << 0 << false << true << 2 << false;
    // Index -1 stands for a typed text that selects no item; the group then keeps the state it
    // had, whichever that was.
    QTest::newRow("typed texts keep enabled") << true << -1 << true << true << -1 << true;
    QTest::newRow("typed texts keep disabled") << false << -1 << false << false << -1 << false;
    // Indexes just past the last item, 2 for the LAN combo and 3 for the proxy combo, also leave
    // the state alone.
    QTest::newRow("unknown index keeps") << true << 2 << true << false << 3 << false;
    QTest::newRow("DHCP stays disabled") << false << 0 << false << false << 2 << false;
}

void TstNetworkConfiguration::enablingFollowsItemIndex()
{
    QFETCH(bool, lanBefore);
    QFETCH(int, lanIndex);
    QFETCH(bool, lanAfter);
    QFETCH(bool, proxyBefore);
    QFETCH(int, proxyIndex);
    QFETCH(bool, proxyAfter);

    // Each combo governs only its own group.
    const Enabling before{lanBefore, proxyBefore};
    const Enabling afterLan = NetworkConfiguration::CbotipoLanChange(before, lanIndex);
    QCOMPARE(afterLan.lanEdits, lanAfter);
    QCOMPARE(afterLan.proxyEdits, proxyBefore);
    // Starts from the same state as the LAN change, not from its result, so each handler is judged
    // separately.
    const Enabling afterProxy = NetworkConfiguration::cboProxyChange(before, proxyIndex);
    QCOMPARE(afterProxy.proxyEdits, proxyAfter);
    QCOMPARE(afterProxy.lanEdits, lanBefore);

    // At start-up both groups are disabled, matching DHCP and NENHUM.
    const Enabling start;
    QVERIFY(!start.lanEdits);
    QVERIFY(!start.proxyEdits);
    // These counts match the optional elements of the document: five addresses for the LAN and
    // four proxy values.
    QCOMPARE(NetworkConfiguration::lanEditNames().size(), 5);
    QCOMPARE(NetworkConfiguration::proxyEditNames().size(), 4);
}

void TstNetworkConfiguration::defaultDocument()
{
    // An untouched page state builds a complete document. ETHERNET is written as ETHE, and the
    // proxy element holds the item index.
    const auto document = NetworkConfiguration::build(NetworkPageState{});
    QVERIFY(document.ok);
    const QString expected =
        kDeclaration +
        QStringLiteral("<config><tipoInter>ETHE</tipoInter><tipoLan>DHCP</tipoLan><proxy>0</proxy></config>");
    QCOMPARE(document.text, expected);
    // With no password element there is nothing to mask, so the sent and shown texts are
    // identical.
    QCOMPARE(document.shownText, expected);
    QCOMPARE(
        NetworkConfiguration::commandText(QStringLiteral("020756"), QStringLiteral("00000000"), document.shownText),
        QStringLiteral("ConfigurarInterfaceDeRede(020756,********,") + expected + u')');
}

void TstNetworkConfiguration::fixedAddressElementsInOrder()
{
    const auto document = NetworkConfiguration::build(fixedAddressState());
    QVERIFY(document.ok);
    // Compared as exact text because the order of the elements is part of the expectation. IP FIXO
    // is written as IPFIX.
    QCOMPARE(document.text,
             kDeclaration + QStringLiteral("<config><tipoInter>ETHE</tipoInter><tipoLan>IPFIX</tipoLan>"
                                           "<lanIP>192.168.001.010</lanIP><lanMask>255.255.255.000</lanMask>"
                                           "<lanGW>192.168.001.001</lanGW><lanDNS1>008.008.008.008</lanDNS1>"
                                           "<lanDNS2>008.008.004.004</lanDNS2><proxy>0</proxy></config>"));
}

// Empty DNS edits still give their two elements, with no text in them. Which elements appear
// depends on the selected LAN item and not on what was typed.
void TstNetworkConfiguration::emptyDnsElementsPresent()
{
    NetworkPageState state = fixedAddressState();
    state.EdtlanDNS1.clear();
    state.EdtlanDNS2.clear();
    const auto document = NetworkConfiguration::build(state);
    QVERIFY(document.ok);
    const auto children = childrenOf(document.text);
    QCOMPARE(namesOf(children),
             QStringList({QStringLiteral("tipoInter"), QStringLiteral("tipoLan"), QStringLiteral("lanIP"),
                          QStringLiteral("lanMask"), QStringLiteral("lanGW"), QStringLiteral("lanDNS1"),
                          QStringLiteral("lanDNS2"), QStringLiteral("proxy")}));
    QCOMPARE(textOf(children, QStringLiteral("lanDNS1")), QString());
    QCOMPARE(textOf(children, QStringLiteral("lanDNS2")), QString());
}

void TstNetworkConfiguration::backToDhcpDropsAddressElements()
{
    NetworkPageState state = fixedAddressState();
    // Enables the group first, so that the later change to DHCP really has something to switch
    // off.
    Enabling enabling = NetworkConfiguration::CbotipoLanChange({}, 1);
    QVERIFY(enabling.lanEdits);

    state.CbotipoLan = {QStringLiteral("DHCP"), 0};
    enabling = NetworkConfiguration::CbotipoLanChange(enabling, 0);
    QVERIFY(!enabling.lanEdits);

    // The edits still hold their texts, but none of them reaches the document.
    const auto document = NetworkConfiguration::build(state);
    QVERIFY(document.ok);
    QCOMPARE(namesOf(childrenOf(document.text)),
             QStringList({QStringLiteral("tipoInter"), QStringLiteral("tipoLan"), QStringLiteral("proxy")}));
    QCOMPARE(textOf(childrenOf(document.text), QStringLiteral("tipoLan")), QStringLiteral("DHCP"));
    // Searches the whole text, so an address would be found under any element name.
    QVERIFY(!document.text.contains(QStringLiteral("192.168")));
}

// The four proxy edits are filled, but item 2 writes only its index: the proxy values belong to
// item 1 alone.
void TstNetworkConfiguration::transparentProxyWritesNoProxyElements()
{
    NetworkPageState state = proxyState();
    state.cboProxy = {QStringLiteral("TRANSPARENTE"), 2};
    const auto document = NetworkConfiguration::build(state);
    QVERIFY(document.ok);
    QCOMPARE(document.text, kDeclaration + QStringLiteral("<config><tipoInter>ETHE</tipoInter><tipoLan>DHCP</tipoLan>"
                                                          "<proxy>2</proxy></config>"));
}

void TstNetworkConfiguration::typedTextsGoVerbatim()
{
    // The texts of tipoInter and tipoLan follow the combos' texts; presence follows the item index.
    NetworkPageState state = fixedAddressState();
    state.CbotipoInter = {QStringLiteral("WIFI"), -1};
    // The text alone is enough to write IPFIX, but without index 1 the five address elements stay
    // out.
    state.CbotipoLan = {QStringLiteral("IP FIXO"), -1}; // typed, selects no item
    // The proxy element carries the index even when it is -1, and the proxy values, password
    // included, are left out.
    state.cboProxy = {QStringLiteral("COM CONFIGURAÇÃO"), -1};
    state.Edtproxy_senha = QStringLiteral("segredo");
    auto document = NetworkConfiguration::build(state);
    QVERIFY(document.ok);
    QCOMPARE(document.text, kDeclaration + QStringLiteral("<config><tipoInter>WIFI</tipoInter><tipoLan>IPFIX</tipoLan>"
                                                          "<proxy>-1</proxy></config>"));

    // The abbreviation depends on exact case: "ETHERNET" becomes ETHE, while the lower-case text
    // is written as it was typed. The same goes for a LAN type that is not in the list.
    state.CbotipoInter = {QStringLiteral("ethernet"), -1};
    state.CbotipoLan = {QStringLiteral("PPPoE"), -1};
    document = NetworkConfiguration::build(state);
    QVERIFY(document.ok);
    const auto children = childrenOf(document.text);
    QCOMPARE(textOf(children, QStringLiteral("tipoInter")), QStringLiteral("ethernet"));
    QCOMPARE(textOf(children, QStringLiteral("tipoLan")), QStringLiteral("PPPoE"));
}

void TstNetworkConfiguration::passwordEscapedInTextSentMaskedInCommand()
{
    const NetworkPageState state = proxyState();
    const auto document = NetworkConfiguration::build(state);
    QVERIFY(document.ok);

    const QString prefix =
        kDeclaration + QStringLiteral("<config><tipoInter>ETHE</tipoInter><tipoLan>DHCP</tipoLan><proxy>1</proxy>"
                                      "<proxy_ip>010.000.000.005</proxy_ip><proxy_porta>3128</proxy_porta>"
                                      "<proxy_user>caixa</proxy_user><proxy_senha>");
    // The text sent carries the password, escaped by the writer.
    QCOMPARE(document.text, prefix + QStringLiteral("s&lt;e&amp;nh&gt;a</proxy_senha></config>"));
    // Reading the document back must give the typed password, which shows that the escaping loses
    // nothing.
    QCOMPARE(textOf(childrenOf(document.text), QStringLiteral("proxy_senha")), state.Edtproxy_senha);

    // The shown text has one mask character per typed character instead.
    QCOMPARE(document.shownText, prefix + QStringLiteral("********</proxy_senha></config>"));

    const QString command =
        NetworkConfiguration::commandText(QStringLiteral("123456"), state.LblEdtCodRede, document.shownText);
    QCOMPARE(command, QStringLiteral("ConfigurarInterfaceDeRede(123456,********,") + document.shownText + u')');
    // Looks for the password both as typed and in pieces of its escaped form, since a search for
    // the plain text alone would miss a leaked "s&lt;e".
    for (const QString &secret :
         {state.Edtproxy_senha, QStringLiteral("s&lt;e"), QStringLiteral("nh&gt;a"), state.LblEdtCodRede}) {
        QVERIFY2(!command.contains(secret), qPrintable(secret));
    }
}

void TstNetworkConfiguration::reservedCharactersRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    // Without escaping, this text would close its own element and add a second proxy element to
    // the document.
    QTest::newRow("markup") << QStringLiteral("</proxy_user><proxy>9</proxy>");
    QTest::newRow("quotes and ampersand") << QStringLiteral("\"a\" & 'b' &amp;");
    // The sequence "]]>" may not stand literally in XML text, so its last character has to be
    // escaped.
    QTest::newRow("cdata end") << QStringLiteral("]]>");
    QTest::newRow("accents") << QStringLiteral("usuário çÇãõ");
    // One character outside the basic plane takes two UTF-16 units, so this text has size 7 and
    // its mask has seven asterisks.
    QTest::newRow("outside the basic plane") << QStringLiteral("\U0001D11E clef");
    // The tab and the outer blanks must come back as typed; nothing trims or collapses them.
    QTest::newRow("blanks kept") << QStringLiteral("  a\tb  ");
    QTest::newRow("empty") << QString();
}

void TstNetworkConfiguration::reservedCharactersRoundTrip()
{
    QFETCH(QString, text);
    NetworkPageState state = proxyState();
    state.Edtproxy_user = text;
    state.Edtproxy_senha = text;
    state.EdtlanIP = text;
    state.CbotipoLan = {QStringLiteral("IP FIXO"), 1};
    const auto document = NetworkConfiguration::build(state);
    QVERIFY(document.ok);
    const auto children = childrenOf(document.text);
    // Three elements are fixed, five come from IP FIXO and four from the proxy. Typed markup that
    // got through as real elements would change this count.
    QCOMPARE(children.size(), 12);
    QCOMPARE(textOf(children, QStringLiteral("proxy_user")), text);
    QCOMPARE(textOf(children, QStringLiteral("proxy_senha")), text);
    QCOMPARE(textOf(children, QStringLiteral("lanIP")), text);
    QCOMPARE(textOf(childrenOf(document.shownText), QStringLiteral("proxy_senha")), QString(text.size(), u'*'));
    // The user name stays readable in the shown text; masking applies to the password element
    // alone.
    QCOMPARE(textOf(childrenOf(document.shownText), QStringLiteral("proxy_user")), text);
}

void TstNetworkConfiguration::lineBreakKeptOnOneLine()
{
    NetworkPageState state = proxyState();
    // Mixes a CR LF pair, a lone LF and a lone CR. An XML reader turns a literal CR or CR LF into
    // a single LF, so the typed text survives only if the breaks are written as character
    // references.
    state.Edtproxy_user = QStringLiteral("linha1\r\nlinha2\nfim\r");
    const auto document = NetworkConfiguration::build(state);
    QVERIFY(document.ok);
    QVERIFY(!document.text.contains(u'\n'));
    QVERIFY(!document.text.contains(u'\r'));
    QCOMPARE(textOf(childrenOf(document.text), QStringLiteral("proxy_user")), state.Edtproxy_user);
}

void TstNetworkConfiguration::characterXmlCannotCarryFails()
{
    NetworkPageState state = proxyState();
    // XML 1.0 cannot carry U+0001, not even as a character reference, so the build has to fail
    // instead of escaping it.
    state.Edtproxy_senha = QStringLiteral("abc\x01");
    auto document = NetworkConfiguration::build(state);
    QVERIFY(!document.ok);
    // After a failure both texts are empty, so a caller that overlooks ok has no partial document
    // to send.
    QVERIFY(document.text.isEmpty());
    QVERIFY(document.shownText.isEmpty());
    QVERIFY2(document.error.contains(QStringLiteral("\"Senha do Proxy\"")), qPrintable(document.error));
    // The error names the edit by its label and must not quote its content, which here is a
    // password.
    QVERIFY(!document.error.contains(QStringLiteral("abc")));

    state = proxyState();
    state.Edtproxy_user = QString(1, QChar(0xD800)); // a lone surrogate
    document = NetworkConfiguration::build(state);
    QVERIFY(!document.ok);
    QVERIFY2(document.error.contains(QStringLiteral("\"Usuário do Proxy\"")), qPrintable(document.error));
}

// Characters are judged only for elements that are written. With NENHUM and the default DHCP
// neither of these two edits reaches the document, so their control characters do no harm.
void TstNetworkConfiguration::characterXmlCannotCarryInAnAbsentElementIsIgnored()
{
    NetworkPageState state = proxyState();
    state.cboProxy = {QStringLiteral("NENHUM"), 0};
    state.Edtproxy_senha = QStringLiteral("\x02");
    state.EdtlanIP = QStringLiteral("\x03");
    QVERIFY(NetworkConfiguration::build(state).ok);
}

void TstNetworkConfiguration::commandTextMasksActivationCodeAsTyped()
{
    const auto document = NetworkConfiguration::build(NetworkPageState{});
    // Blanks count and nothing is trimmed: the six characters of " ab c " give six asterisks.
    QCOMPARE(NetworkConfiguration::commandText(QStringLiteral("000001"), QStringLiteral(" ab c "), document.shownText),
             QStringLiteral("ConfigurarInterfaceDeRede(000001,******,") + document.shownText + u')');
    // An empty code gives an empty argument between the two commas, not a fixed-width mask.
    QCOMPARE(NetworkConfiguration::commandText(QStringLiteral("000001"), QString(), document.shownText),
             QStringLiteral("ConfigurarInterfaceDeRede(000001,,") + document.shownText + u')');
}

QTEST_GUILESS_MAIN(TstNetworkConfiguration)
#include "tst_networkconfiguration.moc"
