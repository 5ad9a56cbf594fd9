// kovrex-cli while the device library does not return: an interrupt (Ctrl-C) or a termination
// request ends it at once, as the default action of those signals does for any command.

#include "CliTestSupport.h"

#include <QElapsedTimer>
#include <QTest>

#include <signal.h>

using namespace Qt::StringLiterals;
using kovrex::test::CliFolder;

class TstCliSignals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endsDuringAHangingCall_data();
    void endsDuringAHangingCall();
};

void TstCliSignals::endsDuringAHangingCall_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

void TstCliSignals::endsDuringAHangingCall()
{
    QFETCH(int, signal);
    CliFolder folder(QStringLiteral(KOVREX_FIXTURE));
    QVERIFY(folder.isReady());
    const QString record = folder.filePath(u".registro"_s);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"KOVREX_FIXTURE_REGISTRO"_s, record);
    env.insert(u"KOVREX_FIXTURE_ATRASO"_s, u"600000"_s);
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder.path());
    process.start(folder.filePath(kovrex::test::cliFileName()), {u"ConsultarSAT"_s});
    QVERIFY(process.waitForStarted(10000));
    // The call has reached the library, which now sleeps.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 10000);

    QElapsedTimer timer;
    timer.start();
    QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
    QVERIFY(process.waitForFinished(5000));
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), signal);
    QCOMPARE(folder.files(), QStringList());
}

QTEST_GUILESS_MAIN(TstCliSignals)
#include "tst_cli_signals.moc"
