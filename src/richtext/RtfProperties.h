#pragma once

#include <cstdint>

namespace kovrex::rtf {

// What the control words of an RTF document say about its characters and paragraphs.

enum class Alignment : std::uint8_t { Left, Centre, Right, Justified }; // \ql \qc \qr \qj

enum class VerticalPosition : std::uint8_t { Baseline, Superscript, Subscript }; // \nosupersub \super \sub

// The family class of a font of the font table: it chooses the replacement of a missing font.
enum class FontFamily : std::uint8_t { Nil, Roman, Swiss, Modern, Script, Decor, Tech }; // \fnil ... \ftech

// How the bytes of a font are read: as Windows-1252 text, or as the symbols of Symbol or Wingdings.
enum class FontKind : std::uint8_t { Text, Symbol, Wingdings };

// The bullet or numbering of a paragraph in a list.
enum class ListKind : std::uint8_t {
    None,
    Bullet,
    Circle,
    Square,
    Decimal,
    LowerAlpha,
    UpperAlpha,
    LowerRoman,
    UpperRoman
};

struct CharProps
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    VerticalPosition vertical = VerticalPosition::Baseline;
    int fontSize = 0; // half-points; 0 keeps the document's font size
    int font = -1;    // index in the font table; -1 keeps the document's font
    int color = 0;    // index in the colour table; 0 keeps the document's colour
    int background = 0;
    bool operator==(const CharProps &) const = default;
};

struct ParaProps
{
    Alignment alignment = Alignment::Left;
    int leftIndent = 0; // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    ListKind list = ListKind::None; // from {\*\pn...} or \ls
    int listLevel = 0;
    bool inTable = false;
};

} // namespace kovrex::rtf
