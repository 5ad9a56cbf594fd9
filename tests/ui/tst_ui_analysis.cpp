// "Analisar" and the network configuration page through the real window, driven by object names
// against the recording fixture library (which records the exact bytes of every argument).

#include "UiTestSupport.h"

#include "SettableClock.h"
#include "documents/DocumentPaths.h"
#include "ui/CommandPage.h"
#include "ui/PathEdit.h"
#include "ui/WindowOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using kovrex::test::RecordingDialogs;
using kovrex::test::RecordingLibrary;
using kovrex::ui::CommandPage;
using kovrex::ui::TFKovrex;

namespace {

// The document sent to the library must begin with exactly this text. networkDocumentSent checks
// it as a prefix and defaultDocumentText as part of the whole document, so changing a quote or
// adding a line break here makes both fail.
const QString kDeclaration = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s;

// Messages of the rules.
const QString kCodeNull = u"Código de ativação não pode ser nulo"_s;
// An empty code breaks this rule and the null rule above, so rows with an empty code expect both
// lines, kCodeNull first. A code of one to seven characters gives only this line.
const QString kCodeLength = u"Código de ativação deve ter entre 8 e 32 caracteres"_s;
const QString kIpForm = u"IP não atende ao formato \"nnn.nnn.nnn.nnn\""_s;
const QString kIpPrivate = u"IP não atende a rfc1918 (010.xxx.xxx.xxx, 172.xxx.xxx.xxx, 192.168.xxx.xxx)"_s;
const QString kMaskForm = u"Mascara de Rede não atende ao formato \"nnn.nnn.nnn.nnn\""_s;
const QString kGwForm = u"Gateway não atende ao formato \"nnn.nnn.nnn.nnn\""_s;
const QString kGwPrivate = u"Gateway não atende a rfc1918 (010.xxx.xxx.xxx, 172.xxx.xxx.xxx, 192.168.xxx.xxx)"_s;
const QString kDns1Form = u"DNS Primário não atende ao formato \"nnn.nnn.nnn.nnn\""_s;
const QString kDns2Form = u"DNS Secundário não atende ao formato \"nnn.nnn.nnn.nnn\""_s;
const QString kProxyIpForm = u"IP do Proxy não atende ao formato \"nnn.nnn.nnn.nnn\""_s;
const QString kPort = u"Porta do Proxy não é válida"_s;
// The limit counts the memo's text with each line break as two characters; see the worked rows in
// signatureRules_data.
const QString kSignLong = u"Assinatura não pode ter mais de 344 caracteres."_s;
const QString kMismatch = u"Novo código e Novo código redigitado não coincidem"_s;
const QString kCancFile = u"Arquivo CFeCanc inválido."_s;
const QString kSaleFile = u"Arquivo CFe inválido."_s;
const QString kSessionNumber = u"Sessão a Consultar deve ser númerico"_s;

// Eight characters is the shortest length the code rule accepts, so tests of other rules use this
// code and get no code line mixed into their findings.
const QString kCode = u"12345678"_s;
// Valid CNPJs (check digits computed as the device does).
const QString kCnpj = u"13579246000020"_s;
const QString kCnpjSw = u"11222333000181"_s;

// enablingFollowsTheChoices compares these names with a list of five states, and the proxy names
// with a list of four, so adding or removing an edit here means changing those lists too.
const QStringList kLanEdits{u"EdtlanIP"_s, u"EdtlanMask"_s, u"EdtlanGW"_s, u"EdtlanDNS1"_s, u"EdtlanDNS2"_s};
const QStringList kProxyEdits{u"Edtproxy_ip"_s, u"Edtproxy_porta"_s, u"Edtproxy_user"_s, u"Edtproxy_senha"_s};

// A valid fixed address: IP, mask, gateway.
const QStringList kFixedAddress{u"EdtlanIP=192.168.001.010"_s, u"EdtlanMask=255.255.255.000"_s,
                                u"EdtlanGW=192.168.001.001"_s};

// One line of a memo with the colour it is drawn in (invalid when the line mixes colours).
struct MemoLine
{
    QString text;
    QColor colour;
};

// Walks the document's blocks rather than the rows on screen, so a long line that wraps is still
// one entry. An empty memo gives one entry with an empty text, because a text document keeps at
// least one block.
QList<MemoLine> memoLines(const QPlainTextEdit &memo)
{
    const QColor normal = memo.palette().color(QPalette::Text);
    QList<MemoLine> lines;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        QColor colour;
        bool mixed = false;
        // A block is split into fragments wherever its format changes. A fragment without a
        // foreground of its own is drawn in the palette's text colour, so it counts as the normal
        // colour and not as "no colour".
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QColor c = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : normal;
            // The colour is invalid only before the first fragment, which therefore cannot count
            // as a change. Once set, the mixed flag stays: red, normal, red is still mixed
            // although the last colour equals the first.
            if (colour.isValid() && colour != c)
                mixed = true;
            colour = c;
        }
        // A line without text has no fragments, so its colour comes from the block's own character
        // format.
        if (!colour.isValid())
            colour = block.charFormat().hasProperty(QTextFormat::ForegroundBrush)
                         ? block.charFormat().foreground().color()
                         : normal;
        // An invalid colour equals neither red nor the normal colour, so a line that is only
        // partly coloured fails the comparisons in checkAnalysis.
        lines.append({block.text(), mixed ? QColor() : colour});
    }
    return lines;
}

// The children of <config> as "name=text", in document order; "!" + the error when it does not parse.
QStringList configElements(const QByteArray &document)
{
    // Every failure comes back as a single entry starting with "!", so a comparison with the
    // expected list fails and prints the reason instead of a shortened list.
    QXmlStreamReader reader(document);
    QStringList elements;
    if (!reader.readNextStartElement() || reader.name() != u"config")
        return {u"!no config"_s};
    // The loop stops at the end tag of config as well as at a parse error; hasError below tells
    // the two apart.
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        // Reading the text also consumes the element's end tag, which puts the reader in place for
        // the next sibling. Entities are resolved and an empty element gives "lanDNS1=". A nested
        // element raises a reader error, so it ends in the "!" result.
        elements.append(name + u'=' + reader.readElementText());
    }
    if (reader.hasError())
        return {u"!"_s + reader.errorString()};
    return elements;
}

} // namespace

