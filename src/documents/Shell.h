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

    // Asks the shell to open the file at path. What comes of it is not examined: when nothing is
    // associated with the file type, nothing is reported.
    virtual void open(const QString &path) = 0;
};

} // namespace kovrex
