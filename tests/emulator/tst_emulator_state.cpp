// The device's memory as a program holding the library meets it: a state folder deleted while the
// library is loaded, a library file replaced under the program, a program folder that cannot be
// written, the journal of a device that sells for hours, and the memory closed at exit.
// The library is loaded in children of this process (fork), each with a copy of its own, so that
// each finds its state folder afresh.

#include "SatLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using namespace sat;

namespace {

// Runs `child` in a child process; its result is the child's exit status (-1: it crashed).
int inChild(const std::function<int()> &child)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(child());
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

using Consultar = char *(*)(int);

// The emulator copied into `folder` as libsat.so.
bool copyEmulator(const QString &folder)
{
    return QFile::copy(libraryPath(), folder + QStringLiteral("/libsat.so"));
}

// The log lines of a state folder's memory, read with SQLite.
QByteArrayList logLines(const QString &folder)
{
    QByteArrayList lines;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(folder + QStringLiteral("/sat.db")).constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt *q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT linha FROM log ORDER BY id", -1, &q, nullptr) == SQLITE_OK) {
            while (sqlite3_step(q) == SQLITE_ROW)
                lines << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(q, 0)));
        }
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return lines;
}

qint64 walSize(const QString &folder)
{
    return QFileInfo(folder + QStringLiteral("/sat.db-wal")).exists()
               ? QFileInfo(folder + QStringLiteral("/sat.db-wal")).size()
               : 0;
}

} // namespace

class TstEmulatorState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void deletedFolderIsANewDevice();
    void logKeepsExactlyItsLines();
    void folderWorkedOutOnceThoughTheFileIsReplaced();
    void unwritableProgramFolderFallsBackToTheUsersFolder();
    void journalStaysSmall();
    void memoryClosedAtExit();
    void clockMovedBackOrPastTheCertificate();
};

void TstEmulatorState::initTestCase()
{
    QString error;
    QVERIFY2(load(&error), qPrintable(error));
    qputenv("KOVREX_SAT_LATENCIA", "0");
}

void TstEmulatorState::deletedFolderIsANewDevice()
{
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("estado"));
    qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(folder));
    QVERIFY(activateAndLink());
    QCOMPARE(fields(EnviarDadosVenda(3, kCode, ownSale())).value(1), QByteArray("06000"));

    // "Delete the folder to start with a new device", done while the library is loaded.
    QVERIFY(QDir(folder).removeRecursively());
    QCOMPARE(fields(EnviarDadosVenda(4, kCode, ownSale())).value(1), QByteArray("06002"));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/sat.db")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/codigo-emergencia.txt")));
    const QByteArrayList log = logLines(folder);
    QVERIFY2(log.size() >= 2 && log.at(1).contains("foi apagada ou substituída"), log.join('\n').constData());
    // The new device is activated as any new one.
    QVERIFY(activateAndLink());
    QCOMPARE(fields(EnviarDadosVenda(5, kCode, ownSale())).value(1), QByteArray("06000"));
    qunsetenv("KOVREX_SAT_ESTADO");
}

void TstEmulatorState::logKeepsExactlyItsLines()
{
    QTemporaryDir parent(QDir::tempPath() + QStringLiteral("/kovrex-log-XXXXXX"));
    qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(parent.path()));
    for (int i = 0; i < 5150; ++i)
        ConsultarSAT(i);
    const QByteArrayList log = logLines(parent.path());
    QCOMPARE(log.size(), 5000);
    QVERIFY(log.last().contains("ConsultarSAT sessão 005149: 08000"));
    const QByteArrayList extracted = QByteArray::fromBase64(fields(ExtrairLogs(1, "00000000")).value(5)).split('\n');
    QVERIFY(extracted.isEmpty() || extracted.size() <= 5001);
    qunsetenv("KOVREX_SAT_ESTADO");
}

