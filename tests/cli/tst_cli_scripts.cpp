// kovrex-cli as scripts and CI use it: no silent success (a missing file, an unsaved answer, a
// failed write to standard output, a missing code), nothing secret repeated in an error, and the
// output a program reads (--json), on the recording fixture library.

#include "CliTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;
using kovrex::test::CliFolder;
using kovrex::test::CliRun;

using Environment = QHash<QString, QString>;

namespace {

// A text that turns up nowhere else in the output, so that a search for it finds a leak. Its 14
// characters are the 14 asterisks that json() expects in the masked command.
const QString kCode = u"Kx7-segredo-9Q"_s;
// Built from kCode during static initialisation, so it has to stay below it in this file.
const Environment kWithCode{{u"KOVREX_CODIGO"_s, kCode}};

// A file that cannot be opened gives an empty array and no message. fileOptions() and
// offlineCommands() catch that by requiring more than zero bytes to be written from it.
QByteArray corpus(const QString &name)
{
    QFile file(QStringLiteral(KOVREX_CORPUS) + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the library's answer to a successful sale. The document travels in base64, whose alphabet
// has no '|', so whatever the caller passes cannot shift the fields after it.
QByteArray
saleAnswer(const QByteArray &document = "<CFe><infCFe Id=\"CFe35240524680135000103590000000010000012345678\"/></CFe>")
{
    // json() reads these fields back by name: 06000 as EEEEE, 0000 as CCCC, the key as
    // chaveConsulta and the last field as assinaturaQRCODE. A change here has to be made there
    // too.
    return "123456|06000|0000|Emitido com sucesso + conteúdo notas|||" + document.toBase64() +
           "|20240517102030|CFe35240524680135000103590000000010000012345678|12.34||Q1JTSUc=";
}

// Parses the whole of standard output, so a stray line before or after the object is a parse
// error. The result is then an empty object and the caller's comparison fails, with the warning
// showing what was printed.
QJsonObject jsonOf(const CliRun &run)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qWarning("not one JSON object: %s", run.out.left(500).constData());
    return document.object();
}

} // namespace

// Tests use the folder's own run() where arguments are enough, and shell() where a redirection, a
// limit or a pipe is the point. The exit statuses expected are 0 for success, 1 for a refusal by
// the device or a finding, 2 for a run stopped before any call, 3 for no library, 4 for an unsaved
// answer, 5 for a busy device and 6 for failed output.
class TstCliScripts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void fileOptions_data();
    void fileOptions();
    void documentFromStandardInput();
    void toCancelNeedsTheSavedAnswer();
    void notAnEmittedSaleIsSaid();
    void answerThatCannotBeSaved();
    void answerNotSavedAfterTheCall();
    void standardOutputErrors_data();
    void standardOutputErrors();
    void readerThatStopsEarly();
    void codes_data();
    void codes();
    void secretsNeverEchoed_data();
    void secretsNeverEchoed();
    void exportedSecretForADisabledEdit();
    void showMessagesOnce();
    void json();
    void jsonFindings();
    void globalOptionsAnywhere();
    void busyDevice();
    void chosenSessionNumber();
    void workFolder();
    void offlineCommands();
    void setDriver();
    void valueMissing();

private:
    CliRun shell(const QString &script, const QByteArray &answer, const Environment &environment = kWithCode) const;
    std::unique_ptr<CliFolder> m_folder;
};

void TstCliScripts::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// Qt Test calls this before each test function and each data row, so a run starts with an empty
// folder. The exact file lists compared below depend on that, as does the file named Retornos that
// one test puts in the way.
void TstCliScripts::init()
{
    m_folder = std::make_unique<CliFolder>(QStringLiteral(KOVREX_FIXTURE));
    QVERIFY(m_folder->isReady());
}

// Does what CliFolder::run() does, with bash between the test and the program; the script itself
// names ./kovrex-cli, found through the working directory. It does not delete an earlier record
// file, so a second use in one folder could count old calls. Of the code variables only
// KOVREX_CODIGO is cleared.
CliRun TstCliScripts::shell(const QString &script, const QByteArray &answer, const Environment &environment) const
{
    // The shell's redirections and limits are those of this system: a POSIX shell's.
    const QString answerFile = m_folder->filePath(u".resposta"_s);
    QFile a(answerFile);
    if (a.open(QIODevice::WriteOnly))
        a.write(answer);
    // Closing writes the buffered answer out before the process that reads it is started.
    a.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"KOVREX_FIXTURE_RESPOSTA"_s, answerFile);
    env.insert(u"KOVREX_FIXTURE_REGISTRO"_s, m_folder->filePath(u".registro"_s));
    env.remove(u"KOVREX_CODIGO"_s);
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(m_folder->path());
    process.start(u"/bin/bash"_s, {u"-c"_s, script});
    CliRun run;
    if (!process.waitForStarted(10000))
        return run;
    process.closeWriteChannel();
    process.waitForFinished(60000);
    // A crash gives -1, the same as a shell that never started, so neither can be taken for one of
    // the program's own statuses.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    QFile records(m_folder->filePath(u".registro"_s));
    if (records.open(QIODevice::ReadOnly))
        run.calls = records.readAll().split('\n');
    // Splitting at line ends leaves an empty piece after the last one, and a single empty piece
    // for an empty file. Dropping them makes the size of the list the number of calls.
    run.calls.removeAll(QByteArray());
    return run;
}

