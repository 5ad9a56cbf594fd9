#include "workbench/AnsiCodec.h"

#include "workbench/Utf8Text.h"

#include <array>

namespace kovrex {

namespace {

// Windows-1252 bytes 80..9F; the undefined ones map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

char16_t byteToChar(uchar byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighTable[byte - 0x80];
    return char16_t(byte);
}

// The byte for a character, or -1 when the code page has none.
int charToByte(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return int(ch);
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == ch)
            return int(0x80 + i);
    }
    return -1;
}

} // namespace

QByteArray AnsiCodec::encode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(kDefaultChar);
            ++i;
            continue;
        }
        const int byte = charToByte(ch.unicode());
        out.append(byte < 0 ? kDefaultChar : char(byte));
    }
    return out;
}

QString AnsiCodec::decode(const QByteArray &bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = QChar(byteToChar(uchar(bytes.at(i))));
    return out;
}

QString AnsiCodec::decodeUtf8(const QByteArray &bytes)
{
    return Utf8Text::decode(bytes);
}

} // namespace kovrex
