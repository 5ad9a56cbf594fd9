// The document files of pages 4, 8 and 9 through the real window against the recording fixture
// library: the cancellation documents generated on pages 9 and 8, CheckCFe and the file edits with
// the buttons that follow them, the pick buttons and every "Abrir no Browser" button, whose shell
// calls are recorded instead of launching anything.

#include "TempFiles.h"
#include "UiTestSupport.h"
#include "documents/WorkFolder.h"
#include "ui/WindowOutput.h"

#include "documents/Shell.h"
#include "responses/DocumentState.h"
#include "ui/CommandPage.h"
#include "ui/PathEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

using namespace Qt::StringLiterals;
using kovrex::test::RecordingDialogs;
using kovrex::test::RecordingLibrary;
using kovrex::ui::TFKovrex;

namespace {

class RecordingShell final : public kovrex::Shell
{
public:
    void open(const QString &path) override { opened.append(path); }
    bool tryOpen(const QString &path) override
    {
        open(path);
        return !fails;
    }
    QStringList opened;
    bool fails = false; // as a system with no program for the file type
};

const QByteArray kKey = "CFe35150661099008000141599000000040000011520640";

// An emitted sale as the device gives it back.
QByteArray saleXml(const QByteArray &key, const QByteArray &dest)
{
    QByteArray id = key.isEmpty() ? QByteArray() : " Id=\"" + key + "\"";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CFe><infCFe" + id +
           " versao=\"0.08\">\r\n<ide><CNPJ>16716114000172</CNPJ><signAC>SGR-SAT</signAC>"
           "<numeroCaixa>001</numeroCaixa></ide>\r\n<emit/>\r\n<dest>" +
           dest + "</dest>\r\n<total/>\r\n</infCFe></CFe>\r\n";
}

QByteArray cancellationXml(const QByteArray &key, const QByteArray &dest)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe chCanc=\"" + key +
           "\"><ide><CNPJ>16716114000172</CNPJ><signAC>SGR-SAT</signAC><numeroCaixa>001</numeroCaixa></ide>"
           "<emit></emit><dest>" +
           dest + "</dest><total></total><infAdic></infAdic></infCFe></CFeCanc>";
}

const QString kPickRequest = u"Selecione o XML|Arquivos XML (*.xml)"_s;

} // namespace

class TstUiDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pageNineLifecycle();
    void fileDialogOpensInTheFolderLastUsed();
    void workFolderShownAndOpened();
    void pageNineGeneration_data();
    void pageNineGeneration();
    void pageNineFileThatIsNoEmittedSale();
    void browserThatCannotOpenIsReported();
    void pageEightGenerator_data();
    void pageEightGenerator();
    void fileEditsFollowTheFile_data();
    void fileEditsFollowTheFile();
    void pickCancelledChangesNothing_data();
    void pickCancelledChangesNothing();
    void browserButtons_data();
    void browserButtons();

private:
    template <typename T>
    T *child(const QString &name)
    {
        return m_window->findChild<T *>(name);
    }
    bool enabled(const QString &button) { return child<QPushButton>(button)->isEnabled(); }
    QString programFile(const QString &relative) const { return QDir(m_program.path()).filePath(relative); }
    QString writeFile(const QString &path, const QByteArray &bytes);
    static QByteArray readFile(const QString &path);
    void enter(const QString &leftButton) { QTest::mouseClick(child<QPushButton>(leftButton), Qt::LeftButton); }
    void pick(const QString &pickButton, const QString &path);
    kovrex::DocumentState &documents() { return m_window->session().documentState(); }
    QLabel *keyLabel() { return child<QLabel>(u"LblchCanc"_s); }
    QStringList page9Buttons();

    QTemporaryDir m_program;
    QTemporaryDir m_files;
    std::unique_ptr<RecordingLibrary> m_library;
    RecordingDialogs m_dialogs;
    RecordingShell m_shell;
    std::unique_ptr<TFKovrex> m_window;
};

void TstUiDocuments::initTestCase()
{
    QVERIFY(m_program.isValid() && m_files.isValid());
    kovrex::test::prepareRecordingFolder(m_program, QStringLiteral(KOVREX_UI_FIXTURE), {}, m_library);
}

