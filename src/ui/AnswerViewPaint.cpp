// Drawing the answer view: only the lines and cells in view, runs of characters that keep to the
// cell grid drawn at once, the others one by one in their cells, the selection in its colours and
// the caret.
#include "ui/AnswerView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace kovrex::ui {

// Tells whether a character has to be drawn alone to stay in its cell. Each measured answer is
// kept until updateMetrics clears the cache; without a fixed-pitch font the answer is yes with no
// measuring.
bool AnswerView::isOffGrid(char32_t c) const
{
    if (!m_monospace)
        return true;
    const auto known = m_offGrid.constFind(c);
    if (known != m_offGrid.constEnd())
        return *known;
    const double advance = QFontMetricsF(font()).horizontalAdvance(QString::fromUcs4(&c, 1));
    // With cells 8 pixels wide, an advance of 8.4 stays on the grid and one of 8.6 does not.
    const bool off = std::abs(advance - m_cellWidth) > 0.5;
    m_offGrid.insert(c, off);
    return off;
}

void AnswerView::drawLine(QPainter &painter, qsizetype line, int y, qsizetype fromCell, qsizetype toCell) const
{
    // The selected columns of this line, and whether its line end is selected.
    qsizetype selectedFrom = 0;
    // Equal bounds select nothing, so a line outside the selection needs no separate case in the
    // loop below.
    qsizetype selectedTo = 0;
    const AnswerPosition start = selectionStart();
    const AnswerPosition end = selectionEnd();
    if (hasSelection() && line >= start.line && line <= end.line) {
        selectedFrom = line == start.line ? start.column : 0;
        selectedTo = line == end.line ? end.column : m_text.lineLength(line);
        const double left = cellX(m_text.cellOf(line, selectedFrom));
        double right = cellX(m_text.cellOf(line, selectedTo));
        // A selected line end shows as one extra cell, which makes an empty line inside the
        // selection visible.
        if (line < end.line)
            right += m_cellWidth;
        painter.fillRect(QRectF(left, y, right - left, m_lineHeight), palette().color(QPalette::Highlight));
    }

    const AnswerText::Piece piece = m_text.piece(line, fromCell, toCell);
    const QColor text = palette().color(QPalette::Text);
    const QColor selected = palette().color(QPalette::HighlightedText);
    const int baseline = y + m_ascent;
    // As many cells as columns: such a line goes out in runs without asking isOffGrid.
    const bool plainLine = m_text.lineLength(line) == m_text.lineWidth(line);

    QString run;
    double runX = 0;
    bool runSelected = false;
    // Draws the collected run from the cell where it began and empties it, so the next character
    // starts a new one. It must run before anything that breaks the run, and once after the loop
    // for the rest.
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        painter.setPen(runSelected ? selected : text);
        painter.drawText(QPointF(runX, baseline), run);
        run.clear();
    };

    qsizetype cell = piece.cell;
    qsizetype column = piece.column;
    const QString &s = piece.text;
    for (qsizetype i = 0; i < s.size();) {
        // A surrogate pair is one character but two columns, so both units are drawn together and
        // the column moves by 2.
        const bool pair = s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        const char32_t c = pair ? QChar::surrogateToUcs4(s.at(i), s.at(i + 1)) : s.at(i).unicode();
        const bool inSelection = column >= selectedFrom && column < selectedTo;
        const qsizetype cells = AnswerText::cellsOf(c, cell);
        if (c < 0x20 || c == 0x7F) {
            flush(); // tabs and control characters leave their cells blank
        } else if (!plainLine && isOffGrid(c)) {
            flush();
            painter.setPen(inSelection ? selected : text);
            painter.drawText(QPointF(cellX(cell), baseline), s.mid(i, units));
        } else {
            // A run has a single colour, so it ends where the selection starts or stops.
            if (!run.isEmpty() && runSelected != inSelection)
                flush();
            if (run.isEmpty()) {
                runX = cellX(cell);
                runSelected = inSelection;
            }
            run.append(s.constData() + i, units);
        }
        cell += cells;
        column += units;
        i += units;
    }
    flush();
}

void AnswerView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const int height = viewport()->height();
    const int scrolled = horizontalScrollBar()->value();
    // At scroll 0 the margin makes this negative, hence the lower bound. Scrolled by 100 in a 200
    // pixel viewport with 8 pixel cells, toCell is 38 + 1 = 39.
    const auto fromCell = qsizetype(std::max(0.0, std::floor((scrolled - kMargin) / m_cellWidth)));
    const auto toCell = qsizetype(std::ceil((scrolled + viewport()->width()) / m_cellWidth)) + 1;
    int y = kMargin;
    if (m_wrap) {
        // Row by row: each row's cells drawn where the row starts.
        for (qsizetype row = verticalScrollBar()->value(); row < rowCount() && y < height; ++row, y += m_lineHeight) {
            const qsizetype line = lineOfRow(row);
            const qsizetype sub = row - m_rowStart[std::size_t(line)];
            painter.save();
            // drawLine fills the selection for the whole line, so the clip keeps the part
            // belonging to other rows out of this one.
            painter.setClipRect(QRect(kMargin, y, viewport()->width() - kMargin, m_lineHeight));
            // Brings the row's first cell to the left margin: the third row of a line, with 80
            // cells of 8 pixels, moves left by 1280. save and restore keep the shift from adding
            // up over the rows.
            painter.translate(-double(sub * m_rowCells) * m_cellWidth, 0);
            drawLine(painter, line, y, sub * m_rowCells, (sub + 1) * m_rowCells);
            painter.restore();
        }
    } else {
        for (qsizetype line = firstVisibleLine(); line < m_text.lineCount() && y < height; ++line, y += m_lineHeight)
            drawLine(painter, line, y, fromCell, toCell);
    }

    // Drawn last, over text and selection, as a one pixel bar at the left edge of the caret's
    // character.
    if (hasFocus() && m_caretShown) {
        const QRect caret = characterRect(m_caret);
        painter.fillRect(QRect(caret.x(), caret.y(), 1, m_lineHeight), palette().color(QPalette::Text));
    }
}
} // namespace kovrex::ui
