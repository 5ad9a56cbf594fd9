#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace kovrex {

// The 8-bit code page at the library boundary: Windows-1252 (the code page of Brazilian Windows).
// Every byte decodes to one character and encoding that character gives the byte back, so 8-bit
// texts survive a round trip unchanged (the five bytes Windows-1252 leaves undefined, 81 8D 8F 90 9D,
// map to the control characters U+0081, U+008D, U+008F, U+0090, U+009D, as Windows does).
class AnsiCodec
{
public:
    // Text to Windows-1252 bytes. A character the code page cannot hold becomes "?" (one "?" per
    // character: a surrogate pair gives one "?"). No terminating NUL is added.
    static QByteArray encode(QStringView text);
    // Windows-1252 bytes to text, one character per byte.
    static QString decode(const QByteArray &bytes);

    // The answer of the library as the operator sees it: the bytes decoded as UTF-8, every invalid
    // sequence shown as one U+FFFD (a truncated sequence gives one, a byte that cannot start or
    // continue a sequence one each).
    static QString decodeUtf8(const QByteArray &bytes);

    // The characters of a text that the code page cannot hold (each once, in order of first
    // appearance), as the code points they are: what encode() would turn into "?".
    static QList<char32_t> unencodable(QStringView text);
    // How a message names such a character: the character in quotes and its code point,
    // "\"ő\" (U+0151)".
    static QString characterName(char32_t codePoint);

    // The replacement byte for characters the code page cannot hold.
    static constexpr char kDefaultChar = '?';
};

} // namespace kovrex
