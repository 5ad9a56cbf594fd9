// The window's show-and-execute cycle and its navigation, driven by object names against the
// recording fixture library, loaded through the program's own start-up and binding.

#include "UiTestSupport.h"

#include "SettableClock.h"
#include "ui/AnswerView.h"
#include "ui/CommandPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

using namespace Qt::StringLiterals;
using kovrex::test::RecordingDialogs;
using kovrex::test::RecordingLibrary;
using kovrex::ui::CommandPage;
using kovrex::ui::TFKovrex;

// Walks the window through whole command cycles: a left-hand button opens a page, the inputs are
// typed, "Mostrar" and "Executar" are pressed, and the call recorded by the library is compared
// with the command text and the answer on screen. Qt Test runs init() and cleanup() around each
// test and each data row, so every one starts on a newly opened window. The tests share the
// fixture's library, dialogs and clock, and they count calls from zero. Slots run in declaration
// order, which is what keeps the hanging call at the end.
class TstUiCycle : public kovrex::test::WindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void accessCodesMaskedInCommandTextOnly_data();
    void accessCodesMaskedInCommandTextOnly();
    void ativarSatSendsDigitsAndUfCode();
    void associarAssinaturaJoinsMemoLines();
    void trocarCodigoEmergencyOption();
    void sessaoTrimmedInTextUntrimmedInCall_data();
    void sessaoTrimmedInTextUntrimmedInCall();
    void executarTwiceCallsTwice();
    void answersDecodedAsUtf8_data();
    void answersDecodedAsUtf8();
    void slowCallKeepsWindowTurningAndRefusesSecond();
    void closingWaitsForTheAnswer();
    void callStatusFitsTheStatusBar();
    void setDriverNeverCalls();
    void unboundEntryPointIsNeverCalled();
    void enteringTwiceClearsAnswerAndLocksExecutar();
    void descricaoOnlyWithHelpText();
    void page10ShowsLastSessionNumber();
    void pickButtonKeepsLongPathWhole();
    // Last: the call it gives up goes on sleeping inside the library.
    void closingAHangingCall();

private:
    void type(const QString &editName, const QString &text);
    // Presses "Executar" on the page and waits for the answer.
    bool execute(int page);
};

// Runs once, before the first init(). The list names the help files put in the program folder;
// adding BloquearSAT's would break the tests that expect its page to open on the command tab.
void TstUiCycle::initTestCase()
{
    prepareFolder(QStringLiteral(KOVREX_UI_FIXTURE), {u"ConsultarSAT.HLP"_s});
}

void TstUiCycle::init()
{
    openWindow();
}

void TstUiCycle::cleanup()
{
    // Runs after a failed test too, so a delay of seconds set by one test can't slow the next one.
    // closingAHangingCall has already closed the window by then, so closeWindow() must bear a
    // second call.
    m_library->setDelay(0);
    closeWindow();
}

// QVERIFY2 in a helper returns from the helper alone: a wrong edit name is recorded as a failure,
// but the calling test runs on with nothing typed.
void TstUiCycle::type(const QString &editName, const QString &text)
{
    QWidget *edit = child<QWidget>(editName);
    QVERIFY2(edit, qPrintable(editName));
    kovrex::test::typeText(edit, text);
}

// False means that the page has no "Executar" or that the wait failed. A press that starts no call
// must still give true, because the refused rows of sessaoTrimmedInTextUntrimmedInCall check this
// result as well.
bool TstUiCycle::execute(int page)
{
    auto *button = child<QPushButton>(u"BtnExecuta_%1"_s.arg(page));
    if (!button)
        return false;
    // "Executar" is locked until the page's first "Mostrar".
    if (!button->isEnabled())
        QTest::mouseClick(child<QPushButton>(u"BtnMostra_%1"_s.arg(page)), Qt::LeftButton);
    // A disabled button ignores mouse clicks, so "Mostrar" has to have unlocked it by now. On a
    // page already shown, this press alone runs the command again.
    QTest::mouseClick(button, Qt::LeftButton);
    return kovrex::test::waitForAnswer(window());
}