void TstCliScripts::fileOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The %1 stands for the program folder. Qt Test asks for the rows before it calls init(), so
    // the folder a row will run in does not exist yet; fileOptions() fills in the path.
    QTest::addColumn<QString>("said");

    QTest::newRow("TesteFimAFim, a typo") << QStringList{u"TesteFimAFim"_s, u"--cfe"_s, u"vnda.xml"_s}
                                          << u"kovrex-cli: --cfe: arquivo não encontrado: %1/vnda.xml"_s;
    QTest::newRow("EnviarDadosVenda, a missing file")
        << QStringList{u"EnviarDadosVenda"_s, u"--cfe"_s, u"nenhuma/venda.xml"_s}
        << u"kovrex-cli: --cfe: arquivo não encontrado: %1/nenhuma/venda.xml"_s;
    // The folder named here is made by fileOptions() before the run. It exists, so the message
    // must say that it is a folder and not that it is missing.
    QTest::newRow("EnviarDadosVenda, a folder")
        << QStringList{u"EnviarDadosVenda"_s, u"--cfe"_s, u"pasta"_s} << u"kovrex-cli: --cfe: %1/pasta é uma pasta"_s;
    QTest::newRow("CancelarUltimaVenda, a missing file")
        << QStringList{u"CancelarUltimaVenda"_s, u"--cfecanc"_s, u"C_venda.xml"_s}
        << u"kovrex-cli: --cfecanc: arquivo não encontrado: %1/C_venda.xml"_s;
    // The first file is there and good, and still the whole command is refused: the files have to
    // be looked for before any work on the first one starts.
    QTest::newRow("validar, one of two missing")
        << QStringList{u"validar"_s, u"--tipo"_s, u"venda"_s, u"venda.xml"_s, u"outra.xml"_s}
        << u"kovrex-cli: arquivo não encontrado: %1/outra.xml"_s;
}

// A file option names a readable file, as the page's "..." picks one; otherwise nothing is sent
// (no empty document, no built-in sale instead) and nothing is written.
void TstCliScripts::fileOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    QVERIFY(QDir(m_folder->path()).mkdir(u"pasta"_s));
    QFile sale(m_folder->filePath(u"venda.xml"_s));
    QVERIFY(sale.open(QIODevice::WriteOnly) && sale.write(corpus(u"sale-08.xml"_s)) > 0);
    sale.close();
    const CliRun run = m_folder->run(arguments, kWithCode);
    QCOMPARE(run.exitCode, 2);
    // The folder's path has forward slashes, while the program may print the system's own. Both
    // forms are accepted below; they differ only on Windows.
    const QString expected = said.arg(m_folder->path());
    QVERIFY2(run.errLines().contains(QDir::toNativeSeparators(expected)) || run.err.startsWith(expected.toUtf8()) ||
                 run.err.startsWith(QDir::toNativeSeparators(expected).toUtf8()),
             run.err.constData());
    QVERIFY(run.calls.isEmpty());
    // The folder made above is not in the list, because files() lists files and goes into folders
    // without naming them. Only the sale put there by the test may remain.
    QCOMPARE(m_folder->files(), QStringList{u"venda.xml"_s});
}

// "-" is standard input: its bytes are the document sent, and the answer saved under its name.
void TstCliScripts::documentFromStandardInput()
{
    const QByteArray sale = corpus(u"sale-08.xml"_s);
    const CliRun run = m_folder->run({u"EnviarDadosVenda"_s, u"--cfe"_s, u"-"_s}, kWithCode, saleAnswer(), sale);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.calls.size(), 1);
    // Only the document's first line is compared, without its line end, so the record is searched
    // and not matched to its end: the rest of the document follows in the same argument.
    QVERIFY2(run.calls.first().contains("|s:" + sale.left(sale.indexOf('\n')).trimmed().toHex().toUpper()),
             run.calls.first().left(200).constData());
    QVERIFY2(m_folder->files().contains(u"Retornos/Resp_entrada-padrao.xml"_s),
             qPrintable(m_folder->files().join(u' ')));
}

