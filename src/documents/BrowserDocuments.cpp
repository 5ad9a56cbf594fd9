/*
 * Works out which file a browser button opens: the path is built by DocumentPaths, or taken from
 * the edit, and passes through one existence check that turns a missing file into an empty result.
 */
#include "documents/BrowserDocuments.h"

#include "base/TextRules.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentPaths.h"

namespace kovrex {

namespace {

// Returns the very string that was tested, so the caller opens the file that was found; the answer
// holds only for the moment of the call.
std::optional<QString> ifExists(const QString &path)
{
    if (DocumentFile::exists(path))
        return path;
    return std::nullopt;
}

} // namespace

std::optional<QString> BrowserDocuments::endToEndAnswer(const QString &programFolder)
{
    return ifExists(DocumentPaths::savedEndToEndTest(programFolder));
}

std::optional<QString> BrowserDocuments::chosenFile(const QString &editText)
{
    // The file that was found is the one opened: the trimmed path.
    return ifExists(trimText(editText));
}

std::optional<QString> BrowserDocuments::savedSale(const QString &programFolder, const QString &editText)
{
    return ifExists(DocumentPaths::savedSale(programFolder, editText));
}

std::optional<QString> BrowserDocuments::generatedCancellation(const QString &programFolder, const QString &editText)
{
    return ifExists(DocumentPaths::generatedCancellation(programFolder, editText));
}

std::optional<QString> BrowserDocuments::savedCancellation(const QString &programFolder, const QString &editText)
{
    return ifExists(DocumentPaths::savedCancellation(programFolder, editText));
}

} // namespace kovrex
