#pragma once

#include <QtGlobal>

namespace kovrex {

inline constexpr qsizetype kMaxDocumentBytes = 16 * 1024 * 1024;

} // namespace kovrex
