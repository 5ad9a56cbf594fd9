/*
 * Finds the corpus and reference folders from paths fixed at build time, the second replaceable
 * through the environment, and words what is missing.
 */
#include "ReferenceFiles.h"

#include "Corpus.h"

#include <QDir>
#include <QFileInfo>

namespace kovrex::test {

QString corpusDir()
{
    return QStringLiteral(KOVREX_CORPUS_DIR);
}

QString referenceDir()
{
    const QString fromEnvironment = qEnvironmentVariable("KOVREX_REFERENCE_DIR");
    // A variable set to empty text counts as unset, as in referenceAskedFor(), so falling back to
    // the default folder never makes missing material a failure.
    return QDir::cleanPath(fromEnvironment.isEmpty() ? QStringLiteral(KOVREX_DEFAULT_REFERENCE_DIR) : fromEnvironment);
}

QString referencePath(const QString &relative)
{
    return QDir(referenceDir()).filePath(relative);
}

bool referenceAskedFor()
{
    return !qEnvironmentVariableIsEmpty("KOVREX_REFERENCE_DIR");
}

QString missingReference(const QString &path)
{
    // Checked before the file, so that an absent folder is reported itself.
    if (!QFileInfo(referenceDir()).isDir())
        return QStringLiteral("the reference folder %1 is not there (KOVREX_REFERENCE_DIR)").arg(referenceDir());
    if (!QFileInfo::exists(path))
        return QStringLiteral("reference file %1 is not there (KOVREX_REFERENCE_DIR)").arg(path);
    return {};
}

} // namespace kovrex::test
