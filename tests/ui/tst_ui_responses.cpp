// The answers of pages 4, 5, 7, 8, 9 and 16 and the document text of pages 4, 8 and 9, through the
// real window against the recording fixture library, which returns the answer each test chose.
// Memos are compared line by line, saved files byte by byte, and the message boxes in order,
// each with what the response memo showed when it appeared.

#include "UiTestSupport.h"
#include "ui/WindowOutput.h"

#include "SettableClock.h"
#include "documents/SampleSale.h"
#include "ui/AnswerView.h"
#include "ui/CommandPage.h"
#include "ui/PathEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;
using kovrex::test::RecordingLibrary;
using kovrex::ui::CommandPage;
using kovrex::ui::TFKovrex;

namespace {

// Message boxes and error reports as the window asks for them, each message with the content the
// watched memo had at that moment (what the operator saw behind the box).
class WatchingDialogs final : public kovrex::ui::WindowDialogs
{
public:
    // Both lists grow together, so behind[i] belongs to messages[i]; with no memo watched an empty
    // string keeps the two in step.
    void message(const QString &text) override
    {
        messages.append(text);
        behind.append(watched ? watched->toPlainText() : QString());
    }
    void error(const QString &text) override { errors.append(text); }
    // Answers with a null path, so nothing is ever picked through a dialog here; the tests put
    // their paths into the edits with setEdit().
    QString openFile(const QString &, const QString &) override { return QString(); }

    // Not owned: it points into the current window and is set by enter(). init() replaces the
    // whole object, so a pointer into the previous window does not reach the next test.
    kovrex::ui::AnswerView *watched = nullptr;
    QStringList messages;
    QStringList behind;
    QStringList errors;
};

// Block headings as the memo shows them, compared whole, so the number of dashes counts as much as
// the words.
const QString kSaleInfo = u"---- Informações do CFe emitido ----------------------"_s;
const QString kSaleBase64 = u"---- XML do CFe emitido em BASE64 -------------------"_s;
const QString kSaleXml = u"---- XML do CFe emitido -----------------------------"_s;
const QString kCancInfo = u"---- Informações do CFeCanc emitido ------------------"_s;
const QString kCancBase64 = u"---- XML do CFeCanc emitido em BASE64 ----------------"_s;
const QString kCancXml = u"---- XML do CFeCanc emitido --------------------------"_s;
const QString kEndToEnd = u"---- CFe de retorno ----------------------------------"_s;
const QString kStatus = u"---- Status ----------------------------------"_s;
const QString kLog = u"---- Log Decodificado --------------------------------"_s;

// The closing lines differ in length from block to block: 54 after a sale's information, 53 after
// its Base64 and its XML, 56 after a cancellation's XML, 46 after the status. The caller therefore
// passes the count.
QString dashes(int n)
{
    return QString(n, u'-');
}

// An emitted sale: LF line ends, no line end after the last line, a c-cedilla (C3 A7).
const QByteArray kSaleXmlBytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<CFe><infCFe Id=\"CFe35240531415926000171590000000010000012345678\">\n"
                                 "<xProd>P\xC3\xA3o de a\xC3\xA7\xC3\xBA"
                                 "car</xProd>\n"
                                 "</infCFe></CFe>";
// The same sale as the file in Retornos must hold it: the three LF become CR LF and the fourth
// line, which has no line end, gains one, so the file is five bytes longer than the document.
const QByteArray kSaleXmlSaved = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 "<CFe><infCFe Id=\"CFe35240531415926000171590000000010000012345678\">\r\n"
                                 "<xProd>P\xC3\xA3o de a\xC3\xA7\xC3\xBA"
                                 "car</xProd>\r\n"
                                 "</infCFe></CFe>\r\n";
// The same sale as the memo shows it: decoded from UTF-8, one entry per line, with no empty entry
// at the end.
const QStringList kSaleXmlLines{u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s,
                                u"<CFe><infCFe Id=\"CFe35240531415926000171590000000010000012345678\">"_s,
                                u"<xProd>Pão de açúcar</xProd>"_s, u"</infCFe></CFe>"_s};

// An emitted cancellation: CR LF line ends, the last one included.
const QByteArray kCancXmlBytes = "<?xml version=\"1.0\"?>\r\n<CFeCanc><infCFe chCanc=\"CFe3524\">\r\n"
                                 "<dEmi>20240517</dEmi>\r\n</infCFe></CFeCanc>\r\n";
// The CR LF that ends the document closes the fourth line and must not show up as an empty fifth
// one.
const QStringList kCancXmlLines{u"<?xml version=\"1.0\"?>"_s, u"<CFeCanc><infCFe chCanc=\"CFe3524\">"_s,
                                u"<dEmi>20240517</dEmi>"_s, u"</infCFe></CFeCanc>"_s};

// Builds a sale answer of fields joined by '|', cut to the first fieldCount. Counted from 0, the
// code is field 1, the Base64 document field 6, and the values of the information block are fields
// 7 to 11; with 11 fields the signature is the one that goes missing.
QByteArray makeSaleAnswer(const QByteArray &code, int fieldCount, const QByteArray &document = kSaleXmlBytes)
{
    QList<QByteArray> fields{"123456",
                             code,
                             "0000",
                             "Emitido com sucesso",
                             "",
                             "",
                             document.toBase64(),
                             "20240517102030",
                             "CFe35240531415926000171590000000010000012345678",
                             "12.34",
                             "16716114000172",
                             "Q1JTSUc="};
    return fields.mid(0, fieldCount).join('|');
}

// Builds a cancellation answer. The 11-field form leaves out the customer's CPF_CNPJ, not the last
// field, so the signature moves from field 11 to field 10; any other count gives the 12-field
// form.
QByteArray makeCancellationAnswer(const QByteArray &code, int fieldCount)
{
    QList<QByteArray> fields{"654321",
                             code,
                             "0000",
                             "Cancelamento efetuado com sucesso",
                             "",
                             "",
                             kCancXmlBytes.toBase64(),
                             "20240517103000",
                             "CFe35240531415926000171590000000020000012345679",
                             "12.34"};
    if (fieldCount == 11)
        fields << "UVJDQU5D";
    else
        fields << "16716114000172"
               << "UVJDQU5D";
    return fields.join('|');
}

// What the memo must show below a complete sale answer: information, Base64 and XML, each block
// opened by an empty line and closed by dashes. The order matters to callers that cut the list:
// mid(0, 6) keeps the empty line, the heading and the four values up to CPF_CNPJ.
QStringList saleBlocks()
{
    return QStringList{u""_s,
                       kSaleInfo,
                       u"Data_Hora da emissão: 20240517102030"_s,
                       u"Chave de Consulta: CFe35240531415926000171590000000010000012345678"_s,
                       u"Total da CFe: 12.34"_s,
                       u"CPF_CNPJ do Cliente: 16716114000172"_s,
                       u"Assinatura QRCODE: Q1JTSUc="_s,
                       dashes(54),
                       u""_s,
                       kSaleBase64,
                       QString::fromLatin1(kSaleXmlBytes.toBase64()),
                       dashes(53),
                       u""_s,
                       kSaleXml} +
           kSaleXmlLines + QStringList{dashes(53)};
}

// What the memo must show below a cancellation answer. The lengths of its closing lines are 54, 54
// and 56, unlike a sale's 54, 53 and 53.
QStringList cancellationBlocks(int fieldCount)
{
    QStringList lines{u""_s, kCancInfo, u"Data_Hora da emissão: 20240517103000"_s,
                      u"Chave de Consulta: CFe35240531415926000171590000000020000012345679"_s,
                      u"Total da CFe: 12.34"_s};
    // With 11 fields the label stays, with the blank after its colon and no value; the signature
    // on the next line is still found.
    if (fieldCount == 11)
        lines << u"CPF_CNPJ do Cliente: "_s;
    else
        lines << u"CPF_CNPJ do Cliente: 16716114000172"_s;
    lines << u"Assinatura QRCODE: UVJDQU5D"_s << dashes(54) << u""_s << kCancBase64
          << QString::fromLatin1(kCancXmlBytes.toBase64()) << dashes(54) << u""_s << kCancXml;
    return lines + kCancXmlLines + QStringList{dashes(56)};
}

// A status line: a blank, the key, a blank, dots up to the 19th character, a blank, the value.
QString statusLine(const QString &key, const QString &value)
{
    // For NSERIE, 6 characters long, this gives 17 - 6 = 11 dots, so 1 + 6 + 1 + 11 + 1 = 20
    // characters stand before the value. The longest keys below have 15 characters and still get
    // two dots.
    return u" "_s + key + u" "_s + QString(17 - key.size(), u'.') + u" "_s + value;
}

// The 23 keys in the order of the answer's fields: key i labels field i + 5, from NSERIE at field
// 5 to ESTADO_OPERACAO at field 27.
const QStringList kStatusKeys{
    u"NSERIE"_s,    u"TIPO_LAN"_s,  u"LAN_IP"_s,       u"LAN_MAC"_s,         u"LAN_MASK"_s,       u"LAN_GW"_s,
    u"LAN_DNS_1"_s, u"LAN_DNS_2"_s, u"STATUS_LAN"_s,   u"NIVEL_BATERIA"_s,   u"MT_TOTAL"_s,       u"MT_USADA"_s,
    u"DH_ATUAL"_s,  u"VER_SB"_s,    u"VER_LAYOUT"_s,   u"ULTIMO_CF-E-SAT"_s, u"LISTA_INICIAL"_s,  u"LISTA_FINAL"_s,
    u"DH_CFe"_s,    u"DH_ULTIMA"_s, u"CERT_EMISSAO"_s, u"CERT_VENCIMENTO"_s, u"ESTADO_OPERACAO"_s};

// One value per key, in the order of kStatusKeys. The rows change index 8 (STATUS_LAN) and index
// 22 (the state), so an entry added or moved here would shift what they test.
QList<QByteArray> statusValues()
{
    return {"900004019",
            "DHCP",
            "10.0.0.2",
            "00:11:22:33:44:55",
            "255.255.255.0",
            "10.0.0.1",
            "8.8.8.8",
            "8.8.4.4",
            "CONECTADO",
            "ALTO",
            "4 GB",
            "12 MB",
            "20240517102030",
            "01.00.00",
            "00.07",
            "CFe35240531415926000171590000000010000012345678",
            "000000",
            "000000",
            "20240517102030",
            "20240517102030",
            "20240101",
            "20290101",
            "0"};
}

// Empty parts are kept: an empty text gives one empty line, and a line end at the end of a text
// gives an empty last line. The expected lists rely on both.
QStringList lines(const QString &text)
{
    return text.split(u'\n');
}

} // namespace

