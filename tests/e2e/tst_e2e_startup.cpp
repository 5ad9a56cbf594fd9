// The window as the program starts it (pages built after the first paint), against libraries that
// take each path of the start-up sequence, and the "Descrição" pages with the program's help texts.

#include "UiTestSupport.h"

#include "app/SatLibrary.h"
#include "ui/CommandPage.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>

using namespace Qt::StringLiterals;
using kovrex::test::RecordingDialogs;
using kovrex::ui::CommandPage;
using kovrex::ui::TFKovrex;

namespace {

// A program folder: the program's own file, a device library and, when asked, the help texts.
struct Folder
{
    // Removed with its contents when the Folder goes out of scope. The tests declare the Folder
    // before Started, so the window is destroyed first and the files outlive it.
    QTemporaryDir dir;

    // Ends in a slash because callers append file names to it directly.
    QString path() const { return dir.path() + QLatin1Char('/'); }
    // The program file stays in the folder named by the environment variable; just the library and
    // the help texts live in the temporary one.
    QString program() const { return qEnvironmentVariable("KOVREX_PROGRAM_DIR") + u"/kovrex"_s; }

    // Must return void, because QVERIFY leaves the function with a bare return. The file is
    // closed, and so flushed, when f goes out of scope, before a window can look for it.
    void library(const QByteArray &bytes)
    {
        QFile f(path() + kovrex::SatLibrary::fileName());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void libraryFrom(const QString &file)
    {
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        library(in.readAll());
    }
    // Copies the *.HLP files found directly in the source folder, leaving out those named in
    // except. A missing source folder yields an empty HELP folder, so the tests check what arrived
    // and skip if it is not enough.
    void help(const QStringList &except = {})
    {
        QDir().mkpath(path() + u"HELP"_s);
        QDirIterator it(QStringLiteral(HELP_SOURCE_DIR), {u"*.HLP"_s}, QDir::Files);
        while (it.hasNext()) {
            it.next();
            // Whole names are compared: excluding BloquearSAT.HLP still copies DesbloquearSAT.HLP.
            if (!except.contains(it.fileName()))
                QFile::copy(it.filePath(), path() + u"HELP/"_s + it.fileName());
        }
    }
};

// One running window together with the dialogs it raised; the accessors find widgets by object
// name and are usable once start() has returned.
struct Started
{
    // Declared before window so that it is destroyed after it: the window reports into this
    // object, and the tests read the messages and errors back from here.
    RecordingDialogs dialogs;
    std::unique_ptr<TFKovrex> window;

    // The folder has to be filled beforehand, since the window goes through its start-up sequence
    // in here.
    void start(const Folder &folder)
    {
        TFKovrex::Options options = kovrex::test::windowOptions(folder.program(), folder.path(), dialogs);
        options.deferPages = true;
        window = std::make_unique<TFKovrex>(options);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // With deferred pages the window is exposed before its pages exist. The appearance of
        // cboUF marks them as built; QTRY_VERIFY keeps the event loop running until then or until
        // it times out.
        QTRY_VERIFY(window->findChild<QComboBox *>(u"cboUF"_s));
    }
    int page() const { return window->findChild<QStackedWidget *>(u"PageControl"_s)->currentIndex(); }
    QString panel(int n) const { return window->findChild<QLabel *>(u"StatusPanel%1"_s.arg(n))->text(); }
    // Searches PanelBtns at any depth. A button also counts as disabled when one of its parents
    // is.
    QStringList disabledButtons() const
    {
        QStringList out;
        for (QPushButton *b : window->findChild<QWidget *>(u"PanelBtns"_s)->findChildren<QPushButton *>())
            if (!b->isEnabled())
                out << b->objectName();
        // findChildren returns creation order, so sorting makes the result comparable with the
        // expected lists, which must be kept in alphabetical order too.
        out.sort();
        return out;
    }
    int ufCount() const { return window->findChild<QComboBox *>(u"cboUF"_s)->count(); }
};

} // namespace

class TstE2eStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startUpPaths_data();
    void startUpPaths();
    void descriptionPages();
    void missingHelpFileOpensOnComando();
    void descriptionScreenshots();
};

void TstE2eStartup::initTestCase()
{
    // A skip here keeps the remaining test functions from running. An unset variable gives an
    // empty string, so the check then looks for "/kovrex".
    if (!QFile::exists(qEnvironmentVariable("KOVREX_PROGRAM_DIR") + u"/kovrex"_s))
        QSKIP("the program folder is not built (KOVREX_PROGRAM_DIR)");
}

