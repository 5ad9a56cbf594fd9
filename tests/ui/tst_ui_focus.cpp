// The keyboard after a message box: the window with its own message boxes (no recording
// dialogs), against the recording fixture. A box is answered with Enter as an operator does;
// the focus then is where it was when the box opened, on the control that opened it.

#include "UiTestSupport.h"

#include "ui/PathEdit.h"
#include "ui/RadioGroup.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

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
            QTest::keyClick(box, Qt::Key_Enter);
        });
        m_timer.start();
    }
    QStringList texts;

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
    void focusBackAfterTheAnswersMessage();
    void focusBackAfterARefusal();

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
    kovrex::test::prepareRecordingFolder(m_program, QStringLiteral(KOVREX_UI_FIXTURE), {}, m_library);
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

void TstUiFocus::focusBackAfterTheAnswersMessage()
{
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
    QTest::keyClick(mostrar, Qt::Key_Space);
    QVERIFY(executar->isEnabled());
    executar->setFocus(Qt::TabFocusReason);
    QSignalSpy shown(m_window.get(), &TFKovrex::answerShown);
    QTest::keyClick(executar, Qt::Key_Space);
    QVERIFY(shown.wait(10000));
    QTRY_COMPARE(boxes.texts, QStringList{u"CFe de retorno salvo na pasta Retornos com nome: Resp_venda.xml"_s});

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
    QCOMPARE(focusAfterTheBox(), executar);
    m_window.reset();
}

QTEST_MAIN(TstUiFocus)
#include "tst_ui_focus.moc"
