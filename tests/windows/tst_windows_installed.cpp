// The installed program on Windows: the window started on the program folder the installer laid
// out (KOVREX_INSTALLED_DIR, a path with blanks and letters outside ASCII), its version records read
// from the PE files, the device library loaded by its full path only (another sat.dll in the
// current folder or on PATH is never touched), the seventeen functions bound, and a device
// activated, linked to the software house and a sale emitted through the window, the answer saved in Retornos below the
// folder.

#include "EntryPoints.h"
#include "LoadedLibrary.h"
#include "UiTestSupport.h"

#include "app/SatLibrary.h"
#include "app/VersionInfoReader.h"
#include "documents/SampleSale.h"
#include "documents/Shell.h"
#include "documents/TestTaxpayer.h"
#include "ui/AnswerView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

using namespace Qt::StringLiterals;
using kovrex::test::RecordingDialogs;
using kovrex::ui::TFKovrex;

namespace {

const QString kCode = u"12345678"_s;
const QString kSoftwareHouse = u"16716114000172"_s;
const QString kTestSignature = u"SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT"_s;

class RecordingShell final : public kovrex::Shell
{
public:
    void open(const QString &path) override { opened.append(path); }
    QStringList opened;
};

using kovrex::test::loadedInProcess;

} // namespace

class TstWindowsInstalled : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void versionRecords();
    void startsOnTheInstalledFolder();
    void libraryByItsFullPathOnly();
    void activateAndSell();

private:
    template <typename W = QWidget>
    W *find(const QString &name) const
    {
        W *w = m_window->findChild<W *>(name);
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    void click(const QString &name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    void type(const QString &name, const QString &text)
    {
        QWidget *w = find(name);
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->clear();
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            memo->clear();
        kovrex::test::typeText(w, text);
    }
    QString execute(int page)
    {
        click(u"BtnMostra_%1"_s.arg(page));
        m_dialogs.messages.clear();
        m_dialogs.errors.clear();
        click(u"BtnExecuta_%1"_s.arg(page));
        if (!kovrex::test::waitForAnswer(*m_window, 60000))
            return u"(no answer)"_s;
        const auto *view = find<kovrex::ui::AnswerView>(u"MemoResposta_%1"_s.arg(page));
        return view ? view->toPlainText() : u"(no answer view)"_s;
    }

    QString m_folder;
    QTemporaryDir m_state;
    RecordingDialogs m_dialogs;
    RecordingShell m_shell;
    std::unique_ptr<TFKovrex> m_window;
};

void TstWindowsInstalled::initTestCase()
{
#if !defined(Q_OS_WIN)
    QSKIP("the installed Windows program is tested on Windows (scripts/kovrex windows-test)");
#endif
    m_folder = qEnvironmentVariable("KOVREX_INSTALLED_DIR");
    if (m_folder.isEmpty())
        QSKIP("no installed program folder given (KOVREX_INSTALLED_DIR)");
    m_folder = QDir::fromNativeSeparators(m_folder);
    QVERIFY2(QFile::exists(m_folder + u"/kovrex.exe"_s), qPrintable(m_folder));
    QVERIFY2(QFile::exists(m_folder + u"/sat.dll"_s), qPrintable(m_folder));
    // A new device, as it leaves the factory, answering at once.
    qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(m_state.path()));
    qputenv("KOVREX_SAT_LATENCIA", "0");
}

void TstWindowsInstalled::versionRecords()
{
    const kovrex::TEXEVersionData program = kovrex::GetEXEVersionData(m_folder + u"/kovrex.exe"_s);
    QCOMPARE(program.FileVersion, u"3.0.0.2"_s);
    QCOMPARE(program.OriginalFileName, u"kovrex.exe"_s);
    QCOMPARE(program.ProductName, u"Kovrex"_s);
    const kovrex::TEXEVersionData library = kovrex::GetEXEVersionData(m_folder + u"/sat.dll"_s);
    QCOMPARE(library.FileVersion, u"3.1.0.0"_s);
    QCOMPARE(library.OriginalFileName, u"sat.dll"_s);
    QCOMPARE(library.FileDescription, u"Biblioteca do equipamento SAT (emulador Kovrex)"_s);
    // Read from the file's bytes: nothing was loaded for it.
    QVERIFY(!loadedInProcess(m_folder + u"/sat.dll"_s));
}