// Without the sale's saved answer there is no key to write: nothing is written.
void TstCliScripts::toCancelNeedsTheSavedAnswer()
{
    // The sale venda.xml is not in the folder either. The message wanted is about the saved
    // answer, whose name is made from the sale's: venda.xml gives Retornos/Resp_venda.xml.
    const CliRun run = m_folder->run({u"gerar-xml-cancelamento"_s, u"venda.xml"_s});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith("kovrex-cli: resposta salva não encontrada: " +
                                QDir::toNativeSeparators(m_folder->filePath(u"Retornos/Resp_venda.xml"_s)).toUtf8()),
             run.err.constData());
    QCOMPARE(m_folder->files(), QStringList());
}

// The command memo's red line is printed, as every command's memo is.
void TstCliScripts::notAnEmittedSaleIsSaid()
{
    QFile file(m_folder->filePath(u"nota.xml"_s));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("<nota/>") > 0);
    file.close();
    const CliRun run = m_folder->run({u"gerar-cancelamento"_s, u"nota.xml"_s});
    // The file exists and was read, so this is a negative result with its text on standard output,
    // and not the status 2 of a command that could not start.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.startsWith("O arquivo " + QDir::toNativeSeparators(m_folder->filePath(u"nota.xml"_s)).toUtf8() +
                                " não é um CFe emitido"),
             run.out.constData());
}