// The window is passed in because a free function can't use the fixture's child(). The page number
// is the suffix of the object name, as in MemoComando_11.
QString commandMemo(TFKovrex &w, int page)
{
    return w.findChild<QPlainTextEdit *>(u"MemoComando_%1"_s.arg(page))->toPlainText();
}

QString responseMemo(TFKovrex &w, int page)
{
    return w.findChild<kovrex::ui::AnswerView *>(u"MemoResposta_%1"_s.arg(page))->toPlainText();
}

// --- Command texts and arguments ---------------------------------------------------------------------

void TstUiCycle::accessCodesMaskedInCommandTextOnly_data()
{
    // These commands take the session number and the access code and nothing else, so one test
    // body can compare the complete command text. The page number must agree with the suffix of
    // the edit's name.
    QTest::addColumn<QString>("leftButton");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("function");

    QTest::newRow("BloquearSAT") << u"BtnBloquearSAT"_s << 11 << u"EdtCodAtiv_11"_s << u"BloquearSAT"_s;
    QTest::newRow("DesbloquearSAT") << u"BtnDesbloquearSAT"_s << 12 << u"EdtCodAtiv_12"_s << u"DesbloquearSAT"_s;
    QTest::newRow("AtualizarSoftwareSAT")
        << u"BtnAtualizarSoft"_s << 13 << u"EdtCodAtiv_13"_s << u"AtualizarSoftwareSAT"_s;
    QTest::newRow("ConsultarStatusOperacional")
        << u"BtnConsultarStatus"_s << 5 << u"EdtCodAtiv_5"_s << u"ConsultarStatusOperacional"_s;
    QTest::newRow("ExtrairLogs") << u"BtnExtrairLogs"_s << 7 << u"EdtCodAtiv_7"_s << u"ExtrairLogs"_s;
    QTest::newRow("ConsultarUltimaSessaoFiscal")
        << u"BtnConsSessaoFiscal"_s << 16 << u"EdtCodAtiv_16"_s << u"ConsultarUltimaSessaoFiscal"_s;
}

void TstUiCycle::accessCodesMaskedInCommandTextOnly()
{
    QFETCH(QString, leftButton);
    QFETCH(int, page);
    QFETCH(QString, edit);
    QFETCH(QString, function);

    click(leftButton);
    // Blanks around the code are trimmed; "ç" is one character on screen and the byte E7 in the call.
    type(edit, u"  açb1 "_s);
    QVERIFY(execute(page));

    // execute() presses both "Mostrar" and "Executar", so a count of one also shows that building
    // the command text makes no call.
    QCOMPARE(m_library->count(), 1);
    const kovrex::test::RecordedCall call = m_library->last();
    QCOMPARE(call.function, function);
    const QString session = window().state().sessionNumber();
    QCOMPARE(call.integer(0), session.toInt());
    // The literal is split because a hex escape takes in all hex digits that follow: written in
    // one piece, "\xE7b1" would be read as a single, too large character.
    QCOMPARE(call.bytes(1), QByteArray("a\xE7"
                                       "b1"));
    // Seven characters were typed, two blanks, "açb1" and one more blank, and four asterisks are
    // expected: the mask has the length of the trimmed code.
    QCOMPARE(commandMemo(window(), page), function + u"("_s + session + u",****)"_s);
    QVERIFY(!commandMemo(window(), page).contains(u"açb1"_s));
}

void TstUiCycle::ativarSatSendsDigitsAndUfCode()
{
    click(u"BtnAtivarSAT"_s);
    // The test leaves the state box as it opens, so the 35 expected as the last argument depends
    // on SP being the initial choice.
    QCOMPARE(child<QComboBox>(u"cboUF"_s)->currentText(), u"SP"_s);
    type(u"EdtCodAtiv_2"_s, u"segredo"_s);
    type(u"EdtCNPJContrib"_s, u"12345678000195"_s);
    QVERIFY(execute(2));

    const QString session = window().state().sessionNumber();
    // The seven letters of "segredo" give seven asterisks, while the CNPJ and the numbers stay
    // readable. The call itself, checked below, carries the code unmasked.
    QCOMPARE(commandMemo(window(), 2), u"AtivarSAT("_s + session + u",1,*******,12345678000195,35)"_s);
    const kovrex::test::RecordedCall call = m_library->last();
    QCOMPARE(call.function, u"AtivarSAT"_s);
    QCOMPARE(call.integer(1), 1);
    QCOMPARE(call.bytes(2), QByteArray("segredo"));
    QCOMPARE(call.bytes(3), QByteArray("12345678000195"));
    QCOMPARE(call.integer(4), 35);
}

