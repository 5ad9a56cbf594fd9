#pragma once

#include "richtext/RtfProperties.h"

#include <cstdint>

namespace kovrex::rtf {

// Where the text of a group goes.
enum class Destination : std::uint8_t {
    Text,       // ordinary document text
    Skip,       // nothing inside is read
    FontTable,  // \fonttbl
    ColorTable, // \colortbl
    ListText,   // \pntext, \listtext: the bullet or number of one paragraph, as shown
    Numbering,  // {\*\pn ...}: the numbering of the paragraphs that follow
    Alternate,  // \upr: only its {\*\ud ...} part is read
};

// The state of one open group: a group starts with its parent's and gives it back when it closes.
struct GroupState
{
    CharProps chars;
    ParaProps para;
    Destination destination = Destination::Text;
    int unicodeSkip = 1; // \ucN
    bool starPending = false;
    // Inside {\*\pn ...}: what it says about the numbering.
    ListKind numberingKind = ListKind::None;
    int numberingLevel = 0;
    bool numberingContinue = false;
};

} // namespace kovrex::rtf
