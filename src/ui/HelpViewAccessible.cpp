/*
 * Answers a screen reader's questions about a help view straight from the QTextBrowser, keeping no
 * copy of text, caret or selection. Changes are made on a QTextCursor and take effect only when it
 * is handed back with setTextCursor. Offsets coming in are clamped to the text before a cursor is
 * placed, and there is at most one selection, with index 0.
 */
#include "ui/HelpViewAccessible.h"

#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace kovrex::ui {

HelpViewAccessible::HelpViewAccessible(QTextBrowser *view) : QAccessibleWidget(view, QAccessible::Document) {}

QAccessibleInterface *HelpViewAccessible::create(const QString &className, QObject *object)
{
    Q_UNUSED(className);
    auto *view = qobject_cast<QTextBrowser *>(object);
    // Null for other objects leaves them to the other accessibility factories, so ordinary text
    // browsers keep Qt's own interface.
    if (view && view->property("kovrexHelpView").toBool())
        return new HelpViewAccessible(view);
    return nullptr;
}

QTextBrowser *HelpViewAccessible::view() const
{
    // The cast holds because the constructor accepts nothing but a QTextBrowser.
    return static_cast<QTextBrowser *>(widget());
}

void *HelpViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The text interface is a second base class with its own address inside the object. The result
    // is a void pointer, so the cast must be made here; a bare `this` would point at the wrong
    // base.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State HelpViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString HelpViewAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return view()->toPlainText();
    return QAccessibleWidget::text(type);
}

void HelpViewAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = view()->textCursor();
    // Without a selection, or for an index other than 0, both offsets stay 0.
    if (selectionIndex == 0 && cursor.hasSelection()) {
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
}

int HelpViewAccessible::selectionCount() const
{
    return view()->textCursor().hasSelection() ? 1 : 0;
}

void HelpViewAccessible::addSelection(int startOffset, int endOffset)
{
    // With a single selection to offer, adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void HelpViewAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = view()->textCursor();
    // The caret stays where it is; only the anchor moves to it.
    cursor.clearSelection();
    view()->setTextCursor(cursor);
}

void HelpViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int last = characterCount();
    QTextCursor cursor(view()->document());
    cursor.setPosition(std::clamp(startOffset, 0, last));
    // KeepAnchor leaves the anchor at the start offset and puts the caret at the end offset. A
    // start greater than the end therefore selects backwards.
    cursor.setPosition(std::clamp(endOffset, 0, last), QTextCursor::KeepAnchor);
    view()->setTextCursor(cursor);
}

int HelpViewAccessible::cursorPosition() const
{
    return view()->textCursor().position();
}

void HelpViewAccessible::setCursorPosition(int position)
{
    QTextCursor cursor(view()->document());
    cursor.setPosition(std::clamp(position, 0, characterCount()));
    view()->setTextCursor(cursor);
}

QString HelpViewAccessible::text(int startOffset, int endOffset) const
{
    const QString all = view()->toPlainText();
    const int from = std::clamp(startOffset, 0, int(all.size()));
    // The lower bound is `from`, so the length cannot be negative: in a text of 6 characters, 4 to
    // 2 gives an empty string and 2 to 99 gives the last four.
    const int to = std::clamp(endOffset, from, int(all.size()));
    return all.mid(from, to - from);
}

int HelpViewAccessible::characterCount() const
{
    // Qt counts the final paragraph mark as well: "abc" counts as 4 and gives 3, which is also the
    // last valid caret position.
    return std::max(0, view()->document()->characterCount() - 1);
}

QRect HelpViewAccessible::characterRect(int offset) const
{
    QTextCursor cursor(view()->document());
    cursor.setPosition(std::clamp(offset, 0, characterCount()));
    QRect rect = view()->cursorRect(cursor);
    // cursorRect is the thin caret, so it is widened to an average character; the width is an
    // estimate, not that of the character itself.
    rect.setWidth(std::max(rect.width(), view()->fontMetrics().averageCharWidth()));
    return QRect(view()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int HelpViewAccessible::offsetAtPoint(const QPoint &point) const
{
    // The reverse of characterRect: screen to viewport coordinates, then the text position nearest
    // to the point.
    return view()->cursorForPosition(view()->viewport()->mapFromGlobal(point)).position();
}

void HelpViewAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The range becomes the selection, replacing the current one, and the view then scrolls to the
    // caret at its end.
    setSelection(0, startIndex, endIndex);
    view()->ensureCursorVisible();
}

QString HelpViewAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    // No formatting is reported: an empty string, with an empty range at the offset asked for.
    return QString();
}

} // namespace kovrex::ui
