/*
 * Chooses the folder by trying it out: forProgramFolder creates a temporary file in the program
 * folder and, when the system refuses, switches to the per-user folder and keeps the refusal for
 * description() to quote. chosen() takes the name it is given and neither tests nor creates the
 * folder. Both pass their result through withSlash, so a file name can be appended to path
 * directly.
 */
#include "documents/WorkFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace kovrex {

namespace {

QString withSlash(QString folder)
{
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Whether a new file can be made in the folder; the system's reason when not.
QString whyNotWritable(const QString &folder)
{
    // The X's become a unique name, so no existing file is touched, and the file is removed when
    // probe goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kovrex-XXXXXX")));
    if (probe.open())
        return {};
    return probe.errorString();
}

} // namespace

WorkFolder WorkFolder::forProgramFolder(const QString &programFolder)
{
    WorkFolder folder;
    folder.path = withSlash(programFolder);
    if (programFolder.isEmpty() || !QFileInfo(programFolder).isDir())
        return folder;
    const QString reason = whyNotWritable(programFolder);
    if (reason.isEmpty())
        return folder;
    folder.origin = Origin::UserData;
    // Taken before path is overwritten below; description() needs both folders.
    folder.programFolder = folder.path;
    folder.reason = reason;
    folder.path = withSlash(userDataFolder());
    QDir().mkpath(folder.path);
    return folder;
}

WorkFolder WorkFolder::chosen(const QString &folderName)
{
    WorkFolder folder;
    folder.path = withSlash(QFileInfo(folderName).absoluteFilePath());
    folder.origin = Origin::Chosen;
    return folder;
}

QString WorkFolder::userDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#if defined(Q_OS_WIN)
    return QDir(base).filePath(QStringLiteral("Kovrex"));
#else
    return QDir(base).filePath(QStringLiteral("kovrex"));
#endif
}

QString WorkFolder::description() const
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (origin) {
    case Origin::ProgramFolder: break;
    case Origin::Chosen: return QStringLiteral("Pasta de trabalho: %1").arg(shown);
    case Origin::UserData:
        // One arg() call fills all the places in a single pass, so a "%1" inside a folder name is
        // not taken for a place.
        return QStringLiteral("Pasta de trabalho: %1 (a pasta do programa %2 não pode ser gravada: %3)")
            .arg(shown, QDir::toNativeSeparators(programFolder), reason);
    }
    return {};
}

} // namespace kovrex
