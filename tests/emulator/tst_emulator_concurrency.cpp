// One command at a time per device, also across processes, and a memory that survives a process
// killed in the middle of a burst of sales.

#include "SatLibrary.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

using namespace sat;

namespace {

// True while another holder has the device's lock file.
bool lockHeld(const QString &folder)
{
    // A flock belongs to the open file description, so this separate open conflicts with a holder
    // even in the same process. Without O_CREAT, a lock file that does not exist yet simply counts
    // as not held.
    const int fd = ::open(QFile::encodeName(folder + QStringLiteral("/sat.lock")).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    // LOCK_NB makes the probe return at once instead of waiting for the holder to finish.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!held)
        ::flock(fd, LOCK_UN);
    ::close(fd);
    return held;
}

// Polls about every 2 ms. The condition is tested before the clock, so one that already holds
// succeeds even with a zero limit.
bool waitUntil(const std::function<bool()> &condition, int milliseconds = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        ::usleep(2000);
    }
    return true;
}

// One stored document, with its bytes copied out of SQLite so that it outlives the statement and
// the connection.
struct Row
{
    qint64 number;
    QByteArray type;
    QByteArray key;
    QByteArray xml;
};

// Reads the device's database directly, without going through the library. If it cannot be opened,
// the list is empty and integrity is left untouched, so the caller's comparison with "ok" fails.
QList<Row> storedDocuments(const QString &folder, QByteArray *integrity)
{
    QList<Row> rows;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(folder + QStringLiteral("/sat.db")).constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt *check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    // integrity_check returns a single "ok" row for a sound database. The text is copied here
    // because finalizing the statement invalidates it.
    if (sqlite3_step(check) == SQLITE_ROW && integrity != nullptr)
        *integrity = reinterpret_cast<const char *>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    sqlite3_stmt *query = nullptr;
    sqlite3_prepare_v2(db, "SELECT numero, tipo, chave, xml FROM cfe ORDER BY numero", -1, &query, nullptr);
    while (sqlite3_step(query) == SQLITE_ROW) {
        rows.append(Row{
            sqlite3_column_int64(query, 0), reinterpret_cast<const char *>(sqlite3_column_text(query, 1)),
            reinterpret_cast<const char *>(sqlite3_column_text(query, 2)),
            QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(query, 3)), sqlite3_column_bytes(query, 3))});
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

// Returns 0 when the file, the table or the read is not available, so a polling caller just tries
// again.
qint64 storedCount(const QString &folder)
{
    sqlite3 *db = nullptr;
    qint64 count = 0;
    if (sqlite3_open_v2(QFile::encodeName(folder + QStringLiteral("/sat.db")).constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt *query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM cfe", -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW)
            count = sqlite3_column_int64(query, 0);
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return count;
}

} // namespace

// The slots run in declaration order after initTestCase, and a failure there skips them. Each test
// creates its own StateFolder, so no device state passes from one to the next.
class TstEmulatorConcurrency : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void busyAnswerFromAnotherThread();
    void busyAnswerFromAnotherProcess();
    void memorySurvivesKillDuringBurst();
    void otherDevicesAreNotBusy();
};

void TstEmulatorConcurrency::initTestCase()
{
    QString error;
    QVERIFY2(load(&error), qPrintable(error));
}

void TstEmulatorConcurrency::busyAnswerFromAnotherThread()
{
    StateFolder folder;
    // Slows down only this command, which gives a window of 700 ms in which the device is
    // occupied.
    QVERIFY(SetDriver("Latencia.ConsultarSAT", "700").startsWith("0|"));
    QByteArray slow;
    std::thread caller([&slow] { slow = ConsultarSAT(1); });
    // Waiting for the lock proves that the slow call is inside the library; otherwise the next
    // call could run first and get the normal answer.
    QVERIFY(waitUntil([&] { return lockHeld(folder.path()); }));
    QCOMPARE(ConsultarSAT(2), QByteArray("000002|08098|SAT em processamento. Tente novamente.||"));
    QCOMPARE(EnviarDadosVenda(3, kCode, ownSale()),
             QByteArray("000003|06098|0000|SAT em processamento. Tente novamente.||"));
    // The empty texts still get the busy answer, so being occupied is reported ahead of any
    // complaint about the arguments.
    QCOMPARE(AssociarAssinatura(4, kCode, "", ""),
             QByteArray("000004|13098|0000|SAT em processamento. Tente novamente.||"));
    // Driver commands are refused too, which is why the latency can be reset only after the join.
    QCOMPARE(SetDriver("Latencia", "0"), QByteArray("98|SAT em processamento. Tente novamente."));
    caller.join();
    // slow is written by the other thread, so it may be read only after join(). The refused calls
    // must not have disturbed its answer.
    QCOMPARE(slow, QByteArray("000001|08000|SAT em operação||"));
    // Once the call ended the device takes commands again.
    QVERIFY(SetDriver("Latencia", "0").startsWith("0|"));
    QCOMPARE(ConsultarSAT(5), QByteArray("000005|08000|SAT em operação||"));
}

void TstEmulatorConcurrency::busyAnswerFromAnotherProcess()
{
    StateFolder folder;
    QVERIFY(SetDriver("Latencia.ConsultarStatusOperacional", "700").startsWith("0|"));
    // The child inherits the loaded library and the environment variable, so it addresses the same
    // device folder.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // This device was not activated, so the code is rejected; the test relies on the latency
        // holding the lock even for that answer. The comparison happens in the child, and only its
        // exit status reaches the parent.
        const QByteArray answer = ConsultarStatusOperacional(1, kCode);
        ::_exit(answer == "000001|10001|Código de ativação inválido||" ? 0 : 1);
    }
    QVERIFY(waitUntil([&] { return lockHeld(folder.path()); }));
    // A different command is refused as well: the lock covers the whole device, not one function.
    QCOMPARE(ConsultarSAT(2), QByteArray("000002|08098|SAT em processamento. Tente novamente.||"));
    QCOMPARE(ConsultarStatusOperacional(3, kCode), QByteArray("000003|10098|SAT em processamento. Tente novamente.||"));
    int status = 0;
    // Reaping the child also guarantees that it has released the lock before the last query.
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(ConsultarSAT(4), QByteArray("000004|08000|SAT em operação||"));
}

