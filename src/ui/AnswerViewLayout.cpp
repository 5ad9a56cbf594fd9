// The answer view's geometry: the font's cell and line sizes, the scroll bars over the whole
// text, where a line and a character stand in the viewport and which position a point hits,
// scrolling a position into view, and the find bar's place under the text.
#include "ui/AnswerView.h"

#include "ui/AnswerFindBar.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace kovrex::ui {

namespace {

// Horizontal scroll of one arrow step, in pixels.
constexpr int kHorizontalStep = 20;

} // namespace

// Every other measure here rests on these values, so this runs before updateScrollBars whenever
// the font changes. The cell is as wide as the font's "0".
void AnswerView::updateMetrics()
{
    const QFontMetricsF metrics(font());
    m_cellWidth = metrics.horizontalAdvance(u'0');
    // The width divides pixels in updateRows, positionAt and paintEvent, so it must stay above
    // zero.
    if (m_cellWidth <= 0)
        m_cellWidth = 8;
    const QFontMetrics whole(font());
    m_lineHeight = std::max(1, whole.lineSpacing());
    m_ascent = whole.ascent();
    m_monospace = QFontInfo(font()).fixedPitch();
    // isOffGrid keeps its answers here, and they were measured in the previous font.
    m_offGrid.clear();
}

int AnswerView::visibleLineCount() const
{
    // Counts whole lines only: 205 pixels below the margin at a line height of 20 give 10. A
    // viewport too low for one line still counts as one, so the page step never reaches zero.
    return std::max(1, (viewport()->height() - kMargin) / m_lineHeight);
}

void AnswerView::setLineWrap(bool wrap)
{
    if (m_wrap == wrap)
        return;
    m_wrap = wrap;
    // The vertical scroll value counts rows when wrapping and lines otherwise, so the old value
    // means another place after the switch. The caret is what gets brought back into view, and
    // only after updateScrollBars has rebuilt the rows that ensureVisible reads.
    const AnswerPosition keep = m_caret;
    if (!wrap)
        m_rowStart.clear();
    updateScrollBars();
    ensureVisible(keep);
    viewport()->update();
}

void AnswerView::updateRows()
{
    // Builds running totals: entry n is the first row of line n, and one extra entry at the end
    // holds the total. Lines of 3, 1 and 2 rows give 0, 3, 4, 6. Without wrapping the list stays
    // empty, which lineOfRow takes as one row per line.
    m_rowStart.clear();
    if (!m_wrap)
        return;
    m_rowCells = std::max<qsizetype>(1, qsizetype((viewport()->width() - 2 * kMargin) / m_cellWidth));
    m_rowStart.reserve(std::size_t(m_text.lineCount()) + 1);
    qsizetype row = 0;
    for (qsizetype line = 0; line < m_text.lineCount(); ++line) {
        m_rowStart.push_back(row);
        row += rowsOf(line);
    }
    m_rowStart.push_back(row);
}

qsizetype AnswerView::rowsOf(qsizetype line) const
{
    if (!m_wrap)
        return 1;
    // Rounds up, and an empty line still takes a row: with 80 cells to a row, widths 0 and 80 give
    // 1 row and 81 gives 2.
    return std::max<qsizetype>(1, (m_text.lineWidth(line) + m_rowCells - 1) / m_rowCells);
}

qsizetype AnswerView::lineOfRow(qsizetype row) const
{
    if (m_rowStart.empty())
        return std::clamp<qsizetype>(row, 0, m_text.lineCount() - 1);
    const auto next = std::upper_bound(m_rowStart.begin(), m_rowStart.end() - 1, row);
    return std::clamp<qsizetype>(qsizetype(next - m_rowStart.begin()) - 1, 0, m_text.lineCount() - 1);
}

qsizetype AnswerView::rowInLine(qsizetype line, qsizetype cell) const
{
    if (!m_wrap)
        return 0;
    // The end of a line that exactly fills its rows would fall on a row that does not exist: cell
    // 80 of an 80-cell line gives 80 / 80 = 1, held to row 0.
    return std::min(cell / m_rowCells, rowsOf(line) - 1);
}

void AnswerView::updateScrollBars()
{
    // The rows depend on the viewport's width and the text, so they are recounted before the range
    // is set.
    updateRows();
    const int lines = visibleLineCount();
    QScrollBar *vertical = verticalScrollBar();
    vertical->setRange(0, clampToInt(rowCount() - lines));
    vertical->setPageStep(lines);
    vertical->setSingleStep(1);

    // Room for the caret after the widest line.
    const double width = 2.0 * kMargin + double(m_text.widestLine() + 1) * m_cellWidth;
    // Kept as a double until it is compared with INT_MAX, because a very long line can be wider
    // than an int holds. A width of 1010.4 in an 800 pixel viewport leaves 211 to scroll. Wrapped
    // text has no horizontal range.
    const double hidden = std::ceil(width - viewport()->width());
    QScrollBar *horizontal = horizontalScrollBar();
    horizontal->setRange(0, m_wrap || hidden <= 0 ? 0 : hidden >= double(INT_MAX) ? INT_MAX : int(hidden));
    horizontal->setPageStep(std::max(1, viewport()->width()));
    horizontal->setSingleStep(kHorizontalStep);
}

qsizetype AnswerView::firstVisibleLine() const
{
    return m_wrap ? lineOfRow(verticalScrollBar()->value()) : verticalScrollBar()->value();
}

double AnswerView::cellX(qsizetype cell) const
{
    return kMargin + double(cell) * m_cellWidth - horizontalScrollBar()->value();
}

