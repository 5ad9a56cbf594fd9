// "Conferir" in the window: the button on the response strips of pages 4, 8 and 9, beside "Abrir no
// Browser" and enabled with it, and the dialog it opens: the checks, FALHA first, in words a screen
// reader reads and colours that keep their contrast; "Abrir arquivo…" checks any file. Saves a
// screenshot of the dialog (KOVREX_SCREENSHOT_DIR, or the build's screenshots folder).

#include "UiTestSupport.h"

#include "ui/VerificationDialog.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

using namespace Qt::StringLiterals;
using kovrex::ui::VerificationDialog;

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString corpus(const QString &name)
{
    return QStringLiteral(KOVREX_CORPUS_DIR) + u'/' + name;
}

// Where screenshots go: KOVREX_SCREENSHOT_DIR, or the build's screenshots folder.
QString screenshotDir()
{
    // The folder need not exist: the callers make it with mkpath() before saving. With neither
    // variable set, it is a folder under the system's temporary one.
    const QString named = qEnvironmentVariable("KOVREX_SCREENSHOT_DIR");
    return !named.isEmpty()
               ? named
               : qEnvironmentVariable("KOVREX_SCREENSHOT_DEFAULT_DIR", QDir::temp().filePath(u"kovrex-shots"_s));
}

// WCAG's contrast ratio of two colours.
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance: each channel, from 0 to 1, is made linear and then weighted. The weights
    // add up to 1, so black gives 0 and white gives 1.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // The 0.05 keeps black from dividing by zero. White on black gives 1.05 / 0.05 = 21, the
    // highest ratio, and two equal colours give 1.
    const double x = luminance(a) + 0.05, y = luminance(b) + 0.05;
    // The lighter goes over the darker, so the order of the arguments does not matter.
    return std::max(x, y) / std::min(x, y);
}