// The library is prepared once for the whole run, while the window, the dialogs' records and the
// clock's time are set anew for each data row. A slot named with _data feeds the rows of the test
// of the same name.
class TstUiResponses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void saleAnswer_data();
    void saleAnswer();
    void cancellationAnswer_data();
    void cancellationAnswer();
    void cancellationOfASavedSale();
    void cancellationNotGeneratedStopsInRed();
    void cancellationKeyFromChosenDocument();
    void lastFiscalSession_data();
    void lastFiscalSession();
    void operationalStatus_data();
    void operationalStatus();
    void endToEndTest_data();
    void endToEndTest();
    void sampleSaleBuiltAfreshOnEveryEntry();
    void log_data();
    void log();
    void logScrolledToItsEnd();
    void saleDocumentReadAsText();
    void specialFilesAreNotRead_data();
    void specialFilesAreNotRead();
    void answersThatBreakNothing_data();
    void answersThatBreakNothing();
    void hugeAnswerShownWithoutFreezing();
    void longLineCopiedExactly();

private:
    template <typename T>
    T *child(const QString &name)
    {
        // Gives null for an unknown name. Apart from enter() and execute(), which check some of
        // their lookups, the callers use the result directly, so a renamed widget crashes the test
        // instead of failing a comparison.
        return m_window->findChild<T *>(name);
    }
    kovrex::ui::AnswerView *responseMemo(int page)
    {
        return child<kovrex::ui::AnswerView>(u"MemoResposta_%1"_s.arg(page));
    }
    QPlainTextEdit *commandMemo(int page) { return child<QPlainTextEdit>(u"MemoComando_%1"_s.arg(page)); }
    bool enabled(const QString &button) { return child<QPushButton>(button)->isEnabled(); }
    void enter(int page);
    // A file edit's text as the pick button sets it (whole, however long).
    void setEdit(const QString &name, const QString &text) { child<kovrex::ui::PathEdit>(name)->setPickedPath(text); }
    // Presses "Mostrar" (so that "Executar" is enabled), then "Executar", and waits for the answer.
    bool execute(int page, int timeoutMs = 10000);
    // The result buttons forced on, so that the test sees what the execution leaves.
    void forceResultButtons(const QStringList &names);
    // A path inside the program folder, where the window keeps Retornos and Temp.
    QString programFile(const QString &relative) const { return QDir(m_program.path()).filePath(relative); }
    QString writeFile(const QString &name, const QByteArray &bytes);
    QByteArray readFile(const QString &path) const;

    // Holds the library and receives what the window saves; init() clears Retornos and Temp in it.
    QTemporaryDir m_program;
    // Holds the documents the tests choose. It lasts for the whole run, so a file written by one
    // row is still there in the next.
    QTemporaryDir m_files;
    std::unique_ptr<RecordingLibrary> m_library;
    WatchingDialogs m_dialogs;
    // Set to the same time before each row; a test moves it by hand where time has to pass.
    kovrex::SettableClock m_clock;
    // Declared last, so it is destroyed first, while the library, the dialogs and the clock it was
    // given still exist.
    std::unique_ptr<TFKovrex> m_window;
};

// Runs once. init() uses m_library without a check, which holds because Qt Test runs no test
// function after a failure here.
void TstUiResponses::initTestCase()
{
    QVERIFY(m_program.isValid() && m_files.isValid());
    kovrex::test::prepareRecordingFolder(m_program, QStringLiteral(KOVREX_UI_FIXTURE), {}, m_library);
}

// Runs before each data row, not just once per test function, so the order of the rows does not
// matter. The folders are emptied and the records cleared before the new window starts up.
void TstUiResponses::init()
{
    // Both calls are needed: Retornos is normally a folder, but one row of saleAnswer leaves an
    // ordinary file of that name, which removeRecursively() does not delete.
    for (const QString &folder : {u"Retornos"_s, u"Temp"_s}) {
        QDir(programFile(folder)).removeRecursively();
        QFile::remove(programFile(folder));
    }
    m_library->reset();
    // Assigned in place and not created anew, so the member keeps its address for the window built
    // below.
    m_dialogs = WatchingDialogs();
    m_clock.set(QDateTime(QDate(2024, 5, 17), QTime(10, 20, 30, 400)));
    m_window = std::make_unique<TFKovrex>(
        kovrex::test::windowOptions(programFile(u"libsat.so"_s), m_program.path(), m_dialogs, &m_clock));
    kovrex::test::showAfterQuietStartUp(*m_window, m_dialogs);
    // A check that fails inside the helper leaves only the helper, so the failure has to be asked
    // for here before going on.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_window->commandPage(4));
}

void TstUiResponses::cleanup()
{
    // Runs after each row, failed ones included. Destroying the window here means that the next
    // init() deletes folders and resets the library with no window in place.
    m_window.reset();
}

// Opens a page the way the operator does, by its button on the left. The memo to watch changes
// after the click, so a message raised by the click itself is recorded with the memo watched
// before. A failed check here returns to the test, which goes on.
void TstUiResponses::enter(int page)
{
    CommandPage *commandPage = m_window->commandPage(page);
    QVERIFY(commandPage);
    QTest::mouseClick(child<QPushButton>(commandPage->description().leftButton), Qt::LeftButton);
    m_dialogs.watched = responseMemo(page);
}