// A Retornos that is a file is found before the call: the device is not asked to emit.
void TstCliScripts::answerThatCannotBeSaved()
{
    // An empty file under the name of the answers' folder: no folder of that name can be made
    // while it is there.
    QFile blocker(m_folder->filePath(u"Retornos"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QFile sale(m_folder->filePath(u"venda.xml"_s));
    QVERIFY(sale.open(QIODevice::WriteOnly) && sale.write("<CFe/>") > 0);
    sale.close();
    const CliRun run = m_folder->run({u"EnviarDadosVenda"_s, u"--cfe"_s, u"venda.xml"_s}, kWithCode, saleAnswer());
    // The status is 2 because no call was made and the run can be repeated freely. A failure to
    // save after the call has status 4, as the next test shows.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.calls.isEmpty());
    QVERIFY2(run.err.contains("erro: EnviarDadosVenda não foi chamada: a resposta não poderia ser salva"),
             run.err.constData());
}

// A save that fails after the device emitted (the disk full) is an error of its own status, and
// its text speaks of no tab of the window.
void TstCliScripts::answerNotSavedAfterTheCall()
{
#if defined(Q_OS_WIN)
    QSKIP("a POSIX shell's redirections and limits");
#endif
    QFile sale(m_folder->filePath(u"venda.xml"_s));
    QVERIFY(sale.open(QIODevice::WriteOnly) && sale.write("<CFe/>") > 0);
    sale.close();
    // Files of at most 4 blocks: the answer's document of 16 KiB cannot be saved.
    const QByteArray big = "<CFe><infCFe Id=\"CFe1\">" + QByteArray(16384, 'x') + "</infCFe></CFe>";
    // The limit holds for files and not for pipes, so the messages still arrive. Going over it
    // normally kills the process with SIGXFSZ; the empty trap has the signal ignored, which the
    // program inherits, and the write fails with an error that it can report.
    const CliRun run =
        shell(u"ulimit -f 4; trap '' XFSZ; ./kovrex-cli EnviarDadosVenda --cfe venda.xml"_s, saleAnswer(big));
    QCOMPARE(run.exitCode, 4);
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(
        err.contains(u"erro: Não foi possível salvar o CFe de retorno na pasta Retornos com nome: Resp_venda.xml"_s),
        qPrintable(err));
    // A script must learn that the sale exists although its file does not, or it would send the
    // sale a second time.
    QVERIFY2(err.contains(
                 u"o documento foi emitido, mas não está salvo na pasta %1"_s.arg(m_folder->filePath(u"Retornos"_s))),
             qPrintable(err));
    QVERIFY(!err.contains(u"aba"_s));
}

void TstCliScripts::standardOutputErrors_data()
{
    QTest::addColumn<QString>("redirection");
    // On Linux /dev/full accepts an open and fails a write as if no space were left, whereas the
    // second row leaves the program without the descriptor at all.
    QTest::newRow("a full disk") << u"> /dev/full"_s;
    QTest::newRow("a closed standard output") << u">&-"_s;
}

// A write error on standard output is reported and fails the run, with the call's own status said.
void TstCliScripts::standardOutputErrors()
{
#if defined(Q_OS_WIN)
    QSKIP("a POSIX shell's redirections and limits");
#endif
    QFETCH(QString, redirection);
    const CliRun run = shell(u"./kovrex-cli ConsultarSAT "_s + redirection, "123456|08000|SAT em operação|||");
    QCOMPARE(run.exitCode, 6);
    QVERIFY2(run.err.contains("kovrex-cli: erro de escrita na saída padrão: "), run.err.constData());
    QVERIFY2(run.err.contains("ConsultarSAT foi chamada; sem o erro de escrita o código de saída seria 0"),
             run.err.constData());
    // The call took place and only its printing failed. That is why the message above also gives
    // the status the call would have had: 0 for this answer.
    QCOMPARE(run.calls.size(), 1);
}

// "| head" after the call: the sale stays a success, so that a retry does not emit a second one.
void TstCliScripts::readerThatStopsEarly()
{
#if defined(Q_OS_WIN)
    QSKIP("a POSIX shell's redirections and limits");
#endif
    // Each line has 31 bytes, so 40000 of them come to 1.24 MB even before base64. That is far
    // more than a pipe usually holds, so the program is still writing when head has taken its 10
    // bytes and gone.
    const QByteArray log = QByteArray("20240517102030|SAT|info|linha\r\n").repeated(40000).toBase64();
    // A pipeline's own status is that of its last command, so the program's is taken from
    // PIPESTATUS and echoed. The output of head is thrown away, which leaves only the echoed line
    // to check.
    const CliRun run = shell(u"./kovrex-cli ExtrairLogs | head -c 10 >/dev/null; echo \"status=${PIPESTATUS[0]}\""_s,
                             "123456|15000|Transferência completa|||" + log);
    QVERIFY2(run.out.contains("status=0"), run.out.constData());
    QVERIFY2(!run.err.contains("kovrex-cli:"), run.err.constData());
}

void TstCliScripts::codes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    // An empty text has two uses: no message is looked for, and, except for analisar, codes()
    // expects the call to be made.
    QTest::addColumn<QString>("said");

    QTest::newRow("no code") << QStringList{u"BloquearSAT"_s} << Environment{} << QByteArray() << 2
                             << u"kovrex-cli: falta KOVREX_CODIGO (ou --codigo-stdin); nada foi chamado."_s;
    // Only the repetition of the new code is given. It must not stand in for the new code itself.
    QTest::newRow("no new code") << QStringList{u"TrocarCodigoDeAtivacao"_s}
                                 << Environment{{u"KOVREX_CODIGO"_s, kCode}, {u"KOVREX_NOVO_CODIGO2"_s, u"87654321"_s}}
                                 << QByteArray() << 2 << u"kovrex-cli: falta KOVREX_NOVO_CODIGO; nada foi chamado."_s;
    // The value is empty but not null, and CliFolder::run() removes a variable only when its value
    // is null. The program therefore sees a variable that is set and empty, which it must treat
    // differently from one that is not set.
    QTest::newRow("an empty code set on purpose is sent")
        << QStringList{u"BloquearSAT"_s} << Environment{{u"KOVREX_CODIGO"_s, u""_s}} << QByteArray() << 1 << QString();
    // A good code is in the environment, but the option asked for standard input, which is empty.
    // Falling back to the variable would send a code the caller did not choose.
    QTest::newRow("no code from standard input")
        << QStringList{u"BloquearSAT"_s, u"--codigo-stdin"_s} << kWithCode << QByteArray() << 2
        << u"kovrex-cli: --codigo-stdin: a entrada padrão não trouxe o código; nada foi chamado."_s;
    QTest::newRow("an empty line") << QStringList{u"BloquearSAT"_s, u"--codigo-stdin"_s} << kWithCode
                                   << QByteArray("\n") << 2
                                   << u"kovrex-cli: --codigo-stdin: a primeira linha da entrada padrão está vazia; "
                                      u"nada foi chamado."_s;
    // The 5000 bytes have no line end. The message is about the 4096 bytes and not about the
    // field's 32 characters, so reading has to stop at its own limit before the length of the code
    // is considered.
    QTest::newRow("a line past 4 KiB") << QStringList{u"BloquearSAT"_s, u"--codigo-stdin"_s} << Environment{}
                                       << QByteArray(5000, 'k') << 2
                                       << u"kovrex-cli: --codigo-stdin: a primeira linha da entrada padrão passa de "
                                          u"4096 bytes; nada foi chamado."_s;
    // With analisar a missing code is something to report, so the run ends in 1 with the finding
    // printed, where the same function called directly is refused with 2.
    QTest::newRow("analisar: no code is an empty edit")
        << QStringList{u"analisar"_s, u"BloquearSAT"_s} << Environment{} << QByteArray() << 1 << QString();
    // The message shows the one character that cannot be sent and the argument's name, but not the
    // rest of the code.
    QTest::newRow("a character outside Windows-1252")
        << QStringList{u"BloquearSAT"_s} << Environment{{u"KOVREX_CODIGO"_s, u"Kx7\u0151-segredo"_s}} << QByteArray()
        << 2
        << u"mensagem: O argumento codigoDeAtivacao tem o caractere \"\u0151\" (U+0151), que o equipamento SAT não "
           u"recebe (fora do Windows-1252). Nenhuma chamada foi feita."_s;
}

// A call without a code is not made; a code is never replaced behind the operator's back.
void TstCliScripts::codes()
{
    QFETCH(QStringList, arguments);
    QFETCH(Environment, environment);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    const CliRun run = m_folder->run(arguments, environment, "000000|16001|Código de ativação inválido|||", input);
    QCOMPARE(run.exitCode, exitCode);
    if (!said.isEmpty())
        QVERIFY2(run.errLines().contains(said), run.err.constData());
    // Only the row with the deliberately empty code comes out true. A row with a message was
    // stopped before the call, and analisar never makes one.
    const bool called = arguments.first() != u"analisar"_s && said.isEmpty();
    QCOMPARE(run.calls.size(), called ? 1 : 0);
    // The record ends right after the mark of a text argument, so the code arrived as an empty
    // string and was neither dropped nor replaced.
    if (called)
        QVERIFY2(run.calls.first().endsWith("|s:"), run.calls.first().constData());
    if (arguments.first() == u"analisar"_s)
        QVERIFY(run.outLines().contains(u"Código de ativação não pode ser nulo"_s));
}

// The rows put the secret where a parser tends to quote it: in an option with one dash or two,
// before or after the function, and as an argument on its own.
void TstCliScripts::secretsNeverEchoed_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("one dash") << QStringList{u"ExtrairLogs"_s, u"-codigo=SEGREDO-1"_s};
    QTest::newRow("before the function") << QStringList{u"--codigo=SEGREDO-1"_s, u"ExtrairLogs"_s};
    QTest::newRow("after the function") << QStringList{u"ExtrairLogs"_s, u"--codigo=SEGREDO-1"_s};
    QTest::newRow("a stray argument") << QStringList{u"ExtrairLogs"_s, u"SEGREDO-1"_s};
    QTest::newRow("one dash, before") << QStringList{u"-codigo=SEGREDO-1"_s, u"ExtrairLogs"_s};
}