void TstUiCycle::associarAssinaturaJoinsMemoLines()
{
    click(u"BtnAssocAssin"_s);
    // With 45 characters, a length limit on this edit would cut the code and make the comparison
    // of argument 1 fail.
    type(u"EdtCodAtiv3"_s, u"codigo-sem-limite-de-tamanho-algum-0123456789"_s);
    type(u"EdtCNPJContrib2"_s, u"11222333000181"_s);
    type(u"EdtCNPJSw"_s, u"16716114000172"_s);
    auto *memo = child<QPlainTextEdit>(u"MemoSign"_s);
    QVERIFY(memo);
    QTest::keyClicks(memo, u"SGR-SAT "_s);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, u"linha2"_s);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, u" fim"_s);
    QVERIFY(execute(3));

    const kovrex::test::RecordedCall call = m_library->last();
    QCOMPARE(call.function, u"AssociarAssinatura"_s);
    QCOMPARE(call.bytes(1), QByteArray("codigo-sem-limite-de-tamanho-algum-0123456789"));
    // Both CNPJs travel as one argument of 28 digits, the one from EdtCNPJSw first, although it is
    // typed second here.
    QCOMPARE(call.bytes(2), QByteArray("1671611400017211222333000181"));
    // The lines are joined with nothing between them. Both blanks come from the memo, one ending
    // the first line and one opening the third, so trimming the lines or adding a separator would
    // change the result.
    QCOMPARE(call.bytes(3), QByteArray("SGR-SAT linha2 fim"));
    QVERIFY(commandMemo(window(), 3).endsWith(u",1671611400017211222333000181,SGR-SAT linha2 fim)"_s));
}

void TstUiCycle::trocarCodigoEmergencyOption()
{
    click(u"BtnTrocarCodigo"_s);
    type(u"EdtCodAtual"_s, u"atual"_s);
    type(u"EdtNovoCodigo"_s, u"novo1"_s);
    type(u"EdtNovoCodigo2"_s, u"novo1"_s);
    QTest::mouseClick(child<QCheckBox>(u"CheckEmergencia"_s), Qt::LeftButton);
    // Makes sure the click really ticked the box, because the option value 2 expected below
    // depends on it.
    QVERIFY(child<QCheckBox>(u"CheckEmergencia"_s)->isChecked());
    QVERIFY(execute(6));

    const kovrex::test::RecordedCall call = m_library->last();
    QCOMPARE(call.function, u"TrocarCodigoDeAtivacao"_s);
    QCOMPARE(call.bytes(1), QByteArray("atual"));
    QCOMPARE(call.integer(2), 2);
    QCOMPARE(call.bytes(3), QByteArray("novo1"));
    QCOMPARE(call.bytes(4), QByteArray("novo1"));
    // The option is shown as it is, while the current code and both copies of the new one, five
    // letters each, are masked. The session number before them varies, so only the end is
    // compared.
    QVERIFY(commandMemo(window(), 6).endsWith(u",*****,2,*****,*****)"_s));
}

void TstUiCycle::sessaoTrimmedInTextUntrimmedInCall_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("called");
    QTest::addColumn<int>("value");

    QTest::newRow("leading blanks") << u"   42"_s << true << 42;
    // The command text shows "42", but the conversion for the call sees the blank after it and
    // refuses. Leading blanks, as in the row above, are accepted.
    QTest::newRow("trailing blank") << u"42 "_s << false << 0;
    QTest::newRow("not a number") << u"4x2"_s << false << 0;
}

