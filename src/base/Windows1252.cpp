/*
 * Turns a byte of a pictorial font into a Unicode character, with one switch for each font. A byte
 * without a case of its own goes to windows1252ToUnicode under its default policy, so a byte that
 * code page leaves undefined gives U+FFFD.
 */
#include "base/Windows1252.h"

namespace kovrex {

char16_t symbolFontToUnicode(unsigned char byte)
{
    switch (byte) {
    case 0xB7: return 0x2022; // bullet
    case 0xA7: return 0x2663;
    case 0xA8: return 0x2666;
    case 0xA9: return 0x2665;
    case 0xAA: return 0x2660;
    case 0xAC: return 0x2190;
    case 0xAD: return 0x2191;
    case 0xAE: return 0x2192;
    case 0xAF: return 0x2193;
    case 0xB4: return 0x00D7;
    case 0xB8: return 0x00F7;
    case 0xB9: return 0x2260;
    case 0xA3: return 0x2264;
    case 0xB3: return 0x2265;
    case 0xDE: return 0x21D2;
    case 0xDC: return 0x21D0;
    case 0xE0: return 0x25CA;
    // For example 0x41 gives "A" here, and 0x81 gives U+FFFD.
    default: return windows1252ToUnicode(byte);
    }
}

char16_t wingdingsFontToUnicode(unsigned char byte)
{
    switch (byte) {
    case 0x6C: return 0x25CF; // black circle
    case 0x6E: return 0x25A0; // black square
    case 0x71: return 0x2751;
    case 0x75: return 0x25C6;
    case 0x77: return 0x2B25;
    case 0x9F: return 0x2022;
    case 0xA7: return 0x25AA; // small black square
    case 0xA8: return 0x25FB;
    case 0xD8: return 0x27A2; // arrowhead
    // This byte and 0xE8 give the same arrow, so the mapping cannot be turned back into bytes.
    case 0xE0: return 0x2794;
    case 0xE8: return 0x2794;
    case 0xF0: return 0x21E8;
    case 0xFB: return 0x2717; // ballot x
    case 0xFC: return 0x2713; // check mark
    case 0xFE: return 0x2611;
    default: return windows1252ToUnicode(byte);
    }
}

} // namespace kovrex