// Each test works as a user would: a button on the left opens a page, texts are typed, and the
// page's own buttons, named with its number, are pressed. Results are read from the page's memo,
// the window's state, the recorded dialogs and the recorded library calls. Qt Test runs init and
// cleanup around every data row, so each row has its own openWindow and closeWindow. A slot ending
// in _data fills the table for the slot of the same name, and its column names must match the
// QFETCH names there.
class TstUiAnalysis : public kovrex::test::WindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // The network configuration page.
    void networkDocumentSent_data();
    void networkDocumentSent();
    void proxyPasswordAndUserAsSent();
    void defaultDocumentText();
    void enablingFollowsTheChoices();
    void typedComboTextChangesNoEnabling_data();
    void typedComboTextChangesNoEnabling();
    void documentThatCannotBeBuiltStopsTheStep();

    // "Analisar".
    void activationCodePair_data();
    void activationCodePair();
    void networkRules_data();
    void networkRules();
    void ativarSatRules_data();
    void ativarSatRules();
    void signatureRules_data();
    void signatureRules();
    void trocarCodigoRules_data();
    void trocarCodigoRules();
    void checkEmergenciaOnlyRelabels();
    void saleFileRule_data();
    void saleFileRule();
    void cancellationRightAfterStartUp_data();
    void cancellationRightAfterStartUp();
    void cancellationAfterMostrar_data();
    void cancellationAfterMostrar();
    void cancellationRuleReadsDocumentTextAndPaths_data();
    void cancellationRuleReadsDocumentTextAndPaths();
    void sessionRules_data();
    void sessionRules();
    void analysisChangesNothingElse();

private:
    void type(const QString &editName, const QString &text);
    // The page number is part of the object name, so memo(11) looks up MemoComando_11. The caller
    // has to test the pointer where the widget may be absent, as checkAnalysis does.
    QPlainTextEdit *memo(int page) { return child<QPlainTextEdit>(u"MemoComando_%1"_s.arg(page)); }
    // Fills the network page: both groups enabled (IP FIXO, COM CONFIGURAÇÃO), the "name=text"
    // fields typed, then the final choices (an index, or -1 to type the text instead), the code.
    void fillNetworkPage(const QStringList &fields, int lan, const QString &lanText, int proxy,
                         const QString &proxyText, const QString &code);
    void typeIntoCombo(const QString &comboName, const QString &text);
    // Presses "Analisar" on the page and compares the memo with the expected failures (empty:
    // "Análise OK." in the normal colour).
    void checkAnalysis(int page, const QStringList &failures);
    void writeFile(const QString &path, const QByteArray &content = "<CFe/>");
};

void TstUiAnalysis::initTestCase()
{
    // KOVREX_UI_FIXTURE has to be defined by the build as a string literal, since QStringLiteral
    // accepts nothing else.
    prepareFolder(QStringLiteral(KOVREX_UI_FIXTURE));
}

void TstUiAnalysis::init()
{
    openWindow();
}

void TstUiAnalysis::cleanup()
{
    closeWindow();
}

// Insists on an enabled edit, because a user could not type into a disabled one; fillNetworkPage
// enables both groups first for this reason. A failed QVERIFY2 returns only from this helper: the
// failure is recorded, but the calling test runs on.
void TstUiAnalysis::type(const QString &editName, const QString &text)
{
    QWidget *edit = child<QWidget>(editName);
    QVERIFY2(edit, qPrintable(editName));
    QVERIFY2(edit->isEnabled(), qPrintable(editName + u" disabled"_s));
    kovrex::test::typeText(edit, text);
}

void TstUiAnalysis::typeIntoCombo(const QString &comboName, const QString &text)
{
    auto *combo = child<QComboBox>(comboName);
    QVERIFY(combo && combo->lineEdit());
    combo->lineEdit()->selectAll();
    // An empty text has no keys to type, so the Delete key removes the selected text instead.
    // Without the selection made just before, new text would mix with the item's text.
    if (text.isEmpty())
        QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
    else
        kovrex::test::typeText(combo->lineEdit(), text);
    QCOMPARE(combo->currentText(), text);
    // The typed text must not be the text of an item, since that would count as choosing the item.
    // The index of -1 is the state the callers want to test.
    QCOMPARE(CommandPage::itemIndex(combo), -1);
}

void TstUiAnalysis::fillNetworkPage(const QStringList &fields, int lan, const QString &lanText, int proxy,
                                    const QString &proxyText, const QString &code)
{
    click(u"BtnConfInterface"_s);
    auto *lanCombo = child<QComboBox>(u"CbotipoLan"_s);
    auto *proxyCombo = child<QComboBox>(u"cboProxy"_s);
    // Index 1 enables the edits in both groups, which lets type() fill them. The wanted choices
    // come only after the typing, so a row can end with texts held in disabled edits: "back to
    // DHCP" types a whole address and then selects index 0.
    lanCombo->setCurrentIndex(1);
    proxyCombo->setCurrentIndex(1);
    for (const QString &field : fields) {
        const qsizetype eq = field.indexOf(u'=');
        type(field.left(eq), field.mid(eq + 1));
    }
    // The text argument is used only with a negative index; for an index of 0 or more it is
    // ignored, which is why such rows pass an empty string.
    if (lan >= 0)
        lanCombo->setCurrentIndex(lan);
    else
        typeIntoCombo(u"CbotipoLan"_s, lanText);
    if (proxy >= 0)
        proxyCombo->setCurrentIndex(proxy);
    else
        typeIntoCombo(u"cboProxy"_s, proxyText);
    type(u"LblEdtCodRede"_s, code);
}

// Compares the whole list of lines, so a missing, extra or reordered finding fails. Since the
// comparison includes the count, it also shows that the analysis replaced the memo's earlier
// content rather than adding to it.
void TstUiAnalysis::checkAnalysis(int page, const QStringList &failures)
{
    QPlainTextEdit *m = memo(page);
    QVERIFY(m);
    click(u"BtnAnalisa_%1"_s.arg(page));
    const QList<MemoLine> lines = memoLines(*m);
    QStringList texts;
    for (const MemoLine &line : lines)
        texts.append(line.text);
    const QColor normal = m->palette().color(QPalette::Text);
    // If the palette's text colour were the same red, the colour checks below could not tell a
    // finding from the success line.
    QVERIFY(normal != kovrex::ui::WindowOutput::colour(kovrex::LineColour::Red));
    if (failures.isEmpty()) {
        // This comparison returns on a mismatch, so the line after it can read the first entry
        // knowing that there is exactly one.
        QCOMPARE(texts, QStringList{u"Análise OK."_s});
        QCOMPARE(lines[0].colour, normal);
    } else {
        QCOMPARE(texts, failures);
        for (const MemoLine &line : lines)
            QVERIFY2(line.colour == kovrex::ui::WindowOutput::colour(kovrex::LineColour::Red), qPrintable(line.text));
    }
}

