// "kovrex-cli conferir" run as a process: one line per check, its exit status, and no device
// library needed.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What one run left behind. The exit code stays at -1 when the process cannot be started, does not
// end in time or crashes, so a row that expects 0, 1 or 2 cannot pass on such a run.
struct Run
{
    int exitCode = -1;
    QStringList out;
    QString err;
};

#if defined(Q_OS_WIN)
const QString kCli = u"kovrex-cli.exe"_s;
#else
const QString kCli = u"kovrex-cli"_s;
#endif

QString corpus(const QString &name)
{
    return QStringLiteral(KOVREX_CORPUS_DIR) + u'/' + name;
}

// A file that cannot be opened reads as an empty array, the same as an empty file, so the caller
// has to test the result before building on it.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TstCliConferir : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void exitStatus_data();
    void exitStatus();
    void withoutDeviceLibrary();
    void jsonReport();

private:
    Run run(const QString &program, const QStringList &arguments) const;

    // Holds the input files that initTestCase() writes. It lives as long as the test object, so
    // the rows of exitStatus_data() can name paths in it.
    QTemporaryDir m_files;
    QString m_programCli;
};

// Puts "conferir" before the arguments, so an empty list runs the bare subcommand. Both output
// channels are read only once the process has ended; QProcess buffers them during the wait.
Run TstCliConferir::run(const QString &program, const QStringList &arguments) const
{
    QProcess process;
    process.start(program, QStringList{u"conferir"_s} + arguments);
    Run r;
    if (!process.waitForFinished(60000))
        return r;
    // After a crash exitCode() means nothing, so -1 is reported in its place.
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

void TstCliConferir::initTestCase()
{
    m_programCli = QDir(qEnvironmentVariable("KOVREX_PROGRAM_DIR")).filePath(kCli);
    QVERIFY(QFile::exists(m_programCli));
    const QByteArray sale = readFile(corpus(u"emitted-sale-08.xml"_s));
    QVERIFY(!sale.isEmpty());
    // replace() works in place, so it is given a copy: `sale` must stay whole for the certificate
    // taken from it below. The total changes but the signature does not, which breaks both.
    QVERIFY(writeFile(m_files.filePath(u"alterada.xml"_s),
                      QByteArray(sale).replace("<vCFe>25.00</vCFe>", "<vCFe>35.00</vCFe>")));
    // Neither XML nor PEM, so the table uses it both as a document and as an --ac file.
    QVERIFY(writeFile(m_files.filePath(u"texto.xml"_s), "isto não é um CF-e"));
    // The device's own certificate given as an authority: it certifies nothing, so the chain fails.
    const QString der = QRegularExpression(u"<X509Certificate>([^<]*)</X509Certificate>"_s)
                            .match(QString::fromLatin1(sale))
                            .captured(1);
    QByteArray pem = "-----BEGIN CERTIFICATE-----\n";
    // PEM wraps its Base64 in lines of 64 characters: 150 characters would give lines of 64, 64
    // and 22.
    for (qsizetype i = 0; i < der.size(); i += 64)
        pem += der.mid(i, 64).toLatin1() + '\n';
    pem += "-----END CERTIFICATE-----\n";
    QVERIFY(writeFile(m_files.filePath(u"nao-e-ac.pem"_s), pem));
}

// The statuses expected are 0 when no check failed, 1 when one did, and 2 when the arguments or a
// file could not be used. Each row also names a text that shows the status came for the right
// reason.
void TstCliConferir::exitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expected"); // a line of standard output, or a text of standard error
    const QString sale = corpus(u"emitted-sale-08.xml"_s);
    QTest::newRow("venda emitida") << QStringList{sale} << 0 << u"OK  layout: "_s;
    QTest::newRow("cancelamento com a venda")
        << QStringList{corpus(u"emitted-cancellation-08.xml"_s), u"--venda"_s, sale} << 0 << u"OK  venda cancelada: "_s;
    QTest::newRow("vCFe alterado") << QStringList{m_files.filePath(u"alterada.xml"_s)} << 1 << u"FALHA  valores: "_s;
    // Gives the option twice, once in each spelling: the value as the next argument, and the value
    // after an equals sign.
    QTest::newRow("duas --ac, nenhuma a autoridade")
        << QStringList{sale, u"--ac"_s, m_files.filePath(u"nao-e-ac.pem"_s),
                       u"--ac="_s + m_files.filePath(u"nao-e-ac.pem"_s)}
        << 1 << u"FALHA  certificado: "_s;
    QTest::newRow("não é XML") << QStringList{m_files.filePath(u"texto.xml"_s)} << 2 << u"bem formado"_s;
    QTest::newRow("arquivo inexistente") << QStringList{m_files.filePath(u"nada.xml"_s)} << 2 << u"não existe"_s;
    QTest::newRow("sem ARQUIVO") << QStringList{} << 2 << u"falta o ARQUIVO"_s;
    QTest::newRow("--ac sem valor") << QStringList{sale, u"--ac"_s} << 2 << u"--ac"_s;
    QTest::newRow("--ac ilegível") << QStringList{sale, u"--ac"_s, m_files.filePath(u"texto.xml"_s)} << 2
                                   << u"nenhum certificado"_s;
    QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << u"Uso: kovrex-cli conferir ARQUIVO"_s;
}