void TstUiCycle::sessaoTrimmedInTextUntrimmedInCall()
{
    QFETCH(QString, typed);
    QFETCH(bool, called);
    QFETCH(int, value);

    click(u"BtnConsBumSessao"_s);
    auto *sessao = child<QLineEdit>(u"EdtSessao"_s);
    // The page opens with the last session number in this edit; it is emptied so that the row's
    // text stands there alone.
    sessao->clear();
    type(u"EdtSessao"_s, typed);
    type(u"EdtCodAtiv_10"_s, u"123"_s);
    // A marker that a refused command must leave in place. It has to be set after the page is
    // opened, since opening a page clears its answer.
    child<kovrex::ui::AnswerView>(u"MemoResposta_10"_s)->setPlainText(u"anterior"_s);
    QVERIFY(execute(10));

    const QString session = window().state().sessionNumber();
    QCOMPARE(commandMemo(window(), 10), u"ConsultarNumeroSessao("_s + session + u",***,"_s + typed.trimmed() + u")"_s);
    QCOMPARE(m_library->count(), called ? 1 : 0);
    if (called) {
        QCOMPARE(m_library->last().integer(2), value);
        QVERIFY(m_dialogs.errors.isEmpty());
    } else {
        // The message quotes the text with its blanks, so the second row expects '42 ' between the
        // quotes.
        QCOMPARE(m_dialogs.errors, QStringList{u"'%1' não é um valor inteiro válido"_s.arg(typed)});
        QCOMPARE(responseMemo(window(), 10), u"anterior"_s);
    }
}

void TstUiCycle::executarTwiceCallsTwice()
{
    click(u"BtnBloquearSAT"_s);
    type(u"EdtCodAtiv_11"_s, u"abc"_s);
    click(u"BtnMostra_11"_s);
    click(u"BtnExecuta_11"_s);
    QVERIFY(kovrex::test::waitForAnswer(window()));
    // Read before the second press, because the state then holds the number of the newer call.
    const QString first = window().state().sessionNumber();
    // The clock is moved between the presses, and the second call is expected to carry a different
    // session number.
    m_clock.setTime(QTime(10, 20, 31, 7));
    click(u"BtnExecuta_11"_s);
    QVERIFY(kovrex::test::waitForAnswer(window()));
    const QString second = window().state().sessionNumber();

    QCOMPARE(m_library->count(), 2);
    QVERIFY(first != second);
    QCOMPARE(m_library->call(0).integer(0), first.toInt());
    QCOMPARE(m_library->call(1).integer(0), second.toInt());
    // "Mostrar" was pressed just once, yet the text carries the second number: "Executar" renews
    // the command text by itself.
    QCOMPARE(commandMemo(window(), 11), u"BloquearSAT("_s + second + u",***)"_s);
}

void TstUiCycle::answersDecodedAsUtf8_data()
{
    QTest::addColumn<bool>("isNull");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("shown");

    QTest::newRow("c-cedilla") << false << QByteArray("123456|08000|Opera\xC3\xA7\xC3\xA3o||")
                               << u"123456|08000|Operação||"_s;
    // Neither E7 followed by "b" nor FF is valid UTF-8, so each becomes one replacement character,
    // and the letters and the separator around them survive.
    QTest::newRow("invalid bytes") << false
                                   << QByteArray("a\xE7"
                                                 "b|\xFF")
                                   << u"a\uFFFDb|\uFFFD"_s;
    QTest::newRow("empty") << false << QByteArray() << QString();
    QTest::newRow("null") << true << QByteArray() << QString();
}

void TstUiCycle::answersDecodedAsUtf8()
{
    QFETCH(bool, isNull);
    QFETCH(QByteArray, answer);
    QFETCH(QString, shown);

    if (isNull)
        m_library->setNullAnswer();
    else
        m_library->setAnswer(answer);
    click(u"BtnConsultarSAT"_s);
    // Without old text in the view, the empty and null rows would pass even if the answer were not
    // written at all.
    child<kovrex::ui::AnswerView>(u"MemoResposta_0"_s)->setPlainText(u"anterior"_s);
    QVERIFY(execute(0));

    QCOMPARE(responseMemo(window(), 0), shown);
    // The state keeps the bytes as they arrived, including those shown as replacement characters.
    // A null and an empty QByteArray compare equal, so the null row fits here too.
    QCOMPARE(window().state().rawResponse(), answer);
    QCOMPARE(child<QTabWidget>(u"PCConsultarSAT"_s)->currentIndex(), CommandPage::kResposta);
}

