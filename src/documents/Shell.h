#pragma once

#include <QString>

namespace kovrex {

// The system shell's "open" on a document: the file opens in the program that the system
// associates with its type (the "Abrir no Browser" buttons). The window implements it with the
// desktop services; tests record the paths instead of launching anything.
class Shell
{
public:
    virtual ~Shell() = default;

    // Asks the shell to open the file at path.
    virtual void open(const QString &path) = 0;
    // The same, and whether the shell took it: false when it reported that it could not open the
    // file (no program associated with its type, for instance). A shell that cannot tell says
    // true.
    virtual bool tryOpen(const QString &path)
    {
        open(path);
        return true;
    }
};

} // namespace kovrex