void TstUiDocuments::init()
{
    for (const QString &folder : {u"Retornos"_s, u"Temp"_s, u"Para_Cancelar"_s}) {
        QDir(programFile(folder)).removeRecursively();
        QFile::remove(programFile(folder));
    }
    m_library->reset();
    m_dialogs = RecordingDialogs();
    m_shell = RecordingShell();
    TFKovrex::Options options = kovrex::test::windowOptions(programFile(u"libsat.so"_s), m_program.path(), m_dialogs);
    options.shell = &m_shell;
    m_window = std::make_unique<TFKovrex>(options);
    kovrex::test::showAfterQuietStartUp(*m_window, m_dialogs);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_window->commandPage(4));
}

void TstUiDocuments::cleanup()
{
    m_window.reset();
}

QString TstUiDocuments::writeFile(const QString &path, const QByteArray &bytes)
{
    return kovrex::test::writeFixture(path, bytes);
}

QByteArray TstUiDocuments::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void TstUiDocuments::pick(const QString &pickButton, const QString &path)
{
    m_dialogs.nextFile = path;
    child<QPushButton>(pickButton)->click();
}

// Enabled states of BtnValida_9, BtnBrowser_9, BtnGeraCanc_9, BtnBrowserCanc_9, as "1" and "0".
QStringList TstUiDocuments::page9Buttons()
{
    QStringList states;
    for (const QString &name : {u"BtnValida_9"_s, u"BtnBrowser_9"_s, u"BtnGeraCanc_9"_s, u"BtnBrowserCanc_9"_s})
        states.append(enabled(name) ? u"1"_s : u"0"_s);
    return states;
}

void TstUiDocuments::fileDialogOpensInTheFolderLastUsed()
{
    const QString sale = writeFile(QDir(m_files.path()).filePath(u"vendas/venda.xml"_s), saleXml(kKey, ""));
    QVERIFY(QDir(m_program.path()).mkpath(u"exemplos"_s));
    QVERIFY(QDir(m_program.path()).mkpath(u"Retornos"_s));
    const QString settings = QDir(m_files.path()).filePath(u"kovrex.ini"_s);
    QFile::remove(settings);
    TFKovrex::Options options = kovrex::test::windowOptions(programFile(u"libsat.so"_s), m_program.path(), m_dialogs);
    options.shell = &m_shell;
    options.settingsFile = settings;
    m_window = std::make_unique<TFKovrex>(options);
    kovrex::test::showAfterQuietStartUp(*m_window, m_dialogs);

    // Nothing used yet: a sale among the examples, an emitted sale in Retornos.
    enter(u"BtnEnviarDadosVenda"_s);
    pick(u"BtnEscolhe_8"_s, QString());
    QCOMPARE(QDir(m_dialogs.openFolder()), QDir(programFile(u"exemplos"_s)));
    enter(u"BtnCancelarUltVenda"_s);
    pick(u"BtnEscolhe_9"_s, QString());
    QCOMPARE(QDir(m_dialogs.openFolder()), QDir(programFile(u"Retornos"_s)));

    // A file picked: its folder next time for that input, in this run and the next; not for another.
    enter(u"BtnEnviarDadosVenda"_s);
    pick(u"BtnEscolhe_8"_s, sale);
    pick(u"BtnEscolhe_8"_s, QString());
    QCOMPARE(QDir(m_dialogs.openFolder()), QDir(QFileInfo(sale).absolutePath()));
    m_window = std::make_unique<TFKovrex>(options);
    kovrex::test::showAfterQuietStartUp(*m_window, m_dialogs);
    enter(u"BtnEnviarDadosVenda"_s);
    pick(u"BtnEscolhe_8"_s, QString());
    QCOMPARE(QDir(m_dialogs.openFolder()), QDir(QFileInfo(sale).absolutePath()));
    enter(u"BtnFimAFim"_s);
    pick(u"BtnEscolhe_4"_s, QString());
    QCOMPARE(QDir(m_dialogs.openFolder()), QDir(programFile(u"exemplos"_s)));
    QDir(programFile(u"exemplos"_s)).removeRecursively();
}

