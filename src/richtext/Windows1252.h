#pragma once

namespace kovrex {

// The character of a Windows-1252 byte. The five bytes that code page leaves undefined (81, 8D, 8F,
// 90, 9D) give U+FFFD.
char16_t windows1252ToUnicode(unsigned char byte);

// The characters of the Symbol and Wingdings fonts that help texts use as bullets, arrows and marks
// (an \'B7 in the Symbol font is a bullet); other bytes give their Windows-1252 character.
char16_t symbolFontToUnicode(unsigned char byte);
char16_t wingdingsFontToUnicode(unsigned char byte);

} // namespace kovrex
