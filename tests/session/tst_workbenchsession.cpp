// The workbench session on its own: pages driven through their inputs, everything a window would
// show read from a recording output, calls made to the recording device library.

#include "RecordingLibrary.h"
#include "RecordingOutput.h"

#include "SettableClock.h"
#include "base/DocumentLimits.h"
#include "base/PageCatalogue.h"
#include "documents/DocumentBytes.h"
#include "documents/DocumentPaths.h"
#include "documents/SchemaFiles.h"
#include "documents/SchemaValidationPress.h"
#include "responses/DocumentTextLoader.h"
#include "session/WorkbenchSession.h"
#include "workbench/CommandTable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using kovrex::CommandLine;
using kovrex::LineColour;
using kovrex::PageInputs;
using kovrex::WorkbenchSession;

namespace {

// The key in Id is 47 characters long, "CFe" and 44 digits. Tests repeat it as a literal where
// they check a key read from this document.
const QByteArray kSaleXml = "<CFe><infCFe Id=\"CFe35240531415926000171590000000010000012345678\"/></CFe>";

// A document whose one entity, 50 000 characters long, is referenced `references` times at `at`
// (a value of the sale or the cancellation's key): megabytes of text once expanded.
QByteArray entityExpansion(const QByteArray &root, const QByteArray &at, int references)
{
    // The document stays small on disk, about 50 000 bytes plus 3 for each reference: with 2000
    // references the file has roughly 56 KB, but would expand to 100 million characters.
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE " + root + " [<!ENTITY e \"" +
                     QByteArray(50000, '9') + "\">]>";
    // A copy is taken because replace works in place. Each @ becomes the whole run of references,
    // so the template should hold it once.
    doc += QByteArray(at).replace("@", QByteArray("&e;").repeated(references));
    return doc;
}

// Twelve fields joined by "|", with the document in Base64 as the seventh. Only the code varies:
// the leading 123456 does not follow the number the session draws, so the tests compare that
// number with the call's first argument and not with the answer.
QByteArray saleAnswer(const QByteArray &code)
{
    return QList<QByteArray>{"123456",
                             code,
                             "0000",
                             "Emitido com sucesso",
                             "",
                             "",
                             kSaleXml.toBase64(),
                             "20240517102030",
                             "CFe35240531415926000171590000000010000012345678",
                             "12.34",
                             "16716114000172",
                             "Q1JTSUc="}
        .join('|');
}

// Fills texts and ticks only; the choice made in a combo goes into `items` by hand, as the network
// tests do. A tick left out is simply absent, which is how several tests of page 9 leave CheckCFe
// unticked.
PageInputs inputs(std::initializer_list<std::pair<QString, QString>> texts,
                  std::initializer_list<std::pair<QString, bool>> checks = {})
{
    PageInputs in;
    for (const auto &[name, text] : texts)
        in.texts.insert(name, text);
    for (const auto &[name, checked] : checks)
        in.checks.insert(name, checked);
    return in;
}

} // namespace

// The tests drive WorkbenchSession directly and read the result from three places: the recording
// output, the files under a fresh program folder, and the calls kept by the recording library.
// Page numbers, control names and many of the Portuguese texts are compared literally, so renaming
// a button or rewording a message means changing the expected values here.
class TstWorkbenchSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase once, and init and cleanup around each test and each of its data
    // rows. A slot ending in _data supplies the rows for the slot of the same name without that
    // ending, so the place of the two in this list does not have to match.
    void initTestCase();
    void init();
    void cleanup();