void TstWindowsInstalled::startsOnTheInstalledFolder()
{
    TFKovrex::Options options = kovrex::test::windowOptions(m_folder + u"/kovrex.exe"_s, m_folder, m_dialogs);
    options.shell = &m_shell;
    m_window = std::make_unique<TFKovrex>(options);
    kovrex::test::showAfterQuietStartUp(*m_window, m_dialogs);
    QCOMPARE(find<QLabel>(u"StatusPanel1"_s)->text(), u"Versão: 3.0.0.2"_s);
    QCOMPARE(find<QLabel>(u"StatusPanel2"_s)->text(), u"Versão da DLL: 3.1.0.0"_s);
    for (QPushButton *button : find(u"PanelBtns"_s)->findChildren<QPushButton *>())
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
}

void TstWindowsInstalled::libraryByItsFullPathOnly()
{
    QVERIFY(m_window);
    QVERIFY(m_window->library().isLoaded());
    QVERIFY(loadedInProcess(m_folder + u"/sat.dll"_s));
    // The other sat.dll files the system's search order would have found first.
    const QString here = QDir::currentPath() + u"/sat.dll"_s;
    if (QFile::exists(here))
        QVERIFY2(!loadedInProcess(here), qPrintable(here));
    for (const QString &dir : qEnvironmentVariable("PATH").split(u';', Qt::SkipEmptyParts)) {
        const QString other = QDir::fromNativeSeparators(dir) + u"/sat.dll"_s;
        if (QFile::exists(other) &&
            QFileInfo(other).absoluteFilePath() != QFileInfo(m_folder + u"/sat.dll"_s).absoluteFilePath())
            QVERIFY2(!loadedInProcess(other), qPrintable(other));
    }
    const kovrex::SatEntryPoints &e = m_window->library().entryPoints();
    const auto bound = kovrex::test::entryPointAddresses(e);
    for (int i = 0; i < 17; ++i)
        QVERIFY2(bound[i] != nullptr, qPrintable(QString::number(i)));
}

void TstWindowsInstalled::activateAndSell()
{
    QVERIFY(m_window);
    click(u"BtnAtivarSAT"_s);
    type(u"EdtCodAtiv_2"_s, kCode);
    type(u"EdtCNPJContrib"_s, QString::fromLatin1(kovrex::TestTaxpayer::cnpj()));
    QString answer = execute(2);
    QVERIFY2(answer.section(u'|', 1, 1) == u"04000"_s, qPrintable(answer.left(200)));
    click(u"BtnAssocAssin"_s);
    type(u"EdtCodAtiv3"_s, kCode);
    type(u"EdtCNPJSw"_s, kSoftwareHouse);
    type(u"EdtCNPJContrib2"_s, QString::fromLatin1(kovrex::TestTaxpayer::cnpj()));
    type(u"MemoSign"_s, kTestSignature);
    answer = execute(3);
    QVERIFY2(answer.section(u'|', 1, 1) == u"13000"_s, qPrintable(answer));

    // The sale from a file whose path has blanks and accents, picked in the file dialog.
    QTemporaryDir sales(QDir::tempPath() + u"/Vendas de José XXXXXX"_s);
    QVERIFY(sales.isValid());
    const QString file = QDir::toNativeSeparators(sales.path() + u"/venda.xml"_s);
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kovrex::SampleSale::build());
    }
    click(u"BtnEnviarDadosVenda"_s);
    type(u"EdtCodAtiv_8"_s, kCode);
    m_dialogs.nextFile = file;
    click(u"BtnEscolhe_8"_s);
    QCOMPARE(find<QLineEdit>(u"EdtCFe"_s)->text(), file);
    answer = execute(8);
    QVERIFY2(answer.section(u'|', 1, 1) == u"06000"_s, qPrintable(answer.left(300)));
    // The file-name part of the Windows path names the saved answer.
    QCOMPARE(m_dialogs.messages, QStringList{u"CFe de retorno salvo na pasta Retornos com nome: Resp_venda.xml"_s});
    QFile saved(m_folder + u"/Retornos/Resp_venda.xml"_s);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("<Signature"));

    // "Abrir no Browser" hands the saved answer to the shell's open action.
    click(u"BtnNaveg_8"_s);
    QCOMPARE(m_shell.opened.size(), 1);
    QCOMPARE(QFileInfo(m_shell.opened.constFirst()).canonicalFilePath(), QFileInfo(saved).canonicalFilePath());

    if (const QString dir = qEnvironmentVariable("KOVREX_SCREENSHOT_DIR"); !dir.isEmpty())
        QVERIFY(m_window->grab().save(dir + u"/windows-venda.png"_s));
}

QTEST_MAIN(TstWindowsInstalled)
#include "tst_windows_installed.moc"
