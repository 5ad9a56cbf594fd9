/*
 * Walks the bytes once and keeps a stack with the states of the open groups. Braces push and pop
 * it, control words and symbols change its top, and decoded text passes through character(), which
 * sends it to the builder or the tables by the destination of the top state. Skipped groups take a
 * shorter path, skipGroup. The data must start with a brace, because state() needs a group on the
 * stack; the document group stays there after its closing brace, so currentState() still works for
 * the last paragraph.
 */
#include "richtext/RtfParser.h"

#include "base/Windows1252.h"
#include "richtext/RtfDocumentBuilder.h"
#include "richtext/RtfTables.h"

#include <algorithm>

namespace kovrex::rtf {

RtfParser::RtfParser(RtfDocumentBuilder &builder, RtfTables &tables, int maxDepth)
    : m_builder(builder), m_tables(tables), m_maxDepth(std::max(1, maxDepth))
{
}

void RtfParser::parse(const char *data, qsizetype size)
{
    m_scanner = RtfScanner(data, size);
    m_stack.clear();
    // openGroup keeps at most m_maxDepth states, so the stack never outgrows this. The
    // constructor's minimum of 1 keeps a negative limit from becoming a huge size here.
    m_stack.reserve(std::size_t(m_maxDepth));
    while (!m_scanner.atEnd() && !m_rootClosed && !m_builder.stopped()) {
        if (!m_stack.empty() && m_stack.back().destination == Destination::Skip) {
            skipGroup();
            continue;
        }
        const char c = m_scanner.next();
        switch (c) {
        case '{': openGroup(); break;
        case '}': closeGroup(); break;
        case '\\': readControl(); break;
        case '\r':
        case '\n': break; // line ends of the file are not text
        default: byteText(static_cast<unsigned char>(c)); break;
        }
    }
}

// If "{\title A}B}" is left of a skipped group, the first brace raises m_sharedDepth to 1, the
// second takes it back to 0, and the last closes the group itself.
void RtfParser::skipGroup()
{
    // Nothing in a skipped group is read: only braces, escaped characters and binary data count.
    while (!m_scanner.atEnd()) {
        const char c = m_scanner.next();
        if (c == '{') {
            ++m_sharedDepth;
        } else if (c == '}') {
            if (m_sharedDepth > 0) {
                --m_sharedDepth;
            } else {
                closeGroup();
                return;
            }
        } else if (c == '\\') {
            if (m_scanner.atEnd()) {
                m_malformed = true;
                return;
            }
            if (!m_scanner.atControlWord()) {
                m_scanner.next(); // "\{", "\}", "\\" and the other symbols
                continue;
            }
            // Binary data may contain braces, so it is passed over as a block; read byte by byte,
            // it would upset the group count.
            const ControlWord word = m_scanner.controlWord();
            // Every digit of the count counts here: the data is passed over, never read.
            if (word.name == "bin" && !word.negative && !m_scanner.skip(m_scanner.byteCount(word.digits)))
                m_malformed = true;
        }
    }
}

void RtfParser::readControl()
{
    if (m_scanner.atEnd()) {
        m_malformed = true;
        return;
    }
    if (m_scanner.atControlWord()) {
        controlWord(m_scanner.controlWord());
        return;
    }
    const char symbol = m_scanner.next();
    if (symbol == '\'') {
        hexEscape();
        return;
    }
    if (consumeFallback())
        return;
    controlSymbol(symbol);
}

void RtfParser::hexEscape()
{
    const int high = m_scanner.hexDigit();
    if (high < 0) {
        // "\'" without a hexadecimal digit: dropped.
        m_malformed = true;
        return;
    }
    // "\'e9" gives 14 * 16 + 9 = 233. With a single digit, that digit alone is the value.
    int value = high;
    const int low = m_scanner.hexDigit();
    if (low >= 0)
        value = high * 16 + low;
    else
        m_malformed = true;
    // Asked only after the digits are read, so the whole escape counts as one fallback character
    // and no digit is left over as text.
    if (consumeFallback())
        return;
    const auto byte = static_cast<unsigned char>(value);
    if (byte < 0x20) {
        if (byte == '\t')
            character('\t');
        return;
    }
    character(decodeByte(byte));
}

// Uses up one character of the fallback text. With 2 to skip, "abc" shows only the c; in "a{bc}"
// the brace ends the skipping, so b and c are both shown.
bool RtfParser::consumeFallback()
{
    if (m_fallbackToSkip > 0) {
        --m_fallbackToSkip;
        return true;
    }
    return false;
}

void RtfParser::byteText(unsigned char byte)
{
    if (consumeFallback())
        return;
    if (state().starPending) {
        // "{\*" followed by text: the group is an unknown destination.
        state().starPending = false;
        // The byte still goes on to character(), which drops it once the group is skipped. In the
        // document group setDestination changes nothing, and the byte stays text.
        setDestination(Destination::Skip);
    }
    if (byte < 0x20) {
        if (byte == '\t')
            character('\t');
        return;
    }
    // Below 0x80 Windows-1252 equals ASCII, so only the symbol fonts need decoding there.
    const bool plain = byte < 0x80 && m_tables.fontKind(state().chars.font) == FontKind::Text;
    character(plain ? char16_t(byte) : decodeByte(byte));
}

char16_t RtfParser::decodeByte(unsigned char byte) const
{
    switch (m_tables.fontKind(currentState().chars.font)) {
    case FontKind::Symbol: return symbolFontToUnicode(byte);
    case FontKind::Wingdings: return wingdingsFontToUnicode(byte);
    case FontKind::Text: break;
    }
    return windows1252ToUnicode(byte);
}

void RtfParser::openGroup()
{
    m_fallbackToSkip = 0;
    if (m_stack.empty()) {
        m_stack.emplace_back();
        return;
    }
    if (state().starPending) {
        state().starPending = false;
        setDestination(Destination::Skip);
    }
    // With a limit of 2, the third "{" only sets m_sharedDepth to 1 and its "}" sets it back to 0;
    // formatting changed in between stays in force in the second group.
    if (int(m_stack.size()) >= m_maxDepth || state().destination == Destination::Skip) {
        // Groups deeper than the limit, and groups inside a skipped one, share the state of the
        // deepest group kept; only their count is followed.
        ++m_sharedDepth;
        return;
    }
    GroupState child = state();
    child.numberingKind = ListKind::None;
    child.numberingLevel = 0;
    child.numberingContinue = false;
    m_stack.push_back(child);
}

void RtfParser::closeGroup()
{
    m_fallbackToSkip = 0;
    if (m_sharedDepth > 0) {
        --m_sharedDepth;
        return;
    }
    if (m_stack.empty())
        return;
    if (m_stack.size() == 1) {
        // The document's closing brace: what follows it is not read. Its state stays for the last
        // paragraph.
        m_rootClosed = true;
        return;
    }
    const GroupState closing = m_stack.back();
    m_stack.pop_back();
    // Groups nested in the font table inherit its destination, so finishFont runs at the end of
    // each of them that has its own state, and again for the table.
    if (closing.destination == Destination::FontTable)
        m_tables.finishFont();
    // state() is the parent by now. A group nested in \pn finds Numbering there and changes
    // nothing; only the outermost one hands its result to the paragraphs that follow.
    if (closing.destination == Destination::Numbering && state().destination == Destination::Text) {
        ParaProps &para = state().para;
        if (closing.numberingContinue) {
            para.list = ListKind::None;
        } else {
            para.list = closing.numberingKind == ListKind::None ? ListKind::Bullet : closing.numberingKind;
            para.listLevel = closing.numberingLevel;
        }
    }
}

void RtfParser::setDestination(Destination destination)
{
    if (m_stack.size() < 2)
        return; // the document group itself is always text
    GroupState &s = state();
    // Skip is final: no later control word can make the group readable again.
    if (s.destination == Destination::Skip)
        return;
    // A marker counts only directly in document text. One nested in another marker is skipped, so
    // it cannot start the list text a second time.
    if (destination == Destination::ListText) {
        if (s.destination != Destination::Text) {
            s.destination = Destination::Skip;
            return;
        }
        m_builder.beginListText();
    }
    s.destination = destination;
}

void RtfParser::controlSymbol(char symbol)
{
    switch (symbol) {
    case '\\':
    case '{':
    case '}': character(char16_t(symbol)); break;
    case '~': character(0x00A0); break;
    case '_': character(0x2011); break;
    case '\t': character('\t'); break;
    case '\r':
    case '\n':
        // A backslash before a line end acts as a paragraph end. With "\r\n" the "\r" does this
        // and parse passes over the "\n", so only one paragraph ends.
        if (state().destination == Destination::Text)
            m_builder.paragraphEnd(state().chars, state().para);
        break;
    case '*': state().starPending = true; break;
    default: break; // "\-" (optional hyphen), "\:" and unknown symbols
    }
}

void RtfParser::character(char16_t ch)
{
    GroupState &s = state();
    switch (s.destination) {
    case Destination::Text: m_builder.text(ch, s.chars, s.para); break;
    case Destination::FontTable: m_tables.fontText(ch); break;
    case Destination::ColorTable: m_tables.colorText(ch); break;
    case Destination::ListText: m_builder.listText(ch); break;
    case Destination::Skip:
    case Destination::Numbering:
    case Destination::Alternate: break;
    }
}

} // namespace kovrex::rtf
