#include "app/Startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "EntryPoints.h"
#include "LoadedLibrary.h"
#include "NoWaiting.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

using namespace kovrex;

namespace {

using kovrex::test::loadedInProcess;

// Records what start-up does to the window, in order.
class RecordingHost : public StartupHost
{
public:
    QStringList calls;
    QString panels[3] = {QStringLiteral("Kovrex - Zorlen Rozivovoziz"), QStringLiteral("Versão:"),
                         QStringLiteral("Versão da DLL:")};
    QStringList disabled;
    QStringList messages;
    QStringList errors;
    QStringList helpViews;
    QStringList helpPaths;
    QStringList ufs;
    int ufSelected = -1;
    int page = 16; // the page the layout selects first

    void setStatusPanel(int panel, const QString &text) override
    {
        calls << QStringLiteral("panel%1").arg(panel);
        panels[panel] = text;
    }
    void disableButton(const QString &name) override
    {
        calls << QStringLiteral("disable");
        disabled << name;
    }
    void showMessage(const QString &text) override
    {
        calls << QStringLiteral("message");
        messages << text;
    }
    void showError(const QString &text) override
    {
        calls << QStringLiteral("error");
        errors << text;
    }
    void loadHelp(const QString &view, const QString &path) override
    {
        calls << QStringLiteral("help");
        helpViews << view;
        helpPaths << path;
    }
    void fillUF(const QStringList &items, int selected) override
    {
        calls << QStringLiteral("uf");
        ufs = items;
        ufSelected = selected;
    }
    void showPage(int p) override
    {
        calls << QStringLiteral("page");
        page = p;
    }
};

using kovrex::test::boundEntryPoints;

// A program folder holding a copy of a fixture library under the device library's name.
struct ProgramFolder
{
    QTemporaryDir dir;
    QString path() const { return dir.path() + QLatin1Char('/'); }

    explicit ProgramFolder(const QString &library)
    {
        if (!library.isEmpty())
            QFile::copy(library, path() + SatLibrary::fileName());
    }
    void addHelp(const QString &name)
    {
        QDir().mkpath(path() + QStringLiteral("HELP"));
        QFile f(path() + QStringLiteral("HELP/") + name);
        if (f.open(QIODevice::WriteOnly))
            f.write("{\\rtf1 ajuda}");
    }
};

const QString kProgram = QStringLiteral(FX_PROGRAM);

// What the device library answers to ConsultarSAT: tells the fixture libraries apart.
QByteArray consultarAnswer(const SatLibrary &lib)
{
    const auto call = lib.entryPoints().ConsultarSAT;
    return call ? QByteArray(call(1)) : QByteArray("<not bound>");
}

// Between the check of the library's version record and its loading, start-up writes status panel 1:
// this host gives the library's name to another file there.
class SwappingHost : public RecordingHost
{
public:
    QString library;
    QString replacement;
    void setStatusPanel(int panel, const QString &text) override
    {
        if (panel == 1 && !library.isEmpty()) {
            QFile::remove(library + QStringLiteral(".old"));
            QFile::rename(library, library + QStringLiteral(".old")); // keeps the checked file alive
            QFile::copy(replacement, library);
        }
        RecordingHost::setStatusPanel(panel, text);
    }
};

// The left-column buttons a library of another maker disables, in order: all but BtnSetDriver.
QStringList mismatchButtons()
{
    return {QStringLiteral("BtnConsultarSAT"),     QStringLiteral("BtnConfInterface"),
            QStringLiteral("BtnAtivarSAT"),        QStringLiteral("BtnAssocAssin"),
            QStringLiteral("BtnFimAFim"),          QStringLiteral("BtnConsultarStatus"),
            QStringLiteral("BtnTrocarCodigo"),     QStringLiteral("BtnExtrairLogs"),
            QStringLiteral("BtnEnviarDadosVenda"), QStringLiteral("BtnCancelarUltVenda"),
            QStringLiteral("BtnConsBumSessao"),    QStringLiteral("BtnBloquearSAT"),
            QStringLiteral("BtnDesbloquearSAT"),   QStringLiteral("BtnAtualizarSoft"),
            QStringLiteral("BtnConsSessaoFiscal")};
}

} // namespace

class TstStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acceptedLibraryStartsNormally();
    void makerDifferingOnlyInCaseIsRefused();
    void versionGate_data();
    void versionGate();
    void unreadableVersionEndsAfterSixteenBindings_data();
    void unreadableVersionEndsAfterSixteenBindings();
    void missingVersionRecordReportsTheSystemError_data();
    void missingVersionRecordReportsTheSystemError();
    void acceptedButNotLoadable();
    void missingExportsLeaveSlotsEmptySilently();
    void helpFilesMatchWithoutRegardToCase();
    void loadRefusesRelativePaths();
    void libraryThatIsNoRegularFileIsMissing_data();
    void libraryThatIsNoRegularFileIsMissing();
    void loadedLibraryIsTheCheckedFile_data();
    void loadedLibraryIsTheCheckedFile();
    void libraryFindsWhatLiesBesideIt();
    void bundledEmulatorKeepsItsMemoryBesideItself();
};

void TstStartup::acceptedLibraryStartsNormally()
{
    ProgramFolder folder{QStringLiteral(FX_ACCEPTED)};
    SatLibrary lib;
    RecordingHost host;
    FormCreate(kProgram, folder.path(), lib, host);
    QCOMPARE(host.panels[1], QStringLiteral("Versão: 3.0.0.2"));
    QCOMPARE(host.panels[2], QStringLiteral("Versão da DLL: 3.1.0.0"));
    QCOMPARE(host.page, 14);
    QCOMPARE(host.ufs.size(), 27);
    QCOMPARE(host.ufs.first(), QStringLiteral("AC"));
    QCOMPARE(host.ufs.at(host.ufSelected), QStringLiteral("SP"));
    QVERIFY(host.disabled.isEmpty());
    QVERIFY(host.messages.isEmpty());
    QVERIFY(host.errors.isEmpty());
    QCOMPARE(boundEntryPoints(lib.entryPoints()), 17);
    QVERIFY(loadedInProcess(folder.path() + SatLibrary::fileName()));
    QCOMPARE(host.calls, QStringList({QStringLiteral("panel1"), QStringLiteral("panel2"), QStringLiteral("uf"),
                                      QStringLiteral("page")}));
}

void TstStartup::makerDifferingOnlyInCaseIsRefused()
{
    ProgramFolder folder{QStringLiteral(FX_CASE)};
    folder.addHelp(QStringLiteral("ConsultarSAT.HLP"));
    SatLibrary lib;
    RecordingHost host;
    FormCreate(kProgram, folder.path(), lib, host);
    QCOMPARE(host.disabled, mismatchButtons());
    QCOMPARE(host.disabled.size(), 15);
    QVERIFY(host.disabled.contains(QStringLiteral("BtnConsSessaoFiscal")));
    QVERIFY(!host.disabled.contains(QStringLiteral("BtnSetDriver")));
    QCOMPARE(host.messages, QStringList{QStringLiteral("A DLL não pertence ao SAT ZORLEN")});
    QCOMPARE(host.page, 14);
    QCOMPARE(host.panels[1], QStringLiteral("Versão: 3.0.0.2"));
    QCOMPARE(host.panels[2], QStringLiteral("Versão da DLL:"));
    QVERIFY(host.ufs.isEmpty());
    QVERIFY(host.helpViews.isEmpty());
    QVERIFY(!lib.isLoaded());
    // Refused before it was ever loaded: the loader never saw the file.
    QVERIFY(!loadedInProcess(folder.path() + SatLibrary::fileName()));
    QCOMPARE(boundEntryPoints(lib.entryPoints()), 0);
    // Buttons first, then the message, then the start page.
    QCOMPARE(host.calls.indexOf(QStringLiteral("message")), 16);
    QCOMPARE(host.calls.last(), QStringLiteral("page"));
}

void TstStartup::versionGate_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<bool>("bound17");
    QTest::addColumn<QString>("panel2");
    QTest::newRow("2.9.9 closes the gate")
        << QStringLiteral(FX_V299) << false << QStringLiteral("Versão da DLL: 2.9.9");
    QTest::newRow("3.0.0 opens it") << QStringLiteral(FX_V300) << true << QStringLiteral("Versão da DLL: 3.0.0");
    QTest::newRow("10.0.1 counts as 1") << QStringLiteral(FX_V1001) << false << QStringLiteral("Versão da DLL: 10.0.1");
}