void TstEmulatorState::folderWorkedOutOnceThoughTheFileIsReplaced()
{
    // Loaded through the descriptor it was checked with, as a program may load it; the file is
    // then replaced (an upgrade) and deleted: the device stays the one of the program folder.
    QTemporaryDir program;
    QVERIFY(copyEmulator(program.path()));
    const QString library = program.filePath(QStringLiteral("libsat.so"));
    const int status = inChild([&] {
        qunsetenv("KOVREX_SAT_ESTADO");
        const int fd = ::open(QFile::encodeName(library).constData(), O_RDONLY | O_CLOEXEC);
        void *handle = dlopen(("/proc/self/fd/" + QByteArray::number(fd)).constData(), RTLD_NOW | RTLD_LOCAL);
        const auto consultar = handle ? reinterpret_cast<Consultar>(dlsym(handle, "ConsultarSAT")) : nullptr;
        if (!consultar || !QByteArray(consultar(1)).contains("|08000|"))
            return 10;
        QFile::remove(library + QStringLiteral(".new"));
        if (!QFile::copy(libraryPath(), library + QStringLiteral(".new")) ||
            ::rename(QFile::encodeName(library + QStringLiteral(".new")).constData(),
                     QFile::encodeName(library).constData()) != 0)
            return 11;
        if (!QByteArray(consultar(2)).contains("|08000|"))
            return 12;
        QFile::remove(library);
        return QByteArray(consultar(3)).contains("|08000|") ? 0 : 13;
    });
    QCOMPARE(status, 0);
    QCOMPARE(logLines(program.filePath(QStringLiteral("sat-estado"))).size(), 4);
}

void TstEmulatorState::unwritableProgramFolderFallsBackToTheUsersFolder()
{
    // No state folder can be made beside the library (a file has its name, as a read-only program
    // folder refuses it): the device lives in the user's state folder and its log says where.
    QTemporaryDir program;
    QTemporaryDir user;
    QVERIFY(copyEmulator(program.path()));
    QFile blocker(program.filePath(QStringLiteral("sat-estado")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString library = program.filePath(QStringLiteral("libsat.so"));
    const auto run = [&](const QString &stateHome, const QByteArray &expected) {
        return inChild([&] {
            qunsetenv("KOVREX_SAT_ESTADO");
            qputenv("XDG_STATE_HOME", QFile::encodeName(stateHome));
            void *handle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL);
            const auto consultar = handle ? reinterpret_cast<Consultar>(dlsym(handle, "ConsultarSAT")) : nullptr;
            if (!consultar)
                return 10;
            const QByteArray answer(consultar(7));
            if (answer != expected) {
                qWarning("%s", answer.constData());
                return 11;
            }
            return 0;
        });
    };
    QCOMPARE(run(user.path(), "000007|08000|SAT em operação||"), 0);
    const QString fallback = user.filePath(QStringLiteral("kovrex/sat-estado"));
    const QByteArrayList log = logLines(fallback);
    QVERIFY2(log.join('\n').contains("estado em " + QFile::encodeName(fallback) + ": a pasta " +
                                     QFile::encodeName(program.filePath(QStringLiteral("sat-estado"))) +
                                     " não pode ser escrita"),
             log.join('\n').constData());

    // Nothing can be made there either: the answer names the folder.
    const QString noFolder = blocker.fileName() + QStringLiteral("/nada");
    QCOMPARE(run(noFolder, "000007|08099|Pasta de estado não pode ser criada: " + QFile::encodeName(noFolder) +
                               "/kovrex/sat-estado||"),
             0);
}

void TstEmulatorState::journalStaysSmall()
{
    // Each sale adds tens of kilobytes to the journal; it is emptied as it grows.
    QTemporaryDir parent(QStringLiteral("/dev/shm/kovrex-wal-XXXXXX"));
    const StateFolder state(parent.isValid() ? parent.path() : QDir::tempPath());
    QVERIFY(activateAndLink());
    for (int i = 0; i < 60; ++i)
        QCOMPARE(fields(EnviarDadosVenda(10 + i, kCode, ownSale(20))).value(1), QByteArray("06000"));
    QVERIFY2(walSize(state.path()) < 1536 * 1024, QByteArray::number(walSize(state.path())).constData());
    qunsetenv("KOVREX_SAT_ESTADO");
}

void TstEmulatorState::memoryClosedAtExit()
{
    // A program that ends normally leaves no journal behind: the memory was closed, its journal
    // checkpointed into the database. (The library stays loaded until then: its per-thread answer
    // buffers keep the loader from unloading it.)
    QTemporaryDir program;
    QVERIFY(copyEmulator(program.path()));
    const QString library = program.filePath(QStringLiteral("libsat.so"));
    QTemporaryDir state;
    const int status = inChild([&] {
        qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(state.path()));
        void *handle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL);
        const auto consultar = handle ? reinterpret_cast<Consultar>(dlsym(handle, "ConsultarSAT")) : nullptr;
        if (!consultar || !QByteArray(consultar(1)).contains("|08000|") || walSize(state.path()) == 0)
            return 10;
        std::exit(0); // static destructors run, as at the end of any program
    });
    QCOMPARE(status, 0);
    QCOMPARE(walSize(state.path()), 0);
    QCOMPARE(logLines(state.path()).size(), 2);
}

