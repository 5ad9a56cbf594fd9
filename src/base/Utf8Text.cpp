#include "base/Utf8Text.h"

namespace kovrex {

QString Utf8Text::decode(QByteArrayView bytes)
{
    QString out;
    append(out, bytes);
    return out;
}

void Utf8Text::append(QString &out, QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    // Every byte gives at most one UTF-16 unit (a four-byte sequence gives two), so the text
    // never needs more units than the bytes it comes from.
    const qsizetype start = out.size();
    out.resize(start + bytes.size());
    char16_t *dst = reinterpret_cast<char16_t *>(out.data()) + start;
    const auto *src = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    constexpr char16_t kReplacement = 0xFFFD;

    // Each maximal ill-formed subpart becomes one U+FFFD (the recommended practice of Unicode,
    // which the Windows decoder follows): a truncated sequence gives one replacement.
    qsizetype i = 0;
    while (i < n) {
        const uchar b = src[i];
        if (b < 0x80) {
            *dst++ = b;
            ++i;
            continue;
        }
        int needed;
        char32_t code;
        uchar lower = 0x80;
        uchar upper = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            needed = 1;
            code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            needed = 2;
            code = b & 0x0F;
            if (b == 0xE0)
                lower = 0xA0;
            else if (b == 0xED)
                upper = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            needed = 3;
            code = b & 0x07;
            if (b == 0xF0)
                lower = 0x90;
            else if (b == 0xF4)
                upper = 0x8F;
        } else {
            *dst++ = kReplacement;
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        bool complete = true;
        for (int k = 0; k < needed; ++k, ++j) {
            if (j >= n || src[j] < lower || src[j] > upper) {
                complete = false;
                break;
            }
            code = (code << 6) | (src[j] & 0x3F);
            lower = 0x80;
            upper = 0xBF;
        }
        if (!complete) {
            // The bytes accepted so far form one ill-formed subpart; the byte that broke the
            // sequence is read again as the start of the next one.
            *dst++ = kReplacement;
            i = j;
            continue;
        }
        if (code >= 0x10000) {
            *dst++ = char16_t(0xD800 + ((code - 0x10000) >> 10));
            *dst++ = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            *dst++ = char16_t(code);
        }
        i = j;
    }
    out.resize(dst - reinterpret_cast<const char16_t *>(out.constData()));
}

} // namespace kovrex