void TstUiCycle::slowCallKeepsWindowTurningAndRefusesSecond()
{
    // The call must outlast the checks made while it runs: 1200 ms of waiting plus up to 1500 ms
    // for the seconds to appear make 2700 ms. A shorter delay could let the answer arrive before
    // the locked buttons are checked.
    m_library->setDelay(3000);
    m_library->setAnswer("000001|08000|devagar||");
    click(u"BtnConsultarSAT"_s);
    click(u"BtnMostra_0"_s);
    click(u"BtnExecuta_0"_s);
    QVERIFY(window().isCallRunning());

    // The event loop keeps turning: timers fire and the status bar is repainted while we wait.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(50);
    QTest::qWait(1200);
    // A 50 ms timer could fire about 24 times in 1200 ms; asking for 10 leaves room for a busy
    // machine, while a blocked event loop would fall far short.
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));

    auto *status = child<QLabel>(u"LblChamada"_s);
    QVERIFY(status->isVisible());
    QVERIFY2(status->text().startsWith(u"ConsultarSAT"_s), qPrintable(status->text()));
    // The elapsed seconds count up while the device works.
    QTRY_VERIFY2_WITH_TIMEOUT(status->text().endsWith(u" 1 s"_s) || status->text().endsWith(u" 2 s"_s),
                              qPrintable(status->text()), 1500);
    QVERIFY(child<QProgressBar>(u"BarChamada"_s)->isVisible());
    QVERIFY(!child<QPushButton>(u"BtnExecuta_0"_s)->isEnabled());
    QVERIFY(!child<QPushButton>(u"BtnBloquearSAT"_s)->isEnabled());
    QVERIFY(!child<QWidget>(u"rgLayout"_s)->isEnabled());
    // "Sair" can still end the program (closingAHangingCall).
    QVERIFY(child<QPushButton>(u"BtnSair"_s)->isEnabled());

    // A second command is refused: the buttons do nothing and the handlers refuse as well.
    QTest::mouseClick(child<QPushButton>(u"BtnBloquearSAT"_s), Qt::LeftButton);
    QCOMPARE(child<QStackedWidget>(u"PageControl"_s)->currentIndex(), 0);
    // Calling the handlers directly goes round the disabled buttons, so this tests the refusal
    // inside the handlers. Page 11 must be neither opened nor given a command text.
    window().BtnExecuta_NClick(0);
    window().BtnMostra_NClick(11);
    window().enterPage(11);
    QCOMPARE(child<QStackedWidget>(u"PageControl"_s)->currentIndex(), 0);
    QVERIFY(commandMemo(window(), 11).isEmpty());

    QVERIFY(kovrex::test::waitForAnswer(window()));
    // Counted after the answer has come, so a second command that was merely queued would show up
    // here.
    QCOMPARE(m_library->count(), 1);
    QCOMPARE(responseMemo(window(), 0), u"000001|08000|devagar||"_s);
    QVERIFY(!status->isVisible());
    QVERIFY(child<QLabel>(u"StatusPanel1"_s)->isVisible() && child<QLabel>(u"StatusPanel2"_s)->isVisible());
    QVERIFY(child<QPushButton>(u"BtnBloquearSAT"_s)->isEnabled() && child<QWidget>(u"rgLayout"_s)->isEnabled());
    QVERIFY(child<QPushButton>(u"BtnExecuta_0"_s)->isEnabled());
}