// Creates the parent folders first, because a target such as the Temp folder need not exist yet,
// and replaces a file that is already there. The QFile closes and flushes when the function
// returns, so the window finds the content on disk.
void TstUiAnalysis::writeFile(const QString &path, const QByteArray &content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// --- The network configuration page ------------------------------------------------------------------

void TstUiAnalysis::networkDocumentSent_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("lan");
    QTest::addColumn<QString>("lanText");
    QTest::addColumn<int>("proxy");
    QTest::addColumn<QString>("proxyText");
    QTest::addColumn<QStringList>("elements");

    // Fills every optional field, so that in the rows using it the choice in the two combos, and
    // not an empty edit, decides which elements are left out.
    const QStringList all =
        kFixedAddress + QStringList{u"EdtlanDNS1=008.008.008.008"_s,  u"EdtlanDNS2=008.008.004.004"_s,
                                    u"Edtproxy_ip=010.000.000.005"_s, u"Edtproxy_porta=3128"_s,
                                    u"Edtproxy_user=caixa"_s,         u"Edtproxy_senha=pw"_s};
    const QStringList ethe{u"tipoInter=ETHE"_s};
    const QStringList address{u"lanIP=192.168.001.010"_s, u"lanMask=255.255.255.000"_s, u"lanGW=192.168.001.001"_s};

    QTest::newRow("IP FIXO: the five address elements in order, before proxy")
        << all << 1 << QString() << 0 << QString()
        << ethe + QStringList{u"tipoLan=IPFIX"_s} + address +
               QStringList{u"lanDNS1=008.008.008.008"_s, u"lanDNS2=008.008.004.004"_s, u"proxy=0"_s};
    // Under IP FIXO the DNS elements do not depend on their edits holding text: both are expected
    // with empty content, not omitted.
    QTest::newRow("IP FIXO with empty DNS: both DNS elements present, empty")
        << kFixedAddress << 1 << QString() << 0 << QString()
        << ethe + QStringList{u"tipoLan=IPFIX"_s} + address + QStringList{u"lanDNS1="_s, u"lanDNS2="_s, u"proxy=0"_s};
    QTest::newRow("back to DHCP: texts kept, no address element")
        << all << 0 << QString() << 0 << QString() << ethe + QStringList{u"tipoLan=DHCP"_s, u"proxy=0"_s};
    QTest::newRow("TRANSPARENTE: no proxy element although the edits hold texts")
        << all << 0 << QString() << 2 << QString() << ethe + QStringList{u"tipoLan=DHCP"_s, u"proxy=2"_s};
    QTest::newRow("COM CONFIGURAÇÃO: the four proxy elements in order")
        << all << 0 << QString() << 1 << QString()
        << ethe + QStringList{u"tipoLan=DHCP"_s,     u"proxy=1"_s,          u"proxy_ip=010.000.000.005"_s,
                              u"proxy_porta=3128"_s, u"proxy_user=caixa"_s, u"proxy_senha=pw"_s};
    // The two combos differ once no item is selected: tipoLan carries the typed text "WIFI", while
    // proxy carries the item index, which is then -1, and the typed "XYZ" appears nowhere.
    QTest::newRow("typed texts select no item: verbatim, no optional element")
        << all << -1 << u"WIFI"_s << -1 << u"XYZ"_s << ethe + QStringList{u"tipoLan=WIFI"_s, u"proxy=-1"_s};
}

// The document the library receives, element by element, as "Executar" sends it after its "Mostrar".
void TstUiAnalysis::networkDocumentSent()
{
    QFETCH(QStringList, fields);
    QFETCH(int, lan);
    QFETCH(QString, lanText);
    QFETCH(int, proxy);
    QFETCH(QString, proxyText);
    QFETCH(QStringList, elements);

    // The blanks show that the code reaches the library untrimmed. With them it has six
    // characters, too short for "Analisar" but still accepted by "Mostrar" and "Executar", which
    // do not apply that rule.
    fillNetworkPage(fields, lan, lanText, proxy, proxyText, u" cod1 "_s);
    // "Executar" is locked until a "Mostrar" has succeeded, so this click has to come first.
    click(u"BtnMostra_1"_s);
    click(u"BtnExecuta_1"_s);
    QVERIFY(kovrex::test::waitForAnswer(window()));

    // The record is read only after the wait for the answer. A count of 1 shows that "Executar"
    // makes one call even though it repeats "Mostrar" before it.
    QCOMPARE(m_library->count(), 1);
    const kovrex::test::RecordedCall call = m_library->last();
    QCOMPARE(call.function, u"ConfigurarInterfaceDeRede"_s);
    // Arguments are picked by position, in the same order as in the command text: the session
    // number comes first, so the code is at 1 and the document at 2.
    QCOMPARE(call.bytes(1), QByteArray(" cod1 "));
    const QByteArray document = call.bytes(2);
    QVERIFY2(document.startsWith(kDeclaration.toUtf8()), document.constData());
    QVERIFY(!document.contains('\n') && !document.contains('\r'));
    QCOMPARE(configElements(document), elements);

    // The command text shows the code masked and the document as sent (no password in these rows
    // but "pw", masked).
    QString shown = QString::fromUtf8(document);
    // Including the surrounding markup keeps the replacement to the password element. In rows
    // without that element nothing is replaced and the document is expected on screen exactly as
    // sent.
    shown.replace(u"<proxy_senha>pw<"_s, u"<proxy_senha>**<"_s);
    // The code is masked with one asterisk per character, blanks included: " cod1 " gives six.
    QCOMPARE(memo(1)->toPlainText(),
             u"ConfigurarInterfaceDeRede("_s + window().state().sessionNumber() + u",******,"_s + shown + u")"_s);
    QCOMPARE(window().state().commandText(), memo(1)->toPlainText());
}

// The password and user as the library receives them: escaped, UTF-8, and the password never on
// screen.
void TstUiAnalysis::proxyPasswordAndUserAsSent()
{
    fillNetworkPage({u"Edtproxy_ip=010.000.000.005"_s, u"Edtproxy_porta=3128"_s, u"Edtproxy_user=joão ç"_s,
                     u"Edtproxy_senha=Zq<W&k>"_s},
                    0, QString(), 1, QString(), kCode);
    click(u"BtnMostra_1"_s);
    click(u"BtnExecuta_1"_s);
    QVERIFY(kovrex::test::waitForAnswer(window()));

    const QByteArray document = m_library->last().bytes(2);
    // Compares raw bytes, so any other encoding of the accents fails: ã is C3 A3 and ç is C3 A7.
    // In such a literal a hex escape runs on over following hex digits, so the character after it
    // must not be one; here it is "o" or "<".
    QVERIFY2(document.contains("<proxy_user>jo\xC3\xA3o \xC3\xA7</proxy_user>"), document.constData());
    QVERIFY2(document.contains("<proxy_senha>Zq&lt;W&amp;k&gt;</proxy_senha>"), document.constData());
    // Parsing the document turns the entities back into characters, which proves that the escaping
    // loses nothing.
    QVERIFY(configElements(document).contains(u"proxy_senha=Zq<W&k>"_s));
    QCOMPARE(m_library->last().bytes(1), kCode.toLatin1());

    const QString shown = memo(1)->toPlainText();
    // The mask has one asterisk for each typed character, not for each escaped one: Zq<W&k> has
    // seven characters, while its escaped form has seventeen.
    QVERIFY2(shown.contains(u"<proxy_user>joão ç</proxy_user><proxy_senha>*******</proxy_senha></config>)"_s),
             qPrintable(shown));
    // The password's first two characters need no escaping, so this search finds a leak in either
    // the plain or the escaped form.
    QVERIFY(!shown.contains(u"Zq"_s));
    QVERIFY(!shown.contains(kCode));
    QVERIFY(!window().state().commandText().contains(u"Zq"_s));
}

