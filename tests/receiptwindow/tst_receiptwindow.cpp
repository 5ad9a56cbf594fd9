/*
 * Drives the receipt window through the real main window, from the answer of a fake device library
 * to drawing, saving and thermal printing. executeAndOpen sets the answer, clicks through a
 * command page and returns the opened ReceiptWindow once it has drawn. Drawing and sending go on
 * after the call that starts them, so tests create a QSignalSpy first, start the action, then wait
 * for drawn or thermalDone. AnsweringDialogs stands in for the file and message dialogs, which
 * would otherwise block. The main window is new for each test, but the work folder and the
 * recorded dialogs are shared, so earlier tests leave traces.
 */
#include "Corpus.h"
#include "ReceiptFixtures.h"
#include "UiTestSupport.h"

#include "ui/CommandPage.h"
#include "ui/PathEdit.h"
#include "ui/ReceiptDialogs.h"
#include "ui/ReceiptWindow.h"
#include "ui/ThermalPrinterDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTimer>

using namespace Qt::StringLiterals;
using kovrex::ui::ReceiptWindow;

namespace {

QByteArray corpusFile(const QString &name)
{
    return receipttest::fileBytes(QDir(kovrex::test::corpusDir()).filePath(name));
}

// The device's answer carrying an emitted document, as EnviarDadosVenda (06000) or
// CancelarUltimaVenda (07000) gives it.
QByteArray answerWith(const QByteArray &code, const QByteArray &document)
{
    // The window reads the answer by position: the code is the second field and the document the
    // seventh. Base64 has no '|' in its alphabet, so the document cannot split a field. The fields
    // after it are fixed and carry the sale's key even when the document is a cancellation.
    return QByteArrayList{"123456",
                          code,
                          "0000",
                          "ok",
                          "",
                          "",
                          document.toBase64(),
                          "20261230094000",
                          "CFe35261213579246000020599000123450000014749375",
                          "25.00",
                          "11144477735",
                          "QVNT"}
        .join('|');
}

// Answers at once in place of the user: opening gives nextFile, saving accepts the proposed path,
// and messages are kept for the test to read. Both file questions are recorded in asked, one with
// its folder and the other with its proposal.
class AnsweringDialogs final : public kovrex::ui::ReceiptDialogs
{
public:
    QString openFile(QWidget *, const QString &, const QString &folder) override
    {
        asked.append(folder);
        return nextFile;
    }
    QString saveFile(QWidget *, const QString &, const QString &proposed, const QString &) override
    {
        asked.append(proposed);
        return proposed;
    }
    void message(QWidget *, const QString &text) override { messages.append(text); }

    QString nextFile;
    QStringList asked;
    QStringList messages;
};

// Saves a picture of the widget in the folder named by the environment, or in the temporary folder
// when neither variable is set. A failed save fails the test.
void screenshot(QWidget *widget, const QString &name)
{
    QString dir = qEnvironmentVariable("KOVREX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = qEnvironmentVariable("KOVREX_SCREENSHOT_DEFAULT_DIR", QDir::temp().filePath(u"kovrex-shots"_s));
    QDir().mkpath(dir);
    QVERIFY(widget->grab().save(QDir(dir).filePath(name)));
}

} // namespace

class TstReceiptWindow : public kovrex::test::WindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode moves the standard settings and data folders elsewhere, so a run does not
        // touch those of the user. It must be set before the first window opens.
        QStandardPaths::setTestModeEnabled(true);
        prepareFolder(QStringLiteral(KOVREX_UI_FIXTURE));
    }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void saleReceiptFromTheStrip();
    void otherAnswerLeavesItDisabled();
    void cancellationReceiptFindsItsSale();
    void refusedFileIsSaid();
    void hugeDocumentDrawsOffTheWindowsThread();
    void thermalPrinterKeepsItsSettings();
    void thermalPrinterUnreachableIsSaid();

private:
    // Returns nullptr as soon as a step fails, including when the receipt button stays disabled
    // after the answer; callers check the pointer before using it.
    ReceiptWindow *executeAndOpen(int page, const QString &edit, const QByteArray &answer);
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(m_files.path()).filePath(name);
        QFile file(path);
        // A failure is just a warning here, as this helper returns the path; the test that needs
        // the file then fails on it.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qWarning("cannot write %s", qPrintable(path));
        return path;
    }

    // Holds the documents the tests pick and the printer output, apart from the work folder in
    // which the window saves its answers.
    QTemporaryDir m_files;
    // One object serves all the tests and its lists keep growing, which is why they are mostly
    // read with last().
    AnsweringDialogs m_receiptDialogs;
};

