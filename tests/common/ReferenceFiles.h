#pragma once

// The reference material kept beside the project (the tax authority's schemas, real sale inputs):
// read from ../shared/reference next to the sources, or from KOVREX_REFERENCE_DIR. A test that
// needs a file of it skips, saying so, when the folder is absent; it fails instead when
// KOVREX_REFERENCE_DIR names a folder without the file, since the run then asked for it.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

namespace kovrex::test {

inline QString referenceDir()
{
    const QString fromEnvironment = qEnvironmentVariable("KOVREX_REFERENCE_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(QStringLiteral(KOVREX_SOURCE_DIR)).filePath(QStringLiteral("../shared/reference"));
}

inline bool referenceAskedFor()
{
    return !qEnvironmentVariableIsEmpty("KOVREX_REFERENCE_DIR");
}

} // namespace kovrex::test

// Ends the test when the reference file `path` is absent: a skip, or a failure when
// KOVREX_REFERENCE_DIR was set.
#define KOVREX_REQUIRE_REFERENCE(path)                                                                                 \
    do {                                                                                                               \
        if (!QFile::exists(path)) {                                                                                    \
            if (kovrex::test::referenceAskedFor())                                                                     \
                QFAIL(qPrintable(QStringLiteral("reference file absent from KOVREX_REFERENCE_DIR: ") + (path)));       \
            QSKIP("reference material absent (../shared/reference or KOVREX_REFERENCE_DIR)");                          \
        }                                                                                                              \
    } while (false)