void TstStartup::versionGate()
{
    QFETCH(QString, library);
    QFETCH(bool, bound17);
    QFETCH(QString, panel2);
    ProgramFolder folder{library};
    SatLibrary lib;
    RecordingHost host;
    FormCreate(kProgram, folder.path(), lib, host);
    QCOMPARE(lib.entryPoints().ConsultarUltimaSessaoFiscal != nullptr, bound17);
    QCOMPARE(host.disabled, bound17 ? QStringList{} : QStringList{QStringLiteral("BtnConsSessaoFiscal")});
    QCOMPARE(boundEntryPoints(lib.entryPoints()), bound17 ? 17 : 16);
    QCOMPARE(host.panels[2], panel2);
    QCOMPARE(host.page, 14);
    QCOMPARE(host.ufs.size(), 27);
}

void TstStartup::unreadableVersionEndsAfterSixteenBindings_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("report");
    QTest::newRow("empty version") << QStringLiteral(FX_VEMPTY) << QStringLiteral("'' não é um valor inteiro válido");
    QTest::newRow("x.1") << QStringLiteral(FX_VX1) << QStringLiteral("'x' não é um valor inteiro válido");
}

void TstStartup::unreadableVersionEndsAfterSixteenBindings()
{
    QFETCH(QString, library);
    QFETCH(QString, report);
    ProgramFolder folder{library};
    folder.addHelp(QStringLiteral("ConsultarSAT.HLP"));
    SatLibrary lib;
    RecordingHost host;
    FormCreate(kProgram, folder.path(), lib, host);
    QCOMPARE(host.errors, QStringList{report});
    QCOMPARE(boundEntryPoints(lib.entryPoints()), 16);
    QVERIFY(!lib.entryPoints().ConsultarUltimaSessaoFiscal);
    QCOMPARE(host.panels[2], QStringLiteral("Versão da DLL:"));
    QVERIFY(host.helpViews.isEmpty());
    QVERIFY(host.ufs.isEmpty());
    QCOMPARE(host.page, 16);
}

void TstStartup::missingVersionRecordReportsTheSystemError_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("report");
    const QString noBlock = QStringLiteral("Erro do sistema. Código: 1813.\nNão foi possível encontrar o tipo de "
                                           "recurso especificado no arquivo de imagem.");
    QTest::newRow("library without a record") << kProgram << QStringLiteral(FX_NOBLOCK) << noBlock;
    QTest::newRow("program without a record") << QStringLiteral(FX_NOBLOCK) << QStringLiteral(FX_ACCEPTED) << noBlock;
    QTest::newRow("no library file") << kProgram << QString()
                                     << QStringLiteral("Erro do sistema. Código: %1.\nO sistema não pode encontrar o "
                                                       "arquivo especificado.")
                                            .arg(ENOENT);
}

void TstStartup::missingVersionRecordReportsTheSystemError()
{
    QFETCH(QString, program);
    QFETCH(QString, library);
    QFETCH(QString, report);
    ProgramFolder folder{library};
    SatLibrary lib;
    RecordingHost host;
    FormCreate(program, folder.path(), lib, host);
    QCOMPARE(host.errors, QStringList{report});
    QCOMPARE(host.calls, QStringList{QStringLiteral("error")});
    QCOMPARE(host.page, 16);
    QCOMPARE(host.panels[1], QStringLiteral("Versão:"));
    QVERIFY(!lib.isLoaded());
}

void TstStartup::acceptedButNotLoadable()
{
    // An accepted record in a file the loader refuses: the library made into a relocatable object
    // (on Windows: a library for another processor).
    ProgramFolder folder{QString()};
    QFile in(QStringLiteral(FX_ACCEPTED));
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
#if defined(Q_OS_WIN)
    const qsizetype pe = qFromLittleEndian<quint32>(bytes.constData() + 0x3C);
    QVERIFY(pe > 0 && pe + 6 < bytes.size() && bytes.mid(pe, 4) == QByteArray("PE\0\0", 4));
    qToLittleEndian<quint16>(0x0EBC, bytes.data() + pe + 4); // IMAGE_FILE_HEADER.Machine: EFI byte code
#else
    bytes[16] = 1; // e_type = ET_REL
#endif
    QFile out(folder.path() + SatLibrary::fileName());
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    SatLibrary lib;
    RecordingHost host;
    FormCreate(kProgram, folder.path(), lib, host);
    QCOMPARE(host.messages, QStringList{QStringLiteral("Erro na carga da DLL.")});
    QCOMPARE(boundEntryPoints(lib.entryPoints()), 0);
    QVERIFY(host.disabled.isEmpty());
    QCOMPARE(host.panels[2], QStringLiteral("Versão da DLL:"));
    QVERIFY(host.ufs.isEmpty());
    QCOMPARE(host.page, 16);
}