// Only the code is typed, so the document shows the page's start-up choices: DHCP gives no address
// elements and NENHUM gives proxy 0 with no proxy elements.
void TstUiAnalysis::defaultDocumentText()
{
    click(u"BtnConfInterface"_s);
    type(u"LblEdtCodRede"_s, kCode);
    click(u"BtnMostra_1"_s);
    const QString document =
        kDeclaration + u"<config><tipoInter>ETHE</tipoInter><tipoLan>DHCP</tipoLan><proxy>0</proxy></config>"_s;
    // Read after "Mostrar", because until then the state holds the placeholder 000000, as
    // analysisChangesNothingElse checks.
    const QString session = window().state().sessionNumber();
    QCOMPARE(session.size(), 6);
    QCOMPARE(memo(1)->toPlainText(), u"ConfigurarInterfaceDeRede("_s + session + u",********,"_s + document + u")"_s);

    click(u"BtnExecuta_1"_s);
    QVERIFY(kovrex::test::waitForAnswer(window()));
    // "Executar" builds the document again, so this comparison also shows that the second build
    // matches what was shown on screen.
    QCOMPARE(m_library->last().bytes(2), document.toUtf8());
}

void TstUiAnalysis::enablingFollowsTheChoices()
{
    click(u"BtnConfInterface"_s);
    // Returns the states in the order of the names, so one comparison covers a whole group and
    // shows which edit differs by its position.
    auto enabled = [this](const QStringList &names) {
        QList<bool> states;
        for (const QString &name : names)
            states.append(child<QLineEdit>(name)->isEnabled());
        return states;
    };
    const QList<bool> on(5, true), off(5, false), on4(4, true), off4(4, false);
    // Start-up: DHCP and NENHUM, all disabled.
    QCOMPARE(enabled(kLanEdits), off);
    QCOMPARE(enabled(kProxyEdits), off4);
    QVERIFY(child<QLineEdit>(u"LblEdtCodRede"_s)->isEnabled());

    // In CbotipoLan index 0 is DHCP and 1 is IP FIXO. In cboProxy 0 is NENHUM, 1 is COM
    // CONFIGURAÇÃO and 2 is TRANSPARENTE. In both, only index 1 enables the edits, and neither
    // combo affects the other's group.
    auto *lan = child<QComboBox>(u"CbotipoLan"_s);
    auto *proxy = child<QComboBox>(u"cboProxy"_s);
    lan->setCurrentIndex(1);
    QCOMPARE(enabled(kLanEdits), on);
    QCOMPARE(enabled(kProxyEdits), off4);
    type(u"EdtlanIP"_s, u"192.168.001.010"_s);
    lan->setCurrentIndex(0);
    QCOMPARE(enabled(kLanEdits), off);
    // Disabling must not clear the edit, because returning to IP FIXO should find the address
    // still there.
    QCOMPARE(child<QLineEdit>(u"EdtlanIP"_s)->text(), u"192.168.001.010"_s);

    proxy->setCurrentIndex(1);
    QCOMPARE(enabled(kProxyEdits), on4);
    QCOMPARE(enabled(kLanEdits), off);
    type(u"Edtproxy_senha"_s, u"segredo"_s);
    proxy->setCurrentIndex(2);
    QCOMPARE(enabled(kProxyEdits), off4);
    proxy->setCurrentIndex(1);
    QCOMPARE(enabled(kProxyEdits), on4);
    proxy->setCurrentIndex(0);
    QCOMPARE(enabled(kProxyEdits), off4);
    QCOMPARE(child<QLineEdit>(u"Edtproxy_senha"_s)->text(), u"segredo"_s);

    // Choosing an item with the keyboard is a change like any other.
    lan->setFocus();
    // The combo was left on index 0 above, so one Down key moves it to index 1, IP FIXO.
    QTest::keyClick(lan, Qt::Key_Down);
    QCOMPARE(lan->currentIndex(), 1);
    QCOMPARE(enabled(kLanEdits), on);
}

void TstUiAnalysis::typedComboTextChangesNoEnabling_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    // The expected state both after choosing the index and after typing. One value serves both
    // checks, because typing must leave the group as the last chosen item set it.
    QTest::addColumn<bool>("enabled");

    QTest::newRow("CbotipoLan from IP FIXO") << u"CbotipoLan"_s << 1 << u"WIFI"_s << true;
    QTest::newRow("CbotipoLan from DHCP") << u"CbotipoLan"_s << 0 << u"WIFI"_s << false;
    QTest::newRow("CbotipoLan emptied") << u"CbotipoLan"_s << 1 << QString() << true;
    QTest::newRow("cboProxy from COM CONFIGURAÇÃO") << u"cboProxy"_s << 1 << u"XYZ"_s << true;
    QTest::newRow("cboProxy from TRANSPARENTE") << u"cboProxy"_s << 2 << u"XYZ"_s << false;
    QTest::newRow("cboProxy emptied") << u"cboProxy"_s << 1 << QString() << true;
}

void TstUiAnalysis::typedComboTextChangesNoEnabling()
{
    QFETCH(QString, combo);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(bool, enabled);

    click(u"BtnConfInterface"_s);
    child<QComboBox>(combo)->setCurrentIndex(index);
    const QStringList &edits = combo == u"CbotipoLan"_s ? kLanEdits : kProxyEdits;
    const QStringList &others = combo == u"CbotipoLan"_s ? kProxyEdits : kLanEdits;
    for (const QString &name : edits)
        QCOMPARE(child<QLineEdit>(name)->isEnabled(), enabled);

    typeIntoCombo(combo, typed);
    for (const QString &name : edits)
        QCOMPARE(child<QLineEdit>(name)->isEnabled(), enabled);
    // The other combo still has its start-up choice, so its group has to stay disabled whatever
    // happens in this one.
    for (const QString &name : others)
        QVERIFY(!child<QLineEdit>(name)->isEnabled());

    // Typing an item's text back is choosing it again.
    const QString item = child<QComboBox>(combo)->itemText(1);
    child<QComboBox>(combo)->lineEdit()->setText(item);
    QCOMPARE(CommandPage::itemIndex(child<QComboBox>(combo)), 1);
    for (const QString &name : edits)
        QVERIFY(child<QLineEdit>(name)->isEnabled());
}

