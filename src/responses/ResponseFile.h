#pragma once

#include "base/OsError.h"

#include <QString>

#include <optional>

namespace kovrex {

class DecodedDocument;

// Writes a saved response document (each line's bytes then CR LF, no byte-order mark).
//
// The folder is created when missing (one level). The file is replaced atomically: the text is
// written to a temporary file in the same folder and renamed over the old file, so a failed
// write leaves an earlier file of that name whole instead of deleted or half written.
class ResponseFile
{
public:
    // The operating system's error when the folder cannot be created or the file cannot be
    // written whole (the earlier file of that name is then left as it was); nothing once written.
    static std::optional<OsError> save(const QString &path, const DecodedDocument &document);
};

} // namespace kovrex