void TstStartup::missingExportsLeaveSlotsEmptySilently()
{
    ProgramFolder folder{QStringLiteral(FX_PARTIAL)};
    SatLibrary lib;
    RecordingHost host;
    FormCreate(kProgram, folder.path(), lib, host);
    const SatEntryPoints &e = lib.entryPoints();
    QVERIFY(e.ConsultarSAT && e.EnviarDadosVenda && e.CancelarUltimaVenda && e.ConsultarUltimaSessaoFiscal);
    QVERIFY(!e.AtivarSAT && !e.SetDriver && !e.TesteFimAFim && !e.ComunicarCertificadoICPBRASIL);
    QCOMPARE(boundEntryPoints(e), 4);
    QVERIFY(host.messages.isEmpty());
    QVERIFY(host.errors.isEmpty());
    QCOMPARE(host.page, 14);
}

void TstStartup::helpFilesMatchWithoutRegardToCase()
{
    ProgramFolder folder{QStringLiteral(FX_ACCEPTED)};
    folder.addHelp(QStringLiteral("CONSULTARSAT.hlp"));
    folder.addHelp(QStringLiteral("ConsultarUltimaSessaoFiscal.HLP")); // table writes it with a lower-case c
    folder.addHelp(QStringLiteral("AtivarSAT.HLP"));
    folder.addHelp(QStringLiteral("Outro.HLP"));
    SatLibrary lib;
    RecordingHost host;
    FormCreate(kProgram, folder.path(), lib, host);
    QCOMPARE(host.helpViews, QStringList({QStringLiteral("REConsultarSAT"), QStringLiteral("REAtivarSAT"),
                                          QStringLiteral("RESessaoFiscal")}));
    // The file loaded is the one in the folder, spelt as it is there.
    QCOMPARE(host.helpPaths.value(0), folder.path() + QStringLiteral("HELP/CONSULTARSAT.hlp"));
    QCOMPARE(host.helpPaths.value(2), folder.path() + QStringLiteral("HELP/ConsultarUltimaSessaoFiscal.HLP"));
}

void TstStartup::loadRefusesRelativePaths()
{
    ProgramFolder folder{QStringLiteral(FX_ACCEPTED)};
    SatLibrary lib;
    QVERIFY(!lib.load(SatLibrary::fileName()));
    QVERIFY(!lib.load(QStringLiteral("sat")));
    QVERIFY(!lib.isLoaded());
    QVERIFY(lib.load(folder.path() + SatLibrary::fileName()));
}

void TstStartup::libraryThatIsNoRegularFileIsMissing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("device") << QStringLiteral("device");
}