void TstUiDocuments::workFolderShownAndOpened()
{
    // The program folder itself: nothing to say in the status bar.
    auto *status = child<QLabel>(u"StatusPasta"_s);
    QVERIFY(status);
    QVERIFY(!status->isVisible());
    // "Abrir pasta" on each response strip opens Retornos of the work folder, made if missing.
    for (int page : {4, 8, 9}) {
        m_window->commandPage(page)->subPages()->setCurrentIndex(kovrex::ui::CommandPage::kResposta);
        m_shell.opened.clear();
        QTest::mouseClick(child<QPushButton>(u"BtnAbrirPasta_%1"_s.arg(page)), Qt::LeftButton);
        QCOMPARE(m_shell.opened, QStringList{programFile(u"Retornos"_s)});
        QVERIFY(QFileInfo(programFile(u"Retornos"_s)).isDir());
    }
    // Another work folder (a program folder that cannot be written sends the files to the user's
    // data folder): the status bar says where, the button opens it there.
    const QString elsewhere = QDir(m_files.path()).filePath(u"dados/kovrex"_s);
    m_window->session().setWorkFolder(kovrex::WorkFolder::chosen(elsewhere));
    m_window->updateWorkFolderStatus();
    QVERIFY(status->isVisible());
    QVERIFY2(status->toolTip().contains(QDir::toNativeSeparators(elsewhere)) ||
                 status->accessibleName().contains(QDir::toNativeSeparators(elsewhere)),
             qPrintable(status->toolTip()));
    m_shell.opened.clear();
    m_shell.fails = true;
    QTest::mouseClick(child<QPushButton>(u"BtnAbrirPasta_8"_s), Qt::LeftButton);
    QCOMPARE(m_shell.opened, QStringList{QDir(elsewhere).filePath(u"Retornos"_s)});
    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY(
        m_dialogs.messages.constFirst().contains(QDir::toNativeSeparators(QDir(elsewhere).filePath(u"Retornos"_s))));
}

// --- Page 9 ---------------------------------------------------------------------------------------