AnswerPosition AnswerView::positionAt(QPoint point) const
{
    // Integer division rounds towards zero, so points above the text need their own branch to get
    // negative rows. At a line height of 20, points 1 to 20 pixels above the margin give -1 and
    // the 21st gives -2.
    const int row =
        point.y() < kMargin ? -1 - (kMargin - point.y() - 1) / m_lineHeight : (point.y() - kMargin) / m_lineHeight;
    if (m_wrap) {
        const qsizetype at = std::clamp<qsizetype>(verticalScrollBar()->value() + row, 0, rowCount() - 1);
        const qsizetype line = lineOfRow(at);
        const qsizetype sub = at - m_rowStart[std::size_t(line)];
        // Cells are counted from the line's start, so the rows above within the line are added; a
        // point left of the margin counts as the row's first cell. With 80-cell rows, the cap
        // below holds a point far right of the first row at 79.4, short of cell 80 where the next
        // row begins.
        double cell = double(sub * m_rowCells) + std::max(0.0, (point.x() - kMargin) / m_cellWidth);
        // Past the end of a row that is not the line's last: the last character of the row.
        if (sub + 1 < rowsOf(line))
            cell = std::min(cell, double((sub + 1) * m_rowCells) - 0.6);
        return AnswerPosition{line, m_text.columnNear(line, cell)};
    }
    const qsizetype line = std::clamp<qsizetype>(firstVisibleLine() + row, 0, m_text.lineCount() - 1);
    const double cell = (point.x() - kMargin + horizontalScrollBar()->value()) / m_cellWidth;
    return AnswerPosition{line, m_text.columnNear(line, cell)};
}

QRect AnswerView::characterRect(AnswerPosition position) const
{
    position = m_text.snapped(position);
    const qsizetype cell = m_text.cellOf(position.line, position.column);
    // The rectangle reaches to the next character's first cell, so it covers a character of
    // several cells whole. At the line's end it is one cell wide.
    const qsizetype next = position.column < m_text.lineLength(position.line)
                               ? m_text.cellOf(position.line, m_text.nextColumn(position.line, position.column))
                               : cell + 1;
    if (m_wrap) {
        const qsizetype sub = rowInLine(position.line, cell);
        const double x = kMargin + double(cell - sub * m_rowCells) * m_cellWidth;
        const qsizetype row = m_rowStart[std::size_t(position.line)] + sub - verticalScrollBar()->value();
        // The bounds keep the product with the line height within an int for rows far from the
        // view; -1 is already enough to lie above it.
        const int y = kMargin + int(std::clamp<qsizetype>(row, -1, INT_MAX / 2 / m_lineHeight)) * m_lineHeight;
        return QRect(int(std::floor(x)), y, std::max(1, int(std::ceil(double(next - cell) * m_cellWidth))),
                     m_lineHeight);
    }
    const double x = cellX(cell);
    const int y = kMargin + int(position.line - firstVisibleLine()) * m_lineHeight;
    return QRect(int(std::floor(x)), y, std::max(1, int(std::ceil(double(next - cell) * m_cellWidth))), m_lineHeight);
}

void AnswerView::ensureVisible(AnswerPosition position)
{
    position = m_text.snapped(position);
    QScrollBar *vertical = verticalScrollBar();
    const int lines = visibleLineCount();
    if (m_wrap) {
        // Scrolls no further than needed: a row above goes to the top, a row below to the bottom.
        // With 10 visible lines and the view at row 5, row 20 sets the value to 11, showing rows
        // 11 to 20.
        const qsizetype row = m_rowStart[std::size_t(position.line)] +
                              rowInLine(position.line, m_text.cellOf(position.line, position.column));
        if (row < vertical->value())
            vertical->setValue(clampToInt(row));
        else if (row >= vertical->value() + lines)
            vertical->setValue(clampToInt(row - lines + 1));
        return;
    }
    if (position.line < vertical->value())
        vertical->setValue(clampToInt(position.line));
    else if (position.line >= vertical->value() + lines)
        vertical->setValue(clampToInt(position.line - lines + 1));

    QScrollBar *horizontal = horizontalScrollBar();
    // Measured without the left margin, so scrolling to this value leaves the margin's width free
    // before the character.
    const double left = double(m_text.cellOf(position.line, position.column)) * m_cellWidth;
    const double right = left + m_cellWidth + 2 * kMargin;
    const int width = viewport()->width();
    if (left < horizontal->value())
        horizontal->setValue(int(std::floor(left)));
    else if (right > horizontal->value() + width)
        horizontal->setValue(int(std::min(double(INT_MAX), std::ceil(right - width))));
}

void AnswerView::scrollToEnd()
{
    moveCaret(m_text.end(), false);
    // Set after the caret has moved, so these values decide where the view ends up: at the bottom
    // and at the left edge, even when the last line is long.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    horizontalScrollBar()->setValue(0);
}

void AnswerView::layoutFindBar()
{
    if (m_findBar->isHidden())
        return;
    const QRect area = viewport()->geometry();
    // QRect::bottom() is the last pixel row inside the viewport, so the bar starts one below it.
    m_findBar->setGeometry(area.left(), area.bottom() + 1, area.width(), m_findBar->sizeHint().height());
}

// --- Events that change the geometry -------------------------------------------------------------

bool AnswerView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        updateScrollBars();
        layoutFindBar();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void AnswerView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    layoutFindBar();
}

void AnswerView::scrollContentsBy(int, int)
{
    // The distances are ignored because painting takes its place from the scroll bars' values; the
    // whole viewport is redrawn.
    viewport()->update();
}

void AnswerView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // The metrics come first, as the scroll ranges are computed from the cell and line sizes.
        updateMetrics();
        updateScrollBars();
        viewport()->update();
    }
    QAbstractScrollArea::changeEvent(event);
}
} // namespace kovrex::ui
