#pragma once

#if defined(_WIN32)

#include "base/OsError.h"

namespace kovrex {

// The calling thread's last Windows error (GetLastError) and the system's text for it.
OsError lastWindowsError();

} // namespace kovrex

#endif
