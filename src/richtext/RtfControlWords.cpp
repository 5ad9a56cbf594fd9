#include "richtext/RtfParser.h"

#include "base/Windows1252.h"
#include "richtext/RtfDocumentBuilder.h"
#include "richtext/RtfKeywords.h"
#include "richtext/RtfTables.h"

#include <algorithm>

// What the control words do: the formatting of characters and paragraphs, breaks, symbols,
// escapes, the tables of the header and the numbering of lists.

namespace kovrex::rtf {

namespace {

constexpr int kMaxFontSize = 576; // half-points (288 points)
constexpr int kMaxTwips = 31680;  // 22 inches
constexpr int kMaxUnicodeSkip = 16;
constexpr int kLastListLevel = RtfDocumentBuilder::kListLevels - 1;

int clampTwips(int value)
{
    return std::clamp(value, -kMaxTwips, kMaxTwips);
}

ListKind numberingStyle(Keyword keyword)
{
    switch (keyword) {
    case Keyword::PnLcltr: return ListKind::LowerAlpha;
    case Keyword::PnUcltr: return ListKind::UpperAlpha;
    case Keyword::PnLcrm: return ListKind::LowerRoman;
    case Keyword::PnUcrm: return ListKind::UpperRoman;
    default: return ListKind::Decimal;
    }
}

} // namespace

void RtfParser::controlWord(const ControlWord &word)
{
    const bool counted = consumeFallback();
    const KeywordInfo *info = findKeyword(word.name);
    if (info != nullptr && info->keyword == Keyword::Bin) {
        // Binary data: skipped whatever the state, also when the word is part of a fallback.
        if (!m_scanner.skip(word.hasParam && word.param > 0 ? word.param : 0))
            m_malformed = true;
        return;
    }
    if (counted)
        return;

    GroupState &s = state();
    if (s.starPending) {
        s.starPending = false;
        const bool honoured =
            info != nullptr &&
            (info->keyword == Keyword::Pn || (info->keyword == Keyword::Ud && s.destination == Destination::Alternate));
        if (!honoured) {
            setDestination(Destination::Skip);
            return;
        }
    }
    if (info == nullptr)
        return; // unknown control word

    switch (info->keyword) {
    case Keyword::B:
    case Keyword::I:
    case Keyword::Ul:
    case Keyword::UlNone:
    case Keyword::Strike:
    case Keyword::V:
    case Keyword::Super:
    case Keyword::Sub:
    case Keyword::NoSuperSub:
    case Keyword::Fs:
    case Keyword::F:
    case Keyword::Cf:
    case Keyword::Cb:
    case Keyword::Plain: characterFormatting(*info, word); break;
    case Keyword::Pard:
    case Keyword::Ql:
    case Keyword::Qc:
    case Keyword::Qr:
    case Keyword::Qj:
    case Keyword::Li:
    case Keyword::Ri:
    case Keyword::Fi:
    case Keyword::Sb:
    case Keyword::Sa:
    case Keyword::Ls:
    case Keyword::Ilvl:
    case Keyword::Intbl: paragraphFormatting(*info, word); break;
    case Keyword::Par:
    case Keyword::Page:
        if (s.destination == Destination::Text)
            m_builder.paragraphEnd(s.chars, s.para);
        break;
    case Keyword::Row:
        if (s.destination == Destination::Text)
            m_builder.rowEnd(s.chars, s.para);
        break;
    case Keyword::Cell:
        if (s.destination == Destination::Text)
            m_builder.cellEnd(s.chars, s.para);
        break;
    case Keyword::Line: character(0x2028); break;
    case Keyword::Tab: character('\t'); break;
    case Keyword::Symbol: character(info->symbol); break;
    case Keyword::U: {
        int value = word.param;
        if (value < 0)
            value += 65536;
        char16_t ch = (word.hasParam && value >= 0 && value <= 0xFFFF) ? char16_t(value) : char16_t(0xFFFD);
        if (ch >= 0xF020 && ch <= 0xF0FF) {
            // Symbol-font characters written in the private area.
            const char16_t mapped = symbolFontToUnicode(static_cast<unsigned char>(ch & 0xFF));
            if (mapped != windows1252ToUnicode(static_cast<unsigned char>(ch & 0xFF)))
                ch = mapped;
        }
        character(ch);
        m_fallbackToSkip = state().unicodeSkip;
        break;
    }
    case Keyword::Uc: s.unicodeSkip = std::clamp(word.param, 0, kMaxUnicodeSkip); break;
    case Keyword::Bin: break;
    case Keyword::Fonttbl: setDestination(Destination::FontTable); break;
    case Keyword::Colortbl: setDestination(Destination::ColorTable); break;
    case Keyword::Fcharset:
        if (s.destination == Destination::FontTable)
            m_tables.setFontCharset(word.param);
        break;
    case Keyword::Family:
        if (s.destination == Destination::FontTable)
            m_tables.setFontFamily(info->family);
        break;
    case Keyword::Red:
        if (s.destination == Destination::ColorTable)
            m_tables.setRed(std::clamp(word.param, 0, 255));
        break;
    case Keyword::Green:
        if (s.destination == Destination::ColorTable)
            m_tables.setGreen(std::clamp(word.param, 0, 255));
        break;
    case Keyword::Blue:
        if (s.destination == Destination::ColorTable)
            m_tables.setBlue(std::clamp(word.param, 0, 255));
        break;
    case Keyword::Pntext:
    case Keyword::Listtext: setDestination(Destination::ListText); break;
    case Keyword::Pn: setDestination(Destination::Numbering); break;
    case Keyword::PnLvlBlt:
    case Keyword::PnLvlBody:
    case Keyword::PnLvlCont:
    case Keyword::PnLvl:
    case Keyword::PnDec:
    case Keyword::PnLcltr:
    case Keyword::PnUcltr:
    case Keyword::PnLcrm:
    case Keyword::PnUcrm: numbering(*info, word); break;
    case Keyword::Upr: setDestination(Destination::Alternate); break;
    case Keyword::Ud:
        if (s.destination == Destination::Alternate)
            s.destination = Destination::Text;
        break;
    case Keyword::SkipDestination: setDestination(Destination::Skip); break;
    }
}

void RtfParser::characterFormatting(const KeywordInfo &info, const ControlWord &word)
{
    GroupState &s = state();
    CharProps &chars = s.chars;
    const bool on = !word.hasParam || word.param != 0;
    switch (info.keyword) {
    case Keyword::B: chars.bold = on; break;
    case Keyword::I: chars.italic = on; break;
    case Keyword::Ul: chars.underline = on; break;
    case Keyword::UlNone: chars.underline = false; break;
    case Keyword::Strike: chars.strike = on; break;
    case Keyword::V: chars.hidden = on; break;
    case Keyword::Super: chars.vertical = VerticalPosition::Superscript; break;
    case Keyword::Sub: chars.vertical = VerticalPosition::Subscript; break;
    case Keyword::NoSuperSub: chars.vertical = VerticalPosition::Baseline; break;
    case Keyword::Fs: chars.fontSize = word.hasParam ? std::clamp(word.param, 0, kMaxFontSize) : 0; break;
    case Keyword::F:
        if (s.destination == Destination::FontTable)
            m_tables.beginFont(std::max(0, word.param));
        else
            chars.font = word.hasParam ? std::max(0, word.param) : -1;
        break;
    case Keyword::Cf: chars.color = std::max(0, word.param); break;
    case Keyword::Cb: chars.background = std::max(0, word.param); break;
    case Keyword::Plain: chars = CharProps{}; break;
    default: break;
    }
}

void RtfParser::paragraphFormatting(const KeywordInfo &info, const ControlWord &word)
{
    ParaProps &para = state().para;
    switch (info.keyword) {
    case Keyword::Pard: para = ParaProps{}; break;
    case Keyword::Ql: para.alignment = Alignment::Left; break;
    case Keyword::Qc: para.alignment = Alignment::Centre; break;
    case Keyword::Qr: para.alignment = Alignment::Right; break;
    case Keyword::Qj: para.alignment = Alignment::Justified; break;
    case Keyword::Li: para.leftIndent = clampTwips(word.param); break;
    case Keyword::Ri: para.rightIndent = clampTwips(word.param); break;
    case Keyword::Fi: para.firstIndent = clampTwips(word.param); break;
    case Keyword::Sb: para.spaceBefore = std::clamp(word.param, 0, kMaxTwips); break;
    case Keyword::Sa: para.spaceAfter = std::clamp(word.param, 0, kMaxTwips); break;
    case Keyword::Ls:
        if (para.list == ListKind::None)
            para.list = ListKind::Bullet;
        break;
    case Keyword::Ilvl: para.listLevel = std::clamp(word.param, 0, kLastListLevel); break;
    case Keyword::Intbl: para.inTable = true; break;
    default: break;
    }
}

void RtfParser::numbering(const KeywordInfo &info, const ControlWord &word)
{
    // Only inside {\*\pn ...}; the paragraphs take it over when the group closes.
    GroupState &s = state();
    if (s.destination != Destination::Numbering)
        return;
    switch (info.keyword) {
    case Keyword::PnLvlBlt:
        s.numberingKind = ListKind::Bullet;
        s.numberingLevel = 0;
        break;
    case Keyword::PnLvlBody:
        if (s.numberingKind == ListKind::None)
            s.numberingKind = ListKind::Decimal;
        break;
    case Keyword::PnLvlCont: s.numberingContinue = true; break;
    case Keyword::PnLvl:
        s.numberingLevel = std::clamp(word.param, 1, kLastListLevel + 1) - 1; // \pnlvl counts from 1
        if (s.numberingKind == ListKind::None)
            s.numberingKind = ListKind::Decimal;
        break;
    case Keyword::PnDec:
    case Keyword::PnLcltr:
    case Keyword::PnUcltr:
    case Keyword::PnLcrm:
    case Keyword::PnUcrm:
        if (s.numberingKind != ListKind::Bullet)
            s.numberingKind = numberingStyle(info.keyword);
        break;
    default: break;
    }
}

} // namespace kovrex::rtf