void TstUiAnalysis::documentThatCannotBeBuiltStopsTheStep()
{
    // An earlier command: its session number and command text must survive.
    click(u"BtnBloquearSAT"_s);
    type(u"EdtCodAtiv_11"_s, kCode);
    click(u"BtnMostra_11"_s);
    const QString session = window().state().sessionNumber();
    const QString commandText = window().state().commandText();
    // Moves the clock before the failing step, so that a session number renewed from the current
    // time would show up as a difference from the one saved above.
    m_clock.setTime(QTime(11, 0, 0, 1));

    click(u"BtnConfInterface"_s);
    child<QComboBox>(u"cboProxy"_s)->setCurrentIndex(1);
    // A control character cannot be carried by an XML 1.0 document.
    child<QLineEdit>(u"Edtproxy_user"_s)->setText(u"a\u0001b"_s);
    type(u"LblEdtCodRede"_s, kCode);

    click(u"BtnMostra_1"_s);
    QCOMPARE(m_dialogs.errors.size(), 1);
    // The message has to name the field at fault, since the page has several texts that go into
    // the document.
    QVERIFY2(m_dialogs.errors[0].contains(u"Usuário do Proxy"_s), qPrintable(m_dialogs.errors[0]));
    QVERIFY(memo(1)->toPlainText().isEmpty());
    QCOMPARE(window().state().sessionNumber(), session);
    QCOMPARE(window().state().commandText(), commandText);
    QVERIFY(!child<QPushButton>(u"BtnExecuta_1"_s)->isEnabled());

    // "Executar" performs the same "Mostrar" first and makes no call.
    window().BtnExecuta_NClick(1);
    // Lets the event loop run for a moment, so that a call started by mistake has a chance to be
    // recorded before the count is compared with 0.
    QTest::qWait(20);
    QCOMPARE(m_dialogs.errors.size(), 2);
    QCOMPARE(m_library->count(), 0);
    QCOMPARE(window().state().sessionNumber(), session);
}

// --- "Analisar" -----------------------------------------------------------------------------------

void TstUiAnalysis::activationCodePair_data()
{
    QTest::addColumn<QString>("leftButton");
    QTest::addColumn<int>("page");
    // The edit's name is a column of its own because it cannot be derived from the page number:
    // page 1 uses LblEdtCodRede and page 3 uses EdtCodAtiv3, without the underscore of the other
    // pages.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("failures");

    const QStringList both{kCodeNull, kCodeLength};
    const QStringList length{kCodeLength};
    QTest::newRow("11 empty: both lines, A then B")
        << u"BtnBloquearSAT"_s << 11 << u"EdtCodAtiv_11"_s << QString() << both;
    QTest::newRow("11 seven") << u"BtnBloquearSAT"_s << 11 << u"EdtCodAtiv_11"_s << u"1234567"_s << length;
    QTest::newRow("11 eight") << u"BtnBloquearSAT"_s << 11 << u"EdtCodAtiv_11"_s << u"12345678"_s << QStringList();
    QTest::newRow("11 thirty-two") << u"BtnBloquearSAT"_s << 11 << u"EdtCodAtiv_11"_s << QString(32, u'x')
                                   << QStringList();
    // The edit cuts the input to 32 characters, so the rule sees a valid code. The page 3 edit has
    // no such limit, and there the same 33 characters reach the rule and fail.
    QTest::newRow("11 thirty-three typed: the edit keeps 32")
        << u"BtnBloquearSAT"_s << 11 << u"EdtCodAtiv_11"_s << QString(33, u'x') << QStringList();
    // Blanks count as characters and are not trimmed: eight pass both rules, while three fail only
    // the length rule, since a blank code is not an empty one.
    QTest::newRow("11 eight blanks are a code of length 8")
        << u"BtnBloquearSAT"_s << 11 << u"EdtCodAtiv_11"_s << u"        "_s << QStringList();
    QTest::newRow("11 three blanks") << u"BtnBloquearSAT"_s << 11 << u"EdtCodAtiv_11"_s << u"   "_s << length;
    QTest::newRow("11 eight with an accent")
        << u"BtnBloquearSAT"_s << 11 << u"EdtCodAtiv_11"_s << u"códigoçã"_s << QStringList();
    QTest::newRow("4 empty") << u"BtnFimAFim"_s << 4 << u"EdtCodAtiv_4"_s << QString() << both;
    QTest::newRow("5 empty") << u"BtnConsultarStatus"_s << 5 << u"EdtCodAtiv_5"_s << QString() << both;
    QTest::newRow("7 seven") << u"BtnExtrairLogs"_s << 7 << u"EdtCodAtiv_7"_s << u"1234567"_s << length;
    QTest::newRow("12 empty") << u"BtnDesbloquearSAT"_s << 12 << u"EdtCodAtiv_12"_s << QString() << both;
    QTest::newRow("13 eight") << u"BtnAtualizarSoft"_s << 13 << u"EdtCodAtiv_13"_s << kCode << QStringList();
    QTest::newRow("16 empty") << u"BtnConsSessaoFiscal"_s << 16 << u"EdtCodAtiv_16"_s << QString() << both;
    QTest::newRow("1 empty, DHCP and NENHUM") << u"BtnConfInterface"_s << 1 << u"LblEdtCodRede"_s << QString() << both;
    QTest::newRow("1 eight") << u"BtnConfInterface"_s << 1 << u"LblEdtCodRede"_s << kCode << QStringList();
    QTest::newRow("3 thirty-three: no length limit there")
        << u"BtnAssocAssin"_s << 3 << u"EdtCodAtiv3"_s << QString(33, u'x') << length;
    QTest::newRow("3 thirty-two") << u"BtnAssocAssin"_s << 3 << u"EdtCodAtiv3"_s << QString(32, u'x') << QStringList();
}

void TstUiAnalysis::activationCodePair()
{
    QFETCH(QString, leftButton);
    QFETCH(int, page);
    QFETCH(QString, edit);
    QFETCH(QString, code);
    QFETCH(QStringList, failures);

    click(leftButton);
    if (page == 3) {
        // The page's other rules hold.
        type(u"EdtCNPJContrib2"_s, kCnpj);
        type(u"EdtCNPJSw"_s, kCnpjSw);
        child<QPlainTextEdit>(u"MemoSign"_s)->setPlainText(u"SGR-SAT"_s);
    }
    type(edit, code);
    checkAnalysis(page, failures);
}

