// kovrex-cli's start-up is the window's: a library that is missing, of another maker or with a
// version that is not a number is refused with the window's message or error report and exit
// status 3, before any call; a library before version 3 leaves ConsultarUltimaSessaoFiscal out
// of reach; a library that lacks a function gets the window's refusal and exit status 3.

#include "CliTestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kovrex::test::CliFolder;
using kovrex::test::CliRun;

class TstCliStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refused_data();
    void refused();
    void versionTwoReachesTheOtherPages();
};

void TstCliStartup::refused_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("firstError"); // the first line of standard error, from its start
    QTest::addColumn<bool>("called");        // whether the command memo shows the command

    const QStringList consultar{u"ConsultarSAT"_s};
    QTest::newRow("no library") << QString() << consultar << u"erro: Erro do sistema. Código: "_s << false;
    QTest::newRow("no library, analisar")
        << QString() << QStringList{u"analisar"_s, u"BloquearSAT"_s} << u"erro: Erro do sistema. Código: "_s << false;
    QTest::newRow("another maker") << QStringLiteral(KOVREX_FIXTURE_OTHER_MAKER) << consultar
                                   << u"mensagem: A DLL não pertence ao SAT ZORLEN"_s << false;
    QTest::newRow("version not a number") << QStringLiteral(KOVREX_FIXTURE_BAD_VERSION) << consultar
                                          << u"erro: 'x' não é um valor inteiro válido"_s << false;
    QTest::newRow("version 2 and the last fiscal session")
        << QStringLiteral(KOVREX_FIXTURE_V2) << QStringList{u"ConsultarUltimaSessaoFiscal"_s}
        << u"kovrex-cli: o botão BtnConsSessaoFiscal fica desabilitado com esta DLL"_s << false;
    QTest::newRow("a library without the function")
        << QStringLiteral(KOVREX_FIXTURE_WITHOUT_BLOQUEAR) << QStringList{u"BloquearSAT"_s}
        << u"mensagem: A função BloquearSAT não está disponível na DLL carregada. Nenhuma chamada foi feita."_s << true;
}

void TstCliStartup::refused()
{
    QFETCH(QString, library);
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstError);
    QFETCH(bool, called);
    const CliFolder folder(library);
    QVERIFY(folder.isReady());
    const CliRun run = folder.run(arguments, {{u"KOVREX_CODIGO"_s, u"12345678"_s}});
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(!run.errLines().isEmpty() && run.errLines().first().startsWith(firstError), run.err.constData());
    QCOMPARE(run.errLines().size(), 1);
    QVERIFY2(run.calls.isEmpty(), run.calls.join('\n').constData());
    QCOMPARE(folder.files(), QStringList());
    // The window shows the command text of a refused call; nothing else reaches the output.
    if (called)
        QCOMPARE(run.outLines(), QStringList{u"BloquearSAT(%1,********)"_s.arg(run.outLines().value(0).mid(12, 6))});
    else
        QCOMPARE(run.out, QByteArray());
}

void TstCliStartup::versionTwoReachesTheOtherPages()
{
    const CliFolder folder(QStringLiteral(KOVREX_FIXTURE_V2));
    QVERIFY(folder.isReady());
    const CliRun run = folder.run({u"ConsultarSAT"_s, u"--verbose"_s}, {}, "123456|08000|SAT em operação|||");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.calls.size(), 1);
    // The versions of the status bar, with --verbose only.
    QVERIFY2(run.errLines().contains(u"info: Versão da DLL: 2.9.9.0"_s), run.err.constData());
    QVERIFY(run.errLines().contains(u"info: Versão: 3.0.0.2"_s));
}

QTEST_GUILESS_MAIN(TstCliStartup)
#include "tst_cli_startup.moc"
