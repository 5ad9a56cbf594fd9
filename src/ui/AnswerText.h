#pragma once

#include <QByteArray>
#include <QString>

#include <compare>
#include <optional>
#include <vector>

namespace kovrex::ui {

// A place in an answer view's text: a line, numbered from 0, and a column, counted in UTF-16
// units from the start of the line (as QString counts), always at the start of a character.
struct AnswerPosition
{
    qsizetype line = 0;
    qsizetype column = 0;

    friend auto operator<=>(const AnswerPosition &, const AnswerPosition &) = default;
};

// The text of an answer view: lines as they came, however long, never cut or wrapped.
//
// The text is kept as the UTF-8 bytes it came in (an answer is UTF-8), shared with the buffer it
// was given where that buffer is valid UTF-8, so that showing a 20 MB answer costs an index of
// its lines and not a second copy in UTF-16. Lines end at CR LF, LF or CR, as the answers' lines
// do; an ill-formed byte sequence reads as U+FFFD, as the rest of the program decodes answers.
//
// A line is read in pieces: drawing, selection and search decode only the part they need. For
// that every character has a width in cells of the monospace grid: one cell, and a tab up to the
// next multiple of kTabCells. Lines of ASCII without tabs map columns, bytes and cells one to
// one; for the others, long lines keep a checkpoint every few kilobytes, so finding a column or
// a cell never walks more than that.
class AnswerText
{
public:
    static constexpr int kTabCells = 8;

    AnswerText();

    // One empty line.
    void clear();
    // The content becomes `text`, or the UTF-8 bytes `utf8`: its lines, as many as line ends
    // plus one ("" is one empty line).
    void setText(QStringView text);
    void setUtf8(const QByteArray &utf8);
    // A new line below the last one, then the lines of `text` (so "" adds one empty line).
    void appendText(QStringView text);
    // The same for the UTF-8 bytes [from, from + size) of `utf8` (size -1: to its end).
    void appendUtf8(const QByteArray &utf8, qsizetype from = 0, qsizetype size = -1);

    qsizetype lineCount() const { return qsizetype(m_lines.size()); }
    // The length of a line in UTF-16 units, and its width in cells.
    qsizetype lineLength(qsizetype line) const { return m_lines[std::size_t(line)].units; }
    qsizetype lineWidth(qsizetype line) const { return m_lines[std::size_t(line)].cells; }
    qsizetype widestLine() const { return m_widest; }
    // The length of toPlainText(): every line and a "\n" between two lines.
    qsizetype characterCount() const { return m_units + lineCount() - 1; }

    QString line(qsizetype line) const;
    // The characters of one line between two columns.
    QString segment(qsizetype line, qsizetype fromColumn, qsizetype toColumn) const;
    // The text between two positions, lines joined by "\n".
    QString text(AnswerPosition from, AnswerPosition to) const;
    QString toPlainText() const;
    AnswerPosition end() const { return {lineCount() - 1, lineLength(lineCount() - 1)}; }

    // The cell at which the character at `column` starts.
    qsizetype cellOf(qsizetype line, qsizetype column) const;
    // The column nearest to the point `cell` cells from the start of the line (a point in the
    // right half of a character gives the column after it).
    qsizetype columnNear(qsizetype line, double cell) const;
    // The characters that cover the cells [fromCell, toCell) of a line, for drawing them: their
    // text, the column and the cell of the first one.
    struct Piece
    {
        QString text;
        qsizetype column = 0;
        qsizetype cell = 0;
    };
    Piece piece(qsizetype line, qsizetype fromCell, qsizetype toCell) const;
    // The width in cells of character `c` starting at `cell`.
    static qsizetype cellsOf(char32_t c, qsizetype cell) { return c == U'\t' ? kTabCells - cell % kTabCells : 1; }

    // Movements over characters and words (a surrogate pair is one character).
    qsizetype nextColumn(qsizetype line, qsizetype column) const;
    qsizetype previousColumn(qsizetype line, qsizetype column) const;
    AnswerPosition nextWord(AnswerPosition from) const;
    AnswerPosition previousWord(AnswerPosition from) const;
    // The word (letters, digits and "_") at `column`, or the one character there if it is no
    // word character: [first, second).
    std::pair<qsizetype, qsizetype> wordAt(qsizetype line, qsizetype column) const;
    // The position at or before `position` that starts a character, inside the text.
    AnswerPosition snapped(AnswerPosition position) const;

    // The first occurrence of `needle` starting at or after `from`, or, backward, the last one
    // starting before `from`; none when the needle is empty or not in the text. A needle never
    // spans lines; the match has the needle's length.
    std::optional<AnswerPosition> find(QStringView needle, AnswerPosition from, Qt::CaseSensitivity cs,
                                       bool backward) const;

    // Positions as offsets into toPlainText() and back.
    qsizetype offsetOf(AnswerPosition position) const;
    AnswerPosition positionAt(qsizetype offset) const;

private:
    // Where a character of a line starts: its byte, column and cell, counted from the line's start.
    struct Point
    {
        qsizetype byte = 0;
        qsizetype unit = 0;
        qsizetype cell = 0;
    };
    enum class Key { Unit, Cell };
    struct Line
    {
        qsizetype start; // first byte in its chunk
        quint32 bytes;
        quint32 units;
        quint32 cells;
        quint32 chunk : 31;
        quint32 plain : 1; // ASCII without tabs or control characters: bytes, units and cells agree
    };
    struct Checkpoint
    {
        quint32 byte;
        quint32 unit;
        quint32 cell;
    };
    struct LongLine
    {
        qsizetype line;
        std::vector<Checkpoint> points;
    };

    // No line at all (the text always has one; this is the start of a new content).
    void reset();
    // The first UTF-16 unit of the character at `column`.
    QChar characterAt(qsizetype line, qsizetype column) const;
    // Adds the lines of bytes [from, from + size) of `chunk`, the first one as a new line;
    // bytes that are not well-formed UTF-8 are replaced by their decoding first.
    void add(const QByteArray &chunk, qsizetype from, qsizetype size);
    // Scans bytes into lines; false, with nothing added, at an ill-formed sequence.
    bool scan(quint32 chunkIndex, qsizetype from, qsizetype end);

    const char *bytesOf(const Line &line) const { return m_chunks[line.chunk].constData() + line.start; }
    // The start of the character that holds `value` (a column or a cell) of a line.
    Point locate(qsizetype line, Key key, qsizetype value) const;
    // The start of the next character after `at`.
    Point step(const Line &line, Point at) const;
    QString decode(const Line &line, qsizetype fromByte, qsizetype toByte) const;
    // The index into `piece` of the first match at or after (backward: at or before) `from`.
    static qsizetype search(QStringView piece, QStringView needle, qsizetype from, Qt::CaseSensitivity cs,
                            bool backward);
    qsizetype findInLine(qsizetype line, QStringView needle, qsizetype from, Qt::CaseSensitivity cs,
                         bool backward) const;
    void buildOffsets() const;

    std::vector<QByteArray> m_chunks;
    std::vector<Line> m_lines;
    std::vector<LongLine> m_long;
    qsizetype m_units = 0;
    qsizetype m_widest = 0;
    // Offsets of the lines into toPlainText(), built when first asked for (accessibility).
    mutable std::vector<qsizetype> m_offsets;
};

} // namespace kovrex::ui