ReceiptWindow *TstReceiptWindow::executeAndOpen(int page, const QString &edit, const QByteArray &answer)
{
    // The answer has to be in place before the command is executed. It is fixed beforehand and
    // does not depend on the document sent, so a bare <CFe/> is enough as input.
    m_library->setAnswer(answer);
    kovrex::ui::CommandPage *commandPage = window().commandPage(page);
    if (!commandPage)
        return nullptr;
    QTest::mouseClick(child<QPushButton>(commandPage->description().leftButton), Qt::LeftButton);
    child<kovrex::ui::PathEdit>(edit)->setPickedPath(writeFile(u"documento.xml"_s, "<CFe/>"));
    QTest::mouseClick(child<QPushButton>(u"BtnMostra_%1"_s.arg(page)), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(u"BtnExecuta_%1"_s.arg(page)), Qt::LeftButton);
    if (!kovrex::test::waitForAnswer(window()))
        return nullptr;
    // The button is looked at after the answer has arrived, since the answer is what enables it.
    auto *button = child<QPushButton>(u"BtnExtrato_%1"_s.arg(page));
    if (!button || !button->isEnabled())
        return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    auto *receiptWindow = window().findChild<ReceiptWindow *>();
    if (!receiptWindow)
        return nullptr;
    // The dialogs are replaced before the test can click anything that would open a real one.
    receiptWindow->setDialogs(&m_receiptDialogs);
    // A small receipt may be drawn already, and its signal would then have gone before the spy
    // existed. Waiting is right only while the drawing is still running.
    if (receiptWindow->isDrawing()) {
        QSignalSpy drawn(receiptWindow, &ReceiptWindow::drawn);
        if (!drawn.wait(10000))
            return nullptr;
    }
    return receiptWindow;
}