// An argument mistake never repeats what may be a code, and says where codes come from.
void TstCliScripts::secretsNeverEchoed()
{
    QFETCH(QStringList, arguments);
    // A good code is in the environment, so the refusal can only come from the argument. That code
    // is spelt in lower case and does not match the search below.
    const CliRun run = m_folder->run(arguments, kWithCode);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(!run.err.contains("SEGREDO"), run.err.constData());
    QVERIFY2(run.err.contains("os códigos vêm de KOVREX_CODIGO ou --codigo-stdin"), run.err.constData());
    QVERIFY(run.calls.isEmpty());
}

// An exported proxy password while the page has no proxy is no conflicting option.
void TstCliScripts::exportedSecretForADisabledEdit()
{
    const CliRun run = m_folder->run({u"ConfigurarInterfaceDeRede"_s, u"--verbose"_s},
                                     {{u"KOVREX_CODIGO"_s, kCode}, {u"KOVREX_PROXY_SENHA"_s, u"senha-proxy"_s}},
                                     "000000|12000|Rede Configurada com Sucesso|||");
    // The variable may be exported for other runs, so it is ignored with a note. The same conflict
    // given as an option is a mistake in this very command and ends in 2, as the last check shows.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.calls.size(), 1);
    QVERIFY2(run.errLines().contains(u"info: KOVREX_PROXY_SENHA ignorada: o campo \"Senha do Proxy\" da página "
                                     u"ConfigurarInterfaceDeRede está desabilitado."_s),
             run.err.constData());
    QVERIFY(!run.out.contains("senha-proxy") && !run.err.contains("senha-proxy"));
    // An option given for a disabled edit is still refused.
    QCOMPARE(m_folder->run({u"ConfigurarInterfaceDeRede"_s, u"--proxy-ip"_s, u"10.0.0.1"_s}, kWithCode).exitCode, 2);
}