    void saleCycle();
    void refusedCalls_data();
    void refusedCalls();
    void cancellationWithoutGeneratedDocument();
    void analysisColours_data();
    void analysisColours();
    void validation_data();
    void validation();
    void documentEditRules_data();
    void documentEditRules();
    void checkCFe();
    void networkEnabling_data();
    void networkEnabling();
    void enteringPages();
    void oneCallAtATime();
    void documentWithEntitiesIsRefused_data();
    void documentWithEntitiesIsRefused();
    void workFolder();
    void unusualKeysPassOn_data();
    void answerThatCannotBeSaved_data();
    void codesOutsideTheCodePage();
    void answerThatCannotBeSaved();
    void unusualKeysPassOn();
    void programFolderThatCannotBeWritten();
    void documentSentAsTheFileHasIt_data();
    void documentSentAsTheFileHasIt();
    void documentThatIsNotEightBitText_data();
    void documentThatIsNotEightBitText();
    void documentAboveTheLimit();

private:
    QString programFile(const QString &name) const { return QDir(m_program->path()).filePath(name); }
    // Creates the folders on the way, replaces a file of the same name and returns the full path.
    // The file is closed when the QFile goes out of scope, before a test hands the path to the
    // session. A failure ends the whole run, since a test without its fixture would report
    // something misleading.
    QString writeFile(const QString &name, const QByteArray &content) const
    {
        const QString path = programFile(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write fixture");
        return path;
    }

    // One library object serves the whole run. init resets it, so a test can compare the call
    // count with an absolute number.
    kovrex::test::RecordingLibrary m_library{QStringLiteral(KOVREX_RECORDER_PATH)};
    // A clock the tests move by hand. init does not set it again, so a time set in one test still
    // holds in the next.
    kovrex::SettableClock m_clock{QDateTime(QDate(2024, 5, 17), QTime(10, 20, 30, 125))};
    // Members are destroyed in reverse order, so the session goes before the output and the folder
    // it was built with. Keep the three in this order.
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<RecordingOutput> m_output;
    std::unique_ptr<WorkbenchSession> m_session;
};

void TstWorkbenchSession::initTestCase()
{
    // Sends QStandardPaths to its test locations, so that falling back to the user's data folder
    // does not touch the real one. It has to come before a path is asked for;
    // programFolderThatCannotBeWritten looks for ".qttest" in the result.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(m_library.isLoaded(), qPrintable(m_library.errorString()));
}

void TstWorkbenchSession::init()
{
    m_library.reset();
    m_program = std::make_unique<QTemporaryDir>();
    QVERIFY(m_program->isValid());
    m_output = std::make_unique<RecordingOutput>();
    m_session = std::make_unique<WorkbenchSession>(m_program->path(), *m_output, m_clock);
    // Without entry points executar refuses a call as unbound, which refusedCalls brings about by
    // passing an empty set.
    m_session->setEntryPoints(m_library.entryPoints());
}

void TstWorkbenchSession::cleanup()
{
    // The session goes while the output, the folder and the clock it was given still exist. The
    // next init replaces the output and the folder, and must not do so under a living session.
    m_session.reset();
}

// One page's whole cycle through the session alone: inputs, "Mostrar", "Executar", the answer
// taken apart, the saved document, the messages and the buttons, in the order a window shows them.
void TstWorkbenchSession::saleCycle()
{
    const QString sale = writeFile(u"venda.xml"_s, "<CFe/>\r\n");
    const PageInputs in = inputs({{u"EdtCodAtiv_8"_s, u"123456789"_s}, {u"EdtCFe"_s, sale}});

    // "Mostrar" only prepares: it draws a six-digit session number, writes the command text and
    // enables "Executar". The nine characters of the code show as nine asterisks, and the library
    // has still received no call.
    m_session->mostrar(8, in);
    const QString session = m_session->state().sessionNumber();
    QCOMPARE(session.size(), 6);
    QCOMPARE(m_output->commandMemo.value(8),
             (QList<CommandLine>{{m_session->state().commandText(), LineColour::WindowText}}));
    QVERIFY(m_session->state().commandText().startsWith(u"EnviarDadosVenda(%1,*********,"_s.arg(session)));
    QCOMPARE(m_output->events, QStringList{u"enabled: BtnExecuta_8"_s});
    QCOMPARE(m_library.count(), 0);

    m_output->events.clear();
    // From 10:20:30.125 to 10:20:31.500. "Executar" is expected to draw a number of its own and
    // not to reuse the one "Mostrar" displayed, so the clock is moved on before it.
    m_clock.setTime(QTime(10, 20, 31, 500));
    m_library.setAnswer(saleAnswer("06000"));
    QVERIFY(m_session->executar(8, in));
    QVERIFY(m_session->isCallRunning());
    QVERIFY(m_session->state().sessionNumber() != session);
    // All of this is reported before executar returns, and the two buttons are disabled before the
    // call is announced as started. Nothing of the answer is here yet.
    QCOMPARE(m_output->events, (QStringList{u"enabled: BtnExecuta_8"_s, u"disabled: BtnNaveg_8"_s,
                                            u"disabled: BtnGeraXmlCanc_8"_s, u"started: 8 EnviarDadosVenda"_s}));

    m_output->events.clear();
    // Waiting delivers the answer. The buttons come back only after the message about the saved
    // document, and "ended" closes the sequence. The saved file is named "Resp_" plus the name of
    // the sale file.
    QVERIFY(m_session->waitForIdle(10000));
    QVERIFY(!m_session->isCallRunning());
    const QString saved = QDir(m_session->programFolder()).filePath(u"Retornos/Resp_venda.xml"_s);
    QCOMPARE(
        m_output->events,
        (QStringList{u"finished: 8"_s, u"message: CFe de retorno salvo na pasta Retornos com nome: Resp_venda.xml"_s,
                     u"enabled: BtnNaveg_8"_s, u"enabled: BtnGeraXmlCanc_8"_s, u"file: "_s + saved, u"shown: 8"_s,
                     u"ended: 8"_s}));

    // The call had the session number shown, the code as typed and the document as the file holds it.
    QCOMPARE(m_library.count(), 1);
    const kovrex::test::RecordedCall call = m_library.last();
    QCOMPARE(call.function, u"EnviarDadosVenda"_s);
    QCOMPARE(call.arguments.value(0).integer, m_session->state().sessionNumber().toInt());
    // Masking is for the memo only: the device gets the code itself.
    QCOMPARE(call.arguments.value(1).bytes, QByteArray("123456789"));
    QCOMPARE(call.arguments.value(2).bytes, m_session->documentState().documentText);

    // The response memo: the response text, then the sale's blocks.
    const QStringList lines = m_output->responseMemos[8].lines;
    QCOMPARE(lines.value(0), QString::fromLatin1(saleAnswer("06000")));
    QVERIFY(lines.contains(u"Chave de Consulta: CFe35240531415926000171590000000010000012345678"_s));
    QCOMPARE(m_session->state().rawResponse(), saleAnswer("06000"));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith(kSaleXml));
}

void TstWorkbenchSession::refusedCalls_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<PageInputs>("in");
    QTest::addColumn<bool>("unbind");
    QTest::addColumn<QString>("report");

    // Three reasons for a refusal: no function bound, no UF chosen on page 2, and a session number
    // that reads 12a. The last row gives only the prefix "error: ", so its wording is left open.
    QTest::newRow("unbound entry point") << 11 << inputs({{u"EdtCodAtiv_11"_s, u"123456789"_s}}) << true
                                         << u"message: "_s + kovrex::CommandTable::unboundMessage(u"BloquearSAT"_s);
    QTest::newRow("no UF") << 2 << inputs({{u"EdtCodAtiv_2"_s, u"123456789"_s}}) << false
                           << u"message: "_s + kovrex::CommandTable::noUfMessage();
    QTest::newRow("session not an integer")
        << 10 << inputs({{u"EdtSessao"_s, u"12a"_s}, {u"EdtCodAtiv_10"_s, u"123456789"_s}}) << false << u"error: "_s;
}

void TstWorkbenchSession::refusedCalls()
{
    QFETCH(int, page);
    QFETCH(PageInputs, in);
    QFETCH(bool, unbind);
    QFETCH(QString, report);

    // The empty set replaces the one given by init, so no function is bound for this row.
    if (unbind)
        m_session->setEntryPoints({});
    QVERIFY(!m_session->executar(page, in));
    QVERIFY(!m_session->isCallRunning());
    QCOMPARE(m_library.count(), 0);
    // The command text is shown all the same, then the refusal.
    QCOMPARE(m_output->commandTexts(page), QStringList{m_session->state().commandText()});
    // Exactly two events: showing the command text enables "Executar" before the refusal is
    // reported, so a refused page is left with that button enabled.
    QCOMPARE(m_output->events.size(), 2);
    QCOMPARE(m_output->events[0], u"enabled: BtnExecuta_%1"_s.arg(page));
    QVERIFY2(m_output->events[1].startsWith(report), qPrintable(m_output->events[1]));
    QVERIFY(m_output->eventsOf(u"started"_s).isEmpty());
}

void TstWorkbenchSession::cancellationWithoutGeneratedDocument()
{
    const QString sale = writeFile(u"venda.xml"_s, kSaleXml);
    // Text left from an earlier document. On a fresh session the text is empty anyway, so without
    // this line the check that it gets emptied would show nothing.
    m_session->documentState().documentText = "anterior";
    // With CheckCFe ticked the edit names the emitted sale, not a cancellation. The call then
    // needs the document made by "Gerar CFeCanc.", which has not been pressed here.
    const PageInputs in = inputs({{u"EdtCodAtiv_9"_s, u"123456789"_s}, {u"EdtXml_9"_s, sale}}, {{u"CheckCFe"_s, true}});
    QVERIFY(!m_session->executar(9, in));
    QCOMPARE(m_output->commandMemo.value(9),
             (QList<CommandLine>{{kovrex::DocumentTextLoader::notGeneratedMessage(), LineColour::Red}}));
    // No session number drawn, no command text, "Executar" left as it was.
    QCOMPARE(m_session->state().sessionNumber(), u"000000"_s);
    QVERIFY(m_session->state().commandText().isEmpty());
    QVERIFY(m_session->documentState().documentText.isEmpty());
    QVERIFY(m_output->events.isEmpty());
    QCOMPARE(m_library.count(), 0);
}

