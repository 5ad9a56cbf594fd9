/*
 * Adds searching to a plain text edit, through a find bar placed in a margin kept free below the
 * viewport. Keys go to the bar first and reach the editor only if the bar does not take them. A
 * match found becomes the editor's selection, and that selection is the shared state: the next
 * search starts from it, and the count compares against it to tell which match is current.
 */
#include "ui/CommandMemo.h"

#include "ui/AnswerFindBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

namespace kovrex::ui {

namespace {

QTextDocument::FindFlags flagsOf(bool backward, Qt::CaseSensitivity cs)
{
    QTextDocument::FindFlags flags;
    if (backward)
        flags |= QTextDocument::FindBackward;
    if (cs == Qt::CaseSensitive)
        flags |= QTextDocument::FindCaseSensitively;
    return flags;
}

} // namespace

CommandMemo::CommandMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    m_findBar = new AnswerFindBar(this, *this);
    m_findBar->hide();
}

void CommandMemo::openFindBar()
{
    if (m_findBar->isHidden()) {
        // The margin makes room by shrinking the viewport. The bar is shown before it is laid out,
        // since layoutFindBar does nothing while it is hidden.
        setViewportMargins(0, 0, 0, m_findBar->sizeHint().height());
        m_findBar->show();
        layoutFindBar();
    }
    const QTextCursor cursor = textCursor();
    // A selection longer than 200 characters leaves the needle as it was.
    if (cursor.hasSelection() && cursor.block() == document()->findBlock(cursor.selectionStart()) &&
        cursor.selectionEnd() - cursor.selectionStart() <= 200)
        m_findBar->setNeedle(cursor.selectedText());
    m_findBar->edit()->setFocus(Qt::ShortcutFocusReason);
    m_findBar->edit()->selectAll();
}

void CommandMemo::closeFindBar()
{
    if (m_findBar->isHidden())
        return;
    // Asked before hiding, because a hidden widget loses the focus.
    const bool hadFocus = m_findBar->isAncestorOf(QApplication::focusWidget());
    m_findBar->hide();
    setViewportMargins(0, 0, 0, 0);
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

bool CommandMemo::find(const QString &needle, bool backward, Qt::CaseSensitivity cs, bool fromSelectionStart)
{
    m_findWrapped = false;
    if (needle.isEmpty())
        return false;
    QTextCursor from = textCursor();
    // Starting at the selection's start lets the current match be found again; starting at its end
    // moves on to the next. Backward searches start at the selection's start, so they skip the
    // current match.
    if (!backward && fromSelectionStart)
        from.setPosition(from.selectionStart());
    else if (!backward)
        from.setPosition(from.selectionEnd());
    else
        from.setPosition(from.selectionStart());
    QTextCursor found = document()->find(needle, from, flagsOf(backward, cs));
    if (found.isNull()) {
        // Nothing up to the document's edge: search once more from the opposite end, and report a
        // wrap only if that finds something.
        QTextCursor edge(document());
        edge.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        found = document()->find(needle, edge, flagsOf(backward, cs));
        m_findWrapped = !found.isNull();
    }
    if (found.isNull())
        return false;
    setTextCursor(found);
    ensureCursorVisible();
    return true;
}

Findable::MatchCount CommandMemo::countMatches(const QString &needle, Qt::CaseSensitivity cs) const
{
    MatchCount count;
    if (needle.isEmpty())
        return count;
    const QTextCursor selected = textCursor();
    QTextCursor at(document());
    while (true) {
        // Each search goes on from the end of the match before, so matches do not overlap: "aa" in
        // "aaaa" counts 2.
        at = document()->find(needle, at, flagsOf(false, cs));
        if (at.isNull())
            break;
        // Tested after a further match is found, so `more` is set only when there really is one
        // beyond the limit.
        if (count.total == kMaxCounted) {
            count.more = true;
            break;
        }
        ++count.total;
        if (at.selectionStart() == selected.selectionStart() && at.selectionEnd() == selected.selectionEnd())
            count.current = count.total;
    }
    return count;
}

bool CommandMemo::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Find) || key->matches(QKeySequence::FindNext) ||
            key->matches(QKeySequence::FindPrevious) || (key->key() == Qt::Key_Escape && !m_findBar->isHidden())) {
            // Accepting the override makes Qt deliver the key as a normal key press instead of
            // triggering a shortcut. Escape is claimed only while the bar is open.
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void CommandMemo::keyPressEvent(QKeyEvent *event)
{
    if (!m_findBar->handleFindKey(event))
        QPlainTextEdit::keyPressEvent(event);
}

void CommandMemo::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, as the bar is placed by the viewport's geometry.
    QPlainTextEdit::resizeEvent(event);
    layoutFindBar();
}

void CommandMemo::layoutFindBar()
{
    if (m_findBar->isHidden())
        return;
    const QRect area = viewport()->geometry();
    m_findBar->setGeometry(area.left(), area.bottom() + 1, area.width(), m_findBar->sizeHint().height());
}

QMimeData *CommandMemo::createMimeDataFromSelection() const
{
    // The characters as they are: the document's paragraph separators become "\n", nothing else
    // changes (no rich text, no non-breaking spaces made plain).
    auto *mime = new QMimeData;
    mime->setText(textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    return mime;
}

} // namespace kovrex::ui
