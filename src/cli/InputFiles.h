#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

namespace kovrex::cli {

// The files named on the command line. A file option stands for what a page's "..." button
// picks: a readable regular file, named relative to the current folder. "-" stands for standard
// input, read whole (up to the documents' limit) into a file of a temporary folder.
class InputFiles
{
public:
    struct Resolved
    {
        QString path;    // the file's full path, when it can be read
        QString refusal; // otherwise why not ("arquivo não encontrado: …")
    };

    // The file `given` names, or why it cannot be read. `what` names the option in the refusal.
    static Resolved regularFile(const QString &given, const QString &what);
    // Standard input as a file named `name` in `folder` (made on first use).
    static Resolved standardInput(std::shared_ptr<QTemporaryDir> &folder, const QString &name, const QString &what);
    // Either of the two, as `given` says.
    static Resolved resolve(const QString &given, std::shared_ptr<QTemporaryDir> &folder, const QString &what);
};

} // namespace kovrex::cli
