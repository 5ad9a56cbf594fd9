// What the keyboard and the mouse do in the answer view: caret movements and selection by key,
// the copy, select-all and find keys, clicks, double and triple clicks and drags (scrolling on while
// the mouse is outside), the context menu, and the caret's blinking while the view has the focus.
#include "ui/AnswerView.h"

#include "ui/AnswerFindBar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

namespace {

// Milliseconds between two steps of a selection drag while the mouse is held outside the viewport.
constexpr int kDragScrollInterval = 50;

bool isStandardKey(QKeyEvent *event, std::initializer_list<QKeySequence::StandardKey> keys)
{
    return std::any_of(keys.begin(), keys.end(), [event](QKeySequence::StandardKey k) { return event->matches(k); });
}

} // namespace

bool AnswerView::event(QEvent *event)
{
    // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press, so a window
    // shortcut on the same keys does not take it. Escape is claimed only while the find bar is
    // open; otherwise it stays free for the window, such as a dialog that closes on it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isStandardKey(key, {QKeySequence::Copy, QKeySequence::SelectAll, QKeySequence::Find, QKeySequence::FindNext,
                                QKeySequence::FindPrevious, QKeySequence::Save}) ||
            (key->key() == Qt::Key_Escape && !m_findBar->isHidden())) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}
// Works out a target from the caret's present place and moves there once at the end, so that all
// movements share the handling of anchor, goal cell and scrolling. Unknown keys return before
// anything has changed.
bool AnswerView::moveByKey(QKeyEvent *event)
{
    using K = QKeySequence;
    const auto is = [event](K::StandardKey key) { return event->matches(key); };
    const AnswerPosition at = m_caret;
    const qsizetype length = m_text.lineLength(at.line);
    // From the end of a line the caret goes to the start of the next one, and at the end of the
    // text it stays; `left` mirrors this at the start of a line and of the text.
    const auto right = [&] {
        return at.column < length                 ? AnswerPosition{at.line, m_text.nextColumn(at.line, at.column)}
               : at.line + 1 < m_text.lineCount() ? AnswerPosition{at.line + 1, 0}
                                                  : at;
    };
    const auto left = [&] {
        return at.column > 0 ? AnswerPosition{at.line, m_text.previousColumn(at.line, at.column)}
               : at.line > 0 ? AnswerPosition{at.line - 1, m_text.lineLength(at.line - 1)}
                             : at;
    };
    // Up and down keep to the cell where the caret started moving.
    const auto vertically = [&](qsizetype lines) {
        // The goal is taken at the first vertical step and kept through the following ones.
        // Starting at cell 40, the caret passes through a line of 10 cells and still aims for 40
        // on the line below.
        if (m_goalCell < 0)
            m_goalCell = m_text.cellOf(at.line, at.column);
        // Moving above the first line lands at the start of the text, and moving below the last at
        // its end, so Up on the first line works like going to the start.
        const qsizetype line = at.line + lines;
        if (line < 0)
            return AnswerPosition{};
        if (line >= m_text.lineCount())
            return m_text.end();
        return AnswerPosition{line, m_text.columnNear(line, double(m_goalCell))};
    };

    AnswerPosition target;
    bool select = false;
    bool vertical = false;
    if (is(K::MoveToNextChar) || is(K::MoveToPreviousChar)) {
        // With a selection, the caret goes to its end (its start) instead.
        const bool next = is(K::MoveToNextChar);
        target = hasSelection() ? (next ? selectionEnd() : selectionStart()) : next ? right() : left();
    } else if (is(K::SelectNextChar) || is(K::SelectPreviousChar)) {
        target = is(K::SelectNextChar) ? right() : left();
        select = true;
    } else if (is(K::MoveToNextWord) || (select = is(K::SelectNextWord))) {
        // In these conditions `select` is assigned only after the plain movement failed to match,
        // and every failed test sets it back to false. It is therefore true in a branch only if
        // that branch's selecting key was pressed.
        target = m_text.nextWord(at);
    } else if (is(K::MoveToPreviousWord) || (select = is(K::SelectPreviousWord))) {
        target = m_text.previousWord(at);
    } else if (is(K::MoveToNextLine) || (select = is(K::SelectNextLine))) {
        target = vertically(1);
        vertical = true;
    } else if (is(K::MoveToPreviousLine) || (select = is(K::SelectPreviousLine))) {
        target = vertically(-1);
        vertical = true;
    } else if (is(K::MoveToNextPage) || (select = is(K::SelectNextPage))) {
        // The view scrolls by as many steps as the caret moves lines. The scroll bar stops at its
        // limit, so near the end of the text only the caret goes on.
        verticalScrollBar()->setValue(verticalScrollBar()->value() + visibleLineCount());
        target = vertically(visibleLineCount());
        vertical = true;
    } else if (is(K::MoveToPreviousPage) || (select = is(K::SelectPreviousPage))) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() - visibleLineCount());
        target = vertically(-visibleLineCount());
        vertical = true;
    } else if (is(K::MoveToStartOfLine) || is(K::MoveToStartOfBlock) ||
               (select = is(K::SelectStartOfLine) || is(K::SelectStartOfBlock))) {
        target = AnswerPosition{at.line, 0};
    } else if (is(K::MoveToEndOfLine) || is(K::MoveToEndOfBlock) ||
               (select = is(K::SelectEndOfLine) || is(K::SelectEndOfBlock))) {
        target = AnswerPosition{at.line, length};
    } else if (is(K::MoveToStartOfDocument) || (select = is(K::SelectStartOfDocument))) {
        target = AnswerPosition{};
    } else if (is(K::MoveToEndOfDocument) || (select = is(K::SelectEndOfDocument))) {
        target = m_text.end();
    } else {
        return false;
    }
    // Only the vertical keys pass true for keepGoal; Home, End, word and character movements
    // forget the goal cell.
    moveCaret(target, select, vertical);
    ensureVisible(m_caret);
    return true;
}

