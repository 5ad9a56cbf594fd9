/*
 * Pairs the calling thread's error code with the system's message, which is empty when Windows has
 * none for it.
 */
#include "base/WindowsError.h"

#if defined(_WIN32)

#include <windows.h>

namespace kovrex {

OsError lastWindowsError()
{
    // Read before anything else, since later system calls may replace the code.
    const DWORD code = GetLastError();
    wchar_t *text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    const QString message =
        length ? QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed() : QString();
    // FormatMessageW allocated this buffer; after a failure the pointer is still null, which
    // LocalFree accepts.
    LocalFree(text);
    return OsError(static_cast<int>(code), message);
}

} // namespace kovrex

#endif
