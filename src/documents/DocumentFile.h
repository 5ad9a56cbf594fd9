#pragma once

#include "base/OsError.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kovrex {

// The document files the workbench reads and writes below the program folder.
class DocumentFile
{
public:
    // "A file exists under this name", as the file edits mean it: the path, used as given (not
    // trimmed), names an existing file and not a folder. An empty path names nothing.
    static bool exists(const QString &path);

    // Writes bytes as the file at path. Its folder is created when missing (one level: the program
    // folder itself exists). The file is replaced atomically: the bytes go to a temporary file in
    // the same folder, every write and the final flush to the disk are checked, and only then is
    // it renamed over the old one, so a failed write (a full disk, a read-only folder) leaves an
    // earlier file of that name whole instead of deleted or half written. Only the program's own
    // regular file is written: a symbolic link standing under that name is replaced by the new
    // file, never followed, so the file it points to is not touched.
    // Returns the operating system's error when the folder cannot be created or the file cannot
    // be written; nothing when the file was written whole.
    static std::optional<OsError> write(const QString &path, const QByteArray &bytes);

    // Why write() could not keep a file at path, as far as it can be told before writing: a name
    // longer than the system takes, a folder in its place, a folder that is a file or in which
    // no file can be made. std::nullopt when nothing stands in the way (a full disk still may).
    static std::optional<QString> cannotWrite(const QString &path);

    // What a failed write tells the operator besides the system's error, in two lines: what was
    // not saved ("o CFe de retorno") in which folder under which name, and that no earlier file
    // was replaced.
    static QString notSaved(const QString &what, const QString &folder, const QString &name);
    static QString nothingReplaced();
};

} // namespace kovrex
