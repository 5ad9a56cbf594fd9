// kovrex-cli against the window, for the same page entries and the same answer: one table of
// cases drives both. The window runs here, offscreen, on the recording fixture; kovrex-cli runs as a
// process in a program folder of its own on the same fixture. Its standard output is to be, line
// for line, the window's command memo, one empty line and its response memo; its "mensagem: "
// lines the window's message boxes in order; the files it writes the window's, byte for byte; and
// no access code anywhere in what it prints, was given or wrote.

#include "CliTestSupport.h"
#include "UiTestSupport.h"

#include "base/PageCatalogue.h"
#include "cli/FunctionDescription.h"
#include "ui/AnswerView.h"
#include "ui/CommandPage.h"
#include "ui/PathEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using kovrex::PageCatalogue;
using kovrex::PageDescription;
using kovrex::cli::FunctionDescription;
using kovrex::test::CliFolder;
using kovrex::test::CliRun;
using kovrex::test::RecordingDialogs;
using kovrex::test::RecordingLibrary;
using kovrex::ui::CommandPage;
using kovrex::ui::TFKovrex;

// What the operator enters on the page, control by control, in order: texts, "1" for a ticked
// check box, "@name" for the file `name` of the test's files (picked with the page's "..."), and
// a button's object name with an empty value for a further press before "Executar".
using Entries = QList<std::pair<QString, QString>>;
// The test tables carry Entries through addColumn and QFETCH, which store values by Qt's meta-type
// system. The alias also keeps the comma of std::pair<QString, QString> out of macro arguments.
Q_DECLARE_METATYPE(Entries)

