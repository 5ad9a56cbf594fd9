#pragma once

#include <array>

namespace kovrex {

// Windows-1252, the code page of Brazilian Windows: one table for the workbench, with two policies
// for the five bytes the code page leaves undefined (81, 8D, 8F, 90, 9D).
enum class UndefinedByte {
    Replacement,      // U+FFFD: a text read for showing (the help texts)
    ControlCharacter, // the C1 control character of the same value, as Windows maps them, so that
                      // 8-bit texts at the library boundary survive a round trip unchanged
};

// Bytes 80..9F; the rest of the upper half equals Latin-1. Undefined bytes hold 0.
inline constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 98-9F
};

// The character of a Windows-1252 byte.
inline char16_t windows1252ToUnicode(unsigned char byte, UndefinedByte undefined = UndefinedByte::Replacement)
{
    if (byte < 0x80 || byte >= 0xA0)
        return char16_t(byte);
    const char16_t mapped = kWindows1252High[byte - 0x80];
    if (mapped != 0)
        return mapped;
    return undefined == UndefinedByte::Replacement ? char16_t(0xFFFD) : char16_t(byte);
}

// The byte of a character under the ControlCharacter policy, or -1 when the code page has none.
inline int unicodeToWindows1252(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return int(ch);
    for (std::size_t i = 0; i < kWindows1252High.size(); ++i) {
        if (kWindows1252High[i] == ch || (kWindows1252High[i] == 0 && ch == 0x80 + i))
            return int(0x80 + i);
    }
    return -1;
}

// The characters of the Symbol and Wingdings fonts that help texts use as bullets, arrows and marks
// (an \'B7 in the Symbol font is a bullet); other bytes give their Windows-1252 character.
char16_t symbolFontToUnicode(unsigned char byte);
char16_t wingdingsFontToUnicode(unsigned char byte);

} // namespace kovrex