void TstUiDocuments::pageNineLifecycle()
{
    const QString sale = writeFile(QDir(m_files.path()).filePath(u"vendas/venda.xml"_s), saleXml(kKey, ""));
    const QByteArray document = cancellationXml(kKey, "");
    const QString generated = programFile(u"Temp/Canc_venda.xml"_s);
    enter(u"BtnCancelarUltVenda"_s);

    auto *label = child<QLabel>(u"LblEdtXml_9"_s);
    auto *edit = child<kovrex::ui::PathEdit>(u"EdtXml_9"_s);
    auto *check = child<QCheckBox>(u"CheckCFe"_s);
    QCOMPARE(label->buddy(), edit);
    QCOMPARE(label->text(), u"XML do CFeCanc.:"_s);
    QVERIFY(keyLabel()->isHidden());

    // Ticked: the label names the emitted sale.
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(check->isChecked());
    QCOMPARE(label->text(), u"CFe Emitido:"_s);
    QCOMPARE(page9Buttons(), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));

    pick(u"BtnEscolhe_9"_s, sale);
    QCOMPARE(m_dialogs.fileRequests, QStringList{kPickRequest});
    QCOMPARE(edit->text(), sale);
    QCOMPARE(page9Buttons(), (QStringList{u"1"_s, u"1"_s, u"1"_s, u"0"_s}));

    // Generate: the file, the message, the texts, the key on screen.
    QTest::mouseClick(child<QPushButton>(u"BtnGeraCanc_9"_s), Qt::LeftButton);
    QCOMPARE(readFile(generated), document + "\r\n");
    QCOMPARE(m_dialogs.messages, QStringList{u"CFeCanc gerado na pasta Temp com nome: Canc_venda.xml"_s});
    QVERIFY(m_dialogs.errors.isEmpty());
    QCOMPARE(documents().documentText, document);
    QCOMPARE(documents().cancellationKey, kKey);
    QVERIFY(!keyLabel()->isHidden());
    QCOMPARE(keyLabel()->text(), QString::fromLatin1(kKey));
    QCOMPARE(page9Buttons(), (QStringList{u"1"_s, u"1"_s, u"1"_s, u"1"_s}));

    // "Mostrar" reads the generated file and shows the key; "Executar" sends both.
    QTest::mouseClick(child<QPushButton>(u"BtnMostra_9"_s), Qt::LeftButton);
    QCOMPARE(child<QPlainTextEdit>(u"MemoComando_9"_s)->toPlainText(),
             u"CancelarUltimaVenda(%1,,%2,%3)"_s.arg(m_window->state().sessionNumber(), QString::fromLatin1(kKey),
                                                     QString::fromLatin1(document)));
    m_library->setAnswer("123456|07001|0000|Erro");
    QTest::mouseClick(child<QPushButton>(u"BtnExecuta_9"_s), Qt::LeftButton);
    QVERIFY(kovrex::test::waitForAnswer(*m_window));
    QCOMPARE(m_library->count(), 1);
    QCOMPARE(m_library->last().bytes(2), kKey);
    QCOMPARE(m_library->last().bytes(3), readFile(generated));
    child<QTabWidget>(u"PCCancelarUltVenda"_s)->setCurrentIndex(kovrex::ui::CommandPage::kComando);

    // The generated document and the chosen sale open in the shell.
    child<QPushButton>(u"BtnBrowserCanc_9"_s)->click();
    child<QPushButton>(u"BtnBrowser_9"_s)->click();
    QCOMPARE(m_shell.opened, (QStringList{generated, sale}));

    // Picking the same file again discards the generation.
    pick(u"BtnEscolhe_9"_s, sale);
    QVERIFY(!QFileInfo::exists(generated));
    QCOMPARE(page9Buttons(), (QStringList{u"1"_s, u"1"_s, u"1"_s, u"0"_s}));
    QTest::mouseClick(child<QPushButton>(u"BtnMostra_9"_s), Qt::LeftButton);
    QPlainTextEdit *memo = child<QPlainTextEdit>(u"MemoComando_9"_s);
    QCOMPARE(memo->toPlainText(), u"Arquivo de CFeCanc ainda não foi gerado"_s);
    QTextCursor inText(memo->document());
    inText.setPosition(3);
    QCOMPARE(inText.charFormat().foreground().color(), kovrex::ui::WindowOutput::colour(kovrex::LineColour::Red));

    // Generated again, then the mode is changed: the edit is emptied, the key hidden, the four
    // buttons disabled; the texts keep what the generation set.
    QTest::mouseClick(child<QPushButton>(u"BtnGeraCanc_9"_s), Qt::LeftButton);
    QVERIFY(!keyLabel()->isHidden());
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(!check->isChecked());
    QCOMPARE(label->text(), u"XML de Cancelam.:"_s);
    QVERIFY(edit->text().isEmpty());
    QVERIFY(keyLabel()->isHidden());
    QCOMPARE(page9Buttons(), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    QCOMPARE(documents().cancellationKey, kKey);
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(label->text(), u"CFe Emitido:"_s);
    QCOMPARE(page9Buttons(), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s}));

    // Unticked with a file: the generator stays disabled.
    QTest::mouseClick(check, Qt::LeftButton);
    pick(u"BtnEscolhe_9"_s, sale);
    QCOMPARE(page9Buttons(), (QStringList{u"1"_s, u"1"_s, u"0"_s, u"0"_s}));
    QVERIFY(QFileInfo::exists(generated));
}

void TstUiDocuments::pageNineGeneration_data()
{
    QTest::addColumn<QByteArray>("sale");     // the chosen file's content
    QTest::addColumn<QString>("pathPart");    // folder part, appended to the files folder
    QTest::addColumn<bool>("tempBlocked");    // a file named Temp stands in the program folder
    QTest::addColumn<QByteArray>("document"); // the document text after the generation
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("keyShown");

    QTest::newRow("customer CPF") << saleXml(kKey, "<CPF>12345678909</CPF>") << u"/"_s << false
                                  << cancellationXml(kKey, "<CPF>12345678909</CPF>") << true << true;
    QTest::newRow("customer CNPJ and CPF")
        << saleXml(kKey, "<CNPJ>11222333000181</CNPJ><CPF>12345678909</CPF>") << u"/"_s << false
        << cancellationXml(kKey, "<CNPJ>11222333000181</CNPJ><CPF>12345678909</CPF>") << true << true;
    // A picked path longer than the typing limit is kept whole and used.
    QTest::newRow("path longer than 32 characters")
        << saleXml(kKey, "") << u"/uma/pasta/de/vendas/com/um/nome/bem/comprido/"_s << false
        << cancellationXml(kKey, "") << true << true;
    QTest::newRow("Temp cannot be created")
        << saleXml(kKey, "") << u"/"_s << true << cancellationXml(kKey, "") << false << false;
}