void TstReceiptWindow::saleReceiptFromTheStrip()
{
    // Disabled before any answer, on the strip beside "Abrir no Browser".
    auto *button = child<QPushButton>(u"BtnExtrato_8"_s);
    QVERIFY(button);
    QVERIFY(!button->isEnabled());
    // The parent shows that the button sits on the answer strip of its page; the next two lines
    // check that pages 4 and 9 have one too.
    QCOMPARE(button->parentWidget()->objectName(), u"PanelResposta_8"_s);
    QVERIFY(child<QPushButton>(u"BtnExtrato_4"_s));
    QVERIFY(child<QPushButton>(u"BtnExtrato_9"_s));

    ReceiptWindow *receipt = executeAndOpen(8, u"EdtCFe"_s, answerWith("06000", corpusFile(u"emitted-sale-08.xml"_s)));
    QVERIFY(receipt);
    QVERIFY(receipt->isVisible());
    // The name comes from the document sent, documento.xml, with Resp_ in front; a cancellation
    // gets RespCanc_.
    QCOMPARE(QFileInfo(receipt->documentPath()).fileName(), u"Resp_documento.xml"_s);
    QVERIFY(receipt->current().ok());
    // 80 mm at 203 dots per inch, 80 / 25.4 * 203 = 639.4 rounded down to whole pixels.
    QCOMPARE(receipt->preview().width(), 639);
    QVERIFY(!receipt->findChild<QLabel *>(u"LblAvisosExtrato"_s)->isVisible());
    // The preview is a picture, so the receipt's text is read from its accessible description.
    QVERIFY(receipt->findChild<QLabel *>(u"PreviewExtrato"_s)->accessibleDescription().contains(u"TOTAL R$"_s));
    for (const QString &name :
         {u"BtnImprimirExtrato"_s, u"BtnVisualizarImpressao"_s, u"BtnSalvarPdf"_s, u"BtnAbrirArquivoExtrato"_s})
        QVERIFY2(receipt->findChild<QPushButton *>(name)->isEnabled(), qPrintable(name));
    // Kept as the reference for the changes below, each of which must make the receipt shorter,
    // taller or the same again.
    const int fullHeight = receipt->preview().height();
    screenshot(receipt, u"extrato-80mm.png"_s);

    // One Code 128 of the 44 digits fits 80 mm and takes a barcode's room less; QR level M makes
    // a larger symbol. Both reach the drawing, and both are taken back.
    {
        // Each change of an option starts a drawing. The next change waits for that signal, so the
        // height read afterwards belongs to the option just set.
        QSignalSpy redrawn(receipt, &ReceiptWindow::drawn);
        auto *single = receipt->findChild<QCheckBox *>(u"ChkBarras44Extrato"_s);
        auto *levelM = receipt->findChild<QCheckBox *>(u"ChkQrNivelMExtrato"_s);
        QVERIFY(single && levelM && !single->isChecked() && !levelM->isChecked());
        single->setChecked(true);
        QVERIFY(redrawn.wait(10000));
        QVERIFY(receipt->options().singleBarcode);
        const int singleHeight = receipt->preview().height();
        QVERIFY2(singleHeight < fullHeight, qPrintable(u"%1 %2"_s.arg(singleHeight).arg(fullHeight)));
        levelM->setChecked(true);
        QVERIFY(redrawn.wait(10000));
        QVERIFY(receipt->options().qrLevelM);
        // Compared with the height under the single barcode, not the full one, so just the effect
        // of the QR level is measured.
        QVERIFY(receipt->preview().height() > singleHeight);
        single->setChecked(false);
        QVERIFY(redrawn.wait(10000));
        levelM->setChecked(false);
        QVERIFY(redrawn.wait(10000));
        // With both options off again the height must return exactly, which shows that neither
        // leaves anything behind in the layout.
        QCOMPARE(receipt->preview().height(), fullHeight);
    }

    // 58 mm, then the summary receipt.
    QSignalSpy drawn(receipt, &ReceiptWindow::drawn);
    // The second entry is the 58 mm paper: 58 / 25.4 * 203 = 463.5, rounded up to 464.
    receipt->findChild<QComboBox *>(u"CboPapelExtrato"_s)->setCurrentIndex(1);
    QVERIFY(drawn.wait(10000));
    QCOMPARE(receipt->preview().width(), 464);
    screenshot(receipt, u"extrato-58mm.png"_s);
    receipt->findChild<QComboBox *>(u"CboTipoExtrato"_s)->setCurrentIndex(1);
    QVERIFY(drawn.wait(10000));
    QVERIFY(receipt->summary());
    // Narrow paper wraps more text, yet the summary has no items and stays below the full 80 mm
    // receipt.
    QVERIFY(receipt->preview().height() < fullHeight);

    // "Salvar PDF…" proposes Retornos and a name from the key.
    const QString proposed =
        QDir(m_dir.path()).filePath(u"Retornos/Extrato_35261213579246000020599000123450000014749375.pdf"_s);
    QCOMPARE(receipt->proposedPdfPath(), proposed);
    QTest::mouseClick(receipt->findChild<QPushButton *>(u"BtnSalvarPdf"_s), Qt::LeftButton);
    // The fake dialog returns the path it was offered, so the PDF is written under the proposed
    // name and can be opened there.
    QCOMPARE(m_receiptDialogs.asked.last(), proposed);
    QFile pdf(proposed);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
    // Valid because this is the first test to run and the message list is shared; a test placed
    // before it that causes a message would break this check.
    QVERIFY(m_receiptDialogs.messages.isEmpty());

    // The row keeps room for further buttons, before "Fechar".
    auto *extra = new QPushButton(u"Conferir"_s);
    receipt->addButton(extra);
    // An index of count - 3 means that two items still follow the new button in the row.
    QCOMPARE(receipt->buttonRow()->indexOf(extra), receipt->buttonRow()->count() - 3);
}

void TstReceiptWindow::otherAnswerLeavesItDisabled()
{
    // The answer carries the same good document, so just the code 06001 in place of 06000 can keep
    // the button disabled.
    QVERIFY(!executeAndOpen(8, u"EdtCFe"_s, answerWith("06001", corpusFile(u"emitted-sale-08.xml"_s))));
    // A nullptr from the helper could come from any of its steps, so the button itself is checked
    // as well.
    QVERIFY(!child<QPushButton>(u"BtnExtrato_8"_s)->isEnabled());
}

void TstReceiptWindow::cancellationReceiptFindsItsSale()
{
    // The result is ignored because an earlier test may already have created the folder.
    QDir(m_dir.path()).mkdir(u"Retornos"_s);
    QFile sale(QDir(m_dir.path()).filePath(u"Retornos/Resp_venda.xml"_s));
    QVERIFY(sale.open(QIODevice::WriteOnly));
    sale.write(corpusFile(u"emitted-sale-08.xml"_s));
    // Closing flushes the file, so the window finds the whole sale when it searches the folder.
    sale.close();
    ReceiptWindow *receipt =
        executeAndOpen(9, u"EdtXml_9"_s, answerWith("07000", corpusFile(u"emitted-cancellation-08.xml"_s)));
    QVERIFY(receipt);
    QCOMPARE(QFileInfo(receipt->documentPath()).fileName(), u"RespCanc_documento.xml"_s);
    QVERIFY2(receipt->current().receipt.complete(),
             qPrintable(receipt->findChild<QLabel *>(u"LblAvisosExtrato"_s)->text()));
    // Two codes mean that the sale was found and drawn along with its cancellation.
    QCOMPARE(receipt->current().receipt.qrContents.size(), 2);
    // The saved sale of that key (an earlier test may have saved the same one under another name).
    QVERIFY(QFileInfo(receipt->current().salePath).fileName().startsWith(u"Resp_"_s));
    QCOMPARE(receipt->current().receipt.saleKey, u"35261213579246000020599000123450000014749375"_s);
    screenshot(receipt, u"extrato-cancelamento.png"_s);
    // The work folder outlives the test, so the sale is removed to keep it out of later searches.
    sale.remove();
}