void TstWorkbenchSession::analysisColours_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<PageInputs>("in");
    QTest::addColumn<LineColour>("colour");

    // The first two rows set a code of 5 characters against one of 9. The third has the good code
    // again, so its red line comes from the session number 12a.
    QTest::newRow("a short code") << 11 << inputs({{u"EdtCodAtiv_11"_s, u"curto"_s}}) << LineColour::Red;
    QTest::newRow("a good code") << 12 << inputs({{u"EdtCodAtiv_12"_s, u"123456789"_s}}) << LineColour::WindowText;
    QTest::newRow("session number") << 10 << inputs({{u"EdtSessao"_s, u"12a"_s}, {u"EdtCodAtiv_10"_s, u"123456789"_s}})
                                    << LineColour::Red;
}

void TstWorkbenchSession::analysisColours()
{
    QFETCH(int, page);
    QFETCH(PageInputs, in);
    QFETCH(LineColour, colour);

    // The old line has the normal colour, so if it were left behind each row would fail: the red
    // rows by its colour, the good one because the memo must then hold exactly "Análise OK.".
    m_output->setCommandLines(page, {{u"antes"_s, LineColour::WindowText}});
    m_session->analisar(page, in);
    const QList<CommandLine> lines = m_output->commandMemo.value(page);
    QVERIFY(!lines.isEmpty());
    if (colour == LineColour::WindowText)
        QCOMPARE(m_output->commandTexts(page), QStringList{u"Análise OK."_s});
    for (const CommandLine &line : lines)
        QCOMPARE(line.colour, colour);
    // "Analisar" changes nothing else.
    QVERIFY(m_output->events.isEmpty());
    QCOMPARE(m_session->state().sessionNumber(), u"000000"_s);

    // A page whose "Analisar" has no action leaves its memo alone.
    m_output->setCommandLines(15, {{u"antes"_s, LineColour::WindowText}});
    m_session->analisar(15, inputs({}));
    QCOMPARE(m_output->commandTexts(15), QStringList{u"antes"_s});
}

// "Validar xml" before the validation proper: which pages empty the memo, which add below it, and
// in which colour. The program folder holds no schemas.
void TstWorkbenchSession::validation_data()
{
    using kovrex::SchemaKind;
    using kovrex::SchemaValidationPress;
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("document");
    QTest::addColumn<bool>("checkCFe");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("line");
    QTest::addColumn<LineColour>("colour");

    // A name that is not written by a test. The expected line repeats the path just as the edit
    // gives it.
    const QString none = u"nenhum.xml"_s;
    QTest::newRow("end-to-end, no document")
        << 4 << false << false << true << SchemaValidationPress::documentMissingLine(none) << LineColour::Red;
    QTest::newRow("sale, no document") << 8 << false << false << false
                                       << SchemaValidationPress::documentMissingLine(none) << LineColour::Red;
    QTest::newRow("cancellation, no document")
        << 9 << false << false << true << SchemaValidationPress::documentMissingLine(none) << LineColour::Red;
    // From here on the document exists, so the press gets past the first check and stops at the
    // missing schema. On page 9 CheckCFe chooses the kind of schema: Sale when ticked,
    // Cancellation when not. The colours differ as well, since only the missing cancellation
    // schema is reported in green.
    QTest::newRow("sale, no schema") << 8 << true << false << false
                                     << SchemaValidationPress::schemaMissingLine(8, SchemaKind::Sale)
                                     << LineColour::Red;
    QTest::newRow("emitted sale, no schema")
        << 9 << true << true << true << SchemaValidationPress::schemaMissingLine(9, SchemaKind::Sale)
        << LineColour::Red;
    QTest::newRow("cancellation, no schema")
        << 9 << true << false << true << SchemaValidationPress::schemaMissingLine(9, SchemaKind::Cancellation)
        << LineColour::Green;
}

void TstWorkbenchSession::validation()
{
    QFETCH(int, page);
    QFETCH(bool, document);
    QFETCH(bool, checkCFe);
    QFETCH(bool, kept);
    QFETCH(QString, line);
    QFETCH(LineColour, colour);

    const QString edit = kovrex::PageCatalogue::page(page)->documentEdit;
    const QString path = document ? writeFile(u"doc.xml"_s, kSaleXml) : u"nenhum.xml"_s;
    const CommandLine before{u"antes"_s, LineColour::WindowText};
    m_output->setCommandLines(page, {before});
    // The button of page 4 carries no page number; those of pages 8 and 9 do.
    const QString button = page == 4 ? u"BtnValidar"_s : u"BtnValida_%1"_s.arg(page);
    QVERIFY(m_session->pressButton(page, button, inputs({{edit, path}}, {{u"CheckCFe"_s, checkCFe}}), 1));
    // Where the page keeps its memo, the old line must still stand above the new one. Page 8
    // empties its memo first, so there the expected list has one line.
    QList<CommandLine> expected;
    if (kept)
        expected << before;
    expected << CommandLine{line, colour};
    QCOMPARE(m_output->commandMemo.value(page), expected);
    QVERIFY(m_output->events.isEmpty());
}

void TstWorkbenchSession::documentEditRules_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("end-to-end, a file") << 4 << true << QStringList{u"enabled: BtnValidar"_s, u"enabled: BtnBrowser"_s};
    QTest::newRow("end-to-end, none") << 4 << false
                                      << QStringList{u"disabled: BtnValidar"_s, u"disabled: BtnBrowser"_s};
    QTest::newRow("sale, a file") << 8 << true << QStringList{u"enabled: BtnValida_8"_s, u"enabled: BtnBrowser_8"_s};
    // Both rows of page 9 also disable the two buttons of the generated cancellation. The note is
    // hidden only when the edit names a file that exists, so the next row has no "hidden" event.
    QTest::newRow("cancellation, a file")
        << 9 << true
        << QStringList{u"enabled: BtnValida_9"_s, u"enabled: BtnBrowser_9"_s, u"disabled: BtnGeraCanc_9"_s,
                       u"disabled: BtnBrowserCanc_9"_s, u"hidden: LblchCanc"_s};
    QTest::newRow("cancellation, none") << 9 << false
                                        << QStringList{u"disabled: BtnValida_9"_s, u"disabled: BtnBrowser_9"_s,
                                                       u"disabled: BtnGeraCanc_9"_s, u"disabled: BtnBrowserCanc_9"_s};
}