void TstUiDocuments::pageNineFileThatIsNoEmittedSale()
{
    // The sale's input file (no Id in infCFe) instead of Retornos/Resp_...: said in red in the
    // command memo; no file, no message box, no key, nothing to send.
    const QString path = writeFile(m_files.path() + u"/venda-9.xml"_s, saleXml("", ""));
    enter(u"BtnCancelarUltVenda"_s);
    keyLabel()->setText(u"CHAVE-ANTERIOR"_s);
    keyLabel()->show();
    QTest::mouseClick(child<QCheckBox>(u"CheckCFe"_s), Qt::LeftButton);
    pick(u"BtnEscolhe_9"_s, path);
    QTest::mouseClick(child<QPushButton>(u"BtnGeraCanc_9"_s), Qt::LeftButton);

    QPlainTextEdit *memo = child<QPlainTextEdit>(u"MemoComando_9"_s);
    const QString line =
        u"O arquivo "_s + path +
        u" não é um CFe emitido: não tem chave de acesso (o Id de infCFe). Nenhum CFeCanc foi gerado."_s;
    QCOMPARE(memo->document()->lastBlock().text(), line);
    QTextCursor inText(memo->document());
    inText.setPosition(memo->document()->lastBlock().position() + 3);
    QCOMPARE(inText.charFormat().foreground().color(), kovrex::ui::WindowOutput::colour(kovrex::LineColour::Red));
    QVERIFY(m_dialogs.messages.isEmpty() && m_dialogs.errors.isEmpty());
    QVERIFY(!QFileInfo::exists(programFile(u"Temp/Canc_venda-9.xml"_s)));
    QVERIFY(!enabled(u"BtnBrowserCanc_9"_s));
    QVERIFY(keyLabel()->isHidden());
    QVERIFY(documents().documentText.isEmpty() && documents().cancellationKey.isEmpty());
    // "Mostrar" then says that no CFeCanc was generated, as before any generation.
    QTest::mouseClick(child<QPushButton>(u"BtnMostra_9"_s), Qt::LeftButton);
    QCOMPARE(memo->toPlainText(), u"Arquivo de CFeCanc ainda não foi gerado"_s);
}

void TstUiDocuments::browserThatCannotOpenIsReported()
{
    // The shell reports that it could not open the file: a message names it. A shell that
    // opens it says nothing.
    const QString sale = writeFile(m_files.path() + u"/venda-8.xml"_s, saleXml(kKey, ""));
    enter(u"BtnEnviarDadosVenda"_s);
    pick(u"BtnEscolhe_8"_s, sale);
    child<QPushButton>(u"BtnBrowser_8"_s)->click();
    QCOMPARE(m_shell.opened, QStringList{sale});
    QVERIFY(m_dialogs.messages.isEmpty());
    m_shell.fails = true;
    child<QPushButton>(u"BtnBrowser_8"_s)->click();
    QCOMPARE(m_dialogs.messages, QStringList{u"Não foi possível abrir o arquivo "_s + QDir::toNativeSeparators(sale) +
                                             u": o sistema não encontrou um programa para abri-lo."_s});
    QVERIFY(m_dialogs.errors.isEmpty());
}