// Goes through both buttons, so whatever the window says at each of them is recorded twice. The
// result is false when a button is missing, when "Mostrar" leaves "Executar" disabled or when no
// answer arrives in time.
bool TstUiResponses::execute(int page, int timeoutMs)
{
    auto *mostrar = child<QPushButton>(u"BtnMostra_%1"_s.arg(page));
    auto *executar = child<QPushButton>(u"BtnExecuta_%1"_s.arg(page));
    if (!mostrar || !executar)
        return false;
    QTest::mouseClick(mostrar, Qt::LeftButton);
    // Checked before the second click, because a click on a disabled button has no effect and the
    // cause would be lost in the wait.
    if (!executar->isEnabled())
        return false;
    QTest::mouseClick(executar, Qt::LeftButton);
    return kovrex::test::waitForAnswer(*m_window, timeoutMs);
}

// A result button that was disabled from the start would look right after a failed execution.
// Enabled by hand first, it can end up disabled only if the execution disables it.
void TstUiResponses::forceResultButtons(const QStringList &names)
{
    for (const QString &name : names)
        child<QPushButton>(name)->setEnabled(true);
}

// Replaces any file of that name in m_files. The QFile is closed when the function returns, so the
// bytes are on disk before the window reads them. A null path means that the file could not be
// opened.
QString TstUiResponses::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(m_files.path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(bytes);
    return path;
}

// The marker tells a missing file from an empty one; the end-to-end row with 8 fields expects a
// file that exists and is empty.
QByteArray TstUiResponses::readFile(const QString &path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// --- Sale (page 8) ---------------------------------------------------------------------------------

void TstUiResponses::saleAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    // Whether an ordinary file takes the name Retornos, so that no folder can be created there.
    QTest::addColumn<bool>("retornosBlocked");
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<bool>("saved");

    QTest::newRow("12 fields") << makeSaleAnswer("06000", 12) << false << saleBlocks() << true;
    QTest::newRow("another result code") << makeSaleAnswer("06001", 12) << false << QStringList{} << false;
    // The code is compared whole: a blank behind it makes it another code, and nothing is decoded
    // or saved.
    QTest::newRow("06000 and a blank") << makeSaleAnswer("06000 ", 12) << false << QStringList{} << false;
    // Without field 11 the information block stops after CPF_CNPJ: no signature, no closing line,
    // no further blocks, and the earlier file stays as it was.
    QTest::newRow("11 fields") << makeSaleAnswer("06000", 11) << false << saleBlocks().mid(0, 6) << false;
    // An answer that could not be saved is not asked for: the device is not called.
    QTest::newRow("Retornos cannot be created") << makeSaleAnswer("06000", 12) << true << saleBlocks() << false;
}

void TstUiResponses::saleAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, retornosBlocked);
    QFETCH(QStringList, blocks);
    QFETCH(bool, saved);

    // Put in place under the target name beforehand, so that the test can tell a replaced file
    // from one left alone.
    const QByteArray earlier = "resposta anterior\r\n";
    const QString target = programFile(u"Retornos/Resp_venda.xml"_s);
    if (retornosBlocked) {
        QFile blocker(programFile(u"Retornos"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QDir(m_program.path()).mkdir(u"Retornos"_s));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(earlier);
    }
    const QString sale = writeFile(u"venda.xml"_s, "<CFe/>\r\n");
    // Set before the page is used, since the library hands out whatever answer it holds when it is
    // called.
    m_library->setAnswer(answer);
    enter(8);
    child<QLineEdit>(u"EdtCodAtiv_8"_s)->setText(u"123456789"_s);
    setEdit(u"EdtCFe"_s, sale);
    // Both start enabled, so the two comparisons at the end show what the execution did to them.
    forceResultButtons({u"BtnNaveg_8"_s, u"BtnGeraXmlCanc_8"_s});
    QVERIFY(execute(8));

    if (retornosBlocked) {
        // execute() returned true although the library was not called: the refusal ends the
        // execution too, with one error report in place of an answer.
        QCOMPARE(m_library->count(), 0);
        QCOMPARE(m_dialogs.errors.size(), 1);
        QVERIFY2(
            m_dialogs.errors[0].startsWith(u"EnviarDadosVenda não foi chamada: a resposta não poderia ser salva"_s),
            qPrintable(m_dialogs.errors[0]));
        return;
    }
    QCOMPARE(m_library->count(), 1);
    // Arguments are counted from 0: for a sale, 1 is the activation code and 2 the document.
    QCOMPARE(m_library->last().bytes(2), QByteArray("<CFe/>\r\n"));
    // The first line of the memo is the answer as it came, Base64 included; the decoded blocks
    // stand below it.
    QCOMPARE(lines(responseMemo(8)->toPlainText()), QStringList{QString::fromUtf8(answer)} + blocks);
    // The page must have turned to its response tab by itself.
    QCOMPARE(child<QTabWidget>(u"PCEnviarDadosVenda"_s)->currentIndex(), CommandPage::kResposta);
    if (saved) {
        QCOMPARE(readFile(target), kSaleXmlSaved);
        // Guards the expectation: the accented letters must be in the saved form as UTF-8 bytes,
        // or the comparison above would say nothing about them.
        QVERIFY(kSaleXmlSaved.contains("a\xC3\xA7\xC3\xBA"
                                       "car"));
        QCOMPARE(m_dialogs.messages, QStringList{u"CFe de retorno salvo na pasta Retornos com nome: Resp_venda.xml"_s});
        // The message box comes after the blocks are on screen.
        QCOMPARE(m_dialogs.behind.value(0), responseMemo(8)->toPlainText());
    } else if (retornosBlocked) {
        QCOMPARE(m_dialogs.messages.size(), 1);
        QVERIFY2(m_dialogs.messages[0].startsWith(
                     u"Não foi possível salvar o CFe de retorno na pasta Retornos com nome: Resp_venda.xml\n"_s),
                 qPrintable(m_dialogs.messages[0]));
    } else {
        // An answer that is not a complete sale ends in silence, without a box and without
        // touching the earlier file.
        QVERIFY(m_dialogs.messages.isEmpty());
        QCOMPARE(readFile(target), earlier);
    }
    // Both buttons work on the saved file, so they are enabled exactly when it was written.
    QCOMPARE(enabled(u"BtnNaveg_8"_s), saved);
    QCOMPARE(enabled(u"BtnGeraXmlCanc_8"_s), saved);
}

// --- Cancellation (page 9) -------------------------------------------------------------------------

void TstUiResponses::cancellationAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<bool>("saved");

    QTest::newRow("12 fields") << makeCancellationAnswer("07000", 12) << cancellationBlocks(12) << true;
    // The shorter form is a complete cancellation: the document is still field 6, so it is saved
    // as with 12 fields.
    QTest::newRow("11 fields") << makeCancellationAnswer("07000", 11) << cancellationBlocks(11) << true;
    QTest::newRow("another result code") << makeCancellationAnswer("07001", 12) << QStringList{} << false;
}

void TstUiResponses::cancellationAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, blocks);
    QFETCH(bool, saved);

    // The name matters: the returned document is saved as RespCanc_ followed by the name of the
    // chosen file.
    const QString canc = writeFile(u"canc.xml"_s, "<CFeCanc><infCFe chCanc=\"CFe3524\"></infCFe></CFeCanc>");
    m_library->setAnswer(answer);
    enter(9);
    setEdit(u"EdtXml_9"_s, canc);
    forceResultButtons({u"BtnNaveg_9"_s});
    QVERIFY(execute(9));

    const QString response = QString::fromUtf8(answer);
    QCOMPARE(lines(responseMemo(9)->toPlainText()), QStringList{response} + blocks);
    QCOMPARE(enabled(u"BtnNaveg_9"_s), saved);
    if (!saved) {
        QVERIFY(m_dialogs.messages.isEmpty());
        // init() removed the folder, so a file found here could come only from this execution.
        QVERIFY(!QFile::exists(programFile(u"Retornos/RespCanc_canc.xml"_s)));
        return;
    }
    // The document already ends its lines in CR LF, the last one included, so saving adds nothing
    // to it.
    QCOMPARE(readFile(programFile(u"Retornos/RespCanc_canc.xml"_s)), kCancXmlBytes);
    // Piece 3 first, with only the response text behind it; the blocks follow its closing.
    QCOMPARE(m_dialogs.messages,
             (QStringList{u"Cancelamento efetuado com sucesso"_s,
                          u"CFeCanc de retorno salvo na pasta Retornos com nome: RespCanc_canc.xml"_s}));
    QCOMPARE(m_dialogs.behind, (QStringList{response, responseMemo(9)->toPlainText()}));
}