namespace {

// Searched for as plain text in the arguments, the output and the written files, so no fixture
// text here may contain it by chance. The same holds for kNewCode.
const QString kCode = u"Kx7-segredo-9Q"_s;
const QString kNewCode = u"N0vo-segr3do-77"_s;

// Ties the documents together: it is the Id of kSaleXml, the chCanc of kCancXml and a field of the
// sale answers.
const QByteArray kKey = "CFe35150661099008000141599000000040000011520640";

// An emitted sale as the device gives it back, CR LF line ends and a c-cedilla.
const QByteArray kSaleXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CFe><infCFe Id=\"" + kKey +
                            "\" versao=\"0.08\">\r\n<ide><CNPJ>16716114000172</CNPJ><signAC>SGR-SAT</signAC>"
                            "<numeroCaixa>001</numeroCaixa></ide>\r\n<emit/>\r\n<dest><xNome>Jo\xC3\xA3o</xNome></dest>"
                            "\r\n<det><prod><xProd>P\xC3\xA3o de a\xC3\xA7\xC3\xBA"
                            "car</xProd></prod></det>\r\n<total/>\r\n</infCFe></CFe>\r\n";
// Used in both directions: as the canc.xml the operator picks and, in Base64, as the document in
// the device's cancellation answer.
const QByteArray kCancXml = "<?xml version=\"1.0\"?>\r\n<CFeCanc><infCFe chCanc=\"" + kKey +
                            "\">\r\n<dEmi>20240517</dEmi>\r\n</infCFe></CFeCanc>\r\n";
// A sale as a point of sale sends it.
const QByteArray kSaleToSend = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CFe><infCFe versao=\"0.08\"><ide>"
                               "<CNPJ>16716114000172</CNPJ></ide><det nItem=\"1\"><prod><xProd>Caf\xC3\xA9</xProd>"
                               "</prod></det></infCFe></CFe>\n";

// `code` becomes the second field. The sale goes in Base64 as the seventh of twelve fields, so its
// CR LF line ends and non-ASCII bytes cannot disturb the '|' layout.
QByteArray saleAnswer(const QByteArray &code)
{
    // Empty entries keep their separators: the text is followed by "|||" and then the Base64
    // document. Dropping one would shift every later field.
    return QList<QByteArray>{"123456",         code, "0000",  "Emitido com sucesso", "",        "", kSaleXml.toBase64(),
                             "20240517102030", kKey, "12.34", "16716114000172",      "Q1JTSUc="}
        .join('|');
}

// Same field order as saleAnswer, but with a key of its own in the ninth field; kKey, the sale
// being cancelled, appears only inside the encoded document.
QByteArray cancellationAnswer()
{
    return QList<QByteArray>{"654321",
                             "07000",
                             "0000",
                             "Cupom cancelado com sucesso",
                             "",
                             "",
                             kCancXml.toBase64(),
                             "20240517103000",
                             "CFe35150661099008000141599000000050000011520651",
                             "12.34",
                             "16716114000172",
                             "UVJDQU5D"}
        .join('|');
}

// 28 fields. The text stands third, not fourth as in saleAnswer, because this answer has no second
// code after "10000".
QByteArray statusAnswer()
{
    return QList<QByteArray>{"123456",
                             "10000",
                             "Resposta com sucesso",
                             "",
                             "",
                             "900004019",
                             "DHCP",
                             "192.168.0.20",
                             "00:11:22:33:44:55",
                             "255.255.255.0",
                             "192.168.0.1",
                             "8.8.8.8",
                             "8.8.4.4",
                             "CONECTADO",
                             "ALTO",
                             "4 GB",
                             "1 GB",
                             "20240517102030",
                             "01.05.00",
                             "00.08",
                             "000123",
                             "000001",
                             "000123",
                             "20240517101010",
                             "20240517101010",
                             "20240101000000",
                             "20290101000000",
                             "0"}
        .join('|');
}

QByteArray logAnswer()
{
    // The log itself holds '|' and CR LF, which only Base64 keeps from being taken as fields of
    // the answer. The literals need no split after a \x escape, as the next letter is no
    // hexadecimal digit; kSaleXml splits before "car" because 'c' would be read into the escape.
    const QByteArray log = "20240517102030|SAT|info|ExtrairLogs sess\xC3\xA3o 1\r\n"
                           "20240517102031|SAT|info|Transfer\xC3\xAAncia completa\r\n";
    return "123456|15000|Transfer\xC3\xAAncia completa|||" + log.toBase64();
}

// Here the document is the sixth field, one earlier than in saleAnswer, since only one code comes
// before the text.
QByteArray endToEndAnswer()
{
    return QList<QByteArray>{"123456", "09000", "Emitido com sucesso", "", "", kSaleXml.toBase64(), "20240517102030",
                             "000123", kKey}
        .join('|');
}

// The session number of a command text, which each run draws for itself.
QStringList withoutSessionNumbers(QStringList lines)
{
    // Anchored at the start, so only a line that begins with a name, "(" and digits changes:
    // "ConsultarSAT(482913)" becomes "ConsultarSAT(NNNNNN)". Digits further along, in arguments or
    // in the response, stay and are still compared.
    static const QRegularExpression number(u"^([A-Za-z]+)\\(\\d+"_s);
    for (QString &line : lines)
        line.replace(number, u"\\1(NNNNNN"_s);
    return lines;
}

// A message box as one line of standard error.
QString oneLine(QString text)
{
    // The pair goes first: "a\r\nb" gives "a b". With the single characters replaced first it
    // would give two spaces and no longer match the command line's message.
    text.replace(u"\r\n"_s, u" "_s);
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

// A file that cannot be opened reads as empty bytes; its name still appears in writtenFiles, so
// the comparison of names holds either way.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files written below a program folder (its documents' folders), with their bytes.
QMap<QString, QByteArray> writtenFiles(const QString &programFolder)
{
    // Keyed by folder and name, as "Temp/x.xml", without the program folder's own path. That lets
    // the maps of two different temporary folders compare equal.
    QMap<QString, QByteArray> files;
    // Only files directly in these three folders count. A folder that was never created adds
    // nothing, and the copied Schemas stay out of the comparison.
    for (const QString &folder : {u"Retornos"_s, u"Temp"_s, u"Para_Cancelar"_s}) {
        const QDir dir(QDir(programFolder).filePath(folder));
        for (const QString &name : dir.entryList(QDir::Files))
            files.insert(folder + u'/' + name, readFile(dir.filePath(name)));
    }
    return files;
}

// QVERIFY ends in a bare return, which does not compile in a function with a result. This one
// records the failure at the line of use and returns `value`, so the caller has to ask
// QTest::currentTestFailed() before it goes on. The do/while makes it one statement.
#define QVERIFY_RETURN(condition, value)                                                                               \
    do {                                                                                                               \
        if (!QTest::qVerify(static_cast<bool>(condition), #condition, "", __FILE__, __LINE__))                         \
            return value;                                                                                              \
    } while (false)

// The schemas of the build's program folder, which "Validar xml" reads from the program folder.
bool copySchemas(const QString &programFolder)
{
    // KOVREX_PROGRAM_DIR comes from the environment of the test run; when it is unset, the path
    // shrinks to "/Schemas".
    const QDir from(qEnvironmentVariable("KOVREX_PROGRAM_DIR") + u"/Schemas"_s);
    const QDir to(QDir(programFolder).filePath(u"Schemas"_s));
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(to.path()))
        return false;
    for (const QString &name : from.entryList(QDir::Files)) {
        // QFile::copy refuses to overwrite and returns false, so a schema already in place is
        // skipped rather than counted as a failure.
        if (!QFile::exists(to.filePath(name)) && !QFile::copy(from.filePath(name), to.filePath(name)))
            return false;
    }
    // With an empty source folder the loop copies nothing and meets no error; this turns that into
    // a failure, so the validation rows cannot run without schemas.
    return !from.entryList(QDir::Files).isEmpty();
}

// Gives nullptr for a name the catalogue does not have. runWindow uses the result at once, so the
// function column of both tables has to hold catalogue names.
const PageDescription *pageOf(const QString &function)
{
    for (const PageDescription &page : PageCatalogue::pages()) {
        if (page.function == function)
            return &page;
    }
    return nullptr;
}

} // namespace

// Both tests take the window's run as the expected result and compare a kovrex-cli run with it.
// sameAsTheWindow derives the command line from the page entries and ends in a library call;
// documentButtons spells the command line out and covers the buttons that work on documents or on
// the command text.
class TstCliWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // QtTest pairs a slot with its table by the "_data" suffix, so the two names have to change
    // together.
    void sameAsTheWindow_data();
    void sameAsTheWindow();
    void documentButtons_data();
    void documentButtons();

private:
    // "@venda.xml" becomes the full path in m_files; a value without "@" comes back as it is, so
    // whole argument lists can go through here, options included.
    QString filePath(const QString &value) const
    {
        return value.startsWith(u'@') ? QDir(m_files.path()).filePath(value.mid(1)) : value;
    }
    // The entries in the window, then (with `execute`) the page's "Mostrar" and "Executar"; what
    // kovrex-cli is to print: the command memo and, once a call was answered, an empty line and
    // the response memo. `messages` are its message boxes, in order.
    QStringList runWindow(const QString &function, const Entries &entries, const QByteArray &answer,
                          QTemporaryDir &program, QStringList &messages, bool execute = true);
    // The same through kovrex-cli: its arguments and environment from the function's options.
    CliRun runCli(const QString &function, const Entries &entries, const QByteArray &answer, const CliFolder &folder,
                  QStringList &arguments);

    // The input documents, shared by all rows. They lie outside both program folders and so never
    // count as written files.
    QTemporaryDir m_files;
};

void TstCliWindow::initTestCase()
{
    QVERIFY(m_files.isValid());
    // These names are what the "@name" entries of the tables refer to.
    for (const auto &[name, bytes] : {std::pair{u"venda.xml"_s, kSaleToSend}, std::pair{u"canc.xml"_s, kCancXml},
                                      std::pair{u"Resp_venda.xml"_s, kSaleXml}}) {
        // Closed, and thereby flushed, at the end of each turn, so the bytes are on disk before a
        // page or process reads them.
        QFile file(QDir(m_files.path()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
}

// The exit code is the only expected value written down here; output, messages and files are
// expected to match whatever the window produces for the same row.
void TstCliWindow::sameAsTheWindow_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("exitCode");

    // No entries: the command line is the function's name alone, with no code in the environment.
    QTest::newRow("ConsultarSAT") << u"ConsultarSAT"_s << Entries{} << QByteArray("123456|08000|SAT em operação|||")
                                  << 0;
    QTest::newRow("BloquearSAT, code refused") << u"BloquearSAT"_s << Entries{{u"EdtCodAtiv_11"_s, kCode}}
                                               << QByteArray("123456|16001|Código de ativação inválido|||") << 1;
    // An answer of only a line end has no separator and hence no code field; the command counts as
    // failed.
    QTest::newRow("DesbloquearSAT, a null piece")
        << u"DesbloquearSAT"_s << Entries{{u"EdtCodAtiv_12"_s, kCode}} << QByteArray("\r\n") << 1;
    QTest::newRow("AtivarSAT in RJ") << u"AtivarSAT"_s
                                     << Entries{{u"EdtCodAtiv_2"_s, kCode},
                                                {u"EdtCNPJContrib"_s, u"24680135000103"_s},
                                                {u"cboUF"_s, u"RJ"_s}}
                                     << QByteArray("123456|04000|Ativado corretamente|||TUlJQ1NS") << 0;
    // The line break inside MemoSign travels as part of a single process argument, with no shell
    // in between to split it.
    QTest::newRow("AssociarAssinatura, two lines")
        << u"AssociarAssinatura"_s
        << Entries{{u"EdtCodAtiv3"_s, kCode},
                   {u"EdtCNPJSw"_s, u"16716114000172"_s},
                   {u"EdtCNPJContrib2"_s, u"24680135000103"_s},
                   {u"MemoSign"_s, u"SGR-SAT SISTEMA\nDE GESTAO"_s}}
        << QByteArray("123456|13000|0000|Assinatura do AC Registrada|||") << 0;
    // The access code goes into LblEdtCodRede, an input in spite of its prefix.
    QTest::newRow("ConfigurarInterfaceDeRede, fixed address")
        << u"ConfigurarInterfaceDeRede"_s
        << Entries{{u"CbotipoLan"_s, u"IP FIXO"_s},       {u"EdtlanIP"_s, u"192.168.0.20"_s},
                   {u"EdtlanMask"_s, u"255.255.255.0"_s}, {u"EdtlanGW"_s, u"192.168.0.1"_s},
                   {u"EdtlanDNS1"_s, u"8.8.8.8"_s},       {u"LblEdtCodRede"_s, kCode}}
        << QByteArray("123456|12000|Rede Configurada com Sucesso|||") << 0;
    // The new code is entered twice, once per control, as the page has a field for its repetition.
    QTest::newRow("TrocarCodigoDeAtivacao with the emergency code")
        << u"TrocarCodigoDeAtivacao"_s
        << Entries{{u"CheckEmergencia"_s, u"1"_s},
                   {u"EdtCodAtual"_s, kCode},
                   {u"EdtNovoCodigo"_s, kNewCode},
                   {u"EdtNovoCodigo2"_s, kNewCode}}
        << QByteArray("123456|18000|Código de ativação alterado com sucesso|||") << 0;
    // This row and the next have the same entries and differ only in the answer: 11003 ends in 1,
    // while an answer that bears the asked session, 12 as "000012", ends in 0.
    QTest::newRow("ConsultarNumeroSessao, no such session")
        << u"ConsultarNumeroSessao"_s << Entries{{u"EdtSessao"_s, u"12"_s}, {u"EdtCodAtiv_10"_s, kCode}}
        << QByteArray("123456|11003|Sessão não existe|||") << 1;
    QTest::newRow("ConsultarNumeroSessao, the session's answer")
        << u"ConsultarNumeroSessao"_s << Entries{{u"EdtSessao"_s, u"12"_s}, {u"EdtCodAtiv_10"_s, kCode}}
        << QByteArray("000012|08000|SAT em operação|||") << 0;
    QTest::newRow("ConsultarStatusOperacional")
        << u"ConsultarStatusOperacional"_s << Entries{{u"EdtCodAtiv_5"_s, kCode}} << statusAnswer() << 0;
    QTest::newRow("ExtrairLogs") << u"ExtrairLogs"_s << Entries{{u"EdtCodAtiv_7"_s, kCode}} << logAnswer() << 0;
    QTest::newRow("TesteFimAFim, the built-in sale")
        << u"TesteFimAFim"_s << Entries{{u"EdtCodAtiv_4"_s, kCode}} << endToEndAnswer() << 0;
    // The "@" file is picked through the page's button in the window and passed as a full path to
    // the command line.
    QTest::newRow("EnviarDadosVenda") << u"EnviarDadosVenda"_s
                                      << Entries{{u"EdtCodAtiv_8"_s, kCode}, {u"EdtCFe"_s, u"@venda.xml"_s}}
                                      << saleAnswer("06000") << 0;
    QTest::newRow("EnviarDadosVenda, refused")
        << u"EnviarDadosVenda"_s << Entries{{u"EdtCodAtiv_8"_s, kCode}, {u"EdtCFe"_s, u"@venda.xml"_s}}
        << QByteArray("123456|06010|1999|Erro de validação do conteúdo|||") << 1;
    // CheckCFe stays unticked, so runCli leaves out an option that needs it ticked; the next row
    // ticks it and takes the other way to fill EdtXml_9.
    QTest::newRow("CancelarUltimaVenda, a cancellation document")
        << u"CancelarUltimaVenda"_s << Entries{{u"EdtCodAtiv_9"_s, kCode}, {u"EdtXml_9"_s, u"@canc.xml"_s}}
        << cancellationAnswer() << 0;
    // In the window the cancellation is generated from the emitted sale by BtnGeraCanc_9, and
    // "Mostrar" and "Executar" follow, as runWindow adds them after the entries.
    QTest::newRow("CancelarUltimaVenda, from the emitted sale") << u"CancelarUltimaVenda"_s
                                                                << Entries{{u"EdtCodAtiv_9"_s, kCode},
                                                                           {u"CheckCFe"_s, u"1"_s},
                                                                           {u"EdtXml_9"_s, u"@Resp_venda.xml"_s},
                                                                           {u"BtnGeraCanc_9"_s, QString()}}
                                                                << cancellationAnswer() << 0;
    QTest::newRow("ConsultarUltimaSessaoFiscal, a sale")
        << u"ConsultarUltimaSessaoFiscal"_s << Entries{{u"EdtCodAtiv_16"_s, kCode}} << saleAnswer("06000") << 0;
}

// Builds a fresh program folder, library and window for each row, plays the entries and reads the
// two memos back. On failure it returns an empty list with the failure recorded, and `messages`
// may be left unset, so callers test currentTestFailed() first. `program` belongs to the caller,
// because the written files are compared after the window is gone.
QStringList TstCliWindow::runWindow(const QString &function, const Entries &entries, const QByteArray &answer,
                                    QTemporaryDir &program, QStringList &messages, bool execute)
{
    std::unique_ptr<RecordingLibrary> library;
    kovrex::test::prepareRecordingFolder(program, QStringLiteral(KOVREX_FIXTURE), {}, library);
    // A failed check inside a helper leaves only that helper, so the state has to be asked for
    // here before `library` is used.
    if (QTest::currentTestFailed())
        return {};
    QVERIFY_RETURN(copySchemas(program.path()), {});
    library->reset();
    // Set after the reset, so the reset cannot take it back.
    library->setAnswer(answer);
    // Declared ahead of the window and therefore destroyed after it.
    RecordingDialogs dialogs;
    TFKovrex window(
        kovrex::test::windowOptions(QDir(program.path()).filePath(u"libsat.so"_s), program.path(), dialogs));
    kovrex::test::showAfterQuietStartUp(window, dialogs);
    if (QTest::currentTestFailed())
        return {};

    const PageDescription *description = pageOf(function);
    // The page is opened by its button on the left, as an operator would, and then fetched by the
    // index from the same description.
    kovrex::test::clickEnabledButton(window.findChild<QPushButton *>(description->leftButton), description->leftButton);
    CommandPage *page = window.commandPage(description->index);
    // Stays false when no call was made, and the result is then the command memo alone.
    bool answered = false;
    for (const auto &[control, value] : entries) {
        // The first cast that fits decides how the value is entered. PathEdit is asked before
        // QLineEdit, so a path is picked through the button and not typed. A name that finds
        // nothing gives a null widget, fails every cast and ends in the last branch.
        QWidget *widget = page->findChild<QWidget *>(control);
        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            kovrex::test::clickEnabledButton(button, control);
            // Only "Executar" starts a call, so only here must the answer be awaited before the
            // next entry; a button that uses the answer would otherwise be pressed too early.
            if (control == page->btnExecuta()->objectName()) {
                QVERIFY_RETURN(kovrex::test::waitForAnswer(window), {});
                answered = true;
            }
        } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
            check->setChecked(value == u"1"_s);
        } else if (qobject_cast<kovrex::ui::PathEdit *>(widget)) {
            // Through the page's "...", as the operator picks a file.
            for (const kovrex::ButtonDescription &b : description->buttons) {
                // The catalogue tells which button stands beside the path field.
                if (b.besideInput == control) {
                    // Has to be set before the click, since the click is what asks for the file.
                    dialogs.nextFile = filePath(value);
                    kovrex::test::clickEnabledButton(page->findChild<QPushButton *>(b.objectName), b.objectName);
                }
            }
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            // findText gives -1 for a text not in the list, and 0 is a valid item, hence the test
            // for >= 0. Any other text is put into the edit field of the box.
            const int item = combo->findText(value);
            if (item >= 0)
                combo->setCurrentIndex(item);
            else
                combo->setEditText(value);
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            // Typed key by key, so an input mask or validator acts and textEdited is emitted,
            // which setText would not do. A masked field keeps its blanks after clear(), so the
            // cursor is put at the start first.
            edit->clear();
            edit->setFocus();
            edit->home(false);
            QTest::keyClicks(edit, value);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
            // Set in one go, as the value may hold line breaks, like the signature of two lines.
            memo->setPlainText(value);
        } else {
            // qFail only records the failure; the return stops the run. A misspelt control name
            // thus fails its row instead of being passed over.
            QTest::qFail(qPrintable(u"no control "_s + control), __FILE__, __LINE__);
            return {};
        }
    }
    if (execute) {
        // "Mostrar" only enables "Executar", which repeats its step: the command line tells the
        // messages of the executed command, once.
        const qsizetype before = dialogs.messages.size();
        kovrex::test::clickEnabledButton(page->btnMostra(), page->btnMostra()->objectName());
        // With one message before and two from "Mostrar", the list is cut from three back to one,
        // and "Executar" then adds its own two.
        dialogs.messages.resize(before);
        kovrex::test::clickEnabledButton(page->btnExecuta(), page->btnExecuta()->objectName());
        QVERIFY_RETURN(kovrex::test::waitForAnswer(window), {});
        answered = true;
    }
    // Copied out, since `dialogs` ends with this function.
    messages = dialogs.messages;
    // An empty memo still splits into one empty string, not into an empty list.
    QStringList out = page->memoComando()->toPlainText().split(u'\n');
    if (answered)
        out << QString() << page->memoResposta()->toPlainText().split(u'\n');
    return out;
}

// Turns each entry into a variable, an argument or nothing: a control that is neither a secret nor
// an option of the function, such as a plain button, is left out without an error. `arguments` is
// handed back so the caller can look for codes in it.
CliRun TstCliWindow::runCli(const QString &function, const Entries &entries, const QByteArray &answer,
                            const CliFolder &folder, QStringList &arguments)
{
    const FunctionDescription *description = FunctionDescription::find(function);
    QHash<QString, QString> environment;
    arguments = QStringList{function};
    // Gathered in a pass of its own, so the choice between options does not depend on where the
    // check box stands among the entries. Any entry with the value "1" counts as ticked, so a text
    // field should not be given just "1".
    QSet<QString> ticked;
    for (const auto &[control, value] : entries) {
        if (value == u"1"_s)
            ticked.insert(control);
    }
    for (const auto &[control, value] : entries) {
        // A code goes into the environment under the variable its description names and never into
        // the arguments.
        for (const kovrex::cli::SecretInput &secret : description->secrets) {
            if (secret.control == control)
                environment.insert(secret.variable, value);
        }
        // For EdtXml_9 with CheckCFe ticked, a file option that has `excludes` but no `ticks`
        // drops out and one whose `ticks` is CheckCFe stays. Unticked, the second drops out and
        // the first stays. Without this, both options would be passed for the one control.
        for (const kovrex::cli::PageOption &option : description->options) {
            // Of two ways to fill a control: the signature as text, and the cancellation file by
            // whether CheckCFe is ticked.
            const bool otherWay = option.kind == kovrex::cli::PageOptionKind::SignatureFile ||
                                  (!option.ticks.isEmpty() && !ticked.contains(option.ticks)) ||
                                  (option.kind == kovrex::cli::PageOptionKind::File && option.ticks.isEmpty() &&
                                   !option.excludes.isEmpty() && ticked.contains(u"CheckCFe"_s));
            if (option.control != control || otherWay)
                continue;
            // A check box becomes a bare "--name", whatever its value, so the tables list one only
            // when it is ticked.
            if (option.kind == kovrex::cli::PageOptionKind::Check)
                arguments << u"--"_s + option.definition.name;
            else
                arguments << u"--"_s + option.definition.name << filePath(value);
        }
    }
    return folder.run(arguments, environment, answer);
}

void TstCliWindow::sameAsTheWindow()
{
    QFETCH(QString, function);
    QFETCH(Entries, entries);
    QFETCH(QByteArray, answer);
    QFETCH(int, exitCode);

    // Lives to the end of the test, because its files are read again for the comparison with the
    // command line's.
    QTemporaryDir program;
    QStringList windowMessages;
    const QStringList window = runWindow(function, entries, answer, program, windowMessages);
    if (QTest::currentTestFailed())
        return;

    // A second folder, so that neither program finds files of the other.
    const CliFolder folder(QStringLiteral(KOVREX_FIXTURE));
    QVERIFY(folder.isReady());
    QStringList arguments;
    const CliRun cli = runCli(function, entries, answer, folder, arguments);

    QCOMPARE(cli.exitCode, exitCode);
    // Each side draws its own session number, so both are masked before they are compared.
    QCOMPARE(withoutSessionNumbers(cli.outLines()), withoutSessionNumbers(window));
    QStringList cliMessages;
    for (const QString &line : cli.errLines()) {
        // The command line adds the full path of each file written.
        if (line.startsWith(u"arquivo: "_s))
            continue;
        // Standard error may hold only these two kinds of line; an "erro: " or "info: " line fails
        // the row.
        QVERIFY2(line.startsWith(u"mensagem: "_s), qPrintable(line));
        // "mensagem: " is ten characters long.
        cliMessages << line.mid(10);
    }
    QStringList expectedMessages;
    for (const QString &message : std::as_const(windowMessages))
        expectedMessages << oneLine(message);
    QCOMPARE(cliMessages, expectedMessages);
    QCOMPARE(writtenFiles(folder.path()), writtenFiles(program.path()));
    // One command makes one call; a repeated call would show here even with equal output.
    QCOMPARE(cli.calls.size(), 1);

    // The codes were handed over by the environment and reach the library, and nowhere else.
    for (const QString &code : {kCode, kNewCode}) {
        // Both codes are looked for in every row, also where only one or none was entered.
        QVERIFY(!arguments.join(u' ').contains(code));
        QVERIFY(!cli.out.contains(code.toUtf8()));
        QVERIFY(!cli.err.contains(code.toUtf8()));
        for (const QByteArray &bytes : writtenFiles(folder.path()))
            QVERIFY(!bytes.contains(code.toUtf8()));
    }
}

// The command lines are written out here, since the words "analisar", "validar" and the two that
// generate a cancellation do not follow from a page's options.
void TstCliWindow::documentButtons_data()
{
    QTest::addColumn<QString>("function");   // the page in the window
    QTest::addColumn<Entries>("entries");    // in the window, ending with the button pressed
    QTest::addColumn<QStringList>("before"); // a kovrex-cli run first, in the same program folder
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("printsMemo"); // standard output: the command memo (else nothing)
    QTest::addColumn<QString>("code");    // KOVREX_CODIGO

    const Entries code9{{u"EdtCodAtiv_9"_s, kCode}};
    // The short code is given to both sides, typed in the window and as KOVREX_CODIGO, so both
    // analyse the same command text.
    QTest::newRow("analisar, a code too short")
        << u"BloquearSAT"_s << Entries{{u"EdtCodAtiv_11"_s, u"1234"_s}, {u"BtnAnalisa_11"_s, {}}} << QStringList{}
        << QStringList{u"analisar"_s, u"BloquearSAT"_s} << 1 << true << u"1234"_s;
    QTest::newRow("analisar, a good code")
        << u"BloquearSAT"_s << Entries{{u"EdtCodAtiv_11"_s, kCode}, {u"BtnAnalisa_11"_s, {}}} << QStringList{}
        << QStringList{u"analisar"_s, u"BloquearSAT"_s} << 0 << true << kCode;
    // This row and the next differ only in BtnMostra_9 and its counterpart --mostrar; the analysis
    // ends in 1 without it and in 0 with it.
    QTest::newRow("analisar CancelarUltimaVenda, the document not yet read")
        << u"CancelarUltimaVenda"_s << (code9 + Entries{{u"EdtXml_9"_s, u"@canc.xml"_s}, {u"BtnAnalisa_9"_s, {}}})
        << QStringList{} << QStringList{u"analisar"_s, u"CancelarUltimaVenda"_s, u"--cfecanc"_s, u"@canc.xml"_s} << 1
        << true << kCode;
    QTest::newRow("analisar --mostrar CancelarUltimaVenda")
        << u"CancelarUltimaVenda"_s
        << (code9 + Entries{{u"EdtXml_9"_s, u"@canc.xml"_s}, {u"BtnMostra_9"_s, {}}, {u"BtnAnalisa_9"_s, {}}})
        << QStringList{}
        << QStringList{u"analisar"_s, u"CancelarUltimaVenda"_s, u"--mostrar"_s, u"--cfecanc"_s, u"@canc.xml"_s} << 0
        << true << kCode;
    QTest::newRow("validar venda, not the layout's")
        << u"EnviarDadosVenda"_s << Entries{{u"EdtCFe"_s, u"@venda.xml"_s}, {u"BtnValida_8"_s, {}}} << QStringList{}
        << QStringList{u"validar"_s, u"--tipo"_s, u"venda"_s, u"@venda.xml"_s} << 1 << true << kCode;
    // CheckCFe ticked corresponds to the type "venda-emitida"; the next row leaves it unticked,
    // presses the same button and corresponds to "cancelamento".
    QTest::newRow("validar venda-emitida")
        << u"CancelarUltimaVenda"_s
        << Entries{{u"CheckCFe"_s, u"1"_s}, {u"EdtXml_9"_s, u"@Resp_venda.xml"_s}, {u"BtnValida_9"_s, {}}}
        << QStringList{} << QStringList{u"validar"_s, u"--tipo"_s, u"venda-emitida"_s, u"@Resp_venda.xml"_s} << 1
        << true << kCode;
    QTest::newRow("validar cancelamento")
        << u"CancelarUltimaVenda"_s << Entries{{u"EdtXml_9"_s, u"@canc.xml"_s}, {u"BtnValida_9"_s, {}}} << QStringList{}
        << QStringList{u"validar"_s, u"--tipo"_s, u"cancelamento"_s, u"@canc.xml"_s} << 1 << true << kCode;
    // Nothing is printed, so the comparison rests on the exit code, the messages and the generated
    // file.
    QTest::newRow("gerar-cancelamento") << u"CancelarUltimaVenda"_s
                                        << Entries{{u"CheckCFe"_s, u"1"_s},
                                                   {u"EdtXml_9"_s, u"@Resp_venda.xml"_s},
                                                   {u"BtnGeraCanc_9"_s, {}}}
                                        << QStringList{} << QStringList{u"gerar-cancelamento"_s, u"@Resp_venda.xml"_s}
                                        << 0 << false << kCode;
    // The window sells and generates within one session, while the command line takes two
    // processes. The second has only its arguments, its environment and what the first left in the
    // program folder.
    QTest::newRow("gerar-xml-cancelamento after the sale")
        << u"EnviarDadosVenda"_s
        << Entries{{u"EdtCodAtiv_8"_s, kCode},
                   {u"EdtCFe"_s, u"@venda.xml"_s},
                   {u"BtnMostra_8"_s, {}},
                   {u"BtnExecuta_8"_s, {}},
                   {u"BtnGeraXmlCanc_8"_s, {}}}
        << QStringList{u"EnviarDadosVenda"_s, u"--cfe"_s, u"@venda.xml"_s}
        << QStringList{u"gerar-xml-cancelamento"_s, u"@venda.xml"_s} << 0 << false << kCode;
}

void TstCliWindow::documentButtons()
{
    QFETCH(QString, function);
    QFETCH(Entries, entries);
    QFETCH(QStringList, before);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(bool, printsMemo);
    QFETCH(QString, code);

    // One answer for all rows; it is used only where a sale is made first.
    const QByteArray answer = saleAnswer("06000");
    QTemporaryDir program;
    QStringList windowMessages;
    // Without the final "Mostrar" and "Executar": the entries already end with the button under
    // test.
    const QStringList window = runWindow(function, entries, answer, program, windowMessages, false);
    if (QTest::currentTestFailed())
        return;

    const CliFolder folder(QStringLiteral(KOVREX_FIXTURE));
    // runWindow copies the schemas into its own folder; this new folder needs them too for
    // "validar".
    QVERIFY(folder.isReady() && copySchemas(folder.path()));
    const QHash<QString, QString> environment{{u"KOVREX_CODIGO"_s, code}};
    for (QString &argument : before)
        argument = filePath(argument);
    for (QString &argument : arguments)
        argument = filePath(argument);
    // The window collects its messages over the whole session, so the lines of both runs are
    // joined, first run first.
    QStringList errLines;
    if (!before.isEmpty()) {
        const CliRun first = folder.run(before, environment, answer);
        // A failed sale would leave the second command without its basis, so the row stops here.
        QCOMPARE(first.exitCode, 0);
        errLines = first.errLines();
    }
    const CliRun cli = folder.run(arguments, environment, answer);

    QCOMPARE(cli.exitCode, exitCode);
    // The window's memo is never an empty list, so for commands that print nothing the expected
    // value is given as one.
    QCOMPARE(cli.outLines(), printsMemo ? window : QStringList());
    QStringList cliMessages;
    for (const QString &line : errLines + cli.errLines()) {
        // The command line adds the full path of each file written.
        if (line.startsWith(u"arquivo: "_s))
            continue;
        QVERIFY2(line.startsWith(u"mensagem: "_s), qPrintable(line));
        cliMessages << line.mid(10);
    }
    QStringList expectedMessages;
    for (const QString &message : std::as_const(windowMessages))
        expectedMessages << oneLine(message);
    QCOMPARE(cliMessages, expectedMessages);
    QCOMPARE(writtenFiles(folder.path()), writtenFiles(program.path()));
    // These buttons never call the library.
    QCOMPARE(cli.calls.size(), 0);
}

// Needs an application object with widget support, as the window runs in this process; the tests
// that only start kovrex-cli do with QTEST_GUILESS_MAIN.
QTEST_MAIN(TstCliWindow)
#include "tst_cli_window.moc"