void TstEmulatorConcurrency::memorySurvivesKillDuringBurst()
{
    StateFolder folder;
    QVERIFY(activateAndLink());
    // Number of sales the device should hold when a round begins, including the parent's own sale
    // from the round before.
    qint64 expected = 0;
    for (int round = 0; round < 3; ++round) {
        const qint64 before = storedCount(folder.path());
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Far more sales than the parent waits for, so the kill lands in mid-burst. Sessions
            // run from 1 to 100000, clear of the 900001 and 900002 used below, and the item count
            // cycles from 1 to 7 to vary the document size. _exit keeps the child from running the
            // StateFolder destructor, which would delete the shared folder.
            for (int i = 0; i < 100000; ++i)
                EnviarDadosVenda(i % 900000 + 1, kCode, ownSale(1 + i % 7));
            ::_exit(0);
        }
        // Waits for 5, 12 and then 19 new sales. The pause after it is 0, 13 and 6 ms, so the kill
        // falls at a different point in each round.
        QVERIFY(waitUntil([&] { return storedCount(folder.path()) >= before + 5 + round * 7; }));
        ::usleep(static_cast<useconds_t>(1000 * (round * 13 % 20)));
        QCOMPARE(::kill(child, SIGKILL), 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // A child that had finished its loop would have exited normally, and the round would have
        // proved nothing.
        QVERIFY(WIFSIGNALED(status));

        // The memory opens cleanly; every stored sale is whole; numbering has no gap nor repeat.
        QByteArray integrity;
        const QList<Row> rows = storedDocuments(folder.path(), &integrity);
        QCOMPARE(integrity, QByteArray("ok"));
        // Also guarantees that rows.last() below has an element to return.
        QVERIFY(rows.size() > expected);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const Row &row = rows.at(i);
            QCOMPARE(row.number, qint64(i + 1));
            QCOMPARE(row.type, QByteArray("venda"));
            // Six digits from offset 31 of the key repeat the sale's number, zero-padded: number 7
            // gives "000007".
            QCOMPARE(row.key.mid(31, 6), QByteArray::number(row.number).rightJustified(6, '0'));
            QVERIFY(row.xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe Id=\"CFe" + row.key));
            // Checking the closing tags as well as the opening ones catches a document cut short
            // by the kill.
            QVERIFY(row.xml.endsWith("</X509Certificate></X509Data></KeyInfo></Signature></CFe>"));
        }
        expected = rows.size();
        // The last fiscal session is the last stored sale: both were written together.
        const QByteArrayList last = fields(ConsultarUltimaSessaoFiscal(900001, kCode));
        QCOMPARE(last.value(1), QByteArray("06000"));
        QCOMPARE(last.value(8), "CFe" + rows.last().key);
        // The device goes on with the next number.
        const QByteArrayList next = fields(EnviarDadosVenda(900002, kCode, ownSale()));
        QCOMPARE(next.value(1), QByteArray("06000"));
        // The offset is 34 instead of 31 because the answer puts "CFe" before the key. With 12
        // stored sales this must read "000013".
        QCOMPARE(next.value(8).mid(34, 6), QByteArray::number(expected + 1).rightJustified(6, '0'));
        // Counts the sale the parent has just made, so the next round must find more than that.
        ++expected;
    }
}

void TstEmulatorConcurrency::otherDevicesAreNotBusy()
{
    StateFolder first;
    // Saved because constructing the second folder overwrites the variable.
    const QByteArray firstPath = qgetenv("KOVREX_SAT_ESTADO");
    // Applies to the first device only, so it has to come before the second folder is created.
    QVERIFY(SetDriver("Latencia.ConsultarSAT", "500").startsWith("0|"));
    StateFolder second;
    const QByteArray secondPath = qgetenv("KOVREX_SAT_ESTADO");
    // The variable is shared by both threads, so it must name the first device before the thread
    // starts and may change only once that call has read it.
    qputenv("KOVREX_SAT_ESTADO", firstPath);
    QByteArray slow;
    std::thread caller([&slow] { slow = ConsultarSAT(1); });
    QVERIFY(waitUntil([&] { return lockHeld(first.path()); }));
    ::usleep(100000); // the other thread has read its environment and is in its latency
    qputenv("KOVREX_SAT_ESTADO", secondPath);
    // A lock shared between devices would give 08098 here, since the first one is still in its
    // latency.
    QCOMPARE(ConsultarSAT(2), QByteArray("000002|08000|SAT em operação||"));
    caller.join();
    QCOMPARE(slow, QByteArray("000001|08000|SAT em operação||"));
}

// Runs without a GUI application, so no display is needed. The .moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstEmulatorConcurrency)
#include "tst_emulator_concurrency.moc"
