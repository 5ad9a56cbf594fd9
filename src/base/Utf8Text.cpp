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
        const Utf8Lead lead = utf8Lead(b);
        if (lead.following == 0) {
            *dst++ = kReplacement;
            ++i;
            continue;
        }
        const int needed = lead.following;
        char32_t code = lead.bits;
        uchar lower = lead.lower;
        uchar upper = lead.upper;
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
