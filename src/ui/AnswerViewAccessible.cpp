/*
 * Translates between the int offsets of Qt's accessibility text interface and the line and column
 * positions of the view. It keeps no text, caret or selection itself: each request is answered
 * from the view and its AnswerText at that moment. Changes of caret and selection go through the
 * view's setCaret and select, so they repaint and emit signals like those made by key or mouse.
 * Reading before, at and after an offset all rest on unitAt, which finds the unit around it.
 */
#include "ui/AnswerViewAccessible.h"

#include "ui/AnswerView.h"

#include <algorithm>
#include <climits>

namespace kovrex::ui {

namespace {

// Qt's interface takes int, so an offset beyond INT_MAX is reported as INT_MAX instead of wrapping
// to a negative number.
int toInt(qsizetype value)
{
    return int(std::clamp<qsizetype>(value, 0, INT_MAX));
}

} // namespace

AnswerViewAccessible::AnswerViewAccessible(AnswerView *view) : QAccessibleWidget(view, QAccessible::EditableText) {}

QAccessibleInterface *AnswerViewAccessible::create(const QString &, QObject *object)
{
    // Returning null for other objects lets Qt go on to its other factories; classes derived from
    // AnswerView are accepted here.
    if (auto *view = qobject_cast<AnswerView *>(object))
        return new AnswerViewAccessible(view);
    return nullptr;
}

AnswerView *AnswerViewAccessible::view() const
{
    // The cast holds because the constructor takes nothing but an AnswerView.
    return static_cast<AnswerView *>(widget());
}

void *AnswerViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The result travels as a void pointer, so it must be cast to the text interface first: that
    // base does not begin at the same address as the object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AnswerViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.editable = false;
    state.selectableText = true;
    state.focusable = true;
    return state;
}

QString AnswerViewAccessible::text(QAccessible::Text type) const
{
    // The whole text is the value; name, description and the rest come from the base class.
    if (type == QAccessible::Value)
        return view()->toPlainText();
    return QAccessibleWidget::text(type);
}

void AnswerViewAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !view()->hasSelection())
        return;
    *startOffset = toInt(view()->content().offsetOf(view()->selectionStart()));
    *endOffset = toInt(view()->content().offsetOf(view()->selectionEnd()));
}

int AnswerViewAccessible::selectionCount() const
{
    return view()->hasSelection() ? 1 : 0;
}

void AnswerViewAccessible::addSelection(int startOffset, int endOffset)
{
    // The view has a single selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

void AnswerViewAccessible::removeSelection(int selectionIndex)
{
    // Setting the caret to its own place without keeping the anchor drops the selection and leaves
    // the caret where it was.
    if (selectionIndex == 0)
        view()->setCaret(view()->caret());
}

void AnswerViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const AnswerText &text = view()->content();
    // The start becomes the anchor and the end the caret, so a start behind the end gives a
    // backward selection.
    view()->select(text.positionAt(startOffset), text.positionAt(endOffset));
}

int AnswerViewAccessible::cursorPosition() const
{
    return toInt(view()->content().offsetOf(view()->caret()));
}

void AnswerViewAccessible::setCursorPosition(int position)
{
    view()->setCaret(view()->content().positionAt(position));
}

QString AnswerViewAccessible::text(int startOffset, int endOffset) const
{
    const AnswerText &text = view()->content();
    return text.text(text.positionAt(startOffset), text.positionAt(endOffset));
}

std::pair<int, int> AnswerViewAccessible::unitAt(int offset, QAccessible::TextBoundaryType boundaryType) const
{
    const AnswerText &text = view()->content();
    const int count = characterCount();
    offset = std::clamp(offset, 0, count);
    const AnswerPosition at = text.positionAt(offset);
    switch (boundaryType) {
    case QAccessible::CharBoundary: {
        // At a line's end the unit is the line end itself, one character; at the end of the text
        // it is empty, as min holds it at count.
        if (at.column >= text.lineLength(at.line))
            return {offset, std::min(count, offset + 1)}; // the line end, or nothing at the end
        // A character may take more than one unit: from offset 10 at column 3 with the next column
        // 5, the range is 10 to 12.
        const qsizetype next = text.nextColumn(at.line, at.column);
        return {offset, toInt(offset + next - at.column)};
    }
    case QAccessible::WordBoundary: {
        const auto [first, last] = text.wordAt(at.line, at.column);
        // Offset less column is where the line starts. For offset 10 at column 3 that is 7, so a
        // word in columns 2 to 6 becomes 9 to 13.
        const qsizetype lineStart = offset - at.column;
        return {toInt(lineStart + first), toInt(lineStart + last)};
    }
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary: {
        // A line with its line end.
        const qsizetype lineStart = offset - at.column;
        // The last line has no line end to add. In "ab\ncd", offset 1 gives 0 to 3 and offset 4
        // gives 3 to 5.
        const qsizetype lineEnd = lineStart + text.lineLength(at.line) + (at.line + 1 < text.lineCount() ? 1 : 0);
        return {toInt(lineStart), toInt(lineEnd)};
    }
    case QAccessible::NoBoundary: break;
    }
    return {0, count};
}

QString AnswerViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                           int *endOffset) const
{
    const auto [start, end] = unitAt(offset, boundaryType);
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

QString AnswerViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                               int *endOffset) const
{
    const int start = unitAt(offset, boundaryType).first;
    if (start <= 0 || boundaryType == QAccessible::NoBoundary) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    // The character just before this unit belongs to the previous one. With lines in "ab\ncd",
    // offset 4 has start 3, and offset 2 then yields "ab\n".
    return textAtOffset(start - 1, boundaryType, startOffset, endOffset);
}

QString AnswerViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                              int *endOffset) const
{
    const int end = unitAt(offset, boundaryType).second;
    if (end >= characterCount() || boundaryType == QAccessible::NoBoundary) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    // A unit's end is exclusive, so it is already the first offset of the next unit; at the end of
    // the text the answer is an empty string with -1 for both offsets.
    return textAtOffset(end, boundaryType, startOffset, endOffset);
}

int AnswerViewAccessible::characterCount() const
{
    return toInt(view()->content().characterCount());
}

QRect AnswerViewAccessible::characterRect(int offset) const
{
    const QRect local = view()->characterRect(view()->content().positionAt(offset));
    // Screen readers expect screen coordinates, while the view answers in those of its viewport.
    return QRect(view()->viewport()->mapToGlobal(local.topLeft()), local.size());
}

int AnswerViewAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = view()->viewport()->mapFromGlobal(point);
    // positionAt gives the nearest position for a point anywhere, so points outside the viewport
    // have to be turned away first.
    if (!view()->viewport()->rect().contains(local))
        return -1;
    return toInt(view()->content().offsetOf(view()->positionAt(local)));
}

void AnswerViewAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    const AnswerText &text = view()->content();
    // End first, start last: when the range is larger than the view, its beginning is what stays
    // in sight.
    view()->ensureVisible(text.positionAt(endIndex));
    view()->ensureVisible(text.positionAt(startIndex));
}

QString AnswerViewAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}

} // namespace kovrex::ui
