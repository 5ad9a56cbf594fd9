// Screenshots of the window as the operator sees it after a normal start against the emulator:
// the start page and pages 1, 2, 3, 8 and 9. Written as PNG files into KOVREX_SCREENSHOT_DIR (or the
// build's screenshots folder).

#include "UiTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using kovrex::test::RecordingDialogs;
using kovrex::ui::TFKovrex;

// Each row builds a window of its own, so nothing typed or clicked for one picture shows in the
// next. The window works in the program folder itself, not in a copy.
class TstUiScreenshots : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screenshots_data();
    void screenshots();
};

void TstUiScreenshots::screenshots_data()
{
    // Names and types must match the QFETCH lines of screenshots(), which look the columns up by
    // name.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    // No button to click: the window as it stands after the start.
    QTest::newRow("start") << QString() << u"start.png"_s;
    QTest::newRow("page 1") << u"BtnConfInterface"_s << u"page01-ConfigurarInterfaceDeRede.png"_s;
    QTest::newRow("page 2") << u"BtnAtivarSAT"_s << u"page02-AtivarSAT.png"_s;
    QTest::newRow("page 3") << u"BtnAssocAssin"_s << u"page03-AssociarAssinatura.png"_s;
    QTest::newRow("page 8") << u"BtnEnviarDadosVenda"_s << u"page08-EnviarDadosVenda.png"_s;
    QTest::newRow("page 9") << u"BtnCancelarUltVenda"_s << u"page09-CancelarUltimaVenda.png"_s;
}

void TstUiScreenshots::screenshots()
{
    QFETCH(QString, button);
    QFETCH(QString, file);

    const QString programDir = qEnvironmentVariable("KOVREX_PROGRAM_DIR");
    // The skip holds for the present row, so without the program folder each row is reported as
    // skipped.
    if (programDir.isEmpty() || !QFile::exists(QDir(programDir).filePath(u"libsat.so"_s)))
        QSKIP("the program folder with libsat.so is not built (KOVREX_PROGRAM_DIR)");
    QString outDir = qEnvironmentVariable("KOVREX_SCREENSHOT_DIR");
    if (outDir.isEmpty())
        outDir = qEnvironmentVariable("KOVREX_SCREENSHOT_DEFAULT_DIR", QDir::temp().filePath(u"kovrex-shots"_s));
    QVERIFY(QDir().mkpath(outDir));

    RecordingDialogs dialogs;
    TFKovrex window(kovrex::test::windowOptions(QDir(programDir).filePath(u"kovrex"_s), programDir, dialogs));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!button.isEmpty()) {
        QTest::mouseClick(window.findChild<QPushButton *>(button), Qt::LeftButton);
        // The help view may open first; the screenshot shows the inputs.
        if (auto *tabs = window.findChild<QTabWidget *>(); tabs)
            Q_UNUSED(tabs);
        // The window may hold several tab widgets, so all are set; the one of the entered page is
        // then among them whichever page it is.
        for (QTabWidget *tabs : window.findChildren<QTabWidget *>())
            tabs->setCurrentIndex(0);
    }
    if (button == u"BtnAtivarSAT"_s) {
        QTest::keyClicks(window.findChild<QLineEdit *>(u"EdtCodAtiv_2"_s), u"12345678"_s);
        QTest::keyClicks(window.findChild<QLineEdit *>(u"EdtCNPJContrib"_s), u"1357924600"_s);
        QTest::mouseClick(window.findChild<QPushButton *>(u"BtnMostra_2"_s), Qt::LeftButton);
    }
    if (button == u"BtnAssocAssin"_s) {
        // A signature of 344 characters, as a software house's signature is.
        QByteArray signature;
        // The numbers run 0, 919, 838, 757 and so on, one to three digits each, so the loop can
        // end up to two bytes past 258 and left(258) cuts the rest. 258 bytes are 86 groups of
        // three, and base64 makes four characters of each: 344, with no padding.
        for (int i = 0; signature.size() < 258; ++i)
            signature += QByteArray::number(i * 7919 % 1000);
        window.findChild<QPlainTextEdit *>(u"MemoSign"_s)
            ->setPlainText(QString::fromLatin1(signature.left(258).toBase64()));
    }
    // Lets the typed text and the results be laid out and painted before the window is grabbed.
    QTest::qWait(50);
    const QPixmap shot = window.grab();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(QDir(outDir).filePath(file), "PNG"));
}

QTEST_MAIN(TstUiScreenshots)
#include "tst_ui_screenshots.moc"