void TstUiCycle::closingWaitsForTheAnswer()
{
    m_library->setDelay(1500);
    click(u"BtnConsultarSAT"_s);
    click(u"BtnMostra_0"_s);
    click(u"BtnExecuta_0"_s);
    QVERIFY(window().isCallRunning());
    // close() returns false when the window refuses the close event. The wish to close is
    // remembered, though: the window goes by itself after the answer, with no further close() in
    // this test.
    QVERIFY(!window().close());
    QVERIFY(window().isVisible());
    QVERIFY2(child<QLabel>(u"LblChamada"_s)->text().contains(u"Fechando"_s),
             qPrintable(child<QLabel>(u"LblChamada"_s)->text()));
    QTRY_VERIFY_WITH_TIMEOUT(!window().isVisible(), 10000);
    QCOMPARE(m_library->count(), 1);
    // The answer is still delivered to the page before the window goes.
    QVERIFY(!responseMemo(window(), 0).isEmpty());
}

void TstUiCycle::callStatusFitsTheStatusBar()
{
    // The longest status, at the window's first size: cut to fit, whole in its tool tip and
    // for screen readers.
    m_library->setDelay(1500);
    click(u"BtnConsSessaoFiscal"_s);
    click(u"BtnMostra_16"_s);
    click(u"BtnExecuta_16"_s);
    QVERIFY(window().isCallRunning());
    QVERIFY(!window().close());
    auto *status = child<QLabel>(u"LblChamada"_s);
    // The version panels make room for it while the call runs.
    QVERIFY(!child<QLabel>(u"StatusPanel1"_s)->isVisible() && !child<QLabel>(u"StatusPanel2"_s)->isVisible());
    QVERIFY(child<QLabel>(u"StatusPanel0"_s)->isVisible());
    // Holds only in the first second of the call, since the text ends in the elapsed time. That is
    // why it is compared right after the start.
    const QString whole = u"Fechando após a resposta de ConsultarUltimaSessaoFiscal… 0 s"_s;
    QCOMPARE(status->toolTip(), whole);
    QCOMPARE(status->accessibleName(), whole);
    QCOMPARE(status->accessibleDescription(), u"Chamada em andamento"_s);
    const QString shown = status->text();
    // If the text was cut, the ellipsis is its last character; with that removed, the rest must be
    // the beginning of the whole status.
    QVERIFY2(shown == whole || (shown.endsWith(u'…') && whole.startsWith(shown.chopped(1))), qPrintable(shown));
    // Measured with the label's own font against its inner width, so the check doesn't depend on
    // the fonts of the machine.
    QVERIFY2(status->fontMetrics().horizontalAdvance(shown) <= status->contentsRect().width(),
             qPrintable(u"%1 in %2 px"_s.arg(shown).arg(status->contentsRect().width())));
    // Wide enough, it is shown whole.
    window().resize(1400, window().height());
    QTRY_COMPARE(status->text(), whole);
    QTRY_VERIFY_WITH_TIMEOUT(!window().isVisible(), 10000);
}

void TstUiCycle::setDriverNeverCalls()
{
    click(u"BtnSetDriver"_s);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(u"EdtSetDriverComando"_s));
    QVERIFY(!child<QPushButton>(u"BtnExecuta_15"_s)->isEnabled());
    type(u"EdtSetDriverComando"_s, u"x"_s);
    click(u"BtnMostra_15"_s);
    click(u"BtnAnalisa_15"_s);
    // "Executar" stays locked on this page, so the handler is called directly to show that it
    // makes no call either.
    window().BtnExecuta_NClick(15);
    // Lets the event loop run, so that a call started late would still be counted.
    QTest::qWait(50);
    QCOMPARE(m_library->count(), 0);
    QVERIFY(commandMemo(window(), 15).isEmpty());
}