void TstReceiptWindow::refusedFileIsSaid()
{
    ReceiptWindow *receipt = executeAndOpen(8, u"EdtCFe"_s, answerWith("06000", corpusFile(u"emitted-sale-08.xml"_s)));
    QVERIFY(receipt);
    m_receiptDialogs.nextFile = writeFile(u"doctype.xml"_s, "<!DOCTYPE CFe [<!ENTITY a \"b\">]><CFe>&a;</CFe>");
    QSignalSpy drawn(receipt, &ReceiptWindow::drawn);
    QTest::mouseClick(receipt->findChild<QPushButton *>(u"BtnAbrirArquivoExtrato"_s), Qt::LeftButton);
    // Refused files also end with the drawn signal, so the wait works the same as for a good
    // document.
    QVERIFY(drawn.wait(10000));
    auto *notices = receipt->findChild<QLabel *>(u"LblAvisosExtrato"_s);
    QVERIFY(notices->isVisible());
    QVERIFY(notices->text().contains(u"doctype.xml"_s));
    QVERIFY(notices->text().contains(u"DOCTYPE"_s));
    // With nothing drawn there is nothing to save. The button comes back below for an incomplete
    // receipt, which may still be saved.
    QVERIFY(!receipt->findChild<QPushButton *>(u"BtnSalvarPdf"_s)->isEnabled());

    // A sale without its SAT number is drawn, the missing field named above it.
    QByteArray bytes = corpusFile(u"emitted-sale-08.xml"_s);
    bytes.replace("<nserieSAT>900012345</nserieSAT>", "");
    receipt->openDocument(writeFile(u"sem-serie.xml"_s, bytes));
    // The same spy serves again, as wait() returns on the next signal and not on those already
    // recorded.
    QVERIFY(drawn.wait(10000));
    QVERIFY(notices->text().contains(u"Campos ausentes: ide/nserieSAT"_s));
    QVERIFY(receipt->findChild<QPushButton *>(u"BtnSalvarPdf"_s)->isEnabled());
}

void TstReceiptWindow::hugeDocumentDrawsOffTheWindowsThread()
{
    ReceiptWindow *receipt = executeAndOpen(8, u"EdtCFe"_s, answerWith("06000", corpusFile(u"emitted-sale-08.xml"_s)));
    QVERIFY(receipt);
    // 500 items, about a megabyte and a half with their taxes.
    const QByteArray bytes = receipttest::repeatedItems(corpusFile(u"emitted-sale-08.xml"_s), 500, 2000);
    // Makes sure the document is really large; a small one might finish before the checks below
    // see it being drawn.
    QVERIFY(bytes.size() > 1000 * 1000);
    QSignalSpy drawn(receipt, &ReceiptWindow::drawn);
    receipt->openDocument(writeFile(u"grande.xml"_s, bytes));
    // openDocument must return with the drawing still under way.
    QVERIFY(receipt->isDrawing());
    // The window answers meanwhile: its events are handled while the drawing runs.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(5);
    // wait() runs the event loop, so the 5 ms timer can fire only if the window's thread is free
    // during the drawing.
    QVERIFY(drawn.wait(20000));
    QVERIFY(ticks > 0);
    QVERIFY(!receipt->findChild<QProgressBar *>(u"ProgressoExtrato"_s)->isVisible());
    // Item number 500 shows that the list reached its end; either of two product codes may follow
    // it.
    QVERIFY(receipt->findChild<QLabel *>(u"PreviewExtrato"_s)->accessibleDescription().contains(u"500 P1"_s) ||
            receipt->findChild<QLabel *>(u"PreviewExtrato"_s)->accessibleDescription().contains(u"500 1001"_s));
}