void TstWorkbenchSession::documentEditRules()
{
    QFETCH(int, page);
    QFETCH(bool, exists);
    QFETCH(QStringList, events);

    const kovrex::PageDescription *description = kovrex::PageCatalogue::page(page);
    // followsInput and inputChanged have to agree: an edit whose rules are tested here must also
    // be one the session says it follows.
    QVERIFY(WorkbenchSession::followsInput(*description, description->documentEdit));
    const QString path = exists ? writeFile(u"doc.xml"_s, "<a/>") : programFile(u"nenhum.xml"_s);
    m_session->inputChanged(page, description->documentEdit, inputs({{description->documentEdit, path}}));
    QCOMPARE(m_output->events, events);
}

void TstWorkbenchSession::checkCFe()
{
    const QString sale = writeFile(u"venda.xml"_s, kSaleXml);
    QVERIFY(WorkbenchSession::followsInput(*kovrex::PageCatalogue::page(9), u"CheckCFe"_s));

    // Ticked with a file named: relabelled and emptied; the empty edit's rule is the window's to run.
    m_session->inputChanged(9, u"CheckCFe"_s, inputs({{u"EdtXml_9"_s, sale}}, {{u"CheckCFe"_s, true}}));
    QCOMPARE(m_output->events,
             (QStringList{u"label: EdtXml_9 = CFe Emitido:"_s, u"text: EdtXml_9 = "_s, u"hidden: LblchCanc"_s}));

    // Unticked with the edit empty already: the rule is applied here.
    m_output->events.clear();
    // Writing an empty text into an empty edit is no change, so no second report would come from
    // the window. The session therefore disables the four buttons itself, before it hides the
    // note.
    m_session->inputChanged(9, u"CheckCFe"_s, inputs({{u"EdtXml_9"_s, QString()}}, {{u"CheckCFe"_s, false}}));
    QCOMPARE(m_output->events,
             (QStringList{u"label: EdtXml_9 = XML de Cancelam.:"_s, u"text: EdtXml_9 = "_s, u"disabled: BtnValida_9"_s,
                          u"disabled: BtnBrowser_9"_s, u"disabled: BtnGeraCanc_9"_s, u"disabled: BtnBrowserCanc_9"_s,
                          u"hidden: LblchCanc"_s}));

    // "Gerar CFeCanc." from the emitted sale: the document and its key, the file and the message.
    m_output->events.clear();
    // The button that opens the generated document is disabled first and enabled again only after
    // the file and its message, so it stays off until the new file is there. The key shown in the
    // note is the one read from the Id of the sale.
    m_session->gerarCFeCanc(9, inputs({{u"EdtXml_9"_s, sale}}, {{u"CheckCFe"_s, true}}));
    const QString generated = kovrex::DocumentPaths::generatedCancellation(m_session->programFolder(), sale);
    QVERIFY(QFile::exists(generated));
    QCOMPARE(m_session->documentState().cancellationKey, QByteArray("CFe35240531415926000171590000000010000012345678"));
    QCOMPARE(m_output->events, (QStringList{u"disabled: BtnBrowserCanc_9"_s, u"file: "_s + generated,
                                            u"message: CFeCanc gerado na pasta Temp com nome: Canc_venda.xml"_s,
                                            u"enabled: BtnBrowserCanc_9"_s,
                                            u"note: LblchCanc = CFe35240531415926000171590000000010000012345678"_s}));

    // Its button opens the generated document.
    m_output->events.clear();
    // The edit still names the sale, yet this button opens the generated file. Only the beginning
    // and the end of the event are compared, which leaves the folder part open.
    QVERIFY(m_session->pressButton(9, u"BtnBrowserCanc_9"_s, inputs({{u"EdtXml_9"_s, sale}}), 1));
    QCOMPARE(m_output->events.size(), 1);
    QVERIFY(m_output->events[0].startsWith(u"open: "_s));
    QVERIFY(m_output->events[0].endsWith(u"Canc_venda.xml"_s));
}

void TstWorkbenchSession::networkEnabling_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("lan");
    QTest::addColumn<bool>("proxy");

    // Item 1 enables the address edits and item 0 disables them. The row for a typed text uses
    // item -1, which must enable them just as item 1 does.
    QTest::newRow("IP FIXO") << u"CbotipoLan"_s << 1 << true << false;
    QTest::newRow("DHCP") << u"CbotipoLan"_s << 0 << false << false;
    QTest::newRow("typed interface") << u"CbotipoLan"_s << -1 << true << false;
    // The proxy rows expect the address edits to stay enabled: the test's first step enabled them,
    // and a change of cboProxy must leave them alone. Of the two items tried, 1 enables the proxy
    // edits and 2 does not.
    QTest::newRow("COM CONFIGURAÇÃO") << u"cboProxy"_s << 1 << true << true;
    QTest::newRow("TRANSPARENTE") << u"cboProxy"_s << 2 << true << false;
}

void TstWorkbenchSession::networkEnabling()
{
    QFETCH(QString, combo);
    QFETCH(int, item);
    QFETCH(bool, lan);
    QFETCH(bool, proxy);

    // From fixed addresses: every case starts with the address edits enabled.
    PageInputs fixed;
    fixed.items.insert(u"CbotipoLan"_s, 1);
    m_session->inputChanged(1, u"CbotipoLan"_s, fixed);
    PageInputs in;
    in.items.insert(combo, item);
    m_session->inputChanged(1, combo, in);
    // value() gives false for a control never reported. The address edits were enabled beforehand,
    // so false means they were disabled since; for the proxy edits it may also mean that no report
    // came.
    QCOMPARE(m_output->enabled.value(u"EdtlanIP"_s), lan);
    QCOMPARE(m_output->enabled.value(u"EdtlanDNS2"_s), lan);
    QCOMPARE(m_output->enabled.value(u"Edtproxy_ip"_s), proxy);
    QCOMPARE(m_output->enabled.value(u"Edtproxy_senha"_s), proxy);
}

void TstWorkbenchSession::enteringPages()
{
    // Draws a session number, so that page 10 has one to take over: entering that page writes it
    // into EdtSessao.
    m_session->mostrar(11, inputs({{u"EdtCodAtiv_11"_s, u"123456789"_s}}));
    m_output->events.clear();
    m_session->enterPage(10);
    QCOMPARE(m_output->events, QStringList{u"text: EdtSessao = "_s + m_session->state().sessionNumber()});
    QVERIFY(m_session->documentState().documentText.isEmpty());
    // Page 4 has its document on entry, before a button is pressed. oneCallAtATime uses this to
    // see that entering the page is refused during a call.
    m_session->enterPage(4);
    QVERIFY(m_session->documentState().documentText.startsWith("<"));
}