QStringList lines(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// The folder is prepared once, but each test gets a window of its own from init() and cleanup().
// sendSale() is kept out of the slots so that QtTest does not run it as a test; the tests that
// need an answered sale call it first.
class TstUiConferir : public kovrex::test::WindowFixture
{
    Q_OBJECT

    // Page 8 sends a sale; the device answers with the emitted sale of the corpus, which the
    // window saves in Retornos.
    void sendSale(QTemporaryDir &files);

private Q_SLOTS:
    void initTestCase() { prepareFolder(QStringLiteral(KOVREX_UI_FIXTURE)); }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void buttonsBesideAbrirNoBrowser();
    void savedSaleIsChecked();
    void receiptWindowChecksItsDocument();
    void dialogListsFailuresFirst();
};

void TstUiConferir::buttonsBesideAbrirNoBrowser()
{
    for (const int page : {4, 8, 9}) {
        const QString n = QString::number(page);
        auto *verify = child<QPushButton>(u"BtnConferir_"_s + n);
        auto *answer = child<QPushButton>(u"BtnNaveg_"_s + n);
        QVERIFY(verify && answer);
        QCOMPARE(verify->text(), u"Conferir"_s);
        // The same parent means the same strip: the two buttons are laid out together.
        QCOMPARE(verify->parentWidget(), answer->parentWidget());
        QVERIFY(!verify->isEnabled());
        // Only the neighbour is switched here, with no answer from a device, so "Conferir" must
        // follow it both ways by itself.
        answer->setEnabled(true);
        QVERIFY(verify->isEnabled());
        answer->setEnabled(false);
        QVERIFY(!verify->isEnabled());
    }
    // The search by pattern covers the whole window, so a button of this name on a fourth page
    // would be counted too.
    QCOMPARE(window().findChildren<QPushButton *>(QRegularExpression(u"^BtnConferir_"_s)).size(), 3);
}

void TstUiConferir::sendSale(QTemporaryDir &files)
{
    const QByteArray emitted = readFile(corpus(u"emitted-sale-08.xml"_s));
    QVERIFY(!emitted.isEmpty());
    // The device's answer, field by field, joined below with '|'. Field 6, counted from zero, is
    // the emitted sale in Base64, an alphabet without '|', so the document cannot split the
    // answer.
    const QList<QByteArray> answer{"123456",
                                   "06000",
                                   "0000",
                                   "Emitido com sucesso + conteúdo notas",
                                   "",
                                   "",
                                   emitted.toBase64(),
                                   "20261230094000",
                                   "CFe35261213579246000020599000123450000014749375",
                                   "25.00",
                                   "11144477735",
                                   "QR"};
    m_library->setAnswer(answer.join('|'));
    QFile sent(files.filePath(u"venda.xml"_s));
    QVERIFY(sent.open(QIODevice::WriteOnly) && sent.write("<CFe/>\r\n") > 0);
    // Closed before the clicks, so that the bytes are on disk when the window comes to use the
    // path.
    sent.close();
    click(u"BtnEnviarDadosVenda"_s);
    child<QLineEdit>(u"EdtCodAtiv_8"_s)->setText(u"12345678"_s);
    child<QLineEdit>(u"EdtCFe"_s)->setText(sent.fileName());
    click(u"BtnMostra_8"_s);
    click(u"BtnExecuta_8"_s);
    // The answer is waited for here, so a caller may press the buttons of the response strip at
    // once.
    QVERIFY(kovrex::test::waitForAnswer(window()));
}

void TstUiConferir::savedSaleIsChecked()
{
    QTemporaryDir files;
    sendSale(files);
    // A failed QVERIFY in sendSale() returns only from sendSale(). Without this test the caller
    // would go on with no answer to check.
    if (QTest::currentTestFailed())
        return;
    click(u"BtnConferir_8"_s);
    // The click has to return with the dialog still open, so the dialog must not block in a loop
    // of its own.
    auto *dialog = window().findChild<QDialog *>(u"DlgConferir"_s);
    QVERIFY(dialog && dialog->isVisible());
    const QStringList shown = lines(dialog->findChild<QListWidget *>(u"ListaConferir"_s));
    QCOMPARE(shown.size(), 6);
    // Only FALHA is ruled out for the list as a whole: a check that could not be made would still
    // be accepted.
    QVERIFY2(shown.filter(QRegularExpression(u"^FALHA"_s)).isEmpty(), qPrintable(shown.join(u'\n')));
    QVERIFY2(!shown.filter(QRegularExpression(u"^OK  assinatura: "_s)).isEmpty(), qPrintable(shown.join(u'\n')));
    const QString file = dialog->findChild<QLabel *>(u"LblArquivoConferir"_s)->text();
    // The saved answer (EdtCFe keeps 32 characters of the path, so the name is cut).
    QVERIFY2(file.startsWith(u"Arquivo: "_s + QDir(m_dir.path()).filePath(u"Retornos/Resp_"_s)), qPrintable(file));
    QVERIFY(dialog->findChild<QLabel *>(u"LblResumoConferir"_s)->text().contains(u"nenhum item falhou"_s));
    dialog->close();
}

void TstUiConferir::receiptWindowChecksItsDocument()
{
    QTemporaryDir files;
    sendSale(files);
    if (QTest::currentTestFailed())
        return;
    click(u"BtnExtrato_8"_s);
    auto *receipt = window().findChild<QDialog *>(u"ReceiptWindow"_s);
    QVERIFY(receipt);
    auto *verify = receipt->findChild<QPushButton *>(u"BtnConferirExtrato"_s);
    QVERIFY(verify && verify->isEnabled());
    QCOMPARE(verify->text(), u"Conferir"_s);
    // A second "Extrato" reuses the window and adds no second button.
    click(u"BtnExtrato_8"_s);
    QCOMPARE(receipt->findChildren<QPushButton *>(u"BtnConferirExtrato"_s).size(), 1);
    const QString outDir = screenshotDir();
    QVERIFY(QDir().mkpath(outDir));
    // Runs the event loop for a moment, so that the window is laid out and painted before it is
    // grabbed.
    QTest::qWait(200);
    QVERIFY(receipt->grab().save(QDir(outDir).filePath(u"extrato-conferir.png"_s), "PNG"));
    QTest::mouseClick(verify, Qt::LeftButton);
    // Searched under the receipt window, not the main one: the dialog must belong to the window
    // whose button opened it.
    auto *dialog = receipt->findChild<QDialog *>(u"DlgConferir"_s);
    QVERIFY(dialog && dialog->isVisible());
    const QStringList shown = lines(dialog->findChild<QListWidget *>(u"ListaConferir"_s));
    QCOMPARE(shown.size(), 6);
    QVERIFY2(shown.filter(QRegularExpression(u"^FALHA"_s)).isEmpty(), qPrintable(shown.join(u'\n')));
    dialog->close();
    receipt->close();
}

void TstUiConferir::dialogListsFailuresFirst()
{
    QTemporaryDir files;
    QByteArray changed = readFile(corpus(u"emitted-sale-08.xml"_s));
    // The sums and the signature no longer agree with the total, which gives the two failures
    // expected at the head of the list and in the summary.
    changed.replace("<vCFe>25.00</vCFe>", "<vCFe>26.00</vCFe>");
    const QString path = files.filePath(u"Resp_venda-alterada.xml"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(changed) > 0);
    file.close();

    // The program folder of the build: its Schemas check the layout.
    VerificationDialog dialog(qEnvironmentVariable("KOVREX_PROGRAM_DIR"), files.path(), &window());
    // The dialog is built and given its file directly, without the main window's buttons, so the
    // test can choose the file and later replace the picker.
    dialog.check(path);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = dialog.findChild<QListWidget *>(u"ListaConferir"_s);
    const QStringList shown = lines(list);
    QVERIFY2(shown.value(0).startsWith(u"FALHA  assinatura: "_s), qPrintable(shown.join(u'\n')));
    QVERIFY2(shown.value(1).startsWith(u"FALHA  valores: "_s), qPrintable(shown.join(u'\n')));
    // The order is failed, not verified, passed. With failures at 0 and 1, index 2 must already be
    // an unverified check, and the last one passed.
    QVERIFY(shown.value(2).startsWith(u"NÃO VERIFICADO"_s));
    QVERIFY(shown.last().startsWith(u"OK"_s));
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        // Read as "verdict, check: reason"; the colours keep a contrast of 7:1 at least.
        const QString spoken = item->data(Qt::AccessibleTextRole).toString();
        // The displayed "FALHA  valores: ..." must be spoken from "FALHA, " on: the part before
        // the two blanks, then a comma in their place.
        QVERIFY2(spoken.startsWith(item->text().section(u"  "_s, 0, 0) + u", "_s), qPrintable(spoken));
        // An item with neither colour set would count as black on black, a ratio of 1, and fail
        // here.
        QVERIFY(contrast(item->foreground().color(), item->background().color()) >= 7.0);
    }
    QVERIFY(dialog.findChild<QLabel *>(u"LblResumoConferir"_s)->text().contains(u"2 FALHA"_s));
    QCOMPARE(dialog.findChild<QPushButton *>(u"BtnAbrirConferir"_s)->text(), u"Abrir arquivo…"_s);

    const QString outDir = screenshotDir();
    QVERIFY(QDir().mkpath(outDir));
    QTest::qWait(50);
    QVERIFY(dialog.grab().save(QDir(outDir).filePath(u"conferir.png"_s), "PNG"));

    // "Abrir arquivo…" checks the file chosen; a file that is no emitted document: the reason, no list.
    dialog.setFilePicker([] { return corpus(u"sale-08.xml"_s); });
    // The replaced picker returns a path at once, so no file dialog waits for a user. sale-08.xml
    // is a sale still to be sent, not an emitted one.
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"BtnAbrirConferir"_s), Qt::LeftButton);
    QVERIFY(dialog.findChild<QLabel *>(u"LblArquivoConferir"_s)->text().endsWith(u"sale-08.xml"_s));
    // `list` is still the same widget: a refused file must empty it, so that no verdict of the
    // file before remains.
    QCOMPARE(list->count(), 0);
    QVERIFY(dialog.findChild<QLabel *>(u"LblResumoConferir"_s)->text().startsWith(u"Não é um CFe"_s));
    // An empty path stands for a choice that was cancelled: the dialog must go on naming the file
    // before.
    dialog.setFilePicker([] { return QString(); });
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"BtnAbrirConferir"_s), Qt::LeftButton);
    QVERIFY(dialog.findChild<QLabel *>(u"LblArquivoConferir"_s)->text().endsWith(u"sale-08.xml"_s));
}

QTEST_MAIN(TstUiConferir)
#include "tst_ui_conferir.moc"