// With CheckCFe ticked, the edit names the sale to be cancelled, and what is sent comes from Temp
// under the sale's name with Canc_ in front.
void TstUiResponses::cancellationOfASavedSale()
{
    // A sale saved as Retornos/Resp_venda.xml and its generated cancellation Temp/Canc_Resp_venda.xml.
    QVERIFY(QDir(m_program.path()).mkpath(u"Retornos"_s) && QDir(m_program.path()).mkpath(u"Temp"_s));
    QFile sale(programFile(u"Retornos/Resp_venda.xml"_s));
    QVERIFY(sale.open(QIODevice::WriteOnly));
    sale.write(kSaleXmlSaved);
    // Closed by hand, because the object lives to the end of the test and the window reads the
    // file before that.
    sale.close();

    m_library->setAnswer(makeCancellationAnswer("07000", 12));
    enter(9);
    child<QCheckBox>(u"CheckCFe"_s)->setChecked(true);
    setEdit(u"EdtXml_9"_s, programFile(u"Retornos/Resp_venda.xml"_s));
    // Choosing the sale discards an earlier generation for its name; this one comes after.
    QFile generated(programFile(u"Temp/Canc_Resp_venda.xml"_s));
    QVERIFY(generated.open(QIODevice::WriteOnly));
    generated.write("<CFeCanc>\r\n<infCFe chCanc=\"X\"/>\r\n</CFeCanc>\r\n");
    generated.close();
    QVERIFY(execute(9));

    const kovrex::test::RecordedCall call = m_library->last();
    QCOMPARE(call.function, u"CancelarUltimaVenda"_s);
    // The generated document is sent; the key is the one its generation set (none here).
    QCOMPARE(call.bytes(2), QByteArray());
    QCOMPARE(call.bytes(3), QByteArray("<CFeCanc>\r\n<infCFe chCanc=\"X\"/>\r\n</CFeCanc>\r\n"));
    // The name is made from the chosen sale, not from the generated document:
    // RespCanc_Resp_venda.xml, without Canc_ in it.
    QCOMPARE(readFile(programFile(u"Retornos/RespCanc_Resp_venda.xml"_s)), kCancXmlBytes);
    // value() gives an empty string when the second box is missing, so the comparison fails
    // instead of the access running past the list.
    QCOMPARE(m_dialogs.messages.value(1),
             u"CFeCanc de retorno salvo na pasta Retornos com nome: RespCanc_Resp_venda.xml"_s);
    QVERIFY(enabled(u"BtnNaveg_9"_s));
}

// One normal "Mostrar" is followed by one that has no generated cancellation to show. The second
// must leave the session number, the command text and "Executar" as the first set them, empty the
// document text and say so in the memo.
void TstUiResponses::cancellationNotGeneratedStopsInRed()
{
    // The sale exists but nothing was generated for it: init() has removed the Temp folder.
    const QString sale = writeFile(u"Resp_venda.xml"_s, kSaleXmlSaved);
    enter(9);
    setEdit(u"EdtXml_9"_s, sale);
    // A "Mostrar" without the tick: a command text, "Executar" enabled, a session number drawn.
    QTest::mouseClick(child<QPushButton>(u"BtnMostra_9"_s), Qt::LeftButton);
    QVERIFY(enabled(u"BtnExecuta_9"_s));
    // Makes sure there is a document text to lose; otherwise finding it empty further down would
    // prove nothing.
    QVERIFY(!m_window->session().documentState().documentText.isEmpty());
    const QString session = m_window->state().sessionNumber();
    const QString commandText = m_window->state().commandText();

    child<QCheckBox>(u"CheckCFe"_s)->setChecked(true);
    // Set again after the tick, so that the file is chosen as a sale and not as a cancellation.
    setEdit(u"EdtXml_9"_s, sale);
    // Time moves on between the two presses, and the session number compared below must still be
    // the one from before.
    m_clock.setTime(QTime(11, 0, 0, 1));
    QTest::mouseClick(child<QPushButton>(u"BtnMostra_9"_s), Qt::LeftButton);

    QPlainTextEdit *memo = commandMemo(9);
    QCOMPARE(memo->toPlainText(), u"Arquivo de CFeCanc ainda não foi gerado"_s);
    QTextCursor inText(memo->document());
    // A cursor reports the format of the character before it, so position 3 asks about a letter
    // well inside the message.
    inText.setPosition(3);
    QCOMPARE(inText.charFormat().foreground().color(), kovrex::ui::WindowOutput::colour(kovrex::LineColour::Red));
    QCOMPARE(m_window->state().sessionNumber(), session);
    QCOMPARE(m_window->state().commandText(), commandText);
    QVERIFY(enabled(u"BtnExecuta_9"_s));
    QVERIFY(m_window->session().documentState().documentText.isEmpty());
    QCOMPARE(m_library->count(), 0);
    QVERIFY(m_dialogs.messages.isEmpty());

    // The next "Mostrar" that builds a command text writes it in the normal colour again.
    child<QCheckBox>(u"CheckCFe"_s)->setChecked(false);
    setEdit(u"EdtXml_9"_s, sale);
    QTest::mouseClick(child<QPushButton>(u"BtnMostra_9"_s), Qt::LeftButton);
    QVERIFY(memo->toPlainText().startsWith(u"CancelarUltimaVenda("_s));
    // The memo's text has been replaced since, so the cursor is made anew and placed again.
    inText = QTextCursor(memo->document());
    inText.setPosition(3);
    QVERIFY(inText.charFormat().foreground().color() != kovrex::ui::WindowOutput::colour(kovrex::LineColour::Red));
}

// Follows the key across several choices of file: a document with chCanc sets it, and later
// documents that give none leave it in force.
void TstUiResponses::cancellationKeyFromChosenDocument()
{
    const QString withKey = writeFile(u"c1.xml"_s, "<CFeCanc><infCFe chCanc=\"CFe111\"><a/></infCFe></CFeCanc>");
    const QString withoutKey = writeFile(u"c2.xml"_s, "<CFeCanc><infCFe versao=\"0.08\"/></CFeCanc>");
    // The attribute stands before the point where parsing fails. CFe333 must not be taken from it,
    // because the document is never closed.
    const QString broken = writeFile(u"c3.xml"_s, "<CFeCanc><infCFe chCanc=\"CFe333\">");
    enter(9);
    // The command text shows one asterisk per character of this code, hence the three expected
    // below.
    child<QLineEdit>(u"EdtCodAtiv_9"_s)->setText(u"abc"_s);

    setEdit(u"EdtXml_9"_s, withKey);
    QVERIFY(execute(9));
    QCOMPARE(m_library->last().bytes(2), QByteArray("CFe111"));
    QVERIFY2(commandMemo(9)->toPlainText().contains(u",***,CFe111,<CFeCanc>"_s),
             qPrintable(commandMemo(9)->toPlainText()));

    // Neither a document without chCanc nor one that does not parse changes the key; both are sent.
    for (const QString &file : {withoutKey, broken}) {
        setEdit(u"EdtXml_9"_s, file);
        QVERIFY(execute(9));
        QCOMPARE(m_library->last().bytes(2), QByteArray("CFe111"));
        // The cancellation's document is argument 3, after the key, while a sale's is argument 2.
        // Even the file that does not parse goes out byte for byte.
        QCOMPARE(m_library->last().bytes(3), readFile(file));
    }

    // No file under the name: an empty document, the key as it stands.
    setEdit(u"EdtXml_9"_s, QDir(m_files.path()).filePath(u"nada.xml"_s));
    QVERIFY(execute(9));
    QCOMPARE(m_library->last().bytes(2), QByteArray("CFe111"));
    QCOMPARE(m_library->last().bytes(3), QByteArray());
    // The command text ends with the key, a comma and nothing where the document would stand.
    QVERIFY(commandMemo(9)->toPlainText().endsWith(u",CFe111,)"_s));
    QCOMPARE(m_window->session().documentState().cancellationKey, QByteArray("CFe111"));
}