void TstUiDocuments::pageNineGeneration()
{
    QFETCH(QByteArray, sale);
    QFETCH(QString, pathPart);
    QFETCH(bool, tempBlocked);
    QFETCH(QByteArray, document);
    QFETCH(bool, written);
    QFETCH(bool, keyShown);

    if (tempBlocked)
        QVERIFY(!writeFile(programFile(u"Temp"_s), "um arquivo").isEmpty());
    const QString path = writeFile(m_files.path() + pathPart + u"venda-9.xml"_s, sale);
    QVERIFY(!path.isEmpty());
    // An earlier generation left its key on screen and its texts in place.
    enter(u"BtnCancelarUltVenda"_s);
    keyLabel()->setText(u"CHAVE-ANTERIOR"_s);
    keyLabel()->show();
    documents() = {"anterior", "CHAVE-ANTERIOR"};
    QTest::mouseClick(child<QCheckBox>(u"CheckCFe"_s), Qt::LeftButton);
    keyLabel()->show();

    pick(u"BtnEscolhe_9"_s, path);
    QCOMPARE(child<QLineEdit>(u"EdtXml_9"_s)->text(), path);
    QVERIFY(enabled(u"BtnGeraCanc_9"_s));
    QTest::mouseClick(child<QPushButton>(u"BtnGeraCanc_9"_s), Qt::LeftButton);

    // The texts hold the new values, written or not.
    QCOMPARE(documents().documentText, document);
    QCOMPARE(documents().cancellationKey, sale.contains(kKey) ? kKey : QByteArray());
    QCOMPARE(enabled(u"BtnBrowserCanc_9"_s), written);
    if (written) {
        QCOMPARE(readFile(programFile(u"Temp/Canc_venda-9.xml"_s)), document + "\r\n");
        QCOMPARE(m_dialogs.messages, QStringList{u"CFeCanc gerado na pasta Temp com nome: Canc_venda-9.xml"_s});
        QVERIFY(m_dialogs.errors.isEmpty());
        QCOMPARE(keyLabel()->isHidden(), !keyShown);
        if (keyShown)
            QCOMPARE(keyLabel()->text(), QString::fromLatin1(kKey));
    } else {
        // The error report and no message; the key label is not updated.
        QVERIFY(m_dialogs.messages.isEmpty());
        QCOMPARE(m_dialogs.errors.size(), 1);
        QVERIFY2(m_dialogs.errors.value(0).startsWith(u"Erro do sistema. Código: "_s),
                 qPrintable(m_dialogs.errors.value(0)));
        QVERIFY(m_dialogs.errors.value(0).endsWith(
            u"\nNão foi possível salvar o CFeCanc na pasta Temp com nome: Canc_venda-9.xml\nNenhum arquivo foi "
            "substituído: um arquivo anterior com esse nome continua intacto."_s));
        QVERIFY(!keyLabel()->isHidden());
        QCOMPARE(keyLabel()->text(), u"CHAVE-ANTERIOR"_s);
        QCOMPARE(readFile(programFile(u"Temp"_s)), QByteArray("um arquivo"));
    }
}

// --- Page 8 ---------------------------------------------------------------------------------------

void TstUiDocuments::pageEightGenerator_data()
{
    QTest::addColumn<QByteArray>("dest");
    QTest::addColumn<bool>("blocked"); // a file named Para_Cancelar stands in the program folder

    QTest::newRow("customer CNPJ") << QByteArray("<CNPJ>11222333000181</CNPJ>") << false;
    QTest::newRow("no customer") << QByteArray() << false;
    QTest::newRow("Para_Cancelar cannot be created") << QByteArray("<CPF>12345678909</CPF>") << true;
}

// The sale is sent, its answer saved in Retornos; "Gerar XML para Cancelamento" builds the
// cancellation from that saved answer.
void TstUiDocuments::pageEightGenerator()
{
    QFETCH(QByteArray, dest);
    QFETCH(bool, blocked);

    if (blocked)
        QVERIFY(!writeFile(programFile(u"Para_Cancelar"_s), "um arquivo").isEmpty());
    const QByteArray emitted = saleXml(kKey, dest);
    const QList<QByteArray> answer{
        "123456", "06000", "0000",    "Emitido com sucesso", "", "", emitted.toBase64(), "20240517102030", kKey,
        "12.34",  "",      "Q1JTSUc="};
    m_library->setAnswer(answer.join('|'));
    const QString sent = writeFile(QDir(m_files.path()).filePath(u"venda-8.xml"_s), "<CFe/>\r\n");
    enter(u"BtnEnviarDadosVenda"_s);
    child<QLineEdit>(u"EdtCodAtiv_8"_s)->setText(u"123456789"_s);
    pick(u"BtnEscolhe_8"_s, sent);
    QTest::mouseClick(child<QPushButton>(u"BtnMostra_8"_s), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(u"BtnExecuta_8"_s), Qt::LeftButton);
    QVERIFY(kovrex::test::waitForAnswer(*m_window));
    QVERIFY(QFileInfo::exists(programFile(u"Retornos/Resp_venda-8.xml"_s)));
    QVERIFY(enabled(u"BtnGeraXmlCanc_8"_s));

    // A page-9 operation prepared before is not disturbed.
    documents() = {"documento de antes", "CHAVE-ANTERIOR"};
    m_dialogs.messages.clear();
    child<QPushButton>(u"BtnGeraXmlCanc_8"_s)->click();

    QCOMPARE(documents().documentText, QByteArray("documento de antes"));
    QCOMPARE(documents().cancellationKey, QByteArray("CHAVE-ANTERIOR"));
    QVERIFY(enabled(u"BtnGeraXmlCanc_8"_s) && enabled(u"BtnNaveg_8"_s));
    QVERIFY(!QFileInfo::exists(programFile(u"Temp"_s)));
    if (!blocked) {
        QCOMPARE(readFile(programFile(u"Para_Cancelar/C_venda-8.xml"_s)), cancellationXml(kKey, dest) + "\r\n");
        QCOMPARE(m_dialogs.messages,
                 QStringList{u"XML para cancelamento gerado na pasta Para_Cancelar com nome: C_venda-8.xml"_s});
        QVERIFY(m_dialogs.errors.isEmpty());
    } else {
        QVERIFY(m_dialogs.messages.isEmpty());
        QCOMPARE(m_dialogs.errors.size(), 1);
        QVERIFY(m_dialogs.errors.value(0).startsWith(u"Erro do sistema. Código: "_s));
        QVERIFY(m_dialogs.errors.value(0).contains(
            u"\nNão foi possível salvar o XML para cancelamento na pasta Para_Cancelar com nome: C_venda-8.xml\n"_s));
    }
}

