#pragma once

// The reference material kept beside the project (the tax authority's schemas, real sale inputs),
// never copied into it: read from KOVREX_REFERENCE_DIR, or else from ../shared/reference next to
// the sources. A checkout without it stays green: a test that needs a file of it skips, saying so.
// When KOVREX_REFERENCE_DIR is set the run asked for that material, and a test that does not find
// what it needs there fails instead.

#include <QString>
#include <QTest>

namespace kovrex::test {

// The reference folder.
QString referenceDir();
// The path of `relative` inside the reference folder.
QString referencePath(const QString &relative);
// Whether KOVREX_REFERENCE_DIR is set, so that missing material is a failure.
bool referenceAskedFor();
// An empty text when the reference file `path` is there, otherwise what a test reports.
QString missingReference(const QString &path);

} // namespace kovrex::test

// In a test function: ends it when the reference file `path` is absent, with a skip, or with a
// failure when KOVREX_REFERENCE_DIR is set.
#define KOVREX_REQUIRE_REFERENCE(path)                                                                                 \
    do {                                                                                                               \
        const QString kovrexMissing = kovrex::test::missingReference(path);                                            \
        if (!kovrexMissing.isEmpty()) {                                                                                \
            if (kovrex::test::referenceAskedFor())                                                                     \
                QFAIL(qPrintable(kovrexMissing));                                                                      \
            QSKIP(qPrintable(kovrexMissing));                                                                          \
        }                                                                                                              \
    } while (false)

// In a set-up function whose tests then skip one by one: fails when KOVREX_REFERENCE_DIR is set and
// the reference file `path` is absent, and otherwise does nothing.
#define KOVREX_EXPECT_REFERENCE(path)                                                                                  \
    do {                                                                                                               \
        const QString kovrexMissing = kovrex::test::missingReference(path);                                            \
        if (!kovrexMissing.isEmpty() && kovrex::test::referenceAskedFor())                                             \
            QFAIL(qPrintable(kovrexMissing));                                                                          \
    } while (false)