void AnswerView::keyPressEvent(QKeyEvent *event)
{
    // Copy, select all and save are tried first, then the find bar's keys, and movements last. A
    // key that none of them wants is ignored, which passes it to the parent widget.
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Save)) {
        saveAs();
    } else if (m_findBar->handleFindKey(event)) {
        // Ctrl+F, F3, Shift+F3 or Escape: the find bar's.
    } else if (!moveByKey(event)) {
        // Typing changes nothing: the key goes on to the window (shortcuts, mnemonics).
        event->ignore();
        return;
    }
    event->accept();
}

void AnswerView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    const AnswerPosition at = positionAt(point);
    // Qt has no triple-click event: the third press arrives as a plain one. It counts as a triple
    // click when it comes soon enough after the double click and close enough to it; with an
    // interval of 400 ms, a press 250 ms later at the same point does.
    const bool tripleClick = QDateTime::currentMSecsSinceEpoch() - m_doubleClickTime <
                                 QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                             (point - m_doubleClickPoint).manhattanLength() < QApplication::startDragDistance();
    m_dragging = true;
    m_dragPoint = point;
    if (tripleClick) {
        m_clickUnit = Unit::Line;
        m_clickStart = AnswerPosition{at.line, 0};
        // Ending at the start of the next line takes the line end into the selection; the last
        // line has none, so there it ends with the text.
        m_clickEnd = at.line + 1 < m_text.lineCount() ? AnswerPosition{at.line + 1, 0} : m_text.end();
        select(m_clickStart, m_clickEnd);
        // Cleared so that a fourth quick press is a plain click again.
        m_doubleClickTime = 0;
        return;
    }
    m_clickUnit = Unit::Character;
    // Shift keeps the anchor, so the click extends the selection; without it the selection
    // collapses to the clicked place.
    moveCaret(at, event->modifiers() & Qt::ShiftModifier);
    ensureVisible(m_caret);
}

void AnswerView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    const AnswerPosition at = positionAt(point);
    const auto [first, last] = m_text.wordAt(at.line, at.column);
    m_clickUnit = Unit::Word;
    m_clickStart = AnswerPosition{at.line, first};
    m_clickEnd = AnswerPosition{at.line, last};
    select(m_clickStart, m_clickEnd);
    m_doubleClickTime = QDateTime::currentMSecsSinceEpoch();
    m_doubleClickPoint = point;
    // Qt sends the double click in place of the second press, so mousePressEvent does not run for
    // it and the drag has to be started here.
    m_dragging = true;
}