// --- File edits of pages 4 and 8 -------------------------------------------------------------------

void TstUiDocuments::fileEditsFollowTheFile_data()
{
    QTest::addColumn<QString>("leftButton");
    QTest::addColumn<QString>("pickButton");
    QTest::addColumn<QString>("editName");
    QTest::addColumn<QStringList>("buttons");

    const QStringList page4{u"BtnValidar"_s, u"BtnBrowser"_s};
    const QStringList page8{u"BtnValida_8"_s, u"BtnBrowser_8"_s};
    QTest::newRow("page 4") << u"BtnFimAFim"_s << u"BtnEscolhe_4"_s << u"EdtCFeTeste"_s << page4;
    QTest::newRow("page 8") << u"BtnEnviarDadosVenda"_s << u"BtnEscolhe_8"_s << u"EdtCFe"_s << page8;
}

void TstUiDocuments::fileEditsFollowTheFile()
{
    QFETCH(QString, leftButton);
    QFETCH(QString, pickButton);
    QFETCH(QString, editName);
    QFETCH(QStringList, buttons);

    auto states = [&] {
        QList<bool> s;
        for (const QString &b : buttons)
            s.append(enabled(b));
        return s;
    };
    const QList<bool> on{true, true};
    const QList<bool> off{false, false};
    // A picked path longer than the 32 characters of typing, kept whole.
    const QString path =
        writeFile(m_files.path() + u"/uma/pasta/de/vendas/com/nome/comprido/"_s + editName + u".xml"_s, "<CFe/>");
    QVERIFY(path.size() > 32);
    enter(leftButton);
    auto *edit = child<QLineEdit>(editName);
    QCOMPARE(states(), off);

    pick(pickButton, path);
    QCOMPARE(edit->text(), path);
    QCOMPARE(states(), on);

    // Typed text: the existence test takes it untrimmed.
    edit->setText(u"/nao/existe.xml"_s);
    QCOMPARE(states(), off);
    child<kovrex::ui::PathEdit>(editName)->setPickedPath(path + u" "_s);
    QCOMPARE(states(), off);
    child<kovrex::ui::PathEdit>(editName)->setPickedPath(path);
    QCOMPARE(states(), on);
    // A folder is not a file.
    child<kovrex::ui::PathEdit>(editName)->setPickedPath(m_files.path());
    QCOMPARE(states(), off);

    // Deleting the chosen file after picking leaves the buttons enabled; "Abrir no Browser" then
    // does nothing.
    child<kovrex::ui::PathEdit>(editName)->setPickedPath(path);
    QVERIFY(QFile::remove(path));
    QCOMPARE(states(), on);
    child<QPushButton>(buttons.value(1))->click();
    QVERIFY(m_shell.opened.isEmpty());
}

void TstUiDocuments::pickCancelledChangesNothing_data()
{
    QTest::addColumn<QString>("leftButton");
    QTest::addColumn<QString>("pickButton");
    QTest::addColumn<QString>("editName");
    QTest::addColumn<QString>("button"); // a button that follows the edit

    QTest::newRow("page 4") << u"BtnFimAFim"_s << u"BtnEscolhe_4"_s << u"EdtCFeTeste"_s << u"BtnBrowser"_s;
    QTest::newRow("page 8") << u"BtnEnviarDadosVenda"_s << u"BtnEscolhe_8"_s << u"EdtCFe"_s << u"BtnBrowser_8"_s;
    QTest::newRow("page 9") << u"BtnCancelarUltVenda"_s << u"BtnEscolhe_9"_s << u"EdtXml_9"_s << u"BtnBrowser_9"_s;
}

