#pragma once

#include "richtext/RtfProperties.h"

#include <QByteArray>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include <array>

class QTextDocument;
class QTextList;

namespace kovrex::rtf {

class RtfTables;

// Builds the QTextDocument from what the parser reads: characters with their formatting, grouped
// in runs of equal formatting; paragraphs with their alignment, indents and spacing; bulleted and
// numbered paragraphs in lists, whether an editor marked them with \pntext or \listtext, with
// {\*\pn ...} or \ls, or wrote a bullet and a tab. It stops (truncated) once the document holds
// maxChars characters or maxParagraphs paragraphs.
class RtfDocumentBuilder
{
public:
    // The nesting levels of lists (\ilvl, \pnlvl).
    static constexpr int kListLevels = 9;

    // Starts an edit block on doc, which the caller has emptied.
    RtfDocumentBuilder(QTextDocument &doc, qsizetype maxChars, int maxParagraphs, const RtfTables &tables);
    // Ends the edit block.
    void end();

    bool stopped() const { return m_stopped; }
    bool truncated() const { return m_truncated; }

    // A character of the document's text, formatted as chars, in a paragraph formatted as para.
    void text(char16_t ch, const CharProps &chars, const ParaProps &para);
    void paragraphEnd(const CharProps &chars, const ParaProps &para);
    // Table cells become tab-separated text of one paragraph per row.
    void cellEnd(const CharProps &chars, const ParaProps &para);
    void rowEnd(const CharProps &chars, const ParaProps &para);
    // What \pntext or \listtext shows as this paragraph's bullet or number.
    void beginListText();
    void listText(char16_t ch);
    // The end of the document: its last paragraph, unless a paragraph end was the last thing read.
    void finish(const CharProps &chars, const ParaProps &para);

    // Bytes that are not RTF, as plain text: one paragraph per line.
    void plainText(const QByteArray &bytes);

private:
    struct ListSlot
    {
        QTextList *list = nullptr;
        ListKind kind = ListKind::None;
    };

    void visible(char16_t ch, const CharProps &props, const ParaProps &para);
    void releaseHeldBullet();
    void appendToRun(char16_t ch, const CharProps &props);
    QTextCharFormat charFormat(const CharProps &props) const;
    void flushRun();
    void beginPendingParagraph();
    void finishParagraph(const CharProps &chars, const ParaProps &para);

    static ListKind kindOfListText(const QString &text);
    static ListKind kindOfBullet(char16_t ch);

    const RtfTables &m_tables;
    qsizetype m_maxChars;
    int m_maxParagraphs;
    QTextCursor m_cursor;
    bool m_stopped = false;
    bool m_truncated = false;

    QString m_run;
    CharProps m_runProps;
    char16_t m_highSurrogate = 0;
    qsizetype m_charCount = 0;
    int m_paragraphCount = 1;
    bool m_paragraphPending = false; // a \par was read; the next paragraph starts with the next text
    bool m_paragraphHasText = false;
    char16_t m_heldBullet = 0; // a bullet at the start of a paragraph, waiting for its tab
    CharProps m_heldBulletProps;
    QString m_listText; // what \pntext or \listtext showed for this paragraph
    bool m_paragraphHasListText = false;
    bool m_bulletFromText = false;
    ListKind m_bulletKindFromText = ListKind::None;
    bool m_pendingCellTab = false; // a table cell ended; a tab separates it from the next one
    std::array<ListSlot, kListLevels> m_lists{};
};

} // namespace kovrex::rtf