void AnswerView::extendSelectionTo(QPoint point)
{
    const AnswerPosition at = positionAt(point);
    switch (m_clickUnit) {
    case Unit::Character: moveCaret(at, true); break;
    // The word first clicked stays selected whichever way the drag goes. With it at columns 10 to
    // 15, dragging back to a word at 2 to 6 selects from 15 to 2, and dragging on to one at 20 to
    // 24 selects from 10 to 24. The max keeps the end at 15 or later while the mouse is still
    // within the first word.
    case Unit::Word: {
        const auto [first, last] = m_text.wordAt(at.line, at.column);
        if (at < m_clickStart)
            select(m_clickEnd, AnswerPosition{at.line, first});
        else
            select(m_clickStart, std::max(m_clickEnd, AnswerPosition{at.line, last}));
        break;
    }
    case Unit::Line:
        // Dragging upwards anchors at the end of the line first clicked, so that line remains part
        // of the selection.
        if (at < m_clickStart)
            select(m_clickEnd, AnswerPosition{at.line, 0});
        else
            select(m_clickStart, at.line + 1 < m_text.lineCount() ? AnswerPosition{at.line + 1, 0} : m_text.end());
        break;
    }
    ensureVisible(m_caret);
}

void AnswerView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    // Remembered for the timer, which has no mouse position of its own.
    m_dragPoint = event->position().toPoint();
    extendSelectionTo(m_dragPoint);
    // A mouse held still outside sends no move events, so the timer takes over there. It is not
    // restarted while running, because constant small movements would keep putting off its next
    // tick.
    if (viewport()->rect().contains(m_dragPoint))
        m_dragScroll.stop();
    else if (!m_dragScroll.isActive())
        m_dragScroll.start(kDragScrollInterval, this);
}

void AnswerView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_dragging = false;
    m_dragScroll.stop();
    // Done once at the end of a drag or click rather than at every move; with nothing selected the
    // selection clipboard is left as it is.
    copyToSelectionClipboard();
}

QMenu *AnswerView::createContextMenu()
{
    auto *menu = new QMenu(this);
    QAction *copyAction = menu->addAction(u"&Copiar"_s, this, &AnswerView::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(hasSelection());
    QAction *all = menu->addAction(u"Selecionar &tudo"_s, this, &AnswerView::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    menu->addSeparator();
    QAction *findAction = menu->addAction(u"&Localizar…"_s, this, &AnswerView::openFindBar);
    findAction->setShortcut(QKeySequence::Find);
    QAction *wrap = menu->addAction(u"&Quebrar linhas"_s, this, &AnswerView::setLineWrap);
    wrap->setObjectName(u"AcaoQuebrarLinhas"_s);
    wrap->setCheckable(true);
    // The menu action is connected through triggered, which setChecked does not emit, so showing
    // the present state does not call setLineWrap.
    wrap->setChecked(m_wrap);
    menu->addSeparator();
    QAction *save = menu->addAction(u"&Salvar como…"_s, this, &AnswerView::saveAs);
    save->setObjectName(u"AcaoSalvarComo"_s);
    save->setShortcut(QKeySequence::Save);
    return menu;
}

void AnswerView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu();
    // popup returns at once while the menu is still open, so the menu has to delete itself on
    // closing; otherwise one would pile up under the view for each right click.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void AnswerView::restartBlinking()
{
    // The caret is shown at once after each move and stays visible for a full interval, so it does
    // not vanish while it travels.
    m_caretShown = true;
    // The flash time covers one shown and one hidden phase: 1000 ms means a switch every 500 ms.
    // With 0 the timer stays off and the caret remains shown.
    const int interval = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    if (hasFocus() && interval > 0)
        m_blink.start(interval, this);
    else
        m_blink.stop();
}

void AnswerView::focusInEvent(QFocusEvent *event)
{
    restartBlinking();
    viewport()->update();
    QAbstractScrollArea::focusInEvent(event);
}

void AnswerView::focusOutEvent(QFocusEvent *event)
{
    m_blink.stop();
    viewport()->update();
    QAbstractScrollArea::focusOutEvent(event);
}

void AnswerView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blink.timerId()) {
        m_caretShown = !m_caretShown;
        // Only the caret's own rectangle is repainted, as nothing else changes with a blink.
        viewport()->update(characterRect(m_caret));
    } else if (event->timerId() == m_dragScroll.timerId()) {
        // Uses the last known mouse point. The call ends in ensureVisible, which scrolls towards
        // the caret, so the same point may lie over further text at the next tick.
        extendSelectionTo(m_dragPoint);
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}
} // namespace kovrex::ui
