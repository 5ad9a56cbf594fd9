/*
 * Keeps the text of an answer with a caret and an anchor, and lets it be selected, copied,
 * searched and saved. Content calls read the old length, change m_text and then go through
 * textChanged, which resets or keeps the view's state. Caret and selection changes store the new
 * positions first and then pass the old pair to caretOrSelectionChanged, which repaints, informs
 * screen readers and emits signals. A search ends in select, so its match becomes the selection
 * from which the next search starts.
 */
#include "ui/AnswerView.h"

#include "ui/AnswerFindBar.h"
#include "ui/AnswerViewAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSaveFile>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

AnswerView::AnswerView(QWidget *parent) : QAbstractScrollArea(parent)
{
    // A static local is initialised once, so the factory is installed with the first view only,
    // however many are built; the comma operator supplies the value to store.
    static const bool accessible = (QAccessible::installFactory(&AnswerViewAccessible::create), true);
    (void)accessible;

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    m_findBar = new AnswerFindBar(this, *this);
    m_findBar->hide();
    updateMetrics();
    updateScrollBars();
}

AnswerView::~AnswerView() = default;

// --- Content -------------------------------------------------------------------------------------

void AnswerView::setPlainText(const QString &text)
{
    // The old length has to be read before the text is replaced, since screen readers are told how
    // much went away.
    const qsizetype removed = m_text.characterCount();
    m_text.setText(text);
    textChanged(removed, 0);
}

void AnswerView::setUtf8(const QByteArray &utf8)
{
    const qsizetype removed = m_text.characterCount();
    m_text.setUtf8(utf8);
    textChanged(removed, 0);
}

void AnswerView::appendPlainText(const QString &text)
{
    // The length before appending is the offset where the new part begins. If it is 0, textChanged
    // handles the call as a replacement, with caret and scroll bars back at the start.
    const qsizetype at = m_text.characterCount();
    m_text.appendText(text);
    textChanged(0, at);
}

void AnswerView::appendUtf8(const QByteArray &utf8, qsizetype from, qsizetype size)
{
    const qsizetype at = m_text.characterCount();
    m_text.appendUtf8(utf8, from, size);
    textChanged(0, at);
}

void AnswerView::clear()
{
    const qsizetype removed = m_text.characterCount();
    m_text.clear();
    textChanged(removed, 0);
}

void AnswerView::textChanged(qsizetype removedCharacters, qsizetype insertedAt)
{
    const bool replaced = insertedAt == 0;
    if (replaced) {
        // The old positions may lie outside the new text. They are only compared with the new
        // ones, never looked up in m_text.
        const AnswerPosition oldCaret = m_caret;
        const AnswerPosition oldAnchor = m_anchor;
        m_caret = m_anchor = AnswerPosition{};
        m_goalCell = -1;
        updateScrollBars();
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
        caretOrSelectionChanged(oldCaret, oldAnchor);
    } else {
        updateScrollBars();
    }
    // Needed even after caretOrSelectionChanged, which returns without repainting when the caret
    // was already at the start with nothing selected.
    viewport()->update();
    if (QAccessible::isActive()) {
        if (replaced) {
            // The old text is gone by now, so a string of spaces with its length stands in for it.
            QAccessibleTextUpdateEvent event(this, 0, QString(clampToInt(removedCharacters), u' '),
                                             m_text.toPlainText());
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextInsertEvent event(this, clampToInt(insertedAt),
                                             m_text.text(m_text.positionAt(insertedAt), m_text.end()));
            QAccessible::updateAccessibility(&event);
        }
    }
}

// --- Caret and selection -----------------------------------------------------------------------

void AnswerView::setCaret(AnswerPosition position, bool keepAnchor)
{
    // moveCaret stores a position as it gets it, so one from outside is snapped to the text first.
    moveCaret(m_text.snapped(position), keepAnchor);
    ensureVisible(m_caret);
}

void AnswerView::select(AnswerPosition anchor, AnswerPosition caret)
{
    const AnswerPosition oldCaret = m_caret;
    const AnswerPosition oldAnchor = m_anchor;
    // Either end may come first in the text: the order of the arguments decides which end moves
    // when the selection is extended later.
    m_anchor = m_text.snapped(anchor);
    m_caret = m_text.snapped(caret);
    m_goalCell = -1;
    caretOrSelectionChanged(oldCaret, oldAnchor);
    ensureVisible(m_caret);
}

QString AnswerView::selectedText() const
{
    return m_text.text(selectionStart(), selectionEnd());
}

void AnswerView::selectAll()
{
    // There is no ensureVisible here, so selecting everything does not scroll the view to the end.
    const AnswerPosition oldCaret = m_caret;
    const AnswerPosition oldAnchor = m_anchor;
    m_anchor = AnswerPosition{};
    m_caret = m_text.end();
    caretOrSelectionChanged(oldCaret, oldAnchor);
}

