// The keyboard after a message box: the window with its own message boxes (no recording
// dialogs), against the recording fixture. A box is answered with Enter as an operator does;
// the focus then is where it was when the box opened, on the control that opened it.

#include "UiTestSupport.h"

#include "ui/PathEdit.h"
#include "ui/RadioGroup.h"

#include "base/PageCatalogue.h"
#include "ui/CommandPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QWheelEvent>

using namespace Qt::StringLiterals;
using kovrex::test::RecordingLibrary;
using kovrex::ui::TFKovrex;

namespace {

// Answers every message box that opens with Enter and keeps its text.
class BoxAnswerer : public QObject
{
public:
    BoxAnswerer()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts.append(box->text());
            icons.append(box->icon());
            QTest::keyClick(box, Qt::Key_Enter);
        });
        m_timer.start();
    }
    QStringList texts;
    QList<QMessageBox::Icon> icons;

private:
    QTimer m_timer;
};

const QByteArray kSale = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<CFe><infCFe Id=\"CFe35240531415926000171590000000010000012345678\"></infCFe></CFe>";

} // namespace

class TstUiFocus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void focusBackAfterTheAnswersMessage_data();
    void focusBackAfterTheAnswersMessage();
    void focusBackAfterARefusal();
    void aRefusedFileIsAWarning();
    void enterPressesTheFocusedButton();
    void f1OpensTheDescription();
    void toolTipsOnWhatIsNotSelfExplaining();
    void wheelOverAnUnfocusedComboScrollsThePage();
    void currentPageStaysMarked();

private:
    template <typename T>
    T *child(const QString &name)
    {
        return m_window->findChild<T *>(name);
    }
    void openWindow();
    // The window active again after a box, and the control that has the keyboard.
    QWidget *focusAfterTheBox();

    QTemporaryDir m_program;
    QTemporaryDir m_files;
    std::unique_ptr<RecordingLibrary> m_library;
    std::unique_ptr<TFKovrex> m_window;
};

void TstUiFocus::initTestCase()
{
    QVERIFY(m_program.isValid() && m_files.isValid());
    kovrex::test::prepareRecordingFolder(m_program, QStringLiteral(KOVREX_UI_FIXTURE), {u"ConsultarSAT.HLP"_s},
                                         m_library);
}

void TstUiFocus::openWindow()
{
    TFKovrex::Options options;
    options.programFile = QDir(m_program.path()).filePath(u"libsat.so"_s);
    options.programDir = m_program.path();
    m_window = std::make_unique<TFKovrex>(options);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

QWidget *TstUiFocus::focusAfterTheBox()
{
    QTest::qWait(50);
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        return nullptr;
    return QApplication::focusWidget();
}

void TstUiFocus::focusBackAfterTheAnswersMessage_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void TstUiFocus::focusBackAfterTheAnswersMessage()
{
    QFETCH(int, key);
    m_library->reset();
    QList<QByteArray> fields{"123456",
                             "06000",
                             "0000",
                             "Emitido com sucesso",
                             "",
                             "",
                             kSale.toBase64(),
                             "20240517102030",
                             "CFe35240531415926000171590000000010000012345678",
                             "12.34",
                             "",
                             "Q1JTSUc="};
    m_library->setAnswer(fields.join('|'));
    openWindow();
    BoxAnswerer boxes;

    QTest::mouseClick(child<QPushButton>(u"BtnEnviarDadosVenda"_s), Qt::LeftButton);
    QTest::keyClicks(child<QLineEdit>(u"EdtCodAtiv_8"_s), u"12345678"_s);
    const QString sale = QDir(m_files.path()).filePath(u"venda.xml"_s);
    QFile file(sale);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kSale) == kSale.size());
    file.close();
    child<kovrex::ui::PathEdit>(u"EdtCFe"_s)->setPickedPath(sale);

    // "Mostrar", then "Executar" by the keyboard; the answer's message box taken with Enter.
    auto *mostrar = child<QPushButton>(u"BtnMostra_8"_s);
    auto *executar = child<QPushButton>(u"BtnExecuta_8"_s);
    mostrar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(mostrar, Qt::Key(key));
    QTRY_VERIFY(executar->isEnabled());
    executar->setFocus(Qt::TabFocusReason);
    QSignalSpy shown(m_window.get(), &TFKovrex::answerShown);
    QTest::keyClick(executar, Qt::Key(key));
    QVERIFY(shown.wait(10000));
    QTRY_COMPARE(boxes.texts, QStringList{u"CFe de retorno salvo na pasta Retornos com nome: Resp_venda.xml"_s});
    // What was done is information.
    QCOMPARE(boxes.icons, QList<QMessageBox::Icon>{QMessageBox::Information});

    // The box gave the focus back to "Executar"; the answer then came forward, and the keyboard
    // with it: the response memo, never the layout's radio buttons.
    QWidget *memo = child<QWidget>(u"MemoResposta_8"_s);
    QCOMPARE(focusAfterTheBox(), memo);
    auto *layout = child<kovrex::ui::RadioGroup>(u"rgLayout"_s);
    QCOMPARE(layout->itemIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(layout->itemIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), memo);
    QCOMPARE(boxes.texts.size(), 1);
    m_window.reset();
}