void TstUiAnalysis::networkRules_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("lan");
    QTest::addColumn<int>("proxy");
    QTest::addColumn<QStringList>("failures");

    // Wrong texts for fields that are analysed once their group is enabled. No finding is expected
    // in the two rows using them, because both leave the two groups disabled.
    const QStringList garbage{u"EdtlanIP=x"_s,   u"EdtlanMask=y"_s,  u"EdtlanGW=z"_s,      u"EdtlanDNS1=1.2"_s,
                              u"EdtlanDNS2=3"_s, u"Edtproxy_ip=w"_s, u"Edtproxy_porta=0"_s};
    const QString proxyIp = u"Edtproxy_ip=192.168.001.100"_s;

    QTest::newRow("DHCP and NENHUM ignore whatever the disabled edits hold") << garbage << 0 << 0 << QStringList();
    QTest::newRow("DHCP and TRANSPARENTE ignore them too") << garbage << 0 << 2 << QStringList();
    QTest::newRow("IP FIXO, both DNS empty") << kFixedAddress << 1 << 0 << QStringList();
    QTest::newRow("IP FIXO, IP not in the fifteen-character form")
        << QStringList{u"EdtlanIP=192.168.1.10"_s, u"EdtlanMask=255.255.255.000"_s, u"EdtlanGW=192.168.001.001"_s} << 1
        << 0 << QStringList{kIpForm};
    // Both addresses are well formed, so only the private rule speaks. The gateway starts with
    // 011, one off the accepted 010.
    QTest::newRow("IP FIXO, public IP and gateway")
        << QStringList{u"EdtlanIP=200.001.002.003"_s, u"EdtlanMask=255.255.255.000"_s, u"EdtlanGW=011.000.000.001"_s}
        << 1 << 0 << QStringList{kIpPrivate, kGwPrivate};
    QTest::newRow("IP FIXO, the mask is not tested for a private prefix")
        << QStringList{u"EdtlanIP=010.000.000.002"_s, u"EdtlanMask=255.000.000.000"_s, u"EdtlanGW=172.200.000.001"_s}
        << 1 << 0 << QStringList();
    QTest::newRow("IP FIXO, valid primary DNS, empty secondary")
        << kFixedAddress + QStringList{u"EdtlanDNS1=008.008.008.008"_s} << 1 << 0 << QStringList();
    QTest::newRow("IP FIXO, empty primary DNS, malformed secondary")
        << kFixedAddress + QStringList{u"EdtlanDNS2=8.8.4.4"_s} << 1 << 0 << QStringList{kDns2Form};
    // The mask, gateway and proxy IP are not typed, so they are analysed as empty and fail, the
    // gateway under both of its rules. An empty DNS would pass, so these two need a malformed text
    // to fail. The order is IP, mask, gateway, DNS, then proxy.
    QTest::newRow("every rule fails, in order")
        << QStringList{u"EdtlanIP=1"_s, u"EdtlanDNS1=a"_s, u"EdtlanDNS2=b"_s, u"Edtproxy_porta=0"_s} << 1 << 1
        << QStringList{kIpForm, kIpPrivate, kMaskForm, kGwForm, kGwPrivate, kDns1Form, kDns2Form, kProxyIpForm, kPort};
    // The port's cases are in the analysis tests; here the proxy group's edits reach the rules.
    QTest::newRow("port 0 fails") << QStringList{proxyIp, u"Edtproxy_porta=0"_s} << 0 << 1 << QStringList{kPort};
    QTest::newRow("port 8080 passes") << QStringList{proxyIp, u"Edtproxy_porta=8080"_s} << 0 << 1 << QStringList();
    // The port is left empty and gives no line of its own, unlike a typed 0.
    QTest::newRow("proxy IP malformed") << QStringList{u"Edtproxy_ip=192.168.0.1"_s} << 0 << 1
                                        << QStringList{kProxyIpForm};
    QTest::newRow("user and password are never analysed")
        << QStringList{proxyIp, u"Edtproxy_user=<&>"_s, u"Edtproxy_senha=\""_s} << 0 << 1 << QStringList();
}

void TstUiAnalysis::networkRules()
{
    QFETCH(QStringList, fields);
    QFETCH(int, lan);
    QFETCH(int, proxy);
    QFETCH(QStringList, failures);

    fillNetworkPage(fields, lan, QString(), proxy, QString(), kCode);
    checkAnalysis(1, failures);
}

void TstUiAnalysis::ativarSatRules_data()
{
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QStringList>("failures");

    QTest::newRow("valid CNPJ, SP selected") << kCnpj << QStringList();
    // Seven digits, half of the fourteen a CNPJ has. The edit accepts the unfinished number and it
    // is the analysis that reports it.
    QTest::newRow("half-typed") << u"1357924"_s << QStringList{u"CNPJ do Contribuinte inválido."_s};
}

void TstUiAnalysis::ativarSatRules()
{
    QFETCH(QString, cnpj);
    QFETCH(QStringList, failures);

    // The test touches no choice on this page, so the valid row depends on SP being selected from
    // start-up.
    click(u"BtnAtivarSAT"_s);
    type(u"EdtCodAtiv_2"_s, kCode);
    type(u"EdtCNPJContrib"_s, cnpj);
    checkAnalysis(2, failures);
}

void TstUiAnalysis::signatureRules_data()
{
    QTest::addColumn<QStringList>("lines"); // typed with Return between them
    QTest::addColumn<QStringList>("failures");

    // The rule's cases are in the analysis tests; here the memo's text reaches it, its line break
    // typed with Return counting as the CR LF pair it is.
    QTest::newRow("344 on one line") << QStringList{QString(344, u'A')} << QStringList();
    // 171 + 2 + 172 = 345, one over the limit. Counting the break as a single character would give
    // 344 and wrongly pass, so this row pins down the two-character count.
    QTest::newRow("343 over two lines: 345, the line break a CR LF pair")
        << QStringList{QString(171, u'A'), QString(172, u'A')} << QStringList{kSignLong};
    // 171 + 2 + 171 = 344, exactly the limit, which is still allowed.
    QTest::newRow("342 over two lines: 344 with the line break")
        << QStringList{QString(171, u'A'), QString(171, u'A')} << QStringList();
}

void TstUiAnalysis::signatureRules()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, failures);

    click(u"BtnAssocAssin"_s);
    type(u"EdtCodAtiv3"_s, kCode);
    type(u"EdtCNPJContrib2"_s, kCnpj);
    type(u"EdtCNPJSw"_s, kCnpjSw);
    auto *sign = child<QPlainTextEdit>(u"MemoSign"_s);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Return is pressed only between lines. One after the last line would add two more
        // characters to the count and change the result of the boundary rows.
        if (i > 0)
            QTest::keyClick(sign, Qt::Key_Return);
        QTest::keyClicks(sign, lines[i]);
    }
    checkAnalysis(3, failures);
}

void TstUiAnalysis::trocarCodigoRules_data()
{
    QTest::addColumn<bool>("emergency");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("novo");
    QTest::addColumn<QString>("novo2");
    QTest::addColumn<QStringList>("failures");

    QTest::newRow("all valid") << false << kCode << u"NovoCod1"_s << u"NovoCod1"_s << QStringList();
    // The repetition is compared exactly: "NovoCod1" and "novocod1" have the same valid length and
    // still count as different.
    QTest::newRow("repetition differs only in case")
        << false << kCode << u"NovoCod1"_s << u"novocod1"_s << QStringList{kMismatch};
    // The checkbox changes only the wording. The same edit is judged by the same two rules, null
    // and length, in the same order, but the lines speak of the emergency code.
    QTest::newRow("emergency code empty") << true << QString() << u"NovoCod1"_s << u"NovoCod1"_s
                                          << QStringList{u"Código de emergência não pode ser nulo"_s,
                                                         u"Código de emergência deve ter entre 8 e 32 caracteres"_s};
}

