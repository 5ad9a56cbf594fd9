#pragma once

#include <QByteArrayView>
#include <QString>

namespace kovrex {

// What a UTF-8 lead byte asks of the bytes after it: how many continuation bytes follow (0: the
// byte starts no well-formed sequence), the range the first of them must lie in (the others lie
// in 0x80..0xBF), and the bits of the code point the lead byte carries.
struct Utf8Lead
{
    int following = 0;
    uchar lower = 0x80;
    uchar upper = 0xBF;
    char32_t bits = 0;
};

constexpr Utf8Lead utf8Lead(uchar b)
{
    if (b >= 0xC2 && b <= 0xDF)
        return {1, 0x80, 0xBF, char32_t(b & 0x1F)};
    if (b >= 0xE0 && b <= 0xEF)
        return {2, uchar(b == 0xE0 ? 0xA0 : 0x80), uchar(b == 0xED ? 0x9F : 0xBF), char32_t(b & 0x0F)};
    if (b >= 0xF0 && b <= 0xF4)
        return {3, uchar(b == 0xF0 ? 0x90 : 0x80), uchar(b == 0xF4 ? 0x8F : 0xBF), char32_t(b & 0x07)};
    return {};
}

// UTF-8 bytes as the operator sees them: every invalid sequence becomes U+FFFD; a byte-order
// mark stays as U+FEFF.
class Utf8Text
{
public:
    static QString decode(QByteArrayView bytes);
    // Appends the decoded bytes to `out` without a temporary copy.
    static void append(QString &out, QByteArrayView bytes);
};

} // namespace kovrex
