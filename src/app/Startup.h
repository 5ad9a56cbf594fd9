#pragma once

#include "app/SatLibrary.h"
#include "app/StartupHost.h"

#include <QString>

namespace kovrex {

// The window's creation sequence: both version records, the maker check, loading and binding the
// library, the version gate, the status bar, the help texts, the UF list and the start page.
// programFile is the running program's file; programDir the program folder, with or without its
// trailing separator.
void FormCreate(const QString &programFile, const QString &programDir, SatLibrary &library, StartupHost &host);

} // namespace kovrex