void TstEmulatorState::clockMovedBackOrPastTheCertificate()
{
    const StateFolder state;
    QVERIFY(activateAndLink());
    const QByteArrayList sale = fields(EnviarDadosVenda(3, kCode, ownSale()));
    QCOMPARE(sale.value(1), QByteArray("06000"));
    const QByteArray key = sale.value(8).mid(3);

    // Moved back: no document dated before the last one, a sale, its cancellation or a test.
    QVERIFY(SetDriver("AjusteRelogio", "-3600").startsWith("0|"));
    const QByteArrayList back = fields(EnviarDadosVenda(4, kCode, ownSale()));
    QCOMPARE(back.value(1), QByteArray("06099"));
    QVERIFY2(back.value(3).contains("anterior à emissão do último documento (" + sale.value(7) + ")"),
             back.value(3).constData());
    QCOMPARE(fields(CancelarUltimaVenda(5, kCode, "CFe" + key, ownCancellation(key))).value(1), QByteArray("07099"));
    QCOMPARE(fields(TesteFimAFim(6, kCode, ownSale())).value(1), QByteArray("09099"));

    // Moved past the certificate's validity: nothing is signed with it.
    QVERIFY(SetDriver("AjusteRelogio", "315360000").startsWith("0|"));
    const QByteArrayList expired = fields(EnviarDadosVenda(7, kCode, ownSale()));
    QCOMPARE(expired.value(1), QByteArray("06099"));
    QVERIFY2(expired.value(3).startsWith("Certificado do SAT fora da validade ("), expired.value(3).constData());
    QCOMPARE(fields(CancelarUltimaVenda(8, kCode, "CFe" + key, ownCancellation(key))).value(1), QByteArray("07099"));
    QCOMPARE(fields(TesteFimAFim(9, kCode, ownSale())).value(1), QByteArray("09099"));

    // The clock set right again: the device sells, and the refusals are in its log.
    QVERIFY(SetDriver("AjusteRelogio", "0").startsWith("0|"));
    QCOMPARE(fields(EnviarDadosVenda(10, kCode, ownSale())).value(1), QByteArray("06000"));
    const QByteArray log = logLines(state.path()).join('\n');
    QVERIFY(log.contains("EnviarDadosVenda sessão 000004: 06099 - Relógio do SAT"));
    QVERIFY(log.contains("EnviarDadosVenda sessão 000007: 06099 - Certificado do SAT fora da validade"));
    qunsetenv("KOVREX_SAT_ESTADO");
}

QTEST_GUILESS_MAIN(TstEmulatorState)
#include "tst_emulator_state.moc"
