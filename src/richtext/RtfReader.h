#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QTextDocument;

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
    Limits m_limits;
    bool m_malformed = false;
    bool m_truncated = false;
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