void TstUiAnalysis::trocarCodigoRules()
{
    QFETCH(bool, emergency);
    QFETCH(QString, current);
    QFETCH(QString, novo);
    QFETCH(QString, novo2);
    QFETCH(QStringList, failures);

    click(u"BtnTrocarCodigo"_s);
    if (emergency)
        QTest::mouseClick(child<QCheckBox>(u"CheckEmergencia"_s), Qt::LeftButton);
    // Confirms that the click really toggled the box; otherwise the emergency row would test the
    // activation code rules instead.
    QCOMPARE(child<QCheckBox>(u"CheckEmergencia"_s)->isChecked(), emergency);
    type(u"EdtCodAtual"_s, current);
    type(u"EdtNovoCodigo"_s, novo);
    type(u"EdtNovoCodigo2"_s, novo2);
    checkAnalysis(6, failures);
}

// Toggling swaps the label and the accessible name of one shared edit. It must not clear or
// disable that edit or write to the memo, and toggling back must restore both names.
void TstUiAnalysis::checkEmergenciaOnlyRelabels()
{
    click(u"BtnTrocarCodigo"_s);
    auto *check = child<QCheckBox>(u"CheckEmergencia"_s);
    auto *edit = child<QLineEdit>(u"EdtCodAtual"_s);
    auto *label = child<QLabel>(u"LblEdtCodAtual"_s);
    QVERIFY(check && edit && label);
    QCOMPARE(label->buddy(), edit);
    QCOMPARE(label->text(), u"Código de Ativação Atual:"_s);
    type(u"EdtCodAtual"_s, u"atual123"_s);

    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(label->text(), u"Código de Emergência:"_s);
    QCOMPARE(edit->accessibleName(), u"Código de Emergência"_s);
    QVERIFY(edit->isEnabled());
    QCOMPARE(edit->text(), u"atual123"_s);
    QVERIFY(child<QLineEdit>(u"EdtNovoCodigo"_s)->isEnabled());
    QVERIFY(memo(6)->toPlainText().isEmpty());

    // The keyboard clicks it as well.
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
    QVERIFY(!check->isChecked());
    QCOMPARE(label->text(), u"Código de Ativação Atual:"_s);
    QCOMPARE(edit->accessibleName(), u"Código de Ativação Atual"_s);
    QCOMPARE(edit->text(), u"atual123"_s);
}

void TstUiAnalysis::saleFileRule_data()
{
    QTest::addColumn<QString>("file"); // below the test folder; empty: nothing typed
    QTest::addColumn<bool>("create");
    QTest::addColumn<QStringList>("failures");

    QTest::newRow("file exists") << u"venda.xml"_s << true << QStringList();
    QTest::newRow("no such file") << u"nada.xml"_s << false << QStringList{kSaleFile};
    QTest::newRow("a folder is no file") << u"Temp"_s << false << QStringList{kSaleFile};
    QTest::newRow("empty") << QString() << false << QStringList{kSaleFile};
}

void TstUiAnalysis::saleFileRule()
{
    QFETCH(QString, file);
    QFETCH(bool, create);
    QFETCH(QStringList, failures);

    QTemporaryDir dir;
    // Gives the folder row a path that exists, so it fails because the path is a folder and not
    // because nothing is there.
    QVERIFY(QDir(dir.path()).mkdir(u"Temp"_s));
    const QString path = QDir(dir.path()).filePath(file);
    if (create)
        writeFile(path);
    click(u"BtnEnviarDadosVenda"_s);
    type(u"EdtCodAtiv_8"_s, kCode);
    // An empty name means that no path is picked at all. Without this test the path would be that
    // of the temporary folder itself.
    if (!file.isEmpty())
        child<kovrex::ui::PathEdit>(u"EdtCFe"_s)->setPickedPath(QDir::toNativeSeparators(path));
    checkAnalysis(8, failures);
}

void TstUiAnalysis::cancellationRightAfterStartUp_data()
{
    QTest::addColumn<bool>("checkCFe");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("failures");

    QTest::newRow("cancellation file exists") << false << kCode << QStringList{kCancFile};
    QTest::newRow("generated cancellation exists") << true << kCode << QStringList{kCancFile};
    // Findings follow the page's order, so the two code lines come before the file line.
    QTest::newRow("with an empty code") << false << QString() << QStringList{kCodeNull, kCodeLength, kCancFile};
}

// Right after start-up the document text is empty: the rule fails although the files exist.
void TstUiAnalysis::cancellationRightAfterStartUp()
{
    QFETCH(bool, checkCFe);
    QFETCH(QString, code);
    QFETCH(QStringList, failures);

    const QString sale = QDir(m_dir.path()).filePath(u"CFe-venda.xml"_s);
    writeFile(sale);
    writeFile(kovrex::DocumentPaths::generatedCancellation(window().programDir(), sale), "<CFeCanc/>");
    click(u"BtnCancelarUltVenda"_s);
    type(u"EdtCodAtiv_9"_s, code);
    if (checkCFe)
        QTest::mouseClick(child<QCheckBox>(u"CheckCFe"_s), Qt::LeftButton);
    child<kovrex::ui::PathEdit>(u"EdtXml_9"_s)->setPickedPath(QDir::toNativeSeparators(sale));
    checkAnalysis(9, failures);
}

void TstUiAnalysis::cancellationAfterMostrar_data()
{
    QTest::addColumn<bool>("checkCFe");
    QTest::addColumn<bool>("generatedFile"); // Temp/Canc_ + the sale's name exists
    QTest::addColumn<QStringList>("failures");

    QTest::newRow("the cancellation file was read") << false << false << QStringList();
    QTest::newRow("the generated cancellation was read") << true << true << QStringList();
    QTest::newRow("no generated cancellation: the document text is emptied") << true << false << QStringList{kCancFile};
}

// Once "Mostrar" has read the file into the document text, the rule passes.
void TstUiAnalysis::cancellationAfterMostrar()
{
    QFETCH(bool, checkCFe);
    QFETCH(bool, generatedFile);
    QFETCH(QStringList, failures);

    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(u"CFeCanc-1.xml"_s);
    writeFile(file, "<CFeCanc><infCFe chCanc=\"CFe35150661099008000141599000000040000011520640\"/></CFeCanc>");
    const QString generated = kovrex::DocumentPaths::generatedCancellation(window().programDir(), file);
    // This path is built from the program folder, so removing the temporary folder does not cover
    // it. It is deleted here in case an earlier run stopped halfway, and again at the end.
    QFile::remove(generated);

    click(u"BtnCancelarUltVenda"_s);
    type(u"EdtCodAtiv_9"_s, kCode);
    if (checkCFe)
        QTest::mouseClick(child<QCheckBox>(u"CheckCFe"_s), Qt::LeftButton);
    child<kovrex::ui::PathEdit>(u"EdtXml_9"_s)->setPickedPath(QDir::toNativeSeparators(file));
    // Choosing the sale discards an earlier generation for its name; this one comes after.
    if (generatedFile)
        writeFile(generated, "<CFeCanc/>");
    // The same analysis runs before and after "Mostrar". It has to fail the first time in every
    // row, which shows that reading the file is what makes it pass, not the file's mere presence.
    checkAnalysis(9, {kCancFile});
    click(u"BtnMostra_9"_s);
    // With the box checked and no generated file, "Mostrar" leaves the document text empty, so
    // this second analysis still fails.
    checkAnalysis(9, failures);
    QFile::remove(generated);
}