void TstWorkbenchSession::oneCallAtATime()
{
    // Keeps the call running long enough for the actions below to be tried while it has not ended.
    m_library.setDelay(300);
    const PageInputs in = inputs({{u"EdtCodAtiv_11"_s, u"123456789"_s}});
    QVERIFY(m_session->executar(11, in));
    const QString session = m_session->state().sessionNumber();
    m_output->events.clear();
    // While it runs every other action is refused.
    QVERIFY(!m_session->executar(12, inputs({{u"EdtCodAtiv_12"_s, u"123456789"_s}})));
    // The refusal of these three is seen only in what stays as it was: no event, the same session
    // number, and no document, although enterPage(4) loads one when no call is running.
    m_session->mostrar(12, in);
    m_session->analisar(11, in);
    m_session->enterPage(4);
    QVERIFY(m_output->events.isEmpty());
    QCOMPARE(m_session->state().sessionNumber(), session);
    QVERIFY(m_session->documentState().documentText.isEmpty());
    // Delivered by the event loop as well as by waitForIdle.
    QTRY_VERIFY_WITH_TIMEOUT(!m_session->isCallRunning(), 10000);
    QCOMPARE(m_output->events.last(), u"ended: 11"_s);
    // One call in all: the refused "Executar" was dropped, not kept for later.
    QCOMPARE(m_library.count(), 1);
}

void TstWorkbenchSession::documentWithEntitiesIsRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("checkCFe");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("report");

    // 2000 references to 50 000 characters put 100 million into one value of the sale. The
    // cancellation below has 200 of them in its key, which makes 10 million.
    const QByteArray sale = entityExpansion(
        "CFe",
        "<CFe><infCFe Id=\"CFe35240531415926000171590000000010000012345678\"><ide><CNPJ>@</CNPJ></ide></infCFe></CFe>",
        2000);
    const QByteArray cancellation =
        entityExpansion("CFeCanc", "<CFeCanc><infCFe chCanc=\"@\"><ide/></infCFe></CFeCanc>", 200);
    // The last column tells where the refusal must appear: as an error for "Gerar CFeCanc.", as a
    // message for "Mostrar", and as a line of the command memo for "Validar xml".
    QTest::newRow("Gerar CFeCanc.") << u"BtnGeraCanc_9"_s << true << sale << u"error: "_s;
    QTest::newRow("Mostrar") << u"BtnMostrar_9"_s << false << cancellation << u"message: "_s;
    QTest::newRow("Validar xml") << u"BtnValida_9"_s << false << cancellation << u"memo: "_s;
    // 4097 is one above the 4096 characters allowed for a value. This document has no DOCTYPE, so
    // the refusal has to come from the length itself.
    QTest::newRow("Gerar CFeCanc. with a CNPJ of 4097 digits")
        << u"BtnGeraCanc_9"_s << true
        << QByteArray("<CFe><infCFe Id=\"CFe35240531415926000171590000000010000012345678\"><ide><CNPJ>" +
                      QByteArray(4097, '7') + "</CNPJ></ide></infCFe></CFe>")
        << u"error: "_s;
}

void TstWorkbenchSession::documentWithEntitiesIsRefused()
{
    QFETCH(QString, button);
    QFETCH(bool, checkCFe);
    QFETCH(QByteArray, document);
    QFETCH(QString, report);
    const QString file = writeFile(u"venda.xml"_s, document);
    // A schema for "Validar xml" to reach the document with.
    writeFile(QDir(m_program->path())
                  .relativeFilePath(kovrex::SchemaFiles::path(m_program->path(), kovrex::SchemaKind::Cancellation, 1)),
              "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"CFeCanc\"/></xs:schema>");
    const PageInputs in =
        inputs({{u"EdtCodAtiv_9"_s, u"123456789"_s}, {u"EdtXml_9"_s, file}}, {{u"CheckCFe"_s, checkCFe}});

    // The time is part of the result: a refusal that came only after the entities were expanded
    // would first have built up to 100 million characters.
    QElapsedTimer timer;
    timer.start();
    if (button == u"BtnMostrar_9"_s)
        m_session->mostrar(9, in);
    else
        QVERIFY(m_session->pressButton(9, button, in, 1));
    QVERIFY2(timer.elapsed() < 1000, qPrintable(u"%1 ms"_s.arg(timer.elapsed())));

    // Said clearly, and nothing built from the document.
    QStringList said = m_output->events;
    // Memo lines get a prefix of their own, so that the three ways of reporting can be searched in
    // one list.
    for (const QString &line : m_output->commandTexts(9))
        said << u"memo: "_s + line;
    // The reason follows from the document: the DOCTYPE where there is one, otherwise the value
    // that is too long.
    const QString why = document.contains("DOCTYPE") ? u"DOCTYPE"_s : u"mais de 4096 caracteres"_s;
    QVERIFY2(!said.filter(report).filter(why).isEmpty(), qPrintable(said.join(u'\n').left(2000)));
    QVERIFY(!QFile::exists(kovrex::DocumentPaths::generatedCancellation(m_session->programFolder(), file)));
    // Fewer than 1000 bytes rules out the source as well as its expansion, since the entity alone
    // has 50 000 bytes and the long CNPJ 4097.
    QVERIFY(m_session->documentState().documentText.size() < 1000);
    QVERIFY(m_session->documentState().cancellationKey.size() <= 4096);
    QCOMPARE(m_library.count(), 0);
}