void AnswerView::copy() const
{
    // Without a selection the clipboard keeps what it had, rather than being emptied.
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void AnswerView::copyToSelectionClipboard() const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void AnswerView::moveCaret(AnswerPosition position, bool keepAnchor, bool keepGoal)
{
    const AnswerPosition oldCaret = m_caret;
    const AnswerPosition oldAnchor = m_anchor;
    m_caret = position;
    if (!keepAnchor)
        m_anchor = position;
    // Only vertical movements keep the goal cell; any other move makes the next Up or Down start
    // from the caret's own cell.
    if (!keepGoal)
        m_goalCell = -1;
    caretOrSelectionChanged(oldCaret, oldAnchor);
}

void AnswerView::caretOrSelectionChanged(AnswerPosition oldCaret, AnswerPosition oldAnchor)
{
    const bool caretMovedNow = oldCaret != m_caret;
    // The first part is false when nothing was selected before or after, so a plain caret move is
    // not a selection change. Moving from 3 to 5 with the anchor left at 3 is one, as the range
    // 3–3 becomes 3–5. Swapping caret and anchor leaves the range equal and counts as a caret move
    // alone.
    const bool selectionChangedNow =
        (oldCaret != oldAnchor || hasSelection()) &&
        (std::min(oldCaret, oldAnchor) != selectionStart() || std::max(oldCaret, oldAnchor) != selectionEnd());
    if (!caretMovedNow && !selectionChangedNow)
        return;
    restartBlinking();
    viewport()->update();
    if (QAccessible::isActive()) {
        // The selection event carries the caret's offset too, so one event is enough when both
        // have changed.
        if (selectionChangedNow) {
            QAccessibleTextSelectionEvent event(this, clampToInt(m_text.offsetOf(selectionStart())),
                                                clampToInt(m_text.offsetOf(selectionEnd())));
            event.setCursorPosition(clampToInt(m_text.offsetOf(m_caret)));
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextCursorEvent event(this, clampToInt(m_text.offsetOf(m_caret)));
            QAccessible::updateAccessibility(&event);
        }
    }
    if (caretMovedNow)
        Q_EMIT caretMoved();
    if (selectionChangedNow)
        Q_EMIT selectionChanged();
}
// --- Find ----------------------------------------------------------------------------------------

bool AnswerView::find(const QString &needle, bool backward, Qt::CaseSensitivity cs, bool fromSelectionStart)
{
    m_findWrapped = false;
    if (needle.isEmpty())
        return false;
    // Forward searches start behind the selection so that they move on from the present match;
    // with fromSelectionStart they may stay on it while the needle grows.
    const AnswerPosition from = backward || fromSelectionStart ? selectionStart() : selectionEnd();
    std::optional<AnswerPosition> found = m_text.find(needle, from, cs, backward);
    if (!found) {
        // The second search starts at the far end of the text and may come back to the match
        // already selected; that counts as wrapped too.
        found = m_text.find(needle, backward ? m_text.end() : AnswerPosition{}, cs, backward);
        m_findWrapped = found.has_value();
    }
    if (!found)
        return false;
    const AnswerPosition end{found->line, found->column + needle.size()};
    select(*found, end);
    // select has brought the match's end into view; its start comes last, so it is the one
    // favoured when both do not fit.
    ensureVisible(*found);
    return true;
}

AnswerView::MatchCount AnswerView::countMatches(const QString &needle, Qt::CaseSensitivity cs) const
{
    MatchCount count;
    // An empty needle would add nothing to `from` below, so the loop could not advance.
    if (needle.isEmpty())
        return count;
    const AnswerPosition selected = selectionStart();
    const bool selectionIsMatch =
        selectionEnd().line == selected.line && selectionEnd().column - selected.column == needle.size();
    AnswerPosition from;
    while (std::optional<AnswerPosition> found = m_text.find(needle, from, cs, false)) {
        // Tested before counting, so `more` is set only when a match beyond the limit was really
        // found, and total stays at kMaxCounted.
        if (count.total == kMaxCounted) {
            count.more = true;
            break;
        }
        ++count.total;
        if (selectionIsMatch && *found == selected)
            count.current = count.total;
        // Going on behind the match keeps matches from overlapping: "aa" in "aaaa" counts 2, not
        // 3.
        from = AnswerPosition{found->line, found->column + needle.size()};
    }
    return count;
}

bool AnswerView::saveTo(const QString &path, QString *error) const
{
    // QSaveFile writes to a temporary file and replaces the target in commit. A failed write makes
    // commit fail, which is why the writes below are not checked one by one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    for (qsizetype i = 0; i < m_text.lineCount(); ++i) {
        if (i > 0)
            file.write("\n", 1);
        file.write(m_text.line(i).toUtf8());
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

void AnswerView::saveAs()
{
    const QString path = QFileDialog::getSaveFileName(this, u"Salvar como"_s, QString(),
                                                      u"Arquivos de texto (*.txt);;Todos os arquivos (*)"_s);
    if (path.isEmpty())
        return;
    QString error;
    // Both values go into one arg call, so a "%2" within the path is not taken for a placeholder.
    if (!saveTo(path, &error))
        QMessageBox::warning(this, window()->windowTitle(),
                             u"Não foi possível salvar o arquivo %1: %2"_s.arg(QDir::toNativeSeparators(path), error));
}

void AnswerView::openFindBar()
{
    // The margin and layout are set up only when the bar was hidden; calling this again just
    // refreshes the needle and the focus.
    if (m_findBar->isHidden()) {
        setViewportMargins(0, 0, 0, m_findBar->sizeHint().height());
        m_findBar->show();
        layoutFindBar();
    }
    if (hasSelection() && selectionStart().line == selectionEnd().line &&
        selectionEnd().column - selectionStart().column <= 200)
        m_findBar->setNeedle(selectedText());
    m_findBar->edit()->setFocus(Qt::ShortcutFocusReason);
    m_findBar->edit()->selectAll();
}

void AnswerView::closeFindBar()
{
    if (m_findBar->isHidden())
        return;
    // Asked before hiding, because Qt takes the focus away from a widget that is hidden. Focus
    // held elsewhere is left alone.
    const bool hadFocus = m_findBar->isAncestorOf(QApplication::focusWidget());
    m_findBar->hide();
    setViewportMargins(0, 0, 0, 0);
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

} // namespace kovrex::ui
