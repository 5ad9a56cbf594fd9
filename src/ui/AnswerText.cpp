/*
 * Indexes UTF-8 text by lines and converts between three measures of a place in a line: bytes,
 * UTF-16 units and grid cells. Content enters through add() and scan(), which record each line's
 * extent and, for long lines that are not plain, checkpoints. Reading starts at locate(), which
 * turns a column or a cell into the start of a character; slicing, drawing, word movement and
 * search build on it and decode the bytes they need. Functions that take an AnswerPosition bring
 * it into range with snapped(); those that take a bare line index do not check it.
 */
#include "ui/AnswerText.h"

#include "base/Utf8Text.h"

#include <QChar>

#include <algorithm>
#include <cstring>
#include <limits>

namespace kovrex::ui {

namespace {

// Bytes between two checkpoints of a long line.
constexpr qsizetype kCheckpointSpan = 4096;
// The longest line kept as one line, in bytes and in cells: its counts fit 32 bits.
constexpr qsizetype kLongestLine = qsizetype(std::numeric_limits<quint32>::max() / 2);
// Text decoded at a time when a long line is searched.
constexpr qsizetype kSearchWindow = 65536;

// Space to tilde. Tabs, line ends, DEL and multi-byte sequences stop the fast path in scan() and
// are handled there one at a time.
bool isPlainByte(uchar b)
{
    return b >= 0x20 && b < 0x7F;
}

// The first byte at or after `i` (before `limit`) that is not printable ASCII, eight at a time.
qsizetype skipPlain(const uchar *p, qsizetype i, qsizetype limit)
{
    constexpr quint64 kOnes = 0x0101010101010101ULL;
    constexpr quint64 kHighs = 0x8080808080808080ULL;
    while (i + 8 <= limit) {
        quint64 w;
        // Copied rather than read through a cast pointer, since the address need not be aligned
        // for eight bytes.
        std::memcpy(&w, p + i, 8);
        const quint64 high = w & kHighs;                          // a byte of 0x80 or more
        // Subtracting 0x20 sets the top bit of a smaller byte: 0x09 becomes 0xE9, while 0x41
        // becomes 0x21. A borrow can also mark the byte above a real hit, but never without one,
        // so the test is right for the word as a whole though not for the position.
        const quint64 control = (w - kOnes * 0x20) & ~w & kHighs; // a byte below 0x20
        const quint64 x = w ^ (kOnes * 0x7F);
        // The XOR above turned 0x7F into zero, so this is the usual test for a zero byte.
        const quint64 del = (x - kOnes) & ~x & kHighs; // a byte 0x7F
        if (high | control | del)
            break;
        i += 8;
    }
    // Finds the exact byte inside the word that stopped the loop above, or finishes the last
    // bytes, fewer than eight.
    while (i < limit && isPlainByte(p[i]))
        ++i;
    return i;
}

// The length of the well-formed UTF-8 sequence at p[0] (lead byte 0x80 or more), or 0.
int sequenceLength(const uchar *p, qsizetype available)
{
    const Utf8Lead lead = utf8Lead(p[0]);
    const int needed = lead.following;
    if (needed == 0 || available <= needed)
        return 0;
    // Only the second byte has a range that depends on the lead, such as A0 to BF after E0; the
    // bytes after it may be anything from 80 to BF.
    uchar lower = lead.lower;
    uchar upper = lead.upper;
    for (int k = 1; k <= needed; ++k) {
        if (p[k] < lower || p[k] > upper)
            return 0;
        lower = 0x80;
        upper = 0xBF;
    }
    return needed + 1;
}

// Length of a sequence known to be well-formed, from its lead byte.
int leadLength(uchar b)
{
    // Holds only at the start of a character: a continuation byte would be taken for a lead and
    // give 2.
    return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

bool isWordCharacter(QChar c)
{
    // One half of a surrogate pair cannot be classified alone, so both halves count as word
    // characters; a word is thus never cut inside a pair.
    return c.isLetterOrNumber() || c == u'_' || c.isSurrogate();
}

} // namespace

AnswerText::AnswerText()
{
    clear();
}

// Leaves no line at all, a state in which end() and snapped() have nothing to index. An add() must
// follow before anything is read.
void AnswerText::reset()
{
    m_chunks.clear();
    m_lines.clear();
    m_long.clear();
    m_offsets.clear();
    m_units = 0;
    m_widest = 0;
}

void AnswerText::clear()
{
    reset();
    // Scanning an empty range still ends one line, which gives the single empty line.
    add(QByteArray(), 0, 0);
}

void AnswerText::setText(QStringView text)
{
    setUtf8(text.toUtf8());
}

void AnswerText::setUtf8(const QByteArray &utf8)
{
    reset();
    add(utf8, 0, utf8.size());
}

void AnswerText::appendText(QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    add(utf8, 0, utf8.size());
}

void AnswerText::appendUtf8(const QByteArray &utf8, qsizetype from, qsizetype size)
{
    from = std::clamp<qsizetype>(from, 0, utf8.size());
    // Compared with what is left after `from`, so that no sum can overflow. With 10 bytes and from
    // 4, a size of 20 or of -1 both become 6.
    if (size < 0 || size > utf8.size() - from)
        size = utf8.size() - from;
    add(utf8, from, size);
}

// Storing the QByteArray shares its data, so valid input is not copied. Only when scan() refuses
// the bytes is the stored chunk replaced by a repaired copy.
void AnswerText::add(const QByteArray &chunk, qsizetype from, qsizetype size)
{
    const auto index = quint32(m_chunks.size());
    m_chunks.push_back(chunk);
    if (scan(index, from, from + size))
        return;
    // Ill-formed UTF-8: kept as the operator sees it, each bad sequence as U+FFFD.
    m_chunks.back() = Utf8Text::decode(QByteArrayView(chunk).sliced(from, size)).toUtf8();
    // The new chunk holds just the requested part, so its lines start from byte 0. The result
    // needs no check: toUtf8() produces well-formed bytes.
    scan(index, 0, m_chunks.back().size());
}

bool AnswerText::scan(quint32 chunkIndex, qsizetype from, qsizetype end)
{
    const auto *p = reinterpret_cast<const uchar *>(m_chunks[chunkIndex].constData());
    const std::size_t linesBefore = m_lines.size();
    const std::size_t longBefore = m_long.size();
    // Totals gather in locals and reach the members at the very end, so a scan that fails has only
    // the two vectors to roll back.
    qsizetype units = 0;
    qsizetype widest = 0;

    qsizetype i = from;
    qsizetype lineStart = from;
    qsizetype lineUnits = 0;
    qsizetype lineCells = 0;
    bool plain = true;
    std::vector<Checkpoint> points;
    qsizetype nextPoint = lineStart + kCheckpointSpan;

    // Closes the line at `lineEnd`, which excludes the line-end bytes. Checkpoints of a plain line
    // are dropped, as its measures agree anyway. Entries join m_long in line order, which the
    // binary search in locate() depends on.
    const auto endLine = [&](qsizetype lineEnd) {
        m_lines.push_back(Line{lineStart, quint32(lineEnd - lineStart), quint32(lineUnits), quint32(lineCells),
                               chunkIndex, plain ? 1u : 0u});
        if (!plain && !points.empty())
            m_long.push_back(LongLine{qsizetype(m_lines.size() - 1), std::move(points)});
        points.clear();
        units += lineUnits;
        widest = std::max(widest, lineCells);
    };
    const auto startLine = [&](qsizetype at) {
        lineStart = at;
        lineUnits = 0;
        lineCells = 0;
        plain = true;
        nextPoint = at + kCheckpointSpan;
    };

    for (;;) {
        // A run of plain bytes is counted in one go, but no further than the next checkpoint's
        // place.
        const qsizetype j = skipPlain(p, i, std::min(end, nextPoint));
        lineUnits += j - i;
        lineCells += j - i;
        i = j;
        if (i >= nextPoint) {
            if (i - lineStart >= kLongestLine ||
                lineCells >= kLongestLine) { // a line too long to count: it goes on in the next one
                endLine(i);
                startLine(i);
                continue;
            }
            points.push_back(Checkpoint{quint32(i - lineStart), quint32(lineUnits), quint32(lineCells)});
            nextPoint = i + kCheckpointSpan;
            // Back to the fast path when a plain byte follows; any other byte is handled below in
            // this same turn.
            if (i < end && isPlainByte(p[i]))
                continue;
        }
        if (i >= end)
            break;
        const uchar b = p[i];
        if (b == '\n' || b == '\r') {
            endLine(i);
            // CR LF is one line end, so "a\r\nb" gives "a" and "b". The bound check keeps a CR at
            // the very end from reading past the range.
            i += (b == '\r' && i + 1 < end && p[i + 1] == '\n') ? 2 : 1;
            startLine(i);
            continue;
        }
        plain = false;
        if (b < 0x80) { // a tab or another control character
            // The width of a tab depends on where it starts: in "ab\tc" it starts at cell 2 and
            // takes 6 cells, so "c" starts at cell 8 although its column is 3.
            lineCells += cellsOf(b, lineCells);
            ++lineUnits;
            ++i;
        } else {
            const int length = sequenceLength(p + i, end - i);
            if (length == 0) {
                // Takes back every line added by this call, so that add() can scan the repaired
                // bytes as if nothing had happened.
                m_lines.resize(linesBefore);
                m_long.resize(longBefore);
                return false;
            }
            // Four bytes become a surrogate pair, two units, yet one cell; shorter sequences are
            // one unit and one cell.
            lineUnits += length == 4 ? 2 : 1;
            ++lineCells;
            i += length;
        }
        // Checkpoints must lie between characters. A three-byte character starting at byte 4095
        // puts this one at 4098 instead of 4096, and the next is due at 8194.
        if (i >= nextPoint) { // a character that ended past a checkpoint's place
            points.push_back(Checkpoint{quint32(i - lineStart), quint32(lineUnits), quint32(lineCells)});
            nextPoint = i + kCheckpointSpan;
        }
    }
    // Runs even when nothing follows the last line end, so "a\n" gives "a" and an empty line.
    endLine(end);
    m_units += units;
    m_widest = std::max(m_widest, widest);
    return true;
}

// `at` must be the start of a character and not the end of the line, where there is no byte to
// read. The lead byte is enough for the width, since only a tab differs from one cell.
AnswerText::Point AnswerText::step(const Line &line, Point at) const
{
    const auto b = uchar(bytesOf(line)[at.byte]);
    const int length = leadLength(b);
    return Point{at.byte + length, at.unit + (length == 4 ? 2 : 1), at.cell + cellsOf(b, at.cell)};
}

// Gives the last character start whose column or cell is not above `value`; values below zero give
// the line's start, values past its end give its end. In "ab\tc", cell 5 lies inside the tab and
// gives byte 2, unit 2, cell 2.
AnswerText::Point AnswerText::locate(qsizetype lineIndex, Key key, qsizetype value) const
{
    const Line &line = m_lines[std::size_t(lineIndex)];
    if (line.plain) {
        const qsizetype v = std::clamp<qsizetype>(value, 0, line.bytes);
        return Point{v, v, v};
    }
    Point at;
    const auto keyOf = [key](const auto &point) { return qsizetype(key == Key::Unit ? point.unit : point.cell); };
    const auto found = std::lower_bound(m_long.begin(), m_long.end(), lineIndex,
                                        [](const LongLine &l, qsizetype index) { return l.line < index; });
    if (found != m_long.end() && found->line == lineIndex) {
        const auto &points = found->points;
        // The entry before the first checkpoint above `value` is the nearest one not past it.
        // Without such an entry the walk begins at the start of the line.
        auto after = std::upper_bound(points.begin(), points.end(), value,
                                      [&keyOf](qsizetype v, const Checkpoint &c) { return v < keyOf(c); });
        if (after != points.begin()) {
            const Checkpoint &c = *(after - 1);
            at = Point{qsizetype(c.byte), qsizetype(c.unit), qsizetype(c.cell)};
        }
    }
    while (at.byte < qsizetype(line.bytes)) {
        const Point next = step(line, at);
        if (keyOf(next) > value)
            break;
        at = next;
    }
    return at;
}

// Both bounds must be character starts, as locate() and step() return them; half a sequence would
// not decode to its character.
QString AnswerText::decode(const Line &line, qsizetype fromByte, qsizetype toByte) const
{
    const char *bytes = bytesOf(line) + fromByte;
    if (line.plain)
        return QString::fromLatin1(bytes, toByte - fromByte);
    return Utf8Text::decode(QByteArrayView(bytes, toByte - fromByte));
}

QString AnswerText::line(qsizetype line) const
{
    const Line &l = m_lines[std::size_t(line)];
    return decode(l, 0, l.bytes);
}

// Both columns move back to the start of their character, so a `toColumn` in the middle of a
// surrogate pair leaves that whole pair out.
QString AnswerText::segment(qsizetype line, qsizetype fromColumn, qsizetype toColumn) const
{
    if (toColumn <= fromColumn)
        return QString();
    const Point from = locate(line, Key::Unit, fromColumn);
    const Point to = locate(line, Key::Unit, toColumn);
    return decode(m_lines[std::size_t(line)], from.byte, to.byte);
}

QString AnswerText::text(AnswerPosition from, AnswerPosition to) const
{
    from = snapped(from);
    to = snapped(to);
    if (to <= from)
        return QString();
    if (from.line == to.line)
        return segment(from.line, from.column, to.column);
    // The exact length, line breaks included, so the string is allocated once. From column 1 of
    // "abc" over "de" to column 1 of "f": 3 - 1 + 1 + 2, plus 2 for "de", is 7, the length of
    // "bc\nde\nf".
    qsizetype size = lineLength(from.line) - from.column + to.column + (to.line - from.line);
    for (qsizetype l = from.line + 1; l < to.line; ++l)
        size += lineLength(l);
    QString out;
    out.reserve(size);
    out += segment(from.line, from.column, lineLength(from.line));
    for (qsizetype l = from.line + 1; l < to.line; ++l) {
        out += u'\n';
        const Line &line = m_lines[std::size_t(l)];
        if (line.plain)
            out += QLatin1StringView(bytesOf(line), line.bytes);
        else
            Utf8Text::append(out, QByteArrayView(bytesOf(line), line.bytes));
    }
    out += u'\n';
    out += segment(to.line, 0, to.column);
    return out;
}

QString AnswerText::toPlainText() const
{
    return text({0, 0}, end());
}

qsizetype AnswerText::cellOf(qsizetype line, qsizetype column) const
{
    return locate(line, Key::Unit, column).cell;
}

qsizetype AnswerText::columnNear(qsizetype lineIndex, double cell) const
{
    if (cell <= 0)
        return 0;
    const Line &line = m_lines[std::size_t(lineIndex)];
    if (cell >= double(line.cells))
        return line.units;
    const Point at = locate(lineIndex, Key::Cell, qsizetype(cell));
    if (at.byte >= qsizetype(line.bytes))
        return at.unit;
    const Point next = step(line, at);
    // Only a point beyond the middle goes to the next column. The tab in "ab\tc" covers cells 2 to
    // 8, so 4.9 gives column 2 and 5.5 gives column 3.
    return cell - double(at.cell) > double(next.cell - at.cell) / 2 ? next.unit : at.unit;
}

// The range widens to whole characters, so the piece may start left of `fromCell`; its `cell` says
// where. For "ab\tc" and cells 4 to 9 the text is "\tc" with column 2 and cell 2. An empty range
// still gives the character at `fromCell`, if there is one.
AnswerText::Piece AnswerText::piece(qsizetype lineIndex, qsizetype fromCell, qsizetype toCell) const
{
    const Line &line = m_lines[std::size_t(lineIndex)];
    const Point from = locate(lineIndex, Key::Cell, fromCell);
    Point to = locate(lineIndex, Key::Cell, std::max(fromCell, toCell - 1));
    if (to.byte < qsizetype(line.bytes))
        to = step(line, to);
    return Piece{decode(line, from.byte, to.byte), from.unit, from.cell};
}

qsizetype AnswerText::nextColumn(qsizetype lineIndex, qsizetype column) const
{
    const Line &line = m_lines[std::size_t(lineIndex)];
    if (column >= qsizetype(line.units))
        return line.units;
    if (line.plain)
        return column + 1;
    return step(line, locate(lineIndex, Key::Unit, column)).unit;
}

qsizetype AnswerText::previousColumn(qsizetype lineIndex, qsizetype column) const
{
    if (column <= 0)
        return 0;
    // One unit back may land in the middle of a pair, and locate() then moves to its start: from
    // column 5, after a pair at 3 and 4, the result is 3.
    return locate(lineIndex, Key::Unit, column - 1).unit;
}

std::pair<qsizetype, qsizetype> AnswerText::wordAt(qsizetype line, qsizetype column) const
{
    const qsizetype length = lineLength(line);
    column = locate(line, Key::Unit, column).unit;
    if (column >= length)
        return {column, column};
    // Decodes only a window around the column and makes it four times wider while the word touches
    // an edge that is not the line's own. With a line of 100 letters and column 90, the first
    // window starts at 26, so a second one reaches back to 0 and gives 0 to 100.
    for (qsizetype reach = 64;; reach *= 4) {
        const qsizetype from = locate(line, Key::Unit, std::max<qsizetype>(0, column - reach)).unit;
        const qsizetype to = locate(line, Key::Unit, std::min(length, column + reach)).unit;
        const QString s = segment(line, from, to);
        const qsizetype at = column - from;
        if (!isWordCharacter(s.at(at)))
            return {column, nextColumn(line, column)};
        qsizetype first = at;
        while (first > 0 && isWordCharacter(s.at(first - 1)))
            --first;
        qsizetype last = at;
        while (last < s.size() && isWordCharacter(s.at(last)))
            ++last;
        if ((first > 0 || from == 0) && (last < s.size() || to == length))
            return {from + first, from + last};
    }
}

// Leaves the current word, then the spaces after it: in "foo  bar" column 0 goes to 5. From the
// end of a line it goes to the start of the next one; at the end of the text it stays.
AnswerPosition AnswerText::nextWord(AnswerPosition p) const
{
    p = snapped(p);
    const qsizetype length = lineLength(p.line);
    if (p.column >= length)
        return p.line + 1 < lineCount() ? AnswerPosition{p.line + 1, 0} : p;
    const qsizetype wordEnd = wordAt(p.line, p.column).second;
    p.column = wordEnd > p.column ? wordEnd : nextColumn(p.line, p.column);
    while (p.column < length && characterAt(p.line, p.column).isSpace())
        p.column = nextColumn(p.line, p.column);
    return p;
}

// Goes back over spaces first, then to the start of the word before them: in "foo  bar" column 5
// goes to 0. From column 0 it goes to the end of the line above.
AnswerPosition AnswerText::previousWord(AnswerPosition p) const
{
    p = snapped(p);
    if (p.column == 0)
        return p.line > 0 ? AnswerPosition{p.line - 1, lineLength(p.line - 1)} : p;
    while (p.column > 0 && characterAt(p.line, previousColumn(p.line, p.column)).isSpace())
        p.column = previousColumn(p.line, p.column);
    if (p.column > 0)
        p.column = wordAt(p.line, previousColumn(p.line, p.column)).first;
    return p;
}

QChar AnswerText::characterAt(qsizetype line, qsizetype column) const
{
    const QString s = segment(line, column, nextColumn(line, column));
    // At the end of a line this is a null QChar, which is no space and so ends the callers' loops.
    return s.isEmpty() ? QChar() : s.at(0);
}

// The line is clamped first because locate() indexes with it. The column is kept as given, so a
// line past the end with column 0 becomes the start of the last line, not the end of the text.
AnswerPosition AnswerText::snapped(AnswerPosition p) const
{
    p.line = std::clamp<qsizetype>(p.line, 0, lineCount() - 1);
    p.column = locate(p.line, Key::Unit, std::max<qsizetype>(0, p.column)).unit;
    return p;
}

qsizetype AnswerText::search(QStringView piece, QStringView needle, qsizetype from, Qt::CaseSensitivity cs,
                             bool backward)
{
    // Qt counts a negative start from the end of the string, so it has to be refused here instead
    // of being passed on.
    if (backward)
        return from < 0 ? -1 : piece.lastIndexOf(needle, from, cs);
    return from > piece.size() ? -1 : piece.indexOf(needle, from, cs);
}

qsizetype AnswerText::findInLine(qsizetype lineIndex, QStringView needle, qsizetype from, Qt::CaseSensitivity cs,
                                 bool backward) const
{
    const Line &line = m_lines[std::size_t(lineIndex)];
    const qsizetype length = line.units;
    if (needle.size() > length)
        return -1;
    // Characters beyond ASCII take more bytes than units, so equal counts prove the line is ASCII.
    // Unlike `plain`, this also holds for lines with tabs.
    const bool ascii = line.units == line.bytes;
    if (ascii && cs == Qt::CaseSensitive) {
        // Bytes are columns: the needle is searched in the bytes themselves.
        if (std::any_of(needle.begin(), needle.end(), [](QChar c) { return c.unicode() > 0xFF; }))
            return -1;
        const QByteArray bytes = needle.toLatin1();
        const QByteArrayView hay(bytesOf(line), line.bytes);
        return backward ? (from < 0 ? -1 : hay.lastIndexOf(bytes, from)) : hay.indexOf(bytes, from);
    }
    if (length <= kSearchWindow) {
        const QString whole = decode(line, 0, line.bytes);
        return search(whole, needle, from, cs, backward);
    }
    // A long line is decoded window by window, each overlapping the next by the needle's length.
    const qsizetype overlap = needle.size() - 1;
    if (!backward) {
        for (qsizetype start = std::max<qsizetype>(0, from); start < length;) {
            const qsizetype first = locate(lineIndex, Key::Unit, start).unit;
            const qsizetype last = std::min(length, first + kSearchWindow + overlap);
            const qsizetype found = search(segment(lineIndex, first, last), needle, start - first, cs, false);
            if (found >= 0)
                return first + found;
            if (last >= length)
                break;
            start = last - overlap;
        }
        return -1;
    }
    // `stop` is the highest place where a match may still start, so the window extends a needle's
    // length beyond it. With a needle of 5 and a stop of 100000 it covers 34464 to 100005, and the
    // next stop is 34463.
    for (qsizetype stop = std::min(from, length - needle.size()); stop >= 0;) {
        const qsizetype first = locate(lineIndex, Key::Unit, std::max<qsizetype>(0, stop - kSearchWindow)).unit;
        const qsizetype last = std::min(length, stop + needle.size());
        const qsizetype found = search(segment(lineIndex, first, last), needle, stop - first, cs, true);
        if (found >= 0)
            return first + found;
        if (first == 0)
            break;
        stop = first - 1; // every match starting at `first` or later has been looked at
    }
    return -1;
}

// Goes line by line to one end of the text and does not wrap; that is left to the caller. A needle
// containing a line end is refused at once, since lines are searched separately.
std::optional<AnswerPosition> AnswerText::find(QStringView needle, AnswerPosition from, Qt::CaseSensitivity cs,
                                               bool backward) const
{
    if (needle.isEmpty() || needle.contains(u'\n') || needle.contains(u'\r'))
        return std::nullopt;
    from = snapped(from);
    if (!backward) {
        for (qsizetype l = from.line; l < lineCount(); ++l) {
            const qsizetype found = findInLine(l, needle, l == from.line ? from.column : 0, cs, false);
            if (found >= 0)
                return AnswerPosition{l, found};
        }
        return std::nullopt;
    }
    for (qsizetype l = from.line; l >= 0; --l) {
        // A backward match must start before `from`, hence the minus one. At column 0 that gives
        // -1, and the search goes straight to the line above.
        const qsizetype before = l == from.line ? from.column - 1 : lineLength(l);
        const qsizetype found = before < 0 ? -1 : findInLine(l, needle, before, cs, true);
        if (found >= 0)
            return AnswerPosition{l, found};
    }
    return std::nullopt;
}

// Extends the table from where it stopped. Lines are only appended or all dropped by reset(),
// which empties the table too, so existing offsets stay right and equal sizes mean it is complete.
// The one added per line is its "\n": "abc", "de" and "f" start at 0, 4 and 7.
void AnswerText::buildOffsets() const
{
    if (m_offsets.size() == m_lines.size())
        return;
    std::size_t l = m_offsets.size();
    qsizetype offset = l == 0 ? 0 : m_offsets.back() + m_lines[l - 1].units + 1;
    m_offsets.reserve(m_lines.size());
    for (; l < m_lines.size(); ++l) {
        m_offsets.push_back(offset);
        offset += m_lines[l].units + 1;
    }
}

qsizetype AnswerText::offsetOf(AnswerPosition position) const
{
    position = snapped(position);
    buildOffsets();
    return m_offsets[std::size_t(position.line)] + position.column;
}

AnswerPosition AnswerText::positionAt(qsizetype offset) const
{
    buildOffsets();
    offset = std::clamp<qsizetype>(offset, 0, characterCount());
    const auto after = std::upper_bound(m_offsets.begin(), m_offsets.end(), offset);
    const auto line = qsizetype(after - m_offsets.begin()) - 1;
    return snapped({line, offset - m_offsets[std::size_t(line)]});
}

} // namespace kovrex::ui
