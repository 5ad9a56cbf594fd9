#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace kovrex {

// The value of a text that is written as a decimal integer: optional leading blanks, an optional
// "+" or "-", then one or more decimal digits 0-9 and nothing else. Anything else (empty, blanks
// only, a trailing blank, a letter, a sign without digits) gives no value. Values whose magnitude
// exceeds 10^15 are clamped to +-10^15, which is larger than any bound a rule compares with.
std::optional<qint64> decimalIntegerValue(QStringView text);

} // namespace kovrex
