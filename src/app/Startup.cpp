#include "app/Startup.h"

#include "app/VersionInfoReader.h"
#include "base/ErrorReport.h"
#include "base/MakerNames.h"
#include "base/OsError.h"
#include "base/PageCatalogue.h"
#include "base/UfTable.h"

#include <QDir>

#include <algorithm>

namespace kovrex {

namespace {

// Lets callers append a name directly; a folder already ending in either kind of slash is returned
// unchanged.
QString withSeparator(const QString &dir)
{
    return dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\')) ? dir : dir + QLatin1Char('/');
}

// The file of that name among the files of a folder (`present`), the exact name first.
QString findIn(const QDir &dir, const QStringList &present, const QString &name)
{
    // The exact match wins where the file system allows names that differ only in case; the loop
    // below then accepts any case.
    if (present.contains(name))
        return dir.filePath(name);
    for (const QString &n : present) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    }
    return {};
}

QStringList filesOf(const QDir &dir)
{
    return dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
}

void loadHelpTexts(const QString &programDir, StartupHost &host)
{
    // One listing of the folder for all the pages' help files.
    const QDir dir(programDir + QStringLiteral("HELP"));
    // A missing HELP folder gives an empty list, so no help is loaded and start-up goes on.
    const QStringList present = filesOf(dir);
    for (const PageDescription &page : PageCatalogue::pages()) {
        if (page.helpFile.isEmpty())
            continue;
        const QString match = findIn(dir, present, page.helpFile);
        if (!match.isEmpty())
            host.loadHelp(page.helpView, match);
    }
}

} // namespace

void FormCreate(const QString &programFile, const QString &programDirIn, SatLibrary &library, StartupHost &host)
{
    const QString programDir = withSeparator(programDirIn);
    TEXEVersionData program;
    TEXEVersionData sat;
    try {
        // Either read may throw; one handler covers both, and nothing has been shown or loaded
        // yet.
        program = GetEXEVersionData(programFile);
        // The library's record is read from the file that load() below loads.
        sat = library.open(programDir + SatLibrary::fileName());
    } catch (const OsError &e) {
        host.showError(ErrorReport::osError(e.code(), e.message()));
        return;
    }

    host.setStatusPanel(1, QStringLiteral("Versão: ") + program.FileVersion);

    const auto &makers = acceptedMakerNames();
    if (std::find(makers.begin(), makers.end(), sat.LegalCopyright) == makers.end()) {
        for (const PageDescription &page : PageCatalogue::pages()) {
            if (page.disabledForOtherMaker)
                host.disableButton(page.leftButton);
        }
        host.showMessage(QStringLiteral("A DLL não pertence ao SAT ZORLEN"));
        host.showPage(PageCatalogue::kStartPage);
        return;
    }

    if (!library.load()) {
        host.showMessage(QStringLiteral("Erro na carga da DLL."));
        return;
    }
    library.bindFirstSixteen();

    // Version gate: libraries before version 3 lack ConsultarUltimaSessaoFiscal. Only the first
    // character of the version counts.
    const QString first = sat.FileVersion.left(1);
    // "3.1" gives 3. An empty version or a leading letter fails the conversion and ends start-up
    // here, with the sixteen entry points already bound.
    bool isNumber = false;
    const int major = first.toInt(&isNumber, 10);
    if (!isNumber) {
        host.showError(ErrorReport::conversionError(first));
        return;
    }
    // The missing function's slot stays unbound, so the buttons of pages that need it are
    // disabled.
    if (major <= 2) {
        for (const PageDescription &page : PageCatalogue::pages()) {
            if (page.needsVersion3)
                host.disableButton(page.leftButton);
        }
    } else {
        library.bindConsultarUltimaSessaoFiscal();
    }

    host.setStatusPanel(2, QStringLiteral("Versão da DLL: ") + sat.FileVersion);

    loadHelpTexts(programDir, host);

    QStringList ufs;
    for (const Uf &uf : kUfTable)
        ufs.append(QString::fromLatin1(uf.abbreviation));
    host.fillUF(ufs, kDefaultUfIndex);

    host.showPage(PageCatalogue::kStartPage);
}

} // namespace kovrex
