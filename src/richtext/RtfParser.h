#pragma once

#include "richtext/RtfGroupState.h"
#include "richtext/RtfScanner.h"

#include <string_view>
#include <vector>

namespace kovrex::rtf {

class RtfDocumentBuilder;
class RtfTables;
struct KeywordInfo;

// Reads an RTF document: its groups with their state, control words and symbols, escapes and
// text. The header's tables go to the RtfTables, the text with its formatting to the builder.
// Groups nest at most maxDepth deep; deeper groups share the state of the deepest one.
class RtfParser
{
public:
    RtfParser(RtfDocumentBuilder &builder, RtfTables &tables, int maxDepth);

    // Reads data, which begins with "{\rtf", up to the document's closing brace, the end of the
    // data or the builder's stop.
    void parse(const char *data, qsizetype size);

    // An escape or binary data was cut short.
    bool malformed() const { return m_malformed; }
    // The document's closing brace was read.
    bool rootClosed() const { return m_rootClosed; }
    // The state of the innermost group (the document's, once it closed).
    const GroupState &currentState() const { return m_stack.back(); }

private:
    GroupState &state() { return m_stack.back(); }
    void openGroup();
    void closeGroup();
    void readControl();
    void skipGroup();
    void hexEscape();
    // What a control word does (RtfControlWords.cpp).
    void controlWord(const ControlWord &word);
    void characterFormatting(const KeywordInfo &info, const ControlWord &word);
    void paragraphFormatting(const KeywordInfo &info, const ControlWord &word);
    void numbering(const KeywordInfo &info, const ControlWord &word);
    void controlSymbol(char symbol);
    void byteText(unsigned char byte);
    void character(char16_t ch);
    bool consumeFallback();
    void setDestination(Destination destination);
    char16_t decodeByte(unsigned char byte) const;

    RtfDocumentBuilder &m_builder;
    RtfTables &m_tables;
    int m_maxDepth;
    RtfScanner m_scanner{nullptr, 0};
    std::vector<GroupState> m_stack;
    int m_sharedDepth = 0; // open groups that share the state of the deepest one kept
    int m_fallbackToSkip = 0;
    bool m_malformed = false;
    bool m_rootClosed = false;
};

} // namespace kovrex::rtf