// --- Last fiscal session (page 16) -----------------------------------------------------------------

void TstUiResponses::lastFiscalSession_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("blocks");

    // The code decides how the answer is laid out: 06000 as on page 8 and 07000 as on page 9,
    // which is why the same block builders serve here.
    QTest::newRow("06000: a sale") << makeSaleAnswer("06000", 12) << saleBlocks();
    QTest::newRow("07000: a cancellation") << makeCancellationAnswer("07000", 12) << cancellationBlocks(12);
    QTest::newRow("07000 with 11 fields") << makeCancellationAnswer("07000", 11) << cancellationBlocks(11);
    QTest::newRow("06000 with 11 fields") << makeSaleAnswer("06000", 11) << saleBlocks().mid(0, 6);
    QTest::newRow("another code") << makeSaleAnswer("08000", 12) << QStringList{};
    // Split at each '|', this answer has an empty first field and 06000 as its second, yet no
    // block is expected for it.
    QTest::newRow("leading |") << QByteArray("|06000|") + makeSaleAnswer("06000", 12) << QStringList{};
}

void TstUiResponses::lastFiscalSession()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, blocks);

    m_library->setAnswer(answer);
    enter(16);
    QVERIFY(execute(16));

    QCOMPARE(lines(responseMemo(16)->toPlainText()), QStringList{QString::fromUtf8(answer)} + blocks);
    QCOMPARE(child<QTabWidget>(u"PCConsSessaoFiscal"_s)->currentIndex(), CommandPage::kResposta);
    // Display only: no message box, nothing saved.
    QVERIFY(m_dialogs.messages.isEmpty());
    // init() removed the folder, so this also shows that the page does not even create it.
    QVERIFY(!QDir(programFile(u"Retornos"_s)).exists());
}

// --- Operational status (page 5) -------------------------------------------------------------------

void TstUiResponses::operationalStatus_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("report");

    // The five fields before the first reported value; joined with the 23 values they make the 28
    // fields of a full answer.
    const QList<QByteArray> head{"121212", "10000", "Resposta com Sucesso.", "0000", ""};
    const QList<QByteArray> values = statusValues();
    auto answer = [&](QList<QByteArray> v) { return (head + v).join('|'); };
    // Builds the lines for the first count values. The loop stops at 22 because the 23rd is shown
    // as words, which the row passes in as state. The closing line is left to the rows, since one
    // of them expects none.
    auto report = [&](const QList<QByteArray> &v, qsizetype count, const QString &state) {
        QStringList out{u""_s, kStatus};
        for (qsizetype i = 0; i < count && i < 22; ++i)
            out << statusLine(kStatusKeys[i], QString::fromUtf8(v[i]));
        if (count == 23)
            out << statusLine(u"ESTADO_OPERACAO"_s, state);
        return out;
    };

    QList<QByteArray> v = values;
    QTest::newRow("28 fields, state 0") << answer(v) << report(v, 23, u"DESBLOQUEADO"_s) + QStringList{dashes(46)};
    // Index 22 is field 5 + 22 = 27, the operating state.
    v[22] = "4";
    QTest::newRow("28 fields, state 4") << answer(v)
                                        << report(v, 23, u"BLOQUEIO PARA DESATIVACAO"_s) + QStringList{dashes(46)};
    v = values;
    // Index 8 is field 5 + 8 = 13. Its line must stay, with the dots and the blank and nothing
    // after them.
    v[8] = "";
    QTest::newRow("empty field 13") << answer(v) << report(v, 23, u"DESBLOQUEADO"_s) + QStringList{dashes(46)};
    v = values;
    // 5 + 15 = 20 fields: the report runs up to VER_LAYOUT and is then closed as usual, without
    // lines for the missing keys.
    QTest::newRow("20 fields") << answer(v.mid(0, 15)) << report(v, 15, {}) + QStringList{dashes(46)};
    v[22] = "x";
    // Ends after CERT_VENCIMENTO: no state line, no closing line.
    QTest::newRow("field 27 not an integer") << answer(v) << report(v, 22, {});
    v[22] = "7";
    QTest::newRow("state outside 0-4") << answer(v) << report(v, 23, u"DESCONHECIDO (7)"_s) + QStringList{dashes(46)};
    v[22] = "1";
    // Fields beyond the last known key are shown under their own number, counted from 0: the first
    // extra one is field 28.
    QTest::newRow("30 fields") << answer(v + QList<QByteArray>{"extra1", "extra2"})
                               << report(v, 23, u"BLOQUEIO SEFAZ"_s) +
                                      QStringList{statusLine(u"CAMPO_28"_s, u"extra1"_s),
                                                  statusLine(u"CAMPO_29"_s, u"extra2"_s), dashes(46)};
    // A right code with no values gives the heading and the closing line with nothing between
    // them.
    QTest::newRow("5 fields") << QByteArray("1|10000|x|y|z") << QStringList{u""_s, kStatus, dashes(46)};
    QTest::newRow("another code") << QByteArray("1|10001|Erro") << QStringList{};
}

void TstUiResponses::operationalStatus()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, report);

    m_library->setAnswer(answer);
    enter(5);
    QVERIFY(execute(5));

    const QStringList shown = lines(responseMemo(5)->toPlainText());
    QCOMPARE(shown, QStringList{QString::fromUtf8(answer)} + report);
    // The rule behind the lines, written out once: every value starts at the 21st character.
    if (shown.size() > 4) {
        QCOMPARE(shown[3], u" NSERIE ........... 900004019"_s);
        QCOMPARE(shown[3].indexOf(u"900004019"_s), 20);
    }
    const QByteArray tag = QTest::currentDataTag();
    if (tag == "empty field 13")
        QCOMPARE(shown[3 + 8], u" STATUS_LAN ....... "_s);
    if (tag == "28 fields, state 0")
        QCOMPARE(shown[3 + 22], u" ESTADO_OPERACAO .. DESBLOQUEADO"_s);
}

// --- End-to-end test (page 4) ----------------------------------------------------------------------

void TstUiResponses::endToEndTest_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("block");
    // The expected content of Resp_CFeFimAFim.xml after the execution, whether replaced or left
    // alone.
    QTest::addColumn<QByteArray>("saved");

    const QByteArray message = "Teste Fim a Fim realizado com \xC3\xAAxito";
    // Counted from 0 the document is field 5, and 9 - 4 = 5 makes it the only one. With 8 fields
    // the range would run from 5 to 4, so it is empty.
    QTest::newRow("9 fields") << "111111|09000|" + message + "|0000||" + kSaleXmlBytes.toBase64() +
                                     "|20240517102030|CFe3524|UVI="
                              << QStringList{u""_s, kEndToEnd} + kSaleXmlLines + QStringList{dashes(54)}
                              << kSaleXmlSaved;
    // Only the fields 5 .. count-4 carry the document: none here.
    QTest::newRow("8 fields") << "111111|09000|" + message + "|0000||20240517102030|CFe3524|UVI="
                              << QStringList{u""_s, kEndToEnd, dashes(54)} << QByteArray("");
    // The document is there, but the code is not the one for success: no block, and the earlier
    // file keeps its content.
    QTest::newRow("another code") << "111111|09001|" + message + "|0000||" + kSaleXmlBytes.toBase64() + "|a|b|c"
                                  << QStringList{} << QByteArray("anterior");
}