void TstUiAnalysis::cancellationRuleReadsDocumentTextAndPaths_data()
{
    QTest::addColumn<bool>("checkCFe");
    QTest::addColumn<bool>("saleFile");      // EdtXml_9 names a file that exists
    QTest::addColumn<bool>("generatedFile"); // Temp/Canc_ + its name exists
    QTest::addColumn<QByteArray>("documentText");
    QTest::addColumn<QStringList>("failures");

    const QByteArray doc = "<CFeCanc/>";
    // The checkbox decides which file counts: the chosen one when it is not checked, the generated
    // one when it is. The second and fourth rows provide only the other file, to show that it does
    // not count.
    QTest::newRow("not checked, file exists") << false << true << false << doc << QStringList();
    QTest::newRow("not checked, no file") << false << false << true << doc << QStringList{kCancFile};
    QTest::newRow("checked, generated document exists") << true << false << true << doc << QStringList();
    QTest::newRow("checked, only the sale exists") << true << true << false << doc << QStringList{kCancFile};
    // Both conditions are needed: the files alone do not pass while the document text is empty.
    QTest::newRow("checked, both exist, no document text")
        << true << true << true << QByteArray() << QStringList{kCancFile};
}

// The rule with a document text in place, through a controller joined to the same window.
void TstUiAnalysis::cancellationRuleReadsDocumentTextAndPaths()
{
    QFETCH(bool, checkCFe);
    QFETCH(bool, saleFile);
    QFETCH(bool, generatedFile);
    QFETCH(QByteArray, documentText);
    QFETCH(QStringList, failures);

    QTemporaryDir dir;
    // The row's name becomes part of the file name, so the generated path differs from row to row
    // and one row's file cannot influence another.
    const QString sale = QDir(dir.path()).filePath(u"CFe-%1.xml"_s.arg(QString::fromLatin1(QTest::currentDataTag())));
    if (saleFile)
        writeFile(sale);
    const QString generated = kovrex::DocumentPaths::generatedCancellation(window().programDir(), sale);
    QFile::remove(generated);
    if (generatedFile)
        writeFile(generated, "<CFeCanc/>");

    click(u"BtnCancelarUltVenda"_s);
    type(u"EdtCodAtiv_9"_s, kCode);
    if (checkCFe)
        QTest::mouseClick(child<QCheckBox>(u"CheckCFe"_s), Qt::LeftButton);
    // Blanks around the path: the file name of the edit drops them.
    child<kovrex::ui::PathEdit>(u"EdtXml_9"_s)
        ->setPickedPath(QDir::toNativeSeparators(sale) + (checkCFe ? u"  "_s : QString()));

    // Set directly and not through "Mostrar", which would take the text from the file. This lets
    // text and files vary independently, as in the row with a text but no file.
    window().session().documentState().documentText = documentText;
    click(u"BtnAnalisa_9"_s);
    const QList<MemoLine> lines = memoLines(*memo(9));
    QStringList texts;
    for (const MemoLine &line : lines)
        texts.append(line.text);
    QCOMPARE(texts, failures.isEmpty() ? QStringList{u"Análise OK."_s} : failures);
}

void TstUiAnalysis::sessionRules_data()
{
    QTest::addColumn<QString>("sessao");
    QTest::addColumn<QStringList>("failures");

    // Blanks around the number are dropped before the test, unlike those of an activation code,
    // which count towards its length.
    QTest::newRow("12 between blanks") << u" 12 "_s << QStringList();
    QTest::newRow("12a") << u"12a"_s << QStringList{kSessionNumber};
}

void TstUiAnalysis::sessionRules()
{
    QFETCH(QString, sessao);
    QFETCH(QStringList, failures);

    click(u"BtnConsBumSessao"_s);
    // Cleared first so that a text already in the edit cannot mix with the typed one.
    child<QLineEdit>(u"EdtSessao"_s)->clear();
    type(u"EdtSessao"_s, sessao);
    type(u"EdtCodAtiv_10"_s, kCode);
    checkAnalysis(10, failures);
}

void TstUiAnalysis::analysisChangesNothingElse()
{
    click(u"BtnBloquearSAT"_s);
    // Five characters: not empty, so only the length rule fails and a single finding is expected.
    type(u"EdtCodAtiv_11"_s, u"curto"_s);
    // Before any "Mostrar": "Executar" stays locked.
    checkAnalysis(11, {kCodeLength});
    QVERIFY(!child<QPushButton>(u"BtnExecuta_11"_s)->isEnabled());
    // The start value: the analysis has drawn no session number.
    QCOMPARE(window().state().sessionNumber(), u"000000"_s);
    QVERIFY(window().state().commandText().isEmpty());

    // "Mostrar" works although the code has just failed the analysis, because findings inform the
    // user and do not block the step.
    click(u"BtnMostra_11"_s);
    const QString session = window().state().sessionNumber();
    const QString commandText = window().state().commandText();
    // With the clock moved on, an analysis that renewed the session number from the time would
    // show up in the comparison below.
    m_clock.setTime(QTime(12, 0, 0, 5));
    // Twice: the same lines, not appended.
    checkAnalysis(11, {kCodeLength});
    checkAnalysis(11, {kCodeLength});
    // Findings do not lock the buttons that "Mostrar" has opened.
    QVERIFY(child<QPushButton>(u"BtnExecuta_11"_s)->isEnabled());
    QVERIFY(child<QPushButton>(u"BtnMostra_11"_s)->isEnabled());
    QCOMPARE(window().state().sessionNumber(), session);
    QCOMPARE(window().state().commandText(), commandText);
    QCOMPARE(child<QLineEdit>(u"EdtCodAtiv_11"_s)->text(), u"curto"_s);
    QVERIFY(memo(11)->isReadOnly());
    QCOMPARE(m_library->count(), 0);

    // "Mostrar" replaces the findings in the normal colour.
    click(u"BtnMostra_11"_s);
    const QList<MemoLine> lines = memoLines(*memo(11));
    QCOMPARE(lines.size(), 1);
    // Compared with the current state and not with the text saved earlier, because the second
    // "Mostrar" may have taken a new session number after the clock was moved.
    QCOMPARE(lines[0].text, window().state().commandText());
    QCOMPARE(lines[0].colour, memo(11)->palette().color(QPalette::Text));

    // SetDriver's "Analisar" leaves its memo alone.
    click(u"BtnSetDriver"_s);
    click(u"BtnAnalisa_15"_s);
    QVERIFY(memo(15)->toPlainText().isEmpty());
}

// The tests create widgets, so the generated main has to provide a QApplication. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header;
// without it the class's meta-object code would be missing at link time.
QTEST_MAIN(TstUiAnalysis)
#include "tst_ui_analysis.moc"
