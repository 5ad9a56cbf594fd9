#pragma once

#include "richtext/RtfProperties.h"

#include <string_view>

namespace kovrex::rtf {

// The control words the reader knows, by what they do.
// clang-format off
enum class Keyword {
    // character formatting
    B, I, Ul, UlNone, Strike, V, Super, Sub, NoSuperSub, Fs, F, Cf, Cb, Plain,
    // paragraph formatting
    Pard, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Ls, Ilvl, Intbl,
    // breaks and characters
    Par, Line, Tab, Cell, Row, Page, Symbol,
    // escapes
    U, Uc, Bin,
    // tables of the header
    Fonttbl, Colortbl, Fcharset, Family, Red, Green, Blue,
    // numbering
    Pntext, Listtext, Pn, PnLvlBlt, PnLvlBody, PnLvlCont, PnLvl, PnDec, PnLcltr, PnUcltr, PnLcrm, PnUcrm,
    Upr, Ud,
    // groups whose content is not text of the document
    SkipDestination,
};
// clang-format on

struct KeywordInfo
{
    Keyword keyword;
    char16_t symbol = 0;                 // the character of Keyword::Symbol
    FontFamily family = FontFamily::Nil; // the family class of Keyword::Family
};

// The entry of a control word, or null for a word the reader does not know.
const KeywordInfo *findKeyword(std::string_view name);

} // namespace kovrex::rtf