// "Mostrar" only enables "Executar": the messages are those of the executed command, once.
void TstCliScripts::showMessagesOnce()
{
    // The function is run without --cfe, so the built-in document is used and announced. A message
    // repeated by both the showing and the executing step would make the count 2.
    const CliRun run = m_folder->run({u"TesteFimAFim"_s}, kWithCode, "000000|09001|Código inválido|||");
    QCOMPARE(run.errLines().filter(u"Usando XML FimAFim Padrão"_s).size(), 1);
}

// One JSON object: the function, the session, the command text (masked), the answer and its
// fields by the device interface's names, the files written, the messages and the exit status.
void TstCliScripts::json()
{
    QFile sale(m_folder->filePath(u"venda.xml"_s));
    QVERIFY(sale.open(QIODevice::WriteOnly) && sale.write("<CFe/>") > 0);
    sale.close();
    const CliRun run =
        m_folder->run({u"EnviarDadosVenda"_s, u"--json"_s, u"--cfe"_s, u"venda.xml"_s}, kWithCode, saleAnswer());
    QCOMPARE(run.exitCode, 0);
    const QJsonObject object = jsonOf(run);
    QCOMPARE(object.value(u"comando"_s).toString(), u"EnviarDadosVenda"_s);
    QCOMPARE(object.value(u"funcao"_s).toString(), u"EnviarDadosVenda"_s);
    // The default of -1 matters: a missing or non-numeric field would otherwise read as 0 and pass
    // for success.
    QCOMPARE(object.value(u"codigoSaida"_s).toInt(-1), 0);
    // The number is taken from the object because the program picks it for each run; the 123456 in
    // the fixture's answer need not be the same.
    const QString session = object.value(u"numeroSessao"_s).toString();
    QCOMPARE(session.size(), 6);
    QVERIFY(
        object.value(u"comandoTexto"_s).toString().startsWith(u"EnviarDadosVenda(%1,**************,"_s.arg(session)));
    QVERIFY(!run.out.contains(kCode.toUtf8()));
    const QJsonObject fields = object.value(u"campos"_s).toObject();
    QCOMPARE(fields.value(u"EEEEE"_s).toString(), u"06000"_s);
    QCOMPARE(fields.value(u"CCCC"_s).toString(), u"0000"_s);
    QCOMPARE(fields.value(u"chaveConsulta"_s).toString(), u"CFe35240524680135000103590000000010000012345678"_s);
    // The document appears decoded, as readable XML, while the signature two lines down stays in
    // base64 as the library gave it.
    QVERIFY(fields.value(u"arquivoCFeSAT"_s).toString().startsWith(u"<CFe><infCFe Id="_s));
    QCOMPARE(fields.value(u"assinaturaQRCODE"_s).toString(), u"Q1JTSUc="_s);
    QCOMPARE(object.value(u"arquivos"_s).toArray(),
             QJsonArray{QDir::toNativeSeparators(m_folder->filePath(u"Retornos/Resp_venda.xml"_s))});
    QCOMPARE(object.value(u"mensagens"_s).toArray().first().toString(),
             u"CFe de retorno salvo na pasta Retornos com nome: Resp_venda.xml"_s);

    // The 23 names of the status report.
    QStringList status{u"123456"_s, u"10000"_s, u"Resposta com sucesso"_s, QString(), QString()};
    // The five fields above join into a head ending in three bars, and the values 0 to 22 follow.
    // Since each value is its own position, the first name must read 0 and the last 22; a name too
    // many or too few would shift the last one.
    for (int i = 0; i < 23; ++i)
        status << QString::number(i);
    const QJsonObject report =
        jsonOf(m_folder->run({u"ConsultarStatusOperacional"_s, u"--json"_s}, kWithCode, status.join(u'|').toUtf8()));
    QCOMPARE(report.value(u"campos"_s).toObject().value(u"NSERIE"_s).toString(), u"0"_s);
    QCOMPARE(report.value(u"campos"_s).toObject().value(u"ESTADO_OPERACAO"_s).toString(), u"22"_s);

    // A usage error too, with nothing on standard output but the object.
    const CliRun refused = m_folder->run({u"--json"_s, u"BloquearSAT"_s});
    QCOMPARE(refused.exitCode, 2);
    QCOMPARE(jsonOf(refused).value(u"codigoSaida"_s).toInt(), 2);
    QVERIFY(jsonOf(refused).value(u"erros"_s).toArray().first().toString().startsWith(u"falta KOVREX_CODIGO"_s));
}