void TstUiFocus::focusBackAfterARefusal()
{
    // A message box opened by a button with no call: "Executar" on page 10 with a session
    // number that is no number is refused in an error box.
    m_library->reset();
    openWindow();
    BoxAnswerer boxes;
    QTest::mouseClick(child<QPushButton>(u"BtnConsBumSessao"_s), Qt::LeftButton);
    auto *session = child<QLineEdit>(u"EdtSessao"_s);
    session->clear();
    QTest::keyClicks(session, u"abc"_s);
    QTest::mouseClick(child<QPushButton>(u"BtnMostra_10"_s), Qt::LeftButton);
    auto *executar = child<QPushButton>(u"BtnExecuta_10"_s);
    QVERIFY(executar->isEnabled());
    executar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(executar, Qt::Key_Space);
    QTRY_COMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains(u"abc"_s), qPrintable(boxes.texts.first()));
    // The platform's error report is an error.
    QCOMPARE(boxes.icons.first(), QMessageBox::Critical);
    QCOMPARE(focusAfterTheBox(), executar);
    m_window.reset();
}

void TstUiFocus::aRefusedFileIsAWarning()
{
    // A cancellation document that is refused: what could not be done is a warning, naming the
    // file.
    m_library->reset();
    openWindow();
    BoxAnswerer boxes;
    QTest::mouseClick(child<QPushButton>(u"BtnCancelarUltVenda"_s), Qt::LeftButton);
    const QString refused = QDir(m_files.path()).filePath(u"recusado.xml"_s);
    QFile file(refused);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><!DOCTYPE CFeCanc><CFeCanc><infCFe chCanc=\"CFe1\"/></CFeCanc>");
    file.close();
    child<kovrex::ui::PathEdit>(u"EdtXml_9"_s)->setPickedPath(refused);
    QTest::mouseClick(child<QPushButton>(u"BtnMostra_9"_s), Qt::LeftButton);
    QTRY_VERIFY(!boxes.texts.isEmpty());
    QVERIFY2(boxes.texts.first().contains(u"recusado.xml"_s), qPrintable(boxes.texts.first()));
    QCOMPARE(boxes.icons.first(), QMessageBox::Warning);
    m_window.reset();
}