void TstE2eStartup::startUpPaths_data()
{
    // The rows below must stream their values in this column order and with exactly these types,
    // which is why the text is written as QString literals.
    QTest::addColumn<QString>("library");
    QTest::addColumn<bool>("makeRelocatable");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("panel2");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<int>("ufs");

    // The fifteen command buttons expected to be disabled when the maker does not match; they are
    // the same fifteen that descriptionPages() clicks.
    QStringList mismatch{u"BtnAssocAssin"_s,      u"BtnAtivarSAT"_s,        u"BtnAtualizarSoft"_s,
                         u"BtnBloquearSAT"_s,     u"BtnCancelarUltVenda"_s, u"BtnConfInterface"_s,
                         u"BtnConsBumSessao"_s,   u"BtnConsSessaoFiscal"_s, u"BtnConsultarSAT"_s,
                         u"BtnConsultarStatus"_s, u"BtnDesbloquearSAT"_s,   u"BtnEnviarDadosVenda"_s,
                         u"BtnExtrairLogs"_s,     u"BtnFimAFim"_s,          u"BtnTrocarCodigo"_s};
    QTest::newRow("accepted") << QStringLiteral(FX_ACCEPTED) << false << QStringList{} << QStringList{} << 14
                              << u"Versão da DLL: 3.1.0.0"_s << QStringList{} << 27;
    // A maker mismatch is a message, not an error, and still ends on page 14, but with no library
    // version shown and an empty cboUF.
    QTest::newRow("maker differing in case")
        << QStringLiteral(FX_CASE) << false << QStringList{u"A DLL não pertence ao SAT ZORLEN"_s} << QStringList{} << 14
        << u"Versão da DLL:"_s << mismatch << 0;
    // This version is accepted without a dialog and the list is filled; one button alone is
    // disabled.
    QTest::newRow("version 2.9.9") << QStringLiteral(FX_V299) << false << QStringList{} << QStringList{} << 14
                                   << u"Versão da DLL: 2.9.9"_s << QStringList{u"BtnConsSessaoFiscal"_s} << 27;
    // This row and the two after it stop on page 16 with the buttons still enabled, no library
    // version and an empty cboUF. They differ in whether the text arrives as a message or as an
    // error.
    QTest::newRow("no version record")
        << QStringLiteral(FX_NOBLOCK) << false << QStringList{}
        << QStringList{u"Erro do sistema. Código: 1813.\nNão foi possível encontrar o tipo de recurso especificado "
                       u"no arquivo de imagem."_s}
        << 16 << u"Versão da DLL:"_s << QStringList{} << 0;
    QTest::newRow("not loadable") << QStringLiteral(FX_ACCEPTED) << true << QStringList{u"Erro na carga da DLL."_s}
                                  << QStringList{} << 16 << u"Versão da DLL:"_s << QStringList{} << 0;
    QTest::newRow("version x.1") << QStringLiteral(FX_VX1) << false << QStringList{}
                                 << QStringList{u"'x' não é um valor inteiro válido"_s} << 16 << u"Versão da DLL:"_s
                                 << QStringList{} << 0;
}

void TstE2eStartup::startUpPaths()
{
    QFETCH(QString, library);
    QFETCH(bool, makeRelocatable);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, errors);
    QFETCH(int, page);
    QFETCH(QString, panel2);
    QFETCH(QStringList, disabled);
    QFETCH(int, ufs);

    Folder folder;
    QFile in(library);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    // Changes the copy in memory, so the fixture shared with the "accepted" row stays intact. In
    // an ELF header the file type begins at offset 16, and 1 means relocatable.
    if (makeRelocatable)
        bytes[16] = 1; // an object file: the record is there, the loader refuses it
    folder.library(bytes);
    Started s;
    s.start(folder);
    QCOMPARE(s.dialogs.messages, messages);
    QCOMPARE(s.dialogs.errors, errors);
    QCOMPARE(s.page(), page);
    QCOMPARE(s.panel(0), u"Kovrex - Zorlen Rozivovoziz"_s);
    // value(0) gives an empty string when no error is expected, so those rows want the full
    // version. Of the two rows with an error, "no version record" starts with "Erro do sistema"
    // and wants the bare label, while "version x.1" wants 3.0.0.2.
    QCOMPARE(s.panel(1), errors.value(0).startsWith(u"Erro do sistema"_s) ? u"Versão:"_s : u"Versão: 3.0.0.2"_s);
    QCOMPARE(s.panel(2), panel2);
    QCOMPARE(s.disabledButtons(), disabled);
    QCOMPARE(s.ufCount(), ufs);
    if (ufs)
        QCOMPARE(s.window->findChild<QComboBox *>(u"cboUF"_s)->currentText(), u"SP"_s);
    // SetDriver, Sair and the layout choice stay usable on every path.
    QVERIFY(s.window->findChild<QPushButton *>(u"BtnSetDriver"_s)->isEnabled());
    QVERIFY(s.window->findChild<QPushButton *>(u"BtnSair"_s)->isEnabled());
    QVERIFY(s.window->findChild<QWidget *>(u"rgLayout"_s)->isEnabled());
}