void TstCliScripts::jsonFindings()
{
    // The empty environment leaves the code out, and --cnpj is wrong as well. The missing code has
    // to be the first finding, so the order of the findings is part of what is checked.
    const CliRun run = m_folder->run({u"analisar"_s, u"AtivarSAT"_s, u"--json"_s, u"--cnpj"_s, u"1"_s}, {});
    QCOMPARE(run.exitCode, 1);
    const QJsonArray findings = jsonOf(run).value(u"achados"_s).toArray();
    QVERIFY(!findings.isEmpty());
    QCOMPARE(findings.first().toObject().value(u"texto"_s).toString(), u"Código de ativação não pode ser nulo"_s);
    QCOMPARE(findings.first().toObject().value(u"falha"_s).toBool(), true);
}

void TstCliScripts::globalOptionsAnywhere()
{
    const CliRun before = m_folder->run({u"--verbose"_s, u"ConsultarSAT"_s}, {}, "123456|08000|SAT em operação|||");
    const CliRun after = m_folder->run({u"ConsultarSAT"_s, u"--verbose"_s}, {}, "123456|08000|SAT em operação|||");
    QCOMPARE(before.exitCode, 0);
    QVERIFY(before.err.contains("info: "));
    // Comparing the two runs line by line works only while no line printed with --verbose carries
    // something that changes from run to run, such as a session number.
    QCOMPARE(before.errLines(), after.errLines());
    const CliRun version = m_folder->run({u"--version"_s});
    QCOMPARE(version.exitCode, 0);
    // Only the major version is fixed, so a new minor one passes and a change of the leading 3
    // does not.
    QVERIFY2(version.out.startsWith("kovrex-cli 3."), version.out.constData());
    // The response memo alone.
    const CliRun response =
        m_folder->run({u"ConsultarSAT"_s, u"--somente-resposta"_s}, {}, "123456|08000|SAT em operação|||");
    QCOMPARE(response.outLines(), QStringList{u"123456|08000|SAT em operação|||"_s});
}

// A busy device has its own status; --esperar asks again, saying each try's session.
void TstCliScripts::busyDevice()
{
    const QByteArray busy = "005877|08098|SAT em processamento. Tente novamente.|||";
    QCOMPARE(m_folder->run({u"ConsultarSAT"_s}, {}, busy).exitCode, 5);
    // The fixture gives the same busy answer again, so one extra try makes two calls and the run
    // still ends in 5. The option must not turn a device that stays busy into a success.
    const CliRun waited = m_folder->run({u"ConsultarSAT"_s, u"--esperar"_s, u"1"_s}, {}, busy);
    QCOMPARE(waited.exitCode, 5);
    QCOMPARE(waited.calls.size(), 2);
    QVERIFY2(!waited.errLines().filter(u"espera: tentativa 1 (sessão "_s).isEmpty(), waited.err.constData());
}

void TstCliScripts::chosenSessionNumber()
{
    const CliRun run = m_folder->run({u"ConsultarSAT"_s, u"--numero-sessao"_s, u"42"_s}, {}, "000042|08000|ok|||");
    QCOMPARE(run.exitCode, 0);
    // The library gets the plain number 42, while the memo pads it to six digits, 000042. The
    // value 0 is outside the accepted range and is refused with 2.
    QVERIFY2(run.calls.value(0).startsWith("ConsultarSAT|i:42"), run.calls.value(0).constData());
    QCOMPARE(run.outLines().value(0), u"ConsultarSAT(000042)"_s);
    QCOMPARE(m_folder->run({u"ConsultarSAT"_s, u"--numero-sessao"_s, u"0"_s}).exitCode, 2);
}

// Two jobs, two folders: the answers and documents go to the work folder, and each file written
// is named with its full path.
void TstCliScripts::workFolder()
{
    QFile sale(m_folder->filePath(u"venda.xml"_s));
    QVERIFY(sale.open(QIODevice::WriteOnly) && sale.write("<CFe/>") > 0);
    sale.close();
    QTemporaryDir work;
    // The folder does not exist yet and its name has a blank, so the program has to create it and
    // keep the path in one piece.
    const QString job = work.filePath(u"job 1"_s);
    const CliRun run = m_folder->run({u"EnviarDadosVenda"_s, u"--cfe"_s, u"venda.xml"_s, u"--pasta-trabalho"_s, job},
                                     kWithCode, saleAnswer());
    QCOMPARE(run.exitCode, 0);
    const QString saved = QDir(job).filePath(u"Retornos/Resp_venda.xml"_s);
    QVERIFY(QFile::exists(saved));
    QVERIFY2(run.errLines().contains(u"arquivo: "_s + QDir::toNativeSeparators(saved)), run.err.constData());
    QCOMPARE(m_folder->files(), QStringList{u"venda.xml"_s});
    // The variable does the same, and the cancellation is made from that folder's answer.
    const CliRun cancel =
        m_folder->run({u"gerar-xml-cancelamento"_s, u"venda.xml"_s}, {{u"KOVREX_PASTA_TRABALHO"_s, job}});
    QCOMPARE(cancel.exitCode, 0);
    QVERIFY(QFile::exists(QDir(job).filePath(u"Para_Cancelar/C_venda.xml"_s)));
}

