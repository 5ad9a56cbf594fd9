// The window against the device emulator and the program as the build lays them out in the
// program folder: the real start-up, the real binding, the real library.

#include "UiTestSupport.h"

#include "ui/AnswerView.h"
#include "ui/CommandPage.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>

using namespace Qt::StringLiterals;
using kovrex::test::RecordingDialogs;
using kovrex::ui::TFKovrex;

// Runs the real program through one window that the test functions share. initTestCase builds the
// window with its pages deferred and waits until they exist. startUp then checks the state that
// start-up left behind, and the last two functions click through commands and read the answers.
// QtTest calls the functions in declaration order, so startUp sees the window before a command has
// run. m_dialogs collects messages and errors from construction to the last check.
class TstUiEmulator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startUp();
    void consultarSat();
    void everyPageAnswers();

private:
    QString m_programDir;
    // Declared before m_window, so it is destroyed after the window whose options were made with
    // it.
    RecordingDialogs m_dialogs;
    std::unique_ptr<TFKovrex> m_window;
};

void TstUiEmulator::initTestCase()
{
    m_programDir = qEnvironmentVariable("KOVREX_PROGRAM_DIR");
    // A skip in initTestCase also skips the other test functions, so none of them runs with a null
    // m_window.
    if (m_programDir.isEmpty() || !QFile::exists(QDir(m_programDir).filePath(u"libsat.so"_s)) ||
        !QFile::exists(QDir(m_programDir).filePath(u"kovrex"_s)))
        QSKIP("the program folder with kovrex and libsat.so is not built (KOVREX_PROGRAM_DIR)");
    TFKovrex::Options options =
        kovrex::test::windowOptions(QDir(m_programDir).filePath(u"kovrex"_s), m_programDir, m_dialogs);
    options.deferPages = true; // as the program starts
    m_window = std::make_unique<TFKovrex>(options);
    // Only the left column, the status bar and the start picture exist before the first paint.
    QVERIFY(!m_window->findChild<QComboBox *>(u"cboUF"_s));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The pages are built from the event loop after the first paint, so the check is retried until
    // the box exists or the time runs out.
    QTRY_VERIFY(m_window->findChild<QComboBox *>(u"cboUF"_s));
}

void TstUiEmulator::startUp()
{
    QVERIFY2(m_dialogs.messages.isEmpty() && m_dialogs.errors.isEmpty(),
             qPrintable(kovrex::test::shownTexts(m_dialogs)));
    QCOMPARE(m_window->findChild<QStackedWidget *>(u"PageControl"_s)->currentIndex(), 14);
    QCOMPARE(m_window->findChild<QLabel *>(u"StatusPanel1"_s)->text(), u"Versão: 3.0.0.2"_s);
    // Just the prefix is compared, because the rest depends on the library that was built.
    QVERIFY(m_window->findChild<QLabel *>(u"StatusPanel2"_s)->text().startsWith(u"Versão da DLL: "_s));
    QCOMPARE(m_window->findChild<QComboBox *>(u"cboUF"_s)->currentText(), u"SP"_s);
    QCOMPARE(m_window->findChild<QComboBox *>(u"cboUF"_s)->count(), 27);
    for (QPushButton *button : m_window->findChild<QWidget *>(u"PanelBtns"_s)->findChildren<QPushButton *>())
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
    // The help texts given to the pages before they were built.
    if (QFile::exists(QDir(m_programDir).filePath(u"HELP/ConsultarSAT.HLP"_s))) {
        QTest::mouseClick(m_window->findChild<QPushButton *>(u"BtnConsultarSAT"_s), Qt::LeftButton);
        auto *tabs = m_window->findChild<QTabWidget *>(u"PCConsultarSAT"_s);
        QCOMPARE(tabs->currentIndex(), kovrex::ui::CommandPage::kDescricao);
        // More than 200 characters show that a text was loaded, not merely that the view exists.
        QVERIFY(m_window->findChild<QTextBrowser *>(u"REConsultarSAT"_s)->toPlainText().size() > 200);
    }
}

void TstUiEmulator::consultarSat()
{
    QTest::mouseClick(m_window->findChild<QPushButton *>(u"BtnConsultarSAT"_s), Qt::LeftButton);
    QTest::mouseClick(m_window->findChild<QPushButton *>(u"BtnMostra_0"_s), Qt::LeftButton);
    const QString shown = m_window->findChild<QPlainTextEdit *>(u"MemoComando_0"_s)->toPlainText();
    // With session number 123456 the memo must read "ConsultarSAT(123456)".
    QCOMPARE(shown, u"ConsultarSAT("_s + m_window->state().sessionNumber() + u")"_s);
    QTest::mouseClick(m_window->findChild<QPushButton *>(u"BtnExecuta_0"_s), Qt::LeftButton);
    QVERIFY(kovrex::test::waitForAnswer(*m_window));

    const QString session = m_window->state().sessionNumber();
    const QString answer = m_window->findChild<kovrex::ui::AnswerView *>(u"MemoResposta_0"_s)->toPlainText();
    // The answer's fields are separated by "|": session 123456 must give "123456|08000|" at the
    // start. The message is then looked for anywhere, since its place is not checked.
    QVERIFY2(answer.startsWith(session + u"|08000|"_s), qPrintable(answer));
    QVERIFY2(answer.contains(u"SAT em operação"_s), qPrintable(answer));
    QCOMPARE(m_window->findChild<QTabWidget *>(u"PCConsultarSAT"_s)->currentIndex(),
             kovrex::ui::CommandPage::kResposta);
}

void TstUiEmulator::everyPageAnswers()
{
    // Every display-only command reaches the emulator and brings an answer that echoes the session.
    const std::array<std::pair<const char16_t *, int>, 6> pages{{{u"BtnAtivarSAT", 2},
                                                                 {u"BtnAssocAssin", 3},
                                                                 {u"BtnTrocarCodigo", 6},
                                                                 {u"BtnBloquearSAT", 11},
                                                                 {u"BtnDesbloquearSAT", 12},
                                                                 {u"BtnAtualizarSoft", 13}}};
    // The page number completes the object names: page 2 gives BtnMostra_2, BtnExecuta_2 and
    // MemoResposta_2.
    for (const auto &[button, page] : pages) {
        QTest::mouseClick(m_window->findChild<QPushButton *>(QString::fromUtf16(button)), Qt::LeftButton);
        // "Mostrar" has to come first, because "Executar" is disabled until then and a click on a
        // disabled button does nothing.
        QTest::mouseClick(m_window->findChild<QPushButton *>(u"BtnMostra_%1"_s.arg(page)), Qt::LeftButton);
        QTest::mouseClick(m_window->findChild<QPushButton *>(u"BtnExecuta_%1"_s.arg(page)), Qt::LeftButton);
        // Each answer is awaited before the next page is clicked, so two calls never overlap.
        QVERIFY(kovrex::test::waitForAnswer(*m_window));
        const QString answer =
            m_window->findChild<kovrex::ui::AnswerView *>(u"MemoResposta_%1"_s.arg(page))->toPlainText();
        QVERIFY2(answer.startsWith(m_window->state().sessionNumber() + u"|"_s), qPrintable(answer));
    }
    // The list has been filling since initTestCase, so this also covers start-up and consultarSat.
    QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join(u" / "_s)));
}

QTEST_MAIN(TstUiEmulator)
#include "tst_ui_emulator.moc"