void TstReceiptWindow::thermalPrinterKeepsItsSettings()
{
    ReceiptWindow *receipt = executeAndOpen(8, u"EdtCFe"_s, answerWith("06000", corpusFile(u"emitted-sale-08.xml"_s)));
    QVERIFY(receipt);
    const QString target = QDir(m_files.path()).filePath(u"termica.bin"_s);
    bool filled = false;
    // The dialog is modal, so the click below does not return until it closes. The work on it is
    // queued beforehand and runs inside the dialog's own event loop. Capturing locals by reference
    // is valid for the same reason: they still exist when it runs.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<kovrex::ui::ThermalPrinterDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *print = dialog->findChild<QPushButton *>(u"BtnImprimirTermica"_s);
        // A queue name with a space is invalid and must disable the print button; the valid path
        // set next has to enable it again.
        dialog->findChild<QLineEdit *>(u"EdtDestinoTermica"_s)->setText(u"cups:a b"_s);
        const bool refusedQueue = !print->isEnabled();
        dialog->findChild<QLineEdit *>(u"EdtDestinoTermica"_s)->setText(target);
        dialog->findChild<QComboBox *>(u"CboPaginaDeCodigo"_s)->setCurrentIndex(2);
        dialog->findChild<QCheckBox *>(u"CheckCorte"_s)->setChecked(false);
        filled = refusedQueue && print->isEnabled();
        QTest::mouseClick(print, Qt::LeftButton);
    });
    QSignalSpy done(receipt, &ReceiptWindow::thermalDone);
    QTest::mouseClick(receipt->findChild<QPushButton *>(u"BtnImpressoraTermica"_s), Qt::LeftButton);
    // Stays false when the dialog never appeared, so a handler that returned early does not pass
    // unnoticed.
    QVERIFY(filled);
    QVERIFY(done.wait(10000));
    // The signal carries success first and the message second; the message is shown if the check
    // fails.
    QVERIFY2(done.first().at(0).toBool(), qPrintable(done.first().at(1).toString()));
    QVERIFY(m_receiptDialogs.messages.last().startsWith(u"Extrato enviado para "_s + target));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // ESC t 16 comes from the third code page entry chosen above, and the missing GS V from the
    // cut box being cleared. The choices therefore reached the printer data, not just the dialog.
    QVERIFY(bytes.startsWith("\x1b@\x1bt\x10"));
    QVERIFY(!bytes.contains("\x1dV"));

    // The next time the dialog opens with the same choices.
    QString shownTarget;
    int shownPage = -1;
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<kovrex::ui::ThermalPrinterDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shownTarget = dialog->findChild<QLineEdit *>(u"EdtDestinoTermica"_s)->text();
        shownPage = dialog->findChild<QComboBox *>(u"CboPaginaDeCodigo"_s)->currentIndex();
        // Closes the dialog without printing; the values were read before, while its widgets were
        // still there.
        dialog->reject();
    });
    QTest::mouseClick(receipt->findChild<QPushButton *>(u"BtnImpressoraTermica"_s), Qt::LeftButton);
    // Both values differ from their starting ones, an empty string and -1, so the check also fails
    // if the second dialog never opened.
    QCOMPARE(shownTarget, target);
    QCOMPARE(shownPage, 2);
}

void TstReceiptWindow::thermalPrinterUnreachableIsSaid()
{
    ReceiptWindow *receipt = executeAndOpen(8, u"EdtCFe"_s, answerWith("06000", corpusFile(u"emitted-sale-08.xml"_s)));
    QVERIFY(receipt);
    kovrex::ui::ThermalPrinterSettings settings;
    settings.target = u"127.0.0.1:1"_s;
    QSignalSpy done(receipt, &ReceiptWindow::thermalDone);
    // Called directly with settings, without the dialog, so the test is about the sending alone.
    receipt->printThermal(settings);
    QVERIFY(receipt->isPrinting());
    // The button is disabled while a job is being sent, so a second one cannot start. After the
    // failure it must be enabled again for another try.
    QVERIFY(!receipt->findChild<QPushButton *>(u"BtnImpressoraTermica"_s)->isEnabled());
    QVERIFY(done.wait(15000));
    QVERIFY(!done.first().at(0).toBool());
    QVERIFY(m_receiptDialogs.messages.last().contains(u"127.0.0.1:1"_s));
    // The user must be told both which target failed and that no receipt came out.
    QVERIFY(m_receiptDialogs.messages.last().contains(u"não foi impresso"_s));
    QVERIFY(receipt->findChild<QPushButton *>(u"BtnImpressoraTermica"_s)->isEnabled());
}

// Widgets need a QApplication, which QTEST_MAIN creates when the test is built with Qt Widgets.
QTEST_MAIN(TstReceiptWindow)
#include "tst_receiptwindow.moc"