// The commands that only work on documents run where no device library is installed.
void TstCliScripts::offlineCommands()
{
    // A folder of its own, without the library that init() puts into the shared member. The
    // schemas are copied in next to the program, and the sample documents after them.
    const CliFolder bare;
    QVERIFY(bare.isReady());
    QVERIFY(QDir().mkpath(bare.filePath(u"Schemas"_s)));
    for (const QString &name : QDir(QStringLiteral(KOVREX_PROGRAM_FOLDER) + u"/Schemas"_s).entryList(QDir::Files))
        QVERIFY(QFile::copy(QStringLiteral(KOVREX_PROGRAM_FOLDER) + u"/Schemas/"_s + name,
                            bare.filePath(u"Schemas/"_s + name)));
    for (const QString &name : {u"sale-08.xml"_s, u"sale-07.xml"_s, u"emitted-sale-08.xml"_s}) {
        QFile file(bare.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(corpus(name)) > 0);
    }
    const CliRun sales = bare.run({u"validar"_s, u"--tipo"_s, u"venda"_s, u"sale-08.xml"_s, u"sale-07.xml"_s});
    QCOMPARE(sales.exitCode, 0);
    QVERIFY2(!sales.err.contains("erro:"), sales.err.constData());
    QCOMPARE(sales.errLines().filter(u"válido: "_s).size(), 2);
    // Each with the layout it declares, and one verdict each.
    const QJsonArray verdicts =
        jsonOf(bare.run({u"validar"_s, u"--json"_s, u"--tipo"_s, u"venda"_s, u"sale-07.xml"_s, u"sale-08.xml"_s}))
            .value(u"arquivosValidados"_s)
            .toArray();
    QCOMPARE(verdicts.size(), 2);
    QCOMPARE(verdicts[0].toObject().value(u"layout"_s).toString(), u"0.07"_s);
    QCOMPARE(verdicts[1].toObject().value(u"layout"_s).toString(), u"0.08"_s);
    QVERIFY(verdicts[0].toObject().value(u"valido"_s).toBool() && verdicts[1].toObject().value(u"valido"_s).toBool());
    const CliRun cancellation = bare.run({u"gerar-cancelamento"_s, u"emitted-sale-08.xml"_s});
    QCOMPARE(cancellation.exitCode, 0);
    QVERIFY(QFile::exists(bare.filePath(u"Temp/Canc_emitted-sale-08.xml"_s)));
    // A call still needs the library, and the refusal names the file looked for.
    const CliRun call = bare.run({u"ConsultarSAT"_s});
    // The missing library has status 3, which a script can tell from the usage errors with 2. No
    // code is given in this run either, and ConsultarSAT needs none.
    QCOMPARE(call.exitCode, 3);
    QVERIFY2(call.err.contains("(biblioteca do equipamento: " +
                               QDir::toNativeSeparators(bare.filePath(kovrex::test::libraryFileName())).toUtf8() + ")"),
             call.err.constData());
}

// The name and the value are plain arguments here and not options. The answer has no session
// number at its head, and it must be printed as it came and still count as a success.
void TstCliScripts::setDriver()
{
    const CliRun run =
        m_folder->run({u"SetDriver"_s, u"FalhaSEFAZ"_s, u"1"_s}, {}, "0|Configuração alterada|FalhaSEFAZ=1");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.calls.size(), 1);
    QVERIFY2(run.calls.first().startsWith("SetDriver|s:" + QByteArray("FalhaSEFAZ").toHex().toUpper()),
             run.calls.first().constData());
    QVERIFY(run.outLines().contains(u"0|Configuração alterada|FalhaSEFAZ=1"_s));
}

void TstCliScripts::valueMissing()
{
    // The word after --cnpj is itself an option. Taken as the value, it would leave SP as a stray
    // argument and give a misleading message, so the error has to name --cnpj and what it expects.
    const CliRun run = m_folder->run({u"AtivarSAT"_s, u"--cnpj"_s, u"--uf"_s, u"SP"_s}, kWithCode);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith("kovrex-cli: --cnpj precisa de um valor (CNPJ)"), run.err.constData());
}

QTEST_GUILESS_MAIN(TstCliScripts)
#include "tst_cli_scripts.moc"