void TstUiResponses::endToEndTest()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, block);
    QFETCH(QByteArray, saved);

    QVERIFY(QDir(m_program.path()).mkdir(u"Retornos"_s));
    const QString target = programFile(u"Retornos/Resp_CFeFimAFim.xml"_s);
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("anterior");
    // Closed before the execution, so that the old content is on disk when the window replaces or
    // keeps the file.
    old.close();

    m_library->setAnswer(answer);
    enter(4);
    forceResultButtons({u"BtnNaveg_4"_s});
    QVERIFY(execute(4));

    // No file named: the sample sale is sent, with its notice at "Mostrar" and at "Executar".
    QCOMPARE(m_library->last().bytes(2), kovrex::SampleSale::build());
    const QString response = QString::fromUtf8(answer);
    QCOMPARE(lines(responseMemo(4)->toPlainText()), QStringList{response} + block);
    // In the 8-field row the file must exist and be empty, so the earlier content has to be gone
    // even though there is no document to save.
    QCOMPARE(readFile(target), saved);
    const QString notice = u"Usando XML FimAFim Padrão"_s;
    if (block.isEmpty()) {
        // After an unsuccessful code the device's own message gets no box; the two notices from
        // the presses are all there is.
        QCOMPARE(m_dialogs.messages, (QStringList{notice, notice}));
        QVERIFY(!enabled(u"BtnNaveg_4"_s));
        return;
    }
    // Four boxes also in the row without a document, because saving an empty file is confirmed
    // like any other.
    QCOMPARE(m_dialogs.messages,
             (QStringList{notice, notice, u"Teste Fim a Fim realizado com êxito"_s,
                          u"CFe de retorno salvo na pasta Retornos com nome: Resp_CFeFimAFim.xml"_s}));
    // The device's message comes before its block, the confirmation after it.
    QCOMPARE(m_dialogs.behind.value(2), response);
    QCOMPARE(m_dialogs.behind.value(3), responseMemo(4)->toPlainText());
    QVERIFY(enabled(u"BtnNaveg_4"_s));
}

void TstUiResponses::sampleSaleBuiltAfreshOnEveryEntry()
{
    const QByteArray sample = kovrex::SampleSale::build();
    // The comparisons below are made against build() itself and would follow it if it changed; the
    // fixed size notices a sample of another length.
    QCOMPARE(sample.size(), 958);
    const QString file = writeFile(u"teste.xml"_s, "<CFe>teste</CFe>");
    enter(4);
    QCOMPARE(m_window->session().documentState().documentText, sample);

    setEdit(u"EdtCFeTeste"_s, file);
    QVERIFY(execute(4));
    // A named file takes the sample's place, and without the notice, as the empty list of messages
    // below shows.
    QCOMPARE(m_library->last().bytes(2), QByteArray("<CFe>teste</CFe>"));
    QCOMPARE(m_window->session().documentState().documentText, QByteArray("<CFe>teste</CFe>"));
    QVERIFY(m_dialogs.messages.isEmpty());

    // Entering the page again puts the sample back, byte for byte, also after page 8 was used.
    enter(8);
    setEdit(u"EdtCFe"_s, file);
    // "Mostrar" is enough to read page 8's document, so page 4 is entered again after another page
    // has read its own.
    QTest::mouseClick(child<QPushButton>(u"BtnMostra_8"_s), Qt::LeftButton);
    enter(4);
    QCOMPARE(m_window->session().documentState().documentText, sample);
    QVERIFY(m_dialogs.messages.isEmpty());

    // With the edit emptied, "Mostrar" uses the sample with its notice.
    setEdit(u"EdtCFeTeste"_s, QString());
    QTest::mouseClick(child<QPushButton>(u"BtnMostra_4"_s), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages, QStringList{u"Usando XML FimAFim Padrão"_s});
    QCOMPARE(m_window->session().documentState().documentText, sample);
    QVERIFY(commandMemo(4)->toPlainText().endsWith(QString::fromLatin1(sample) + u")"_s));
}

// --- Log (page 7) ----------------------------------------------------------------------------------

void TstUiResponses::log_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("block");

    // Three lines, the last with its line end, so the decoded text must give three log lines and
    // not a fourth, empty one.
    const QByteArray log = QByteArray("linha 1\r\nlinha 2 com a\xC3\xA7\xC3\xA3o\r\nlinha 3\r\n").toBase64();
    const QStringList logLines{u"linha 1"_s, u"linha 2 com ação"_s, u"linha 3"_s};
    // Unlike the document blocks, the log block has an empty line between its content and its
    // closing line.
    QTest::newRow("log in field 5") << "777777|15000|Transferência completa|||" + log
                                    << QStringList{u""_s, kLog} + logLines + QStringList{u""_s, dashes(54)};
    QTest::newRow("log split over fields 5 and 6")
        << "777777|15000|Transferência completa|||" + log.left(10) + "|" + log.mid(10)
        << QStringList{u""_s, kLog} + logLines + QStringList{u""_s, dashes(54)};
    // Five fields end at field 4, so there is no log: heading, the usual empty line and the
    // closing line remain.
    QTest::newRow("no field 5") << QByteArray("777777|15000|Transferência completa|0|")
                                << QStringList{u""_s, kLog, u""_s, dashes(54)};
    QTest::newRow("another code") << "777777|15001|Erro|||" + log << QStringList{};
}

void TstUiResponses::log()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, block);

    m_library->setAnswer(answer);
    enter(7);
    QVERIFY(execute(7));
    QCOMPARE(lines(responseMemo(7)->toPlainText()), QStringList{QString::fromUtf8(answer)} + block);
    QVERIFY(m_dialogs.messages.isEmpty());
    QVERIFY(!QDir(programFile(u"Retornos"_s)).exists());
}

// Needs a log that overflows the memo both ways, so that moving to the end and staying at the left
// edge can be told apart from not scrolling.
void TstUiResponses::logScrolledToItsEnd()
{
    QByteArray log;
    // Lines wider than the memo: the time stamps at their start stay in view.
    for (int i = 0; i < 500; ++i)
        log += "20240517 evento " + QByteArray::number(i) + ' ' + QByteArray(300, 'x') + "\r\n";
    m_library->setAnswer("777777|15000|ok|||" + log.toBase64());
    enter(7);
    QVERIFY(execute(7));

    kovrex::ui::AnswerView *memo = responseMemo(7);
    QVERIFY(memo->isVisible());
    QCOMPARE(memo->caret(), memo->content().end());
    QScrollBar *bar = memo->verticalScrollBar();
    // With nothing to scroll, value and maximum would both be 0 and the next comparison would pass
    // for nothing.
    QVERIFY(bar->maximum() > 0);
    // Tried repeatedly, because the scrolling may come a moment after the answer is in the memo.
    QTRY_COMPARE(bar->value(), bar->maximum());
    QCOMPARE(memo->line(memo->lineCount() - 1), dashes(54));
    QScrollBar *sideways = memo->horizontalScrollBar();
    QVERIFY(sideways->maximum() > 0);
    // Gives any late sideways scrolling time to happen; checked at once, the bar could still be at
    // its start.
    QTest::qWait(50);
    QCOMPARE(sideways->value(), sideways->minimum());

    // The other pages open their answers at the top.
    m_library->setAnswer(makeSaleAnswer("06000", 12));
    enter(16);
    QVERIFY(execute(16));
    QCOMPARE(responseMemo(16)->verticalScrollBar()->value(), 0);
}

// --- Document text -----------------------------------------------------------------------------------

