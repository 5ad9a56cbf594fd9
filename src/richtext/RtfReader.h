#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class QTextDocument;
class QTextList;

namespace kovrex {

// A reader of rich text (RTF) that fills a QTextDocument: the help texts of the "Descrição" views.
//
// It understands groups, paragraphs (\par, \line, \pard, alignment, indents and spacing), bold,
// italic, underline, strike-through, super- and subscript, hidden text, font sizes, fonts, the
// colour table (\cf, \cb, \highlight), \tab, the typographic symbols (\bullet, \emdash, quotes...),
// \'hh escapes in Windows-1252 (Symbol and Wingdings fonts mapped to Unicode), \uN with the \ucN
// fallback skip, \binN, and bulleted or numbered paragraphs as editors write them (\pntext and
// {\*\pn...} groups, \listtext with \ls, or a bullet character followed by a tab). Tables are read
// as paragraphs with cells separated by tabs. Unknown control words are ignored; destinations that
// hold no text for the reader (\*..., font and style sheets, pictures, objects, document info,
// headers, footers, footnotes, list tables, field instructions) are skipped.
//
// Bad input never crashes it and never makes it slow: it reads each byte once, nests at most
// Limits::maxDepth groups deep (deeper groups share the state of the deepest one), and stops adding
// text once the document holds Limits::maxChars characters or Limits::maxParagraphs paragraphs.
// Unbalanced braces, truncated escapes and huge numbers lose at worst some text.
class RtfReader
{
public:
    struct Limits
    {
        int maxDepth = 256;
        qsizetype maxChars = 1'000'000;
        int maxParagraphs = 50'000;
    };

    RtfReader() = default;
    explicit RtfReader(Limits limits) : m_limits(limits) {}

    // Replaces the content of doc by the document in rtf. Returns false when rtf is not RTF (it does
    // not begin with "{\rtf"); doc then shows the bytes as plain text (UTF-8 when they are valid
    // UTF-8, Windows-1252 otherwise).
    bool read(const QByteArray &rtf, QTextDocument &doc);

    // After read(): the input ended inside a group, or an escape or binary data was cut short.
    bool wasMalformed() const { return m_malformed; }
    // After read(): a limit stopped the reading before the end of the input.
    bool wasTruncated() const { return m_truncated; }

private:
    enum class Destination : std::uint8_t {
        Text,       // ordinary document text
        Skip,       // nothing inside is read
        FontTable,  // \fonttbl
        ColorTable, // \colortbl
        ListText,   // \pntext, \listtext: the bullet or number of one paragraph, as shown
        Numbering,  // {\*\pn ...}: the numbering of the paragraphs that follow
        Alternate,  // \upr: only its {\*\ud ...} part is read
    };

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
        std::int8_t vertical = 0; // 1 superscript, -1 subscript
        int fontSize = 0;         // half-points; 0 keeps the document's font size
        int font = -1;            // index in the font table; -1 keeps the document's font
        int color = 0;            // index in the colour table; 0 keeps the document's colour
        int background = 0;
        bool operator==(const CharProps &) const = default;
    };

    struct ParaProps
    {
        int alignment = 0;  // 0 left, 1 centre, 2 right, 3 justified
        int leftIndent = 0; // twips
        int rightIndent = 0;
        int firstIndent = 0;
        int spaceBefore = 0;
        int spaceAfter = 0;
        ListKind list = ListKind::None; // from {\*\pn...} or \ls
        int listLevel = 0;
        bool inTable = false;
    };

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

    struct FontEntry
    {
        QString name;
        int charset = 0;
        int kind = 0;   // 0 a text font, 1 Symbol, 2 Wingdings
        int family = 0; // \fnil 0, \froman 1, \fswiss 2, \fmodern 3, \fscript 4, \fdecor 5, \ftech 6
    };

    struct ListSlot
    {
        QTextList *list = nullptr;
        ListKind kind = ListKind::None;
    };

    void reset();
    void parse(const char *data, qsizetype size);
    void readPlainText(const QByteArray &bytes);

    GroupState &state() { return m_stack.back(); }
    void openGroup();
    void closeGroup();
    void readControl();
    void skipGroup();
    void hexEscape();
    void controlWord(std::string_view name, bool hasParam, int param);
    void controlSymbol(char symbol);
    void byteText(unsigned char byte);
    void character(char16_t ch);
    bool consumeFallback();
    void setDestination(Destination destination);
    void finishFontEntry();
    int fontKind() const;
    char16_t decodeByte(unsigned char byte) const;

    void emitText(char16_t ch);
    void visible(char16_t ch, const CharProps &props);
    void releaseHeldBullet();
    void appendToRun(char16_t ch, const CharProps &props);
    QTextCharFormat charFormat(const CharProps &props) const;
    void flushRun();
    void endParagraph();
    void beginPendingParagraph();
    void finishParagraph();

    static ListKind kindOfListText(const QString &text);
    static ListKind kindOfBullet(char16_t ch);

    Limits m_limits;
    std::vector<GroupState> m_stack;
    int m_sharedDepth = 0; // open groups that share the state of the deepest one kept
    int m_fallbackToSkip = 0;
    bool m_malformed = false;
    bool m_truncated = false;
    bool m_stop = false;
    bool m_rootClosed = false;
    const char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;

    QHash<int, FontEntry> m_fonts;
    int m_fontTableIndex = -1;
    FontEntry m_fontTableEntry;
    QList<QColor> m_colors;
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;

    QTextDocument *m_doc = nullptr;
    QTextCursor m_cursor;
    QString m_run;
    CharProps m_runProps;
    char16_t m_highSurrogate = 0;
    qsizetype m_charCount = 0;
    int m_paragraphCount = 0;
    bool m_paragraphPending = false; // a \par was read; the next paragraph starts with the next text
    bool m_paragraphHasText = false;
    char16_t m_heldBullet = 0; // a bullet at the start of a paragraph, waiting for its tab
    CharProps m_heldBulletProps;
    QString m_listText; // what \pntext or \listtext showed for this paragraph
    bool m_paragraphHasListText = false;
    bool m_bulletFromText = false;
    ListKind m_bulletKindFromText = ListKind::None;
    bool m_pendingCellTab = false; // a table cell ended; a tab separates it from the next one
    std::array<ListSlot, 9> m_lists{};
};

// Fills doc from the RTF bytes (RtfReader with its default limits). Returns false when the bytes
// are not RTF; doc then shows them as plain text.
bool readRtf(const QByteArray &rtf, QTextDocument &doc);

// Reads the file at path and fills doc from it. Returns false, leaving doc unchanged and putting a
// message into *errorMessage when given, when the file cannot be read or is larger than maxBytes; a
// file that is not RTF is shown as plain text and counts as read.
bool loadRtfFile(const QString &path, QTextDocument &doc, QString *errorMessage = nullptr,
                 qint64 maxBytes = 256LL * 1024 * 1024);

} // namespace kovrex
