#include "app/Startup.h"

#include "app/ErrorReport.h"
#include "app/MakerNames.h"
#include "app/OsError.h"
#include "app/UfTable.h"
#include "app/VersionInfoReader.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kovrex {

namespace {

constexpr int kStartPage = 14;

QString withSeparator(const QString &dir)
{
    return dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\')) ? dir : dir + QLatin1Char('/');
}

void loadHelpTexts(const QString &programDir, StartupHost &host)
{
    const QString helpDir = programDir + QStringLiteral("HELP");
    // One listing of the folder for all fifteen names.
    QDir dir(helpDir);
    const QStringList present = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const HelpFile &help : kHelpFiles) {
        const QString wanted = QString::fromLatin1(help.file);
        QString match;
        if (present.contains(wanted))
            match = wanted;
        else if (const auto it = std::find_if(present.begin(), present.end(),
                                              [&](const QString &n) { return n.compare(wanted, Qt::CaseInsensitive) == 0; });
                 it != present.end())
            match = *it;
        if (!match.isEmpty())
            host.loadHelp(QString::fromLatin1(help.view), dir.filePath(match));
    }
}

} // namespace

QString findFileIgnoringCase(const QString &dir, const QString &name)
{
    const QDir d(dir);
    if (QFileInfo(d.filePath(name)).isFile())
        return d.filePath(name);
    const QStringList present = d.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &n : present)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return d.filePath(n);
    return {};
}

void FormCreate(const QString &programFile, const QString &programDirIn, SatLibrary &library, StartupHost &host)
{
    const QString programDir = withSeparator(programDirIn);
    TEXEVersionData program;
    TEXEVersionData sat;
    try {
        program = GetEXEVersionData(programFile);
        sat = GetEXEVersionData(programDir + SatLibrary::fileName());
    } catch (const OsError &e) {
        host.showError(ErrorReport::osError(e.code(), e.message()));
        return;
    }

    host.setStatusPanel(1, QStringLiteral("Versão: ") + program.FileVersion);

    const auto &makers = acceptedMakerNames();
    if (std::find(makers.begin(), makers.end(), sat.LegalCopyright) == makers.end()) {
        for (const char *button : kMismatchButtons)
            host.disableButton(QString::fromLatin1(button));
        host.showMessage(QStringLiteral("A DLL não pertence ao SAT ZORLEN"));
        host.showPage(kStartPage);
        return;
    }

    if (!library.load(programDir + SatLibrary::fileName())) {
        host.showMessage(QStringLiteral("Erro na carga da DLL."));
        return;
    }
    library.bindFirstSixteen();

    // Version gate: libraries before version 3 lack ConsultarUltimaSessaoFiscal. Only the first
    // character of the version counts.
    const QString first = sat.FileVersion.left(1);
    bool isNumber = false;
    const int major = first.toInt(&isNumber, 10);
    if (!isNumber) {
        host.showError(ErrorReport::conversionError(first));
        return;
    }
    if (major <= 2)
        host.disableButton(QStringLiteral("BtnConsSessaoFiscal"));
    else
        library.bindConsultarUltimaSessaoFiscal();

    host.setStatusPanel(2, QStringLiteral("Versão da DLL: ") + sat.FileVersion);

    loadHelpTexts(programDir, host);

    QStringList ufs;
    for (const Uf &uf : kUfTable)
        ufs.append(QString::fromLatin1(uf.abbreviation));
    host.fillUF(ufs, kDefaultUfIndex);

    host.showPage(kStartPage);
}

} // namespace kovrex