// A chosen work folder takes the saved answers and the generated documents; the program folder
// keeps nothing of them.
void TstWorkbenchSession::workFolder()
{
    // Before a folder is chosen, the work folder is the program folder itself, and its description
    // is empty because there is nothing to explain.
    QCOMPARE(m_session->workFolder().origin, kovrex::WorkFolder::Origin::ProgramFolder);
    QCOMPARE(m_session->workFolder().path, m_session->programFolder());
    QCOMPARE(m_session->workFolder().description(), QString());

    QTemporaryDir work;
    m_session->setWorkFolder(kovrex::WorkFolder::chosen(work.path()));
    // The sale is still read from the program folder. Choosing a work folder moves only what the
    // session writes.
    const QString sale = writeFile(u"venda.xml"_s, "<CFe/>\r\n");
    m_library.setAnswer(saleAnswer("06000"));
    QVERIFY(m_session->executar(8, inputs({{u"EdtCodAtiv_8"_s, u"123456789"_s}, {u"EdtCFe"_s, sale}})));
    QVERIFY(m_session->waitForIdle(10000));
    QVERIFY(QFile::exists(QDir(work.path()).filePath(u"Retornos/Resp_venda.xml"_s)));
    // The folder itself must be absent, so not even an empty one may have been made on the way.
    QVERIFY(!QFile::exists(programFile(u"Retornos"_s)));
    QVERIFY(m_output->events.contains(u"file: "_s + QDir(work.path()).filePath(u"Retornos/Resp_venda.xml"_s)));

    // Runs after the answered sale, in the same session. The file is named "C_" plus the name of
    // the sale file.
    m_session->gerarXmlParaCancelamento(8, inputs({{u"EdtCFe"_s, sale}}));
    QVERIFY(QFile::exists(QDir(work.path()).filePath(u"Para_Cancelar/C_venda.xml"_s)));
    QVERIFY(!QFile::exists(programFile(u"Para_Cancelar"_s)));
}

// An installed program in a folder nobody may write: the three folders go to the user's data
// folder, and the front end can say where and why.
void TstWorkbenchSession::programFolderThatCannotBeWritten()
{
#if defined(Q_OS_LINUX)
    // /proc cannot be written, not even by root.
    const kovrex::WorkFolder folder = kovrex::WorkFolder::forProgramFolder(u"/proc"_s);
    QCOMPARE(folder.origin, kovrex::WorkFolder::Origin::UserData);
    // The path ends in a slash, which userDataFolder() does not give.
    QCOMPARE(folder.path, kovrex::WorkFolder::userDataFolder() + u'/');
    QVERIFY(folder.path.contains(u".qttest"_s)); // the test's own data folder, not the user's
    // The folder must exist once forProgramFolder returns, not just be named.
    QVERIFY(QFileInfo(folder.path).isDir());
    QVERIFY(!folder.reason.isEmpty());
    // The text has to hold both the refused folder and the reason, because it is what a front end
    // shows to explain where the files went.
    QVERIFY2(folder.description().contains(u"/proc/"_s) && folder.description().contains(folder.reason),
             qPrintable(folder.description()));
#else
    QSKIP("a folder that cannot be written is made here from /proc");
#endif
    // A program folder that does not exist is left to the caller.
    QCOMPARE(kovrex::WorkFolder::forProgramFolder(u"/nenhuma/pasta"_s).origin,
             kovrex::WorkFolder::Origin::ProgramFolder);
}

void TstWorkbenchSession::unusualKeysPassOn_data()
{
    QTest::addColumn<int>("length");
    // The key used elsewhere in these tests has 47 characters, so the three lengths are one above,
    // three above and one below it.
    QTest::newRow("48 characters") << 48;
    QTest::newRow("50 characters") << 50;
    QTest::newRow("46 characters") << 46;
}

// A key longer or shorter than a real one is no abuse: "Gerar CFeCanc." takes it as read, and a
// cancellation document naming it is sent with it.
void TstWorkbenchSession::unusualKeysPassOn()
{
    QFETCH(int, length);
    // A length of 48 gives "CFe" and 45 fives.
    const QByteArray key = "CFe" + QByteArray(length - 3, '5');
    const QString sale = writeFile(u"vendas/venda.xml"_s, "<CFe><infCFe Id=\"" + key + "\"><ide/></infCFe></CFe>");
    const PageInputs emitted =
        inputs({{u"EdtCodAtiv_9"_s, u"123456789"_s}, {u"EdtXml_9"_s, sale}}, {{u"CheckCFe"_s, true}});
    m_session->gerarCFeCanc(9, emitted);
    QCOMPARE(m_session->documentState().cancellationKey, key);
    QVERIFY(m_session->documentState().documentText.contains("chCanc=\"" + key + "\""));

    // Otherwise the key left by "Gerar CFeCanc." might be the one sent, and the second half would
    // not show that it is read from the chCanc of the document.
    m_session->documentState().cancellationKey.clear();
    const QString cancellation =
        writeFile(u"C_venda.xml"_s, "<CFeCanc><infCFe chCanc=\"" + key + "\"><ide/></infCFe></CFeCanc>");
    m_library.setAnswer("000000|07001|Código inválido|||");
    // CheckCFe is not ticked this time, so the edit names the cancellation document itself and no
    // generated one is needed.
    QVERIFY(m_session->executar(9, inputs({{u"EdtCodAtiv_9"_s, u"123456789"_s}, {u"EdtXml_9"_s, cancellation}})));
    QVERIFY(m_session->waitForIdle(10000));
    // The call of page 9 has the key as argument 2, where the sale has its document.
    QCOMPARE(m_library.last().arguments.value(2).bytes, key);
}

void TstWorkbenchSession::answerThatCannotBeSaved_data()
{
    QTest::addColumn<QString>("retornos"); // "file": a file named Retornos; "" the folder is made
    QTest::addColumn<int>("nameLength");   // of the sale file
    QTest::addColumn<bool>("called");

    // The answer is saved under "Resp_" plus the name of the sale file, 5 bytes more, and a file
    // name may have at most 255. So 245 + 5 = 250 fits and 251 + 5 = 256 does not, although a sale
    // file with a name of 251 bytes can still be written.
    QTest::newRow("a file in the folder's place") << u"file"_s << 9 << false;
    QTest::newRow("a name of 250 bytes fits") << QString() << 245 << true;
    QTest::newRow("a name of 256 bytes does not") << QString() << 251 << false;
}

// The call is not made when its answer could not be kept: the device would emit a document that
// then exists nowhere but in its memory.
void TstWorkbenchSession::answerThatCannotBeSaved()
{
    QFETCH(QString, retornos);
    QFETCH(int, nameLength);
    QFETCH(bool, called);
    if (retornos == u"file"_s)
        writeFile(u"Retornos"_s, "not a folder");
    // The 4 taken off are for ".xml", so 9 gives "vvvvv.xml". The characters are all ASCII, which
    // makes the length in characters the length in bytes.
    const QString name = QString(nameLength - 4, u'v') + u".xml"_s;
    const QString sale = writeFile(name, "<CFe/>\r\n");
    m_library.setAnswer(saleAnswer("06000"));
    QCOMPARE(m_session->executar(8, inputs({{u"EdtCodAtiv_8"_s, u"123456789"_s}, {u"EdtCFe"_s, sale}})), called);
    // Holds for the refused rows too: when no call was started, the session is idle already.
    QVERIFY(m_session->waitForIdle(10000));
    QCOMPARE(m_library.count(), called ? 1 : 0);
    if (called) {
        QVERIFY(QFile::exists(programFile(u"Retornos/Resp_"_s + name)));
        return;
    }
    const QStringList errors = m_output->events.filter(u"error: EnviarDadosVenda não foi chamada: a resposta não "
                                                       u"poderia ser salva em "_s);
    // One error only, and its text must tell the two causes apart: a file where the folder should
    // be, or a name above 255 bytes.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(retornos == u"file"_s ? u"não é uma pasta"_s : u"no máximo 255"_s),
             qPrintable(errors.first()));
}