void TstStartup::libraryThatIsNoRegularFileIsMissing()
{
#if defined(_WIN32)
    QSKIP("no FIFO or device file in a folder here");
#else
    QFETCH(QString, kind);
    ProgramFolder folder{QString()};
    const QString library = folder.path() + SatLibrary::fileName();
    if (kind == QStringLiteral("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(library).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), library));
    SatLibrary lib;
    RecordingHost host;
    QVERIFY2(test::finishesWithoutWaiting(library, [&] { FormCreate(kProgram, folder.path(), lib, host); }),
             "start-up waited on the FIFO");
    QCOMPARE(host.errors, QStringList{QStringLiteral("Erro do sistema. Código: %1.\nO sistema não pode encontrar o "
                                                     "arquivo especificado.")
                                          .arg(ENOENT)});
    QCOMPARE(host.calls, QStringList{QStringLiteral("error")});
    QVERIFY(!lib.isLoaded());
#endif
}

void TstStartup::loadedLibraryIsTheCheckedFile_data()
{
    QTest::addColumn<QString>("subfolder");
    QTest::addColumn<bool>("swap");
    QTest::newRow("haswell subfolder") << QStringLiteral("haswell") << false;
    QTest::newRow("swapped between check and load") << QString() << true;
}

void TstStartup::libraryFindsWhatLiesBesideIt()
{
#if defined(FX_ORIGIN)
    // Loaded under its own full path: the second library it needs is found beside it through
    // $ORIGIN, and the folder it finds itself in (dladdr) is the program folder.
    ProgramFolder folder{QStringLiteral(FX_ORIGIN)};
    QVERIFY(QFile::copy(QStringLiteral(FX_ORIGIN_DEPENDENCY),
                        folder.path() + QFileInfo(QStringLiteral(FX_ORIGIN_DEPENDENCY)).fileName()));
    SatLibrary lib;
    RecordingHost host;
    FormCreate(kProgram, folder.path(), lib, host);
    QVERIFY2(host.messages.isEmpty(), qPrintable(host.messages.join(u'\n')));
    QVERIFY(lib.isLoaded());
    QCOMPARE(consultarAnswer(lib), "000000|00000|dependencia|" + QFile::encodeName(folder.dir.path()) + "|");
    QVERIFY(loadedInProcess(folder.path() + SatLibrary::fileName()));
#else
    QSKIP("a library's RUNPATH is an ELF matter");
#endif
}

void TstStartup::loadedLibraryIsTheCheckedFile()
{
    // The program folder's library is accepted; another maker's library lies in a folder the
    // loader could search, or takes the library's name once its record has been checked.
    QFETCH(QString, subfolder);
    QFETCH(bool, swap);
    ProgramFolder folder{QStringLiteral(FX_ACCEPTED)};
    if (!subfolder.isEmpty()) {
        QVERIFY(QDir().mkpath(folder.path() + subfolder));
        QVERIFY(QFile::copy(QStringLiteral(FX_FOREIGN), folder.path() + subfolder + u'/' + SatLibrary::fileName()));
    }
    SatLibrary lib;
    SwappingHost host;
    if (swap) {
        host.library = folder.path() + SatLibrary::fileName();
        host.replacement = QStringLiteral(FX_FOREIGN);
    }
    FormCreate(kProgram, folder.path(), lib, host);
#if !defined(_WIN32)
    if (swap) {
        // The file loaded under the name is not the one checked: unloaded and refused.
        QCOMPARE(host.messages, QStringList{QStringLiteral("Erro na carga da DLL.")});
        QVERIFY(!lib.isLoaded());
        QCOMPARE(boundEntryPoints(lib.entryPoints()), 0);
        QVERIFY(!loadedInProcess(folder.path() + SatLibrary::fileName()));
        return;
    }
#endif
    QVERIFY(host.messages.isEmpty());
    QCOMPARE(host.panels[2], QStringLiteral("Versão da DLL: 3.1.0.0"));
    QVERIFY(lib.isLoaded());
    QCOMPARE(consultarAnswer(lib), QByteArray("000000|00000|fixture||"));
}

QTEST_GUILESS_MAIN(TstStartup)
void TstStartup::bundledEmulatorKeepsItsMemoryBesideItself()
{
    // Loaded as start-up loads it, the emulator finds the folder of its own file and keeps its
    // memory there (sat-estado), as a new device does when the operator first starts the program.
    const QString emulator = qEnvironmentVariable("KOVREX_PROGRAM_DIR") + QLatin1Char('/') + SatLibrary::fileName();
    if (!QFileInfo::exists(emulator))
        QSKIP("the bundled emulator is not in the program folder of this build");
    ProgramFolder folder{emulator};
    const QByteArray state = qgetenv("KOVREX_SAT_ESTADO");
    const QByteArray latency = qgetenv("KOVREX_SAT_LATENCIA");
    qunsetenv("KOVREX_SAT_ESTADO");
    qputenv("KOVREX_SAT_LATENCIA", "0");
    SatLibrary lib;
    RecordingHost host;
    FormCreate(kProgram, folder.path(), lib, host);
    const QByteArray answer = consultarAnswer(lib);
    if (!state.isEmpty())
        qputenv("KOVREX_SAT_ESTADO", state);
    qputenv("KOVREX_SAT_LATENCIA", latency);
    QVERIFY2(answer.contains("|08000|"), answer.constData());
    QVERIFY(QFileInfo(folder.path() + QStringLiteral("sat-estado")).isDir());
}

#include "tst_startup.moc"
