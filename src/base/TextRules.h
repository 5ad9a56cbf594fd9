#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace kovrex {

// Small text rules shared by the command texts and the calls.

// The character that stands for each character of an access code in a command text.
inline constexpr QChar kMaskChar = QLatin1Char('*');

// The text without leading and trailing blanks and control characters (U+0000..U+0020 and the
// other Unicode control characters, U+007F..U+009F).
QString trimText(QStringView text);
// One mask character per character (UTF-16 unit) of the text.
QString maskText(QStringView text);
// The text with every CR LF pair removed, and every remaining LF (the line break of a plain-text
// memo) too; nothing else changes.
QString removeLineBreaks(QStringView text);

// Every CR LF pair and every lone CR of the text from `from` on becomes "\n", in place.
void toLineFeeds(QString &text, qsizetype from = 0);

// The integer value of a text the way the platform's string-to-integer conversion reads it:
// optional leading spaces, an optional "+" or "-", decimal digits, nothing after them, within the
// 32-bit signed range. Empty when the text is not such an integer.
std::optional<qint32> toInteger(QStringView text);

} // namespace kovrex
