#pragma once

#include <QtGlobal>

namespace kovrex {

// The largest document the workbench reads (a chosen sale or cancellation, standard input): far
// above the 1,500 KB a device accepts, so that an oversized document still reaches the device
// and is refused by it, while a file of gigabytes is never read.
inline constexpr qsizetype kMaxDocumentBytes = 16 * 1024 * 1024;

} // namespace kovrex