// A code with a character the device cannot receive is refused by "Analisar", "Mostrar" and
// "Executar", naming the character; never sent with "?" in its place.
void TstWorkbenchSession::codesOutsideTheCodePage()
{
    // The expected texts name the field or argument and the one character that cannot be sent, but
    // not the rest of the code. A code is a secret and must not appear in the memo or in a
    // message.
    const PageInputs in = inputs({{u"EdtCodAtiv_11"_s, u"Kx7\u0151-segredo"_s}});
    m_session->analisar(11, in);
    QCOMPARE(m_output->commandMemo.value(11),
             (QList<CommandLine>{{u"Código de Ativação tem o caractere \"\u0151\" (U+0151), que o equipamento SAT não "
                                  u"recebe (fora do Windows-1252)"_s,
                                  LineColour::Red}}));
    m_output->events.clear();
    m_session->mostrar(11, in);
    // The message is the only event, so "Executar" has not been enabled, unlike after a "Mostrar"
    // that succeeds.
    QCOMPARE(m_output->events,
             QStringList{u"message: O argumento codigoDeAtivacao tem o caractere \"\u0151\" (U+0151), "
                         u"que o equipamento SAT não recebe (fora do Windows-1252). Nenhuma chamada "
                         u"foi feita."_s});
    QVERIFY(!m_session->executar(11, in));
    QCOMPARE(m_library.count(), 0);

    // A new code and its confirmation that would both become "?" are not taken as equal.
    const PageInputs change = inputs({{u"EdtCodAtual"_s, u"123456789"_s},
                                      {u"EdtNovoCodigo"_s, u"novo-c\u00F3digo-\u0151"_s},
                                      {u"EdtNovoCodigo2"_s, u"novo-c\u00F3digo-\u0171"_s}});
    m_session->analisar(6, change);
    QStringList memo = m_output->commandTexts(6);
    QVERIFY2(memo.contains(u"Novo código e Novo código redigitado não coincidem"_s), qPrintable(memo.join(u'\n')));
    QVERIFY2(!memo.filter(u"(U+0151)"_s).isEmpty() && !memo.filter(u"(U+0171)"_s).isEmpty(),
             qPrintable(memo.join(u'\n')));
    QVERIFY(!m_session->executar(6, change));
    QCOMPARE(m_library.count(), 0);

    // Another text goes out with "?": "Analisar" names the character, the call is made as typed.
    PageInputs network = inputs({{u"LblEdtCodRede"_s, u"123456789"_s}, {u"Edtproxy_user"_s, u"an\u0103"_s}});
    // Both combos get their text and their item, set to DHCP and to no proxy, so that the proxy
    // user is all that is left to report.
    network.texts.insert(u"CbotipoLan"_s, u"DHCP"_s);
    network.items.insert(u"CbotipoLan"_s, 0);
    network.texts.insert(u"cboProxy"_s, u"NENHUM"_s);
    network.items.insert(u"cboProxy"_s, 0);
    m_session->analisar(1, network);
    memo = m_output->commandTexts(1);
    // Exactly one line, which stands in place of "Análise OK.": a character that will be replaced
    // is reported, not passed over.
    QCOMPARE(memo, QStringList{u"Usuário do Proxy: o caractere \"\u0103\" (U+0103) vai ao equipamento SAT como \"?\" "
                               u"(fora do Windows-1252)"_s});
}

// The document goes to the device byte for byte as the file holds it, whatever its line ends, and
// the command memo shows it line for line: a CR LF, an LF or a CR ends one line.
void TstWorkbenchSession::documentSentAsTheFileHasIt_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("shownLines"); // the command text's lines

    // The closing bracket of the command text comes straight after the document's last line: the
    // final line end is sent but not shown. This row and the next therefore expect the same lines
    // from different bytes.
    QTest::newRow("CR LF lines") << QByteArray("<CFe>\r\n<a>x</a>\r\n</CFe>\r\n")
                                 << QStringList{u"<CFe>"_s, u"<a>x</a>"_s, u"</CFe>)"_s};
    QTest::newRow("LF lines, no final line end")
        << QByteArray("<CFe>\n<a>x</a>\n</CFe>") << QStringList{u"<CFe>"_s, u"<a>x</a>"_s, u"</CFe>)"_s};
    QTest::newRow("a line break inside a value")
        << QByteArray("<CFe><infAdic>linha 1\r\nlinha 2</infAdic></CFe>")
        << QStringList{u"<CFe><infAdic>linha 1"_s, u"linha 2</infAdic></CFe>)"_s};
    QTest::newRow("a lone CR keeps the words apart")
        << QByteArray("<CFe><a>um\rdois</a></CFe>") << QStringList{u"<CFe><a>um"_s, u"dois</a></CFe>)"_s};
    // Byte 1A is a character like the others here; what follows it must be both sent and shown.
    QTest::newRow("Ctrl-Z does not cut") << QByteArray("<CFe><a>\x1A</a></CFe>\n")
                                         << QStringList{u"<CFe><a>\x1A</a></CFe>)"_s};
    // The mark EF BB BF is kept and shows as U+FEFF before the first tag, while C3 A3 is read as
    // the single character ã.
    QTest::newRow("UTF-8 and its byte-order mark")
        << QByteArray("\xEF\xBB\xBF<CFe><a>P\xC3\xA3o</a></CFe>\r\n") << QStringList{u"\uFEFF<CFe><a>Pão</a></CFe>)"_s};
}

void TstWorkbenchSession::documentSentAsTheFileHasIt()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, shownLines);
    const QString sale = writeFile(u"venda.xml"_s, content);
    m_library.setAnswer(saleAnswer("06010"));
    QVERIFY(m_session->executar(8, inputs({{u"EdtCodAtiv_8"_s, u"123456789"_s}, {u"EdtCFe"_s, sale}})));
    QVERIFY(m_session->waitForIdle(10000));

    QCOMPARE(m_library.count(), 1);
    // Bytes are compared, not text, so a converted line end or a dropped byte-order mark would
    // fail here.
    QCOMPARE(m_library.last().bytes(2), content);
    QCOMPARE(m_session->documentState().documentText, content);

    const QList<CommandLine> memo = m_output->commandMemo.value(8);
    // The whole command text is one CommandLine with line breaks inside it, so it has to be split
    // before it can be compared.
    QCOMPARE(memo.size(), 1);
    // The memo's own rule for a text with line breaks (a CR LF is one line end, a CR or an LF another).
    QStringList lines = memo.first().text.split(QRegularExpression(u"\r\n|\n|\r"_s));
    // The number is read after the call because executar drew it. Cutting this head off leaves the
    // first line starting with the document.
    const QString head = u"EnviarDadosVenda(%1,*********,"_s.arg(m_session->state().sessionNumber());
    QVERIFY2(lines.first().startsWith(head), qPrintable(lines.first()));
    lines.first().remove(0, head.size());
    QCOMPARE(lines, shownLines);
}