void TstUiResponses::saleDocumentReadAsText()
{
    // CR LF, a lone CR, a byte-order mark, no final line end, a Ctrl-Z: all sent as the file has them.
    const QString sale = writeFile(u"venda.xml"_s, "\xEF\xBB\xBF<CFe>\r\n<a>\xC3\xA7</a>\r<b/>\n<c/>\x1A<d/>");
    enter(8);
    // The blanks around the code are dropped before the call, and the command text shows four
    // asterisks, not seven.
    child<QLineEdit>(u"EdtCodAtiv_8"_s)->setText(u"  1234 "_s);
    setEdit(u"EdtCFe"_s, sale);
    QVERIFY(execute(8));
    const kovrex::test::RecordedCall call = m_library->last();
    QCOMPARE(call.bytes(1), QByteArray("1234"));
    QCOMPARE(call.bytes(2), QByteArray("\xEF\xBB\xBF<CFe>\r\n<a>\xC3\xA7</a>\r<b/>\n<c/>\x1A<d/>"));
    QCOMPARE(m_window->session().documentState().documentText, call.bytes(2));
    // The command memo shows the document as the answers are shown: UTF-8 decoded, the mark
    // drawing nothing.
    const QString shown = commandMemo(8)->toPlainText();
    QVERIFY2(shown.startsWith(u"EnviarDadosVenda("_s + m_window->state().sessionNumber() + u",****,\uFEFF<CFe>"_s),
             qPrintable(shown));
    // The second text is what the three bytes of the mark look like when they are read as Latin-1,
    // which would show that the document had not been decoded as UTF-8.
    QVERIFY2(shown.contains(u"<a>ç</a>"_s) && !shown.contains(u"ï»¿"_s), qPrintable(shown));
    // Line for line: each of the three line ends is one line end, with no empty line after it.
    QCOMPARE(shown.section(u',', 2), u"\uFEFF<CFe>\n<a>ç</a>\n<b/>\n<c/>\x1A<d/>)"_s);
    // Three line ends make four blocks; the Ctrl-Z does not start a new line.
    QCOMPARE(commandMemo(8)->document()->blockCount(), 4);

    // A name without a file: an empty document, the command text ending in ",)".
    setEdit(u"EdtCFe"_s, sale + u".nada"_s);
    QVERIFY(execute(8));
    QCOMPARE(m_library->last().bytes(2), QByteArray());
    QCOMPARE(commandMemo(8)->toPlainText(), u"EnviarDadosVenda("_s + m_window->state().sessionNumber() + u",****,)"_s);
    QVERIFY(m_dialogs.messages.isEmpty());
}

// --- Robustness --------------------------------------------------------------------------------------

void TstUiResponses::specialFilesAreNotRead_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("special");

#ifdef Q_OS_UNIX
    // A device that never ends and a pipe that nobody writes: reading either would never finish.
    for (const QString &special : {u"/dev/zero"_s, u"fifo"_s}) {
        // Three pages with two kinds of file give six rows; the edit's name travels with the page
        // because it differs on each.
        QTest::addRow("page 4, %s", qPrintable(special)) << 4 << u"EdtCFeTeste"_s << special;
        QTest::addRow("page 8, %s", qPrintable(special)) << 8 << u"EdtCFe"_s << special;
        QTest::addRow("page 9, %s", qPrintable(special)) << 9 << u"EdtXml_9"_s << special;
    }
#endif
}

void TstUiResponses::specialFilesAreNotRead()
{
#ifndef Q_OS_UNIX
    QSKIP("pipes and devices are named this way on Unix-like systems only");
#else
    QFETCH(int, page);
    QFETCH(QString, edit);
    QFETCH(QString, special);

    QString path = special;
    if (special == u"fifo"_s) {
        path = QDir(m_files.path()).filePath(u"fifo.xml"_s);
        // m_files outlives the row, and mkfifo() fails on a name that already exists, so the pipe
        // of an earlier row has to go first.
        QFile::remove(path);
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    QVERIFY(QFileInfo::exists(path));
    enter(page);
    setEdit(edit, path);
    QVERIFY(execute(page));

    const QString refused = u"Erro ao tentar acessar o arquivo: "_s + path;
    // One refusal for each of the two presses and nothing else; on page 4 this also means that the
    // sample sale does not step in for the refused file.
    QCOMPARE(m_dialogs.messages, (QStringList{refused, refused}));
    // The refusal does not stop the execution: the device is called once, with an empty document.
    QCOMPARE(m_library->count(), 1);
    QCOMPARE(m_library->last().bytes(page == 9 ? 3 : 2), QByteArray());
    QVERIFY(commandMemo(page)->toPlainText().endsWith(u",)"_s));
#endif
}

void TstUiResponses::answersThatBreakNothing_data()
{
    QTest::addColumn<int>("page");
    // Tells the library to return no text at all rather than an empty one; the memo must look the
    // same in both cases.
    QTest::addColumn<bool>("isNull");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("messages");

    for (int page : {4, 5, 7, 8, 9, 16}) {
        QTest::addRow("page %d, null answer", page)
            << page << true << QByteArray() << QStringList{u""_s} << QStringList{};
        QTest::addRow("page %d, empty answer", page)
            << page << false << QByteArray() << QStringList{u""_s} << QStringList{};
    }
    // Invalid UTF-8 in the fields shown: each ill-formed sequence one U+FFFD, the file unchanged.
    QTest::newRow("page 8, invalid UTF-8")
        << 8 << false << "12\xFF|06000|0|m|||" + QByteArray("<a>\xC3</a>").toBase64() + "|\xE7\xE7|\xF0\x9F\x98|1|2|3"
        << QStringList{u"12\uFFFD|06000|0|m|||PGE+wzwvYT4=|\uFFFD\uFFFD|\uFFFD|1|2|3"_s,
                       u""_s,
                       kSaleInfo,
                       u"Data_Hora da emissão: \uFFFD\uFFFD"_s,
                       u"Chave de Consulta: \uFFFD"_s,
                       u"Total da CFe: 1"_s,
                       u"CPF_CNPJ do Cliente: 2"_s,
                       u"Assinatura QRCODE: 3"_s,
                       dashes(54),
                       u""_s,
                       kSaleBase64,
                       u"PGE+wzwvYT4="_s,
                       dashes(53),
                       u""_s,
                       kSaleXml,
                       u"<a>\uFFFD</a>"_s,
                       dashes(53)}
        << QStringList{u"CFe de retorno salvo na pasta Retornos com nome: Resp_venda.xml"_s};
    // Two fields reach the heading and no further: no value lines, no closing line, nothing saved.
    QTest::newRow("page 8, code only") << 8 << false << QByteArray("123|06000")
                                       << QStringList{u"123|06000"_s, u""_s, kSaleInfo} << QStringList{};
    // Page 9 differs from page 8 here: without a message field there is neither a box nor a
    // heading.
    QTest::newRow("page 9, code only") << 9 << false << QByteArray("123|07000") << QStringList{u"123|07000"_s}
                                       << QStringList{};
    QTest::newRow("page 9, message but no fields")
        << 9 << false << QByteArray("123|07000|0|Aviso") << QStringList{u"123|07000|0|Aviso"_s, u""_s, kCancInfo}
        << QStringList{u"Aviso"_s};
    // As on page 9, the code without a message brings no box of its own; the test adds page 4's
    // two notices.
    QTest::newRow("page 4, code only") << 4 << false << QByteArray("1|09000") << QStringList{u"1|09000"_s}
                                       << QStringList{};
    // 1000 is not 10000, so the code must match whole and not by its beginning, and no status
    // block appears.
    QTest::newRow("page 5, four digits") << 5 << false << QByteArray("1|1000|a|b|c|d")
                                         << QStringList{u"1|1000|a|b|c|d"_s} << QStringList{};
    // CR LF, a lone CR and a lone LF each make one line break, and the last one leaves an empty
    // line before the block. The code is still recognised, since the breaks belong to the fields
    // around it.
    QTest::newRow("page 7, line breaks in the answer")
        << 7 << false << QByteArray("1\r\n|15000|a\rb|c\n")
        << QStringList{u"1"_s, u"|15000|a"_s, u"b|c"_s, u""_s, u""_s, kLog, u""_s, dashes(54)} << QStringList{};
}

void TstUiResponses::answersThatBreakNothing()
{
    QFETCH(int, page);
    QFETCH(bool, isNull);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, messages);

    if (isNull)
        m_library->setNullAnswer();
    else
        m_library->setAnswer(answer);
    enter(page);
    if (page == 8)
        setEdit(u"EdtCFe"_s, writeFile(u"venda.xml"_s, "<CFe/>"));
    // Pages 5, 7 and 16 have no buttons to force, so their list is empty and the loop at the end
    // checks nothing.
    const QStringList resultButtons = page == 4   ? QStringList{u"BtnNaveg_4"_s}
                                      : page == 8 ? QStringList{u"BtnNaveg_8"_s, u"BtnGeraXmlCanc_8"_s}
                                      : page == 9 ? QStringList{u"BtnNaveg_9"_s}
                                                  : QStringList{};
    forceResultButtons(resultButtons);
    // Drops whatever was recorded while the page was entered; the expected list starts at
    // "Mostrar".
    m_dialogs.messages.clear();
    QVERIFY(execute(page));

    QCOMPARE(lines(responseMemo(page)->toPlainText()), shown);
    QStringList expected = messages;
    // Page 4 has no file chosen in these rows, so the sample's notice comes once at each press,
    // before any message of the answer.
    if (page == 4)
        expected.prepend(u"Usando XML FimAFim Padrão"_s), expected.prepend(u"Usando XML FimAFim Padrão"_s);
    QCOMPARE(m_dialogs.messages, expected);
    QVERIFY(m_dialogs.errors.isEmpty());
    QCOMPARE(m_window->commandPage(page)->subPages()->currentIndex(), CommandPage::kResposta);
    // Read off the expected messages: a row counts as saved when its last box is the confirmation.
    // The "Aviso" row has a box but no file, so its button must be off.
    const bool saved = !messages.isEmpty() && messages.last().contains(u"salvo"_s);
    for (const QString &button : resultButtons)
        QCOMPARE(enabled(button), saved);
    // The file keeps the lone byte C3 that the memo shows as U+FFFD; only the final CR LF is
    // added. The one row that saves is on page 8, hence the fixed name.
    if (saved)
        QCOMPARE(readFile(programFile(u"Retornos/Resp_venda.xml"_s)), QByteArray("<a>\xC3</a>\r\n"));
}

