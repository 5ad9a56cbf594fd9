#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace kovrex {

// The text with blanks and control characters (U+0000..U+0020, U+007F..U+009F) removed at both ends.
QString trimBlanksAndControls(QStringView text);

// The value of a text that is written as a decimal integer: optional leading blanks, an optional
// "+" or "-", then one or more decimal digits 0-9 and nothing else. Anything else (empty, blanks
// only, a trailing blank, a letter, a sign without digits) gives no value. Values whose magnitude
// exceeds 10^15 are clamped to +-10^15, which is larger than any bound a rule compares with.
std::optional<qint64> decimalIntegerValue(QStringView text);

// True when the text is a decimal integer (as above) that fits a signed 32-bit integer, which is
// what the device's integer arguments take.
bool isInt32Text(QStringView text);

// One mask character "*" for every character (UTF-16 unit) of the text.
QString maskedText(const QString &text);

} // namespace kovrex