void TstUiCycle::unboundEntryPointIsNeverCalled()
{
    // A library before version 3 leaves ConsultarUltimaSessaoFiscal unbound and its button disabled.
    QTemporaryDir dir;
    QVERIFY(kovrex::test::makeProgramFolder(dir, QStringLiteral(KOVREX_UI_FIXTURE_V2), {}));
    // Opens the same file that the window below loads, so that the count at the end refers to that
    // library and not to the fixture's.
    RecordingLibrary library(QDir(dir.path()).filePath(u"libsat.so"_s));
    QVERIFY(library.isLoaded());
    library.reset();
    RecordingDialogs dialogs;
    TFKovrex::Options options;
    options.programFile = QDir(dir.path()).filePath(u"libsat.so"_s);
    options.programDir = dir.path();
    options.dialogs = &dialogs;
    // Declared last and therefore destroyed first: the window holds a pointer to the dialogs,
    // which must outlive it, as must the library and its folder.
    TFKovrex old(options);
    QVERIFY(!old.findChild<QPushButton *>(u"BtnConsSessaoFiscal"_s)->isEnabled());
    QCOMPARE(old.findChild<QLabel *>(u"StatusPanel2"_s)->text(), u"Versão da DLL: 2.9.9.0"_s);

    // The left-hand button is disabled, so the page is entered and executed through the handlers.
    // The refusal must come as one message naming the function.
    old.enterPage(16);
    old.BtnExecuta_NClick(16);
    QTest::qWait(20);
    QVERIFY(!old.isCallRunning());
    QCOMPARE(library.count(), 0);
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY2(dialogs.messages[0].contains(u"ConsultarUltimaSessaoFiscal"_s), qPrintable(dialogs.messages[0]));
    // The command text of the refused call is still shown.
    QVERIFY(old.findChild<QPlainTextEdit *>(u"MemoComando_16"_s)
                ->toPlainText()
                .startsWith(u"ConsultarUltimaSessaoFiscal("_s));
}

// --- Navigation ------------------------------------------------------------------------------------

void TstUiCycle::enteringTwiceClearsAnswerAndLocksExecutar()
{
    click(u"BtnBloquearSAT"_s);
    type(u"EdtCodAtiv_11"_s, u"abc"_s);
    QVERIFY(execute(11));
    QVERIFY(!responseMemo(window(), 11).isEmpty());
    QVERIFY(child<QPushButton>(u"BtnExecuta_11"_s)->isEnabled());

    // Pressing the button of the page already open counts as entering it again and resets it.
    click(u"BtnBloquearSAT"_s);
    QVERIFY(responseMemo(window(), 11).isEmpty());
    QVERIFY(commandMemo(window(), 11).isEmpty());
    QVERIFY(!child<QPushButton>(u"BtnExecuta_11"_s)->isEnabled());
    QVERIFY(child<QPushButton>(u"BtnAnalisa_11"_s)->isEnabled());
    QVERIFY(child<QPlainTextEdit>(u"MemoComando_11"_s)->isReadOnly());
    // The inputs keep their contents.
    QCOMPARE(child<QLineEdit>(u"EdtCodAtiv_11"_s)->text(), u"abc"_s);
    QCOMPARE(child<QTabWidget>(u"PCBloquearSAT"_s)->currentIndex(), CommandPage::kComando);
}

void TstUiCycle::descricaoOnlyWithHelpText()
{
    // ConsultarSAT.HLP is in the program folder's HELP, BloquearSAT.HLP is not.
    click(u"BtnConsultarSAT"_s);
    auto *withHelp = child<QTabWidget>(u"PCConsultarSAT"_s);
    QVERIFY(withHelp->isTabVisible(CommandPage::kDescricao));
    QCOMPARE(withHelp->currentIndex(), CommandPage::kDescricao);
    QVERIFY(window().commandPage(0)->hasHelp());
    QVERIFY(child<QTextBrowser>(u"REConsultarSAT"_s)->toPlainText().contains(u"Ajuda"_s));

    click(u"BtnBloquearSAT"_s);
    auto *withoutHelp = child<QTabWidget>(u"PCBloquearSAT"_s);
    QVERIFY(!withoutHelp->isTabVisible(CommandPage::kDescricao));
    QVERIFY(withoutHelp->isTabVisible(CommandPage::kComando));
    QVERIFY(withoutHelp->isTabVisible(CommandPage::kResposta));
    QCOMPARE(withoutHelp->currentIndex(), CommandPage::kComando);
    QVERIFY(!window().commandPage(11)->hasHelp());
}