void TstUiDocuments::pickCancelledChangesNothing()
{
    QFETCH(QString, leftButton);
    QFETCH(QString, pickButton);
    QFETCH(QString, editName);
    QFETCH(QString, button);

    const QString path = writeFile(QDir(m_files.path()).filePath(u"escolhido.xml"_s), "<CFe/>");
    enter(leftButton);
    pick(pickButton, path);
    QVERIFY(enabled(button));

    QSignalSpy changes(child<QLineEdit>(editName), &QLineEdit::textChanged);
    pick(pickButton, QString());
    QCOMPARE(m_dialogs.fileRequests, (QStringList{kPickRequest, kPickRequest}));
    QCOMPARE(child<QLineEdit>(editName)->text(), path);
    QCOMPARE(changes.count(), 0);
    QVERIFY(enabled(button));
}

// --- "Abrir no Browser" ---------------------------------------------------------------------------

void TstUiDocuments::browserButtons_data()
{
    QTest::addColumn<QString>("leftButton");
    QTest::addColumn<QString>("editName"); // the page's file edit, set to <files>/venda.xml
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opens"); // below the program folder; empty: the file in the edit

    QTest::newRow("BtnBrowser") << u"BtnFimAFim"_s << u"EdtCFeTeste"_s << u"BtnBrowser"_s
                                << u"Retornos/Resp_CFeFimAFim.xml"_s;
    QTest::newRow("BtnNaveg_4") << u"BtnFimAFim"_s << u"EdtCFeTeste"_s << u"BtnNaveg_4"_s
                                << u"Retornos/Resp_CFeFimAFim.xml"_s;
    QTest::newRow("BtnBrowser_8") << u"BtnEnviarDadosVenda"_s << u"EdtCFe"_s << u"BtnBrowser_8"_s << QString();
    QTest::newRow("BtnNaveg_8") << u"BtnEnviarDadosVenda"_s << u"EdtCFe"_s << u"BtnNaveg_8"_s
                                << u"Retornos/Resp_venda.xml"_s;
    QTest::newRow("BtnBrowser_9") << u"BtnCancelarUltVenda"_s << u"EdtXml_9"_s << u"BtnBrowser_9"_s << QString();
    QTest::newRow("BtnBrowserCanc_9") << u"BtnCancelarUltVenda"_s << u"EdtXml_9"_s << u"BtnBrowserCanc_9"_s
                                      << u"Temp/Canc_venda.xml"_s;
    QTest::newRow("BtnNaveg_9") << u"BtnCancelarUltVenda"_s << u"EdtXml_9"_s << u"BtnNaveg_9"_s
                                << u"Retornos/RespCanc_venda.xml"_s;
}

// Each button opens its file when it exists, through the window's shell, and does nothing (no
// message either) when it does not.
void TstUiDocuments::browserButtons()
{
    QFETCH(QString, leftButton);
    QFETCH(QString, editName);
    QFETCH(QString, button);
    QFETCH(QString, opens);

    const QString chosen = QDir(m_files.path()).filePath(u"venda.xml"_s);
    const QString target = opens.isEmpty() ? chosen : programFile(opens);
    QFile::remove(chosen);
    enter(leftButton);
    // Blanks around the text: the file name drops them, and the file found is the one opened.
    child<kovrex::ui::PathEdit>(editName)->setPickedPath(u" "_s + chosen + u" "_s);
    auto *b = child<QPushButton>(button);
    b->setEnabled(true); // as the answer or the generation leaves it

    b->click();
    QVERIFY(m_shell.opened.isEmpty());
    QVERIFY(m_dialogs.messages.isEmpty() && m_dialogs.errors.isEmpty());

    QVERIFY(!writeFile(target, "<x/>").isEmpty());
    b->click();
    QCOMPARE(m_shell.opened, QStringList{target});
    QVERIFY(m_dialogs.messages.isEmpty() && m_dialogs.errors.isEmpty());
}

QTEST_MAIN(TstUiDocuments)
#include "tst_ui_documents.moc"