void TstCliConferir::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, expected);
    const Run r = run(m_programCli, arguments);
    QCOMPARE(r.exitCode, exitCode);
    // A report line must start with the expected text, wherever it stands in the report; an error
    // message need only contain it.
    const bool inOut =
        std::any_of(r.out.begin(), r.out.end(), [&](const QString &l) { return l.startsWith(expected); });
    QVERIFY2(inOut || r.err.contains(expected), qPrintable(r.out.join(u'\n') + r.err));
    // Rows with status 2 and the help row have no report, so the form of the lines is checked only
    // for the others.
    if (exitCode != 2 && !arguments.contains(u"--help"_s)) {
        // One line per check, each a verdict, two blanks, the check and its reason.
        static const QRegularExpression line(u"^(OK|FALHA|NÃO VERIFICADO)  [^:]+: .+$"_s);
        for (const QString &l : r.out)
            QVERIFY2(line.match(l).hasMatch(), qPrintable(l));
        // From "OK  assinatura: reason" the first section leaves "OK  assinatura" and the second
        // "assinatura": the signature is reported first.
        QCOMPARE(r.out.first().section(u':', 0, 0).section(u"  "_s, 1), u"assinatura"_s);
    }
}

void TstCliConferir::withoutDeviceLibrary()
{
    // A folder with kovrex-cli alone: no device library, no Schemas.
    QTemporaryDir folder;
    const QString cli = folder.filePath(kCli);
    QVERIFY(QFile::copy(m_programCli, cli));
    QVERIFY(QFile::setPermissions(cli, QFile::permissions(m_programCli)));
    const Run r = run(cli, {corpus(u"emitted-sale-08.xml"_s)});
    // A check that could not be made is not a failure, so the status is 0 although the last line
    // says NÃO VERIFICADO.
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.value(0).startsWith(u"OK  assinatura: "_s), qPrintable(r.out.join(u'\n') + r.err));
    QVERIFY2(r.out.last().startsWith(u"NÃO VERIFICADO  layout: "_s), qPrintable(r.out.last()));
}

void TstCliConferir::jsonReport()
{
    // With --json the checks are data: one object each, in the order of the lines.
    const Run r = run(m_programCli, {u"--json"_s, m_files.filePath(u"alterada.xml"_s)});
    QCOMPARE(r.exitCode, 1);
    // run() split the output into lines; joined again it is the same JSON. Text that does not
    // parse gives an empty object, and the comparisons below fail.
    const QJsonObject report = QJsonDocument::fromJson(r.out.join(u'\n').toUtf8()).object();
    QCOMPARE(report.value(u"comando"_s).toString(), u"conferir"_s);
    QCOMPARE(report.value(u"documento"_s).toString(), u"venda"_s);
    QCOMPARE(report.value(u"chave"_s).toString(), u"CFe35261213579246000020599000123450000014749375"_s);
    const QJsonArray checks = report.value(u"verificacoes"_s).toArray();
    QCOMPARE(checks.size(), 6);
    QCOMPARE(checks.at(0).toObject().value(u"item"_s).toString(), u"signature"_s);
    QCOMPARE(checks.at(0).toObject().value(u"veredito"_s).toString(), u"failed"_s);
    QCOMPARE(checks.at(0).toObject().value(u"texto"_s).toString(), u"FALHA"_s);
    QVERIFY(!checks.at(0).toObject().value(u"motivo"_s).toString().isEmpty());
    // The changed total breaks the signature at index 0 and the sums at index 4, while the check
    // at index 2 still passes.
    QCOMPARE(checks.at(4).toObject().value(u"item"_s).toString(), u"arithmetic"_s);
    QCOMPARE(checks.at(4).toObject().value(u"veredito"_s).toString(), u"failed"_s);
    QCOMPARE(checks.at(2).toObject().value(u"veredito"_s).toString(), u"ok"_s);
}

QTEST_GUILESS_MAIN(TstCliConferir)
#include "tst_cli_conferir.moc"