void TstUiCycle::page10ShowsLastSessionNumber()
{
    click(u"BtnConsBumSessao"_s);
    // A new window has made no call yet, and six zeros stand for that.
    QCOMPARE(child<QLineEdit>(u"EdtSessao"_s)->text(), u"000000"_s);

    click(u"BtnBloquearSAT"_s);
    QVERIFY(execute(11));
    const QString session = window().state().sessionNumber();
    QVERIFY(session != u"000000"_s);
    click(u"BtnConsBumSessao"_s);
    QCOMPARE(child<QLineEdit>(u"EdtSessao"_s)->text(), session);
    // The last recorded call is still BloquearSAT's: opening page 10 copies its session number
    // without calling the library.
    QCOMPARE(m_library->last().integer(0), session.toInt());
}

void TstUiCycle::pickButtonKeepsLongPathWhole()
{
    click(u"BtnEnviarDadosVenda"_s);
    auto *edit = child<QLineEdit>(u"EdtCFe"_s);
    QTest::keyClicks(edit, QString(40, QLatin1Char('x')));
    // Typing stops at 32 characters. The path below has 59, so it stays whole only if that limit
    // does not apply to a picked file.
    QCOMPARE(edit->text().size(), 32);

    const QString longPath = u"/uma/pasta/com/nome/bem/comprido/para/testar/venda-0001.xml"_s;
    m_dialogs.nextFile = longPath;
    click(u"BtnEscolhe_8"_s);
    QCOMPARE(m_dialogs.fileRequests, QStringList{u"Selecione o XML|Arquivos XML (*.xml)"_s});
    QCOMPARE(edit->text(), QDir::toNativeSeparators(longPath));

    // Cancelling keeps the edit as it is.
    m_dialogs.nextFile.clear();
    click(u"BtnEscolhe_8"_s);
    QCOMPARE(edit->text(), QDir::toNativeSeparators(longPath));
}

// A call that does not return: a first close waits for it; a second close, or "Sair", asks whether
// to give the call up, and once confirmed the window closes and goes without waiting for it.
void TstUiCycle::closingAHangingCall()
{
    // Ten minutes, far longer than the test, so nothing below can pass because the call happened
    // to return.
    m_library->setDelay(600000);
    click(u"BtnConsultarSAT"_s);
    click(u"BtnMostra_0"_s);
    click(u"BtnExecuta_0"_s);
    QVERIFY(window().isCallRunning());
    QVERIFY(child<QPushButton>(u"BtnSair"_s)->isEnabled());
    // Brings the elapsed time past one second, so that the question can't say "há 0 s".
    QTest::qWait(1100);

    QVERIFY(!window().close());
    QVERIFY(m_dialogs.questions.isEmpty());
    // The second close asks; "Não" keeps the window and the call.
    QVERIFY(!window().close());
    // No answer has been prepared at this point, and the recording dialogs then reply "Não".
    QCOMPARE(m_dialogs.questions.size(), 1);
    QVERIFY2(
        m_dialogs.questions.first().startsWith(u"A chamada de ConsultarSAT não retornou há "_s) &&
            m_dialogs.questions.first().endsWith(u" s. Fechar mesmo assim? O resultado da chamada será perdido."_s),
        qPrintable(m_dialogs.questions.first()));
    QVERIFY(!m_dialogs.questions.first().contains(u"há 0 s"_s));
    QVERIFY(window().isVisible() && window().isCallRunning());

    // "Sair" asks at once; "Sim" closes the window, and it goes without waiting for the call.
    m_dialogs.answers = {true};
    QTest::mouseClick(child<QPushButton>(u"BtnSair"_s), Qt::LeftButton);
    QCOMPARE(m_dialogs.questions.size(), 2);
    QVERIFY(!window().isVisible());
    QVERIFY(!window().isCallRunning());
    QElapsedTimer gone;
    gone.start();
    closeWindow();
    // The call still has almost ten minutes to sleep, so waiting for it would go far beyond five
    // seconds.
    QVERIFY2(gone.elapsed() < 5000, qPrintable(QString::number(gone.elapsed())));
    // The call counts although it hasn't returned, so the library records it on entry, before the
    // delay.
    QCOMPARE(m_library->count(), 1);
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it for the slots to be found and the program to link.
QTEST_MAIN(TstUiCycle)
#include "tst_ui_cycle.moc"