// A document with a NUL byte or in UTF-16/UTF-32 is not what reaches the device (the text the
// library receives ends at the first byte 00): the command memo says so in red under the command
// text, and "Validar xml" fails with that reason, whatever the schema would say.
void TstWorkbenchSession::documentThatIsNotEightBitText_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    // The lengths are given because a plain C string would end at its first 00. The sale is ASCII,
    // so each of its bytes is widened with zeros alone.
    QByteArray utf16le("\xFF\xFE", 2);
    for (char c : kSaleXml)
        utf16le.append(c).append('\0');
    QByteArray utf16be("\xFE\xFF", 2);
    for (char c : kSaleXml)
        utf16be.append('\0').append(c);
    QByteArray utf32le("\xFF\xFE\0\0", 4);
    for (char c : kSaleXml)
        utf32le.append(c).append(QByteArray(3, '\0'));
    // The bytes begin FF FE 3C 00: the first 00 is the second half of "<", with 3 bytes before it.
    QTest::newRow("UTF-16, little end first")
        << utf16le
        << u"O documento está em UTF-16 (marca de ordem de bytes FF FE): o SAT recebe só os 3 bytes antes do "
           u"primeiro byte 00, não o documento."_s;
    // Here they begin FE FF 00 3C: the zero comes before the "<", which leaves 2 bytes.
    QTest::newRow("UTF-16, big end first")
        << utf16be
        << u"O documento está em UTF-16 (marca de ordem de bytes FE FF): o SAT recebe só os 2 bytes antes do "
           u"primeiro byte 00, não o documento."_s;
    // The mark FF FE 00 00 begins with the UTF-16 mark FF FE, so the longer one has to be
    // recognised first or this row would report UTF-16. Its own zeros end the text after 2 bytes.
    QTest::newRow("UTF-32")
        << utf32le
        << u"O documento está em UTF-32 (marca de ordem de bytes FF FE 00 00): o SAT recebe só os 2 bytes antes do "
           u"primeiro byte 00, não o documento."_s;
    // Positions count from 0: "<CFe>" takes 5 bytes, "<a>" 3 and "x" 1, so the 00 stands at
    // position 9 with 9 bytes before it.
    QTest::newRow("a NUL byte") << QByteArray("<CFe><a>x\0y</a></CFe>", 22)
                                << u"O documento tem um byte 00 (NUL) na posição 9: o SAT recebe só os 9 bytes "
                                   u"antes dele, não o documento."_s;
}

void TstWorkbenchSession::documentThatIsNotEightBitText()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString sale = writeFile(u"venda.xml"_s, content);
    const PageInputs in = inputs({{u"EdtCodAtiv_8"_s, u"123456789"_s}, {u"EdtCFe"_s, sale}});

    m_session->mostrar(8, in);
    const QList<CommandLine> memo = m_output->commandMemo.value(8);
    QCOMPARE(memo.size(), 2);
    // The command text keeps its normal colour; only the line about the document is red.
    QCOMPARE(memo.at(0).colour, LineColour::WindowText);
    QCOMPARE(memo.at(1), (CommandLine{reason, LineColour::Red}));

    // Validated is what is sent: the schemas of the program folder are never reached.
    m_output->setCommandLines(8, {});
    QVERIFY(m_session->pressButton(8, u"BtnValida_8"_s, in, 1));
    // The program folder holds no schemas, yet the line is not the one about a missing schema: the
    // bytes are checked before a schema is looked for.
    QCOMPARE(m_output->commandMemo.value(8), (QList<CommandLine>{{reason, LineColour::Red}}));

    // A plain document of the same text has no such line.
    writeFile(u"venda.xml"_s, kSaleXml);
    m_session->mostrar(8, in);
    QCOMPARE(m_output->commandMemo.value(8).size(), 1);
}

// A document above the limit is never read nor sent: the call is refused with the file's size and
// the limit, and "Validar xml" says the same.
void TstWorkbenchSession::documentAboveTheLimit()
{
    const QString sale = programFile(u"grande.xml"_s);
    QFile file(sale);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(kovrex::kMaxDocumentBytes + 100)); // sparse: no disk used
    file.close();
    const QString refusal = kovrex::DocumentBytes::tooLargeMessage(sale, kovrex::kMaxDocumentBytes + 100);
    // 16 777 216 + 100, grouped with points as in Portuguese. The figure is a literal, so a change
    // of kMaxDocumentBytes has to be made here too.
    QVERIFY(refusal.contains(u"16.777.316 bytes"_s));

    m_session->documentState().documentText = "anterior";
    for (int page : {4, 8}) {
        const QString edit = kovrex::PageCatalogue::page(page)->documentEdit;
        m_output->events.clear();
        QVERIFY(!m_session->executar(page, inputs({{edit, sale}})));
        // No activation code is given, yet the one report is about the file: its size is judged
        // before the command text is built, so "Executar" is not enabled either.
        QCOMPARE(m_output->events, QStringList{u"message: "_s + refusal});
        QCOMPARE(m_library.count(), 0);
        // The earlier text must not outlive the refusal, or a later step might work on a document
        // that is no longer the chosen one.
        QVERIFY(m_session->documentState().documentText.isEmpty());
        QVERIFY(m_output->commandMemo.value(page).isEmpty());

        const QString button = page == 4 ? u"BtnValidar"_s : u"BtnValida_8"_s;
        QVERIFY(m_session->pressButton(page, button, inputs({{edit, sale}}), 1));
        // Page 4 adds its line below what the memo holds, so this exact match relies on the
        // refused call having left the memo empty.
        QCOMPARE(m_output->commandMemo.value(page), (QList<CommandLine>{{refusal, LineColour::Red}}));
    }
}

// Gives the tests a QCoreApplication: no display is needed, but there is an event loop to deliver
// an answer through. The .moc file is included below because the class with Q_OBJECT is declared
// in a .cpp file.
QTEST_GUILESS_MAIN(TstWorkbenchSession)
#include "tst_workbenchsession.moc"