void TstUiResponses::hugeAnswerShownWithoutFreezing()
{
    // A sale answer of 64 MB: its Base64 (and so the response text) one line of 64 million
    // characters, the document 48 MB in lines of 256 bytes.
    const qsizetype documentSize = 48 * 1024 * 1024;
    QByteArray document;
    document.reserve(documentSize);
    const QByteArray line = QByteArray(254, 'x') + "\r\n";
    while (document.size() < documentSize)
        document += line;
    const QByteArray base64 = document.toBase64();
    // Fields 0 to 5; the Base64 becomes field 6 and the tail brings fields 7 to 11, which makes a
    // complete answer of 12.
    const QByteArray head = "123456|06000|0000|ok|||";
    const QByteArray tail = "|20240517102030|CFe3524|1.00|16716114000172|QR";
    QByteArray answer;
    answer.reserve(head.size() + base64.size() + tail.size());
    answer += head;
    answer += base64;
    answer += tail;
    QVERIFY(answer.size() >= 64 * 1024 * 1024);
    const qsizetype answerSize = answer.size();
    m_library->setAnswer(answer);
    // Lets go of the test's own reference to the text before the window builds its copies; the
    // size was kept for the comparison below.
    answer = QByteArray();

    enter(8);
    // With a memo watched, the message box would copy the whole text into the records, and the
    // time measured below would include it.
    m_dialogs.watched = nullptr;
    setEdit(u"EdtCFe"_s, writeFile(u"venda.xml"_s, "<CFe/>"));
    QElapsedTimer timer;
    timer.start();
    // Two minutes instead of ten seconds; this is the only limit on time, as the measured value is
    // just printed.
    QVERIFY(execute(8, 120000));
    kovrex::ui::AnswerView *memo = responseMemo(8);
    // Paints at once, so that the time printed next includes drawing the memo.
    memo->viewport()->repaint();
    qInfo("64 MB answer on screen in %lld ms", static_cast<long long>(timer.elapsed()));

    // Every line of the answer one line of the memo, however long: the response text, the
    // Base64 block's line, the document's lines.
    QCOMPARE(memo->content().lineLength(0), answerSize);
    QVERIFY(memo->line(0).startsWith(u"123456|06000|0000|ok|||"_s));
    qsizetype documentLines = 0;
    qsizetype base64Line = -1;
    for (qsizetype n = 0; n < memo->lineCount(); ++n) {
        documentLines += memo->content().lineLength(n) == 254 ? 1 : 0;
        if (memo->content().lineLength(n) == base64.size())
            base64Line = n;
    }
    // 50,331,648 bytes in lines of 256 make 196,608 lines, shown with 254 characters each once the
    // CR LF is gone.
    QCOMPARE(documentLines, documentSize / line.size());
    QVERIFY(base64Line > 0);
    QCOMPARE(memo->line(base64Line), QString::fromLatin1(base64));
    QCOMPARE(memo->line(memo->lineCount() - 2), QString::fromLatin1(line.left(254)));
    QCOMPARE(memo->line(memo->lineCount() - 1), dashes(53));
    // The document already ends in CR LF, so the saved file has its size to the byte.
    QCOMPARE(QFileInfo(programFile(u"Retornos/Resp_venda.xml"_s)).size(), documentSize);
    QCOMPARE(m_dialogs.messages, QStringList{u"CFe de retorno salvo na pasta Retornos com nome: Resp_venda.xml"_s});
    QVERIFY(enabled(u"BtnNaveg_8"_s));
    m_library->reset();
}

void TstUiResponses::longLineCopiedExactly()
{
    // A sale whose decoded document holds one line of 100,000 characters, values and accents
    // inside it: selected on screen and copied, it comes back byte for byte.
    QByteArray longLine = "<CFe><infCFe Id=\"CFe35240531415926000171590000000010000012345678\">";
    // An item adds 73 to 76 bytes, so the loop can pass 100,000 bytes slightly. In characters the
    // line is still shorter, since the accented letter of each item takes two bytes.
    for (int item = 1; longLine.size() < 100000 - 64; ++item)
        longLine += "<det nItem=\"" + QByteArray::number(item) +
                    "\"><xProd>P\xC3\xA3o</xProd><vCFeLei12741>1.00</vCFeLei12741></det>";
    longLine += "</infCFe></CFe>";
    // Counts characters, not bytes, and puts blanks just before the closing tags, which are 9 + 6
    // = 15 characters long, so the document stays well formed.
    while (QString::fromUtf8(longLine).size() < 100000)
        longLine.insert(longLine.size() - 15, ' ');
    const QString expected = QString::fromUtf8(longLine);
    QCOMPARE(expected.size(), 100000);
    m_library->setAnswer(makeSaleAnswer("06000", 12, longLine));

    enter(8);
    setEdit(u"EdtCFe"_s, writeFile(u"venda.xml"_s, "<CFe/>"));
    QVERIFY(execute(8));
    kovrex::ui::AnswerView *memo = responseMemo(8);
    qsizetype at = -1;
    for (qsizetype n = 0; n < memo->lineCount(); ++n)
        if (memo->line(n) == expected)
            at = n;
    QVERIFY2(at > 0, "the document's line is one line of the memo");

    // Selected by keyboard from the line's start to its end, then Ctrl+C.
    memo->setFocus();
    memo->setCaret({at, 0});
    // A single Shift+End has to cover the line to its real end, however far that lies outside the
    // view.
    QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(memo->selectedText().size(), 100000);
    // Emptied first, so that text left there earlier cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    // Compared as UTF-8 bytes, so a changed accent, a lost blank or an added line end would show.
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), longLine);
    m_library->reset();
}

QTEST_MAIN(TstUiResponses)
#include "tst_ui_responses.moc"