void TstE2eStartup::descriptionPages()
{
    Folder folder;
    // A click on a disabled button does nothing, so the loop below relies on this library leaving
    // all fifteen enabled.
    folder.libraryFrom(qEnvironmentVariable("KOVREX_PROGRAM_DIR") + u"/"_s + kovrex::SatLibrary::fileName());
    folder.help();
    if (QDir(folder.path() + u"HELP"_s).entryList(QDir::Files).size() < 15)
        QSKIP("the fifteen help texts are not all in data/HELP");
    Started s;
    s.start(folder);
    // Every command page but SetDriver opens on "Descrição", with three tabs.
    const QStringList buttons{u"BtnConsultarSAT"_s,     u"BtnConfInterface"_s, u"BtnAtivarSAT"_s,
                              u"BtnAssocAssin"_s,       u"BtnFimAFim"_s,       u"BtnConsultarStatus"_s,
                              u"BtnTrocarCodigo"_s,     u"BtnExtrairLogs"_s,   u"BtnEnviarDadosVenda"_s,
                              u"BtnCancelarUltVenda"_s, u"BtnConsBumSessao"_s, u"BtnBloquearSAT"_s,
                              u"BtnDesbloquearSAT"_s,   u"BtnAtualizarSoft"_s, u"BtnConsSessaoFiscal"_s};
    for (const QString &name : buttons) {
        QTest::mouseClick(s.window->findChild<QPushButton *>(name), Qt::LeftButton);
        // The click switches the stacked widget, so the index is read afterwards and used to fetch
        // the page just opened.
        const CommandPage *page = s.window->commandPage(s.page());
        QVERIFY(page);
        QCOMPARE(page->subPages()->currentIndex(), CommandPage::kDescricao);
        QVERIFY2(page->subPages()->isTabVisible(CommandPage::kDescricao), qPrintable(name));
        QVERIFY2(page->helpView()->toPlainText().size() > 300, qPrintable(name));
        QCOMPARE(page->helpView()->verticalScrollBar()->value(), 0); // opens at its beginning
    }
    QTest::mouseClick(s.window->findChild<QPushButton *>(u"BtnSetDriver"_s), Qt::LeftButton);
    QCOMPARE(s.window->commandPage(15)->subPages()->currentIndex(), CommandPage::kComando);
    QVERIFY(!s.window->commandPage(15)->subPages()->isTabVisible(CommandPage::kDescricao));
}

void TstE2eStartup::missingHelpFileOpensOnComando()
{
    Folder folder;
    folder.libraryFrom(qEnvironmentVariable("KOVREX_PROGRAM_DIR") + u"/"_s + kovrex::SatLibrary::fileName());
    folder.help({u"BloquearSAT.HLP"_s});
    // Looks for a neighbouring text, since BloquearSAT.HLP is absent by design and could not tell
    // whether the source folder has any.
    if (!QFile::exists(folder.path() + u"HELP/DesbloquearSAT.HLP"_s))
        QSKIP("the help texts are not in data/HELP");
    Started s;
    s.start(folder);
    QTest::mouseClick(s.window->findChild<QPushButton *>(u"BtnBloquearSAT"_s), Qt::LeftButton);
    const CommandPage *blocked = s.window->commandPage(11);
    QCOMPARE(blocked->subPages()->currentIndex(), CommandPage::kComando);
    QVERIFY(!blocked->subPages()->isTabVisible(CommandPage::kDescricao));
    QVERIFY(blocked->subPages()->isTabVisible(CommandPage::kResposta));
    // The second page shows that a missing text affects its own page alone.
    QTest::mouseClick(s.window->findChild<QPushButton *>(u"BtnDesbloquearSAT"_s), Qt::LeftButton);
    QCOMPARE(s.window->commandPage(12)->subPages()->currentIndex(), CommandPage::kDescricao);
}

void TstE2eStartup::descriptionScreenshots()
{
    Folder folder;
    folder.libraryFrom(qEnvironmentVariable("KOVREX_PROGRAM_DIR") + u"/"_s + kovrex::SatLibrary::fileName());
    folder.help();
    if (!QFile::exists(folder.path() + u"HELP/EnviarDadosVenda.HLP"_s))
        QSKIP("the help texts are not in data/HELP");
    Started s;
    s.start(folder);
    QString out = qEnvironmentVariable("KOVREX_SCREENSHOT_DIR");
    if (out.isEmpty())
        out = QStringLiteral(KOVREX_SCREENSHOT_DEFAULT_DIR);
    QDir().mkpath(out);
    const QList<std::pair<QString, QString>> shots{{u"BtnEnviarDadosVenda"_s, u"descricao-EnviarDadosVenda.png"_s},
                                                   {u"BtnTrocarCodigo"_s, u"descricao-TrocarCodigoDeAtivacao.png"_s}};
    for (const auto &[button, file] : shots) {
        QTest::mouseClick(s.window->findChild<QPushButton *>(button), Qt::LeftButton);
        // Handles events queued by the click, such as layout and repaint, before the picture is
        // taken.
        QCoreApplication::processEvents();
        // The image format follows from the .png suffix, and save() returns false if the folder
        // cannot be written.
        QVERIFY(s.window->grab().save(out + u"/"_s + file));
    }
}

QTEST_MAIN(TstE2eStartup)
#include "tst_e2e_startup.moc"