void TstUiFocus::enterPressesTheFocusedButton()
{
    m_library->reset();
    openWindow();
    // Every button of the left column, with Enter: its page comes forward.
    for (int page : kovrex::PageCatalogue::leftColumnOrder()) {
        const kovrex::PageDescription *d = kovrex::PageCatalogue::page(page);
        auto *button = child<QPushButton>(d->leftButton);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
        QTRY_COMPARE(m_window->findChild<QStackedWidget *>(u"PageControl"_s)->currentIndex(), page);
    }
    // The page's own buttons: "Mostrar" by Enter, then "Executar" by the keypad's Enter.
    QTest::mouseClick(child<QPushButton>(u"BtnConsultarSAT"_s), Qt::LeftButton);
    auto *mostrar = child<QPushButton>(u"BtnMostra_0"_s);
    m_window->commandPage(0)->subPages()->setCurrentIndex(kovrex::ui::CommandPage::kComando);
    mostrar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(mostrar, Qt::Key_Return);
    QTRY_VERIFY(m_window->commandPage(0)->memoComando()->toPlainText().startsWith(u"ConsultarSAT("_s));
    auto *executar = child<QPushButton>(u"BtnExecuta_0"_s);
    QVERIFY(executar->isEnabled());
    executar->setFocus(Qt::TabFocusReason);
    QSignalSpy shown(m_window.get(), &TFKovrex::answerShown);
    QTest::keyClick(executar, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(shown.wait(10000));
    QCOMPARE(m_library->count(), 1);
    // Enter on a check box leaves its state alone.
    QTest::mouseClick(child<QPushButton>(u"BtnTrocarCodigo"_s), Qt::LeftButton);
    auto *emergency = child<QCheckBox>(u"CheckEmergencia"_s);
    emergency->setFocus(Qt::TabFocusReason);
    QTest::keyClick(emergency, Qt::Key_Return);
    QTest::qWait(50);
    QVERIFY(!emergency->isChecked());
    // Enter with Ctrl (or Shift) is not a press: the button leaves it to others.
    QTest::mouseClick(child<QPushButton>(u"BtnConsultarSAT"_s), Qt::LeftButton);
    mostrar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(mostrar, Qt::Key_Return, Qt::ControlModifier);
    QTest::qWait(50);
    QVERIFY(m_window->commandPage(0)->memoComando()->toPlainText().isEmpty());
    m_window.reset();
}

void TstUiFocus::f1OpensTheDescription()
{
    m_library->reset();
    openWindow();
    // A page with its help: F1 from "Comando" brings "Descrição" forward, with the keyboard in it.
    QTest::mouseClick(child<QPushButton>(u"BtnConsultarSAT"_s), Qt::LeftButton);
    kovrex::ui::CommandPage *page = m_window->commandPage(0);
    page->subPages()->setCurrentIndex(kovrex::ui::CommandPage::kComando);
    child<QPushButton>(u"BtnMostra_0"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(page->subPages()->currentIndex(), kovrex::ui::CommandPage::kDescricao);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(page->helpView()));
    // A page without one stays where it is.
    QTest::mouseClick(child<QPushButton>(u"BtnBloquearSAT"_s), Qt::LeftButton);
    kovrex::ui::CommandPage *other = m_window->commandPage(11);
    child<QWidget>(u"EdtCodAtiv_11"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(other->subPages()->currentIndex(), kovrex::ui::CommandPage::kComando);
    m_window.reset();
}

void TstUiFocus::toolTipsOnWhatIsNotSelfExplaining()
{
    m_library->reset();
    openWindow();
    QStringList missing;
    for (int page : kovrex::PageCatalogue::leftColumnOrder()) {
        const QString name = kovrex::PageCatalogue::page(page)->leftButton;
        if (child<QPushButton>(name)->toolTip().isEmpty())
            missing << name;
    }
    for (const QString &name : {u"rgLayout"_s, u"BtnSair"_s, u"BtnEscolhe_4"_s, u"BtnEscolhe_8"_s, u"BtnEscolhe_9"_s,
                                u"BtnValidar"_s, u"BtnValida_8"_s, u"BtnValida_9"_s, u"BtnGeraCanc_9"_s,
                                u"BtnBrowserCanc_9"_s, u"BtnNaveg_8"_s, u"BtnGeraXmlCanc_8"_s, u"BtnExecuta_8"_s}) {
        if (auto *w = child<QWidget>(name); !w || w->toolTip().isEmpty())
            missing << name;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", "_s)));
    // A left-column button says what its function is for, not its name again.
    const QString tip = child<QPushButton>(u"BtnEnviarDadosVenda"_s)->toolTip();
    QVERIFY2(tip.contains(u"venda"_s) && tip != u"EnviarDadosVenda"_s, qPrintable(tip));
    m_window.reset();
}

void TstUiFocus::wheelOverAnUnfocusedComboScrollsThePage()
{
    m_library->reset();
    openWindow();
    // A window smaller than its content: the page scrolls.
    m_window->resize(420, 300);
    QTest::mouseClick(child<QPushButton>(u"BtnAtivarSAT"_s), Qt::LeftButton);
    m_window->commandPage(2)->subPages()->setCurrentIndex(kovrex::ui::CommandPage::kComando);
    QTest::qWait(50);
    auto *combo = child<QComboBox>(u"cboUF"_s);
    auto *area = child<QScrollArea>(u"AreaRolagem"_s);
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    const int state = combo->currentIndex();
    const auto turn = [&](int notches) {
        const QPoint centre = combo->rect().center();
        QWheelEvent wheel(centre, combo->mapToGlobal(centre), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
    };
    child<QWidget>(u"EdtCodAtiv_2"_s)->setFocus(Qt::TabFocusReason);
    area->verticalScrollBar()->setValue(0);
    turn(3);
    QCOMPARE(combo->currentIndex(), state);
    QVERIFY(area->verticalScrollBar()->value() > 0);
    QVERIFY(!combo->hasFocus());
    // Once the operator chose the box, the wheel goes through its items.
    combo->setFocus(Qt::TabFocusReason);
    turn(1);
    QVERIFY(combo->currentIndex() != state);
    m_window.reset();
}

void TstUiFocus::currentPageStaysMarked()
{
    m_library->reset();
    openWindow();
    auto *sale = child<QPushButton>(u"BtnEnviarDadosVenda"_s);
    QTest::mouseClick(sale, Qt::LeftButton);
    // The focus leaves the column; the page's button stays marked, and only it.
    child<QWidget>(u"EdtCodAtiv_8"_s)->setFocus(Qt::TabFocusReason);
    QVERIFY(sale->isChecked());
    QTest::mouseClick(child<QPushButton>(u"BtnAtivarSAT"_s), Qt::LeftButton);
    QVERIFY(child<QPushButton>(u"BtnAtivarSAT"_s)->isChecked());
    QVERIFY(!sale->isChecked());
    QVERIFY(!child<QPushButton>(u"BtnSair"_s)->isCheckable());
    m_window.reset();
}

QTEST_MAIN(TstUiFocus)
#include "tst_ui_focus.moc"
