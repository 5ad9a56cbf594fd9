#include "richtext/Windows1252.h"

namespace kovrex {

namespace {

// Bytes 80..9F of Windows-1252; the rest of the upper half equals Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

} // namespace

char16_t windows1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHigh[byte - 0x80];
    return char16_t(byte);
}

char16_t symbolFontToUnicode(unsigned char byte)
{
    switch (byte) {
    case 0xB7:
        return 0x2022; // bullet
    case 0xA7:
        return 0x2663;
    case 0xA8:
        return 0x2666;
    case 0xA9:
        return 0x2665;
    case 0xAA:
        return 0x2660;
    case 0xAC:
        return 0x2190;
    case 0xAD:
        return 0x2191;
    case 0xAE:
        return 0x2192;
    case 0xAF:
        return 0x2193;
    case 0xB4:
        return 0x00D7;
    case 0xB8:
        return 0x00F7;
    case 0xB9:
        return 0x2260;
    case 0xA3:
        return 0x2264;
    case 0xB3:
        return 0x2265;
    case 0xDE:
        return 0x21D2;
    case 0xDC:
        return 0x21D0;
    case 0xE0:
        return 0x25CA;
    default:
        return windows1252ToUnicode(byte);
    }
}

char16_t wingdingsFontToUnicode(unsigned char byte)
{
    switch (byte) {
    case 0x6C:
        return 0x25CF; // black circle
    case 0x6E:
        return 0x25A0; // black square
    case 0x71:
        return 0x2751;
    case 0x75:
        return 0x25C6;
    case 0x77:
        return 0x2B25;
    case 0x9F:
        return 0x2022;
    case 0xA7:
        return 0x25AA; // small black square
    case 0xA8:
        return 0x25FB;
    case 0xD8:
        return 0x27A2; // arrowhead
    case 0xE0:
        return 0x2794;
    case 0xE8:
        return 0x2794;
    case 0xF0:
        return 0x21E8;
    case 0xFB:
        return 0x2717; // ballot x
    case 0xFC:
        return 0x2713; // check mark
    case 0xFE:
        return 0x2611;
    default:
        return windows1252ToUnicode(byte);
    }
}

} // namespace kovrex
