#include "ui/AnswerView.h"

#include "ui/AnswerFindBar.h"
#include "ui/AnswerViewAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

namespace {

// Space between the frame and the text, as a text edit leaves it.
constexpr int kMargin = 4;
// Horizontal scroll of one arrow step, in pixels.
constexpr int kHorizontalStep = 20;
constexpr int kDragScrollInterval = 50;

int clampToInt(qsizetype value)
{
    return int(std::clamp<qsizetype>(value, 0, INT_MAX));
}

bool isStandardKey(QKeyEvent *event, std::initializer_list<QKeySequence::StandardKey> keys)
{
    return std::any_of(keys.begin(), keys.end(), [event](QKeySequence::StandardKey k) { return event->matches(k); });
}

} // namespace

AnswerView::AnswerView(QWidget *parent) : QAbstractScrollArea(parent)
{
    static const bool accessible = (QAccessible::installFactory(&AnswerViewAccessible::create), true);
    (void)accessible;

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    m_findBar = new AnswerFindBar(this);
    m_findBar->hide();
    updateMetrics();
    updateScrollBars();
}

AnswerView::~AnswerView() = default;

// --- Content -------------------------------------------------------------------------------------

void AnswerView::setPlainText(const QString &text)
{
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
    viewport()->update();
    if (QAccessible::isActive()) {
        if (replaced) {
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
    moveCaret(m_text.snapped(position), keepAnchor);
    ensureVisible(m_caret);
}

void AnswerView::select(AnswerPosition anchor, AnswerPosition caret)
{
    const AnswerPosition oldCaret = m_caret;
    const AnswerPosition oldAnchor = m_anchor;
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
    const AnswerPosition oldCaret = m_caret;
    const AnswerPosition oldAnchor = m_anchor;
    m_anchor = AnswerPosition{};
    m_caret = m_text.end();
    caretOrSelectionChanged(oldCaret, oldAnchor);
}

void AnswerView::copy() const
{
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
    if (!keepGoal)
        m_goalCell = -1;
    caretOrSelectionChanged(oldCaret, oldAnchor);
}

void AnswerView::caretOrSelectionChanged(AnswerPosition oldCaret, AnswerPosition oldAnchor)
{
    const bool caretMovedNow = oldCaret != m_caret;
    const bool selectionChangedNow = (oldCaret != oldAnchor || hasSelection()) &&
                                     (std::min(oldCaret, oldAnchor) != selectionStart() ||
                                      std::max(oldCaret, oldAnchor) != selectionEnd());
    if (!caretMovedNow && !selectionChangedNow)
        return;
    restartBlinking();
    viewport()->update();
    if (QAccessible::isActive()) {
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

// --- Geometry ------------------------------------------------------------------------------------

void AnswerView::updateMetrics()
{
    const QFontMetricsF metrics(font());
    m_cellWidth = metrics.horizontalAdvance(u'0');
    if (m_cellWidth <= 0)
        m_cellWidth = 8;
    const QFontMetrics whole(font());
    m_lineHeight = std::max(1, whole.lineSpacing());
    m_ascent = whole.ascent();
    m_monospace = QFontInfo(font()).fixedPitch();
    m_offGrid.clear();
}

int AnswerView::visibleLineCount() const
{
    return std::max(1, (viewport()->height() - kMargin) / m_lineHeight);
}

void AnswerView::updateScrollBars()
{
    const int lines = visibleLineCount();
    QScrollBar *vertical = verticalScrollBar();
    vertical->setRange(0, clampToInt(m_text.lineCount() - lines));
    vertical->setPageStep(lines);
    vertical->setSingleStep(1);

    // Room for the caret after the widest line.
    const double width = 2.0 * kMargin + double(m_text.widestLine() + 1) * m_cellWidth;
    const double hidden = std::ceil(width - viewport()->width());
    QScrollBar *horizontal = horizontalScrollBar();
    horizontal->setRange(0, hidden <= 0 ? 0 : hidden >= double(INT_MAX) ? INT_MAX : int(hidden));
    horizontal->setPageStep(std::max(1, viewport()->width()));
    horizontal->setSingleStep(kHorizontalStep);
}

qsizetype AnswerView::firstVisibleLine() const
{
    return verticalScrollBar()->value();
}

double AnswerView::cellX(qsizetype cell) const
{
    return kMargin + double(cell) * m_cellWidth - horizontalScrollBar()->value();
}

AnswerPosition AnswerView::positionAt(QPoint point) const
{
    const int row = point.y() < kMargin ? -1 - (kMargin - point.y() - 1) / m_lineHeight
                                        : (point.y() - kMargin) / m_lineHeight;
    const qsizetype line = std::clamp<qsizetype>(firstVisibleLine() + row, 0, m_text.lineCount() - 1);
    const double cell = (point.x() - kMargin + horizontalScrollBar()->value()) / m_cellWidth;
    return AnswerPosition{line, m_text.columnNear(line, cell)};
}

QRect AnswerView::characterRect(AnswerPosition position) const
{
    position = m_text.snapped(position);
    const qsizetype cell = m_text.cellOf(position.line, position.column);
    const qsizetype next = position.column < m_text.lineLength(position.line)
                               ? m_text.cellOf(position.line, m_text.nextColumn(position.line, position.column))
                               : cell + 1;
    const double x = cellX(cell);
    const int y = kMargin + int(position.line - firstVisibleLine()) * m_lineHeight;
    return QRect(int(std::floor(x)), y, std::max(1, int(std::ceil(double(next - cell) * m_cellWidth))), m_lineHeight);
}

void AnswerView::ensureVisible(AnswerPosition position)
{
    position = m_text.snapped(position);
    QScrollBar *vertical = verticalScrollBar();
    const int lines = visibleLineCount();
    if (position.line < vertical->value())
        vertical->setValue(clampToInt(position.line));
    else if (position.line >= vertical->value() + lines)
        vertical->setValue(clampToInt(position.line - lines + 1));

    QScrollBar *horizontal = horizontalScrollBar();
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
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    horizontalScrollBar()->setValue(0);
}

void AnswerView::layoutFindBar()
{
    if (m_findBar->isHidden())
        return;
    const QRect area = viewport()->geometry();
    m_findBar->setGeometry(area.left(), area.bottom() + 1, area.width(), m_findBar->sizeHint().height());
}

// --- Drawing -------------------------------------------------------------------------------------

bool AnswerView::isOffGrid(char32_t c) const
{
    if (!m_monospace)
        return true;
    const auto known = m_offGrid.constFind(c);
    if (known != m_offGrid.constEnd())
        return *known;
    const double advance = QFontMetricsF(font()).horizontalAdvance(QString::fromUcs4(&c, 1));
    const bool off = std::abs(advance - m_cellWidth) > 0.5;
    m_offGrid.insert(c, off);
    return off;
}

void AnswerView::drawLine(QPainter &painter, qsizetype line, int y, qsizetype fromCell, qsizetype toCell) const
{
    // The selected columns of this line, and whether its line end is selected.
    qsizetype selectedFrom = 0;
    qsizetype selectedTo = 0;
    const AnswerPosition start = selectionStart();
    const AnswerPosition end = selectionEnd();
    if (hasSelection() && line >= start.line && line <= end.line) {
        selectedFrom = line == start.line ? start.column : 0;
        selectedTo = line == end.line ? end.column : m_text.lineLength(line);
        const double left = cellX(m_text.cellOf(line, selectedFrom));
        double right = cellX(m_text.cellOf(line, selectedTo));
        if (line < end.line)
            right += m_cellWidth;
        painter.fillRect(QRectF(left, y, right - left, m_lineHeight), palette().color(QPalette::Highlight));
    }

    const AnswerText::Piece piece = m_text.piece(line, fromCell, toCell);
    const QColor text = palette().color(QPalette::Text);
    const QColor selected = palette().color(QPalette::HighlightedText);
    const int baseline = y + m_ascent;
    const bool plainLine = m_text.lineLength(line) == m_text.lineWidth(line);

    QString run;
    double runX = 0;
    bool runSelected = false;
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
    const auto fromCell = qsizetype(std::max(0.0, std::floor((scrolled - kMargin) / m_cellWidth)));
    const auto toCell = qsizetype(std::ceil((scrolled + viewport()->width()) / m_cellWidth)) + 1;
    int y = kMargin;
    for (qsizetype line = firstVisibleLine(); line < m_text.lineCount() && y < height; ++line, y += m_lineHeight)
        drawLine(painter, line, y, fromCell, toCell);

    if (hasFocus() && m_caretShown) {
        const QRect caret = characterRect(m_caret);
        painter.fillRect(QRect(caret.x(), caret.y(), 1, m_lineHeight), palette().color(QPalette::Text));
    }
}

// --- Events --------------------------------------------------------------------------------------

bool AnswerView::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isStandardKey(key, {QKeySequence::Copy, QKeySequence::SelectAll, QKeySequence::Find,
                                QKeySequence::FindNext, QKeySequence::FindPrevious}) ||
            (key->key() == Qt::Key_Escape && !m_findBar->isHidden())) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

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
    viewport()->update();
}

void AnswerView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        updateMetrics();
        updateScrollBars();
        viewport()->update();
    }
    QAbstractScrollArea::changeEvent(event);
}

bool AnswerView::moveByKey(QKeyEvent *event)
{
    using K = QKeySequence;
    const auto is = [event](K::StandardKey key) { return event->matches(key); };
    const AnswerPosition at = m_caret;
    const qsizetype length = m_text.lineLength(at.line);
    const auto right = [&] {
        return at.column < length ? AnswerPosition{at.line, m_text.nextColumn(at.line, at.column)}
               : at.line + 1 < m_text.lineCount() ? AnswerPosition{at.line + 1, 0}
                                                  : at;
    };
    const auto left = [&] {
        return at.column > 0   ? AnswerPosition{at.line, m_text.previousColumn(at.line, at.column)}
               : at.line > 0 ? AnswerPosition{at.line - 1, m_text.lineLength(at.line - 1)}
                             : at;
    };
    // Up and down keep to the cell where the caret started moving.
    const auto vertically = [&](qsizetype lines) {
        if (m_goalCell < 0)
            m_goalCell = m_text.cellOf(at.line, at.column);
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
    moveCaret(target, select, vertical);
    ensureVisible(m_caret);
    return true;
}

void AnswerView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Find)) {
        openFindBar();
    } else if (event->matches(QKeySequence::FindNext) || event->matches(QKeySequence::FindPrevious)) {
        if (m_findBar->needle().isEmpty())
            openFindBar();
        else if (event->matches(QKeySequence::FindNext))
            m_findBar->findNext();
        else
            m_findBar->findPrevious();
    } else if (event->key() == Qt::Key_Escape && !m_findBar->isHidden()) {
        closeFindBar();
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
    const bool tripleClick = QDateTime::currentMSecsSinceEpoch() - m_doubleClickTime <
                                 QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                             (point - m_doubleClickPoint).manhattanLength() < QApplication::startDragDistance();
    m_dragging = true;
    m_dragPoint = point;
    if (tripleClick) {
        m_clickUnit = Unit::Line;
        m_clickStart = AnswerPosition{at.line, 0};
        m_clickEnd = at.line + 1 < m_text.lineCount() ? AnswerPosition{at.line + 1, 0} : m_text.end();
        select(m_clickStart, m_clickEnd);
        m_doubleClickTime = 0;
        return;
    }
    m_clickUnit = Unit::Character;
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
    m_dragging = true;
}

void AnswerView::extendSelectionTo(QPoint point)
{
    const AnswerPosition at = positionAt(point);
    switch (m_clickUnit) {
    case Unit::Character:
        moveCaret(at, true);
        break;
    case Unit::Word: {
        const auto [first, last] = m_text.wordAt(at.line, at.column);
        if (at < m_clickStart)
            select(m_clickEnd, AnswerPosition{at.line, first});
        else
            select(m_clickStart, std::max(m_clickEnd, AnswerPosition{at.line, last}));
        break;
    }
    case Unit::Line:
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
    m_dragPoint = event->position().toPoint();
    extendSelectionTo(m_dragPoint);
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
    return menu;
}

void AnswerView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void AnswerView::restartBlinking()
{
    m_caretShown = true;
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
        viewport()->update(characterRect(m_caret));
    } else if (event->timerId() == m_dragScroll.timerId()) {
        extendSelectionTo(m_dragPoint);
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

// --- Find ----------------------------------------------------------------------------------------

bool AnswerView::find(const QString &needle, bool backward, Qt::CaseSensitivity cs, bool fromSelectionStart)
{
    m_findWrapped = false;
    if (needle.isEmpty())
        return false;
    const AnswerPosition from = backward || fromSelectionStart ? selectionStart() : selectionEnd();
    std::optional<AnswerPosition> found = m_text.find(needle, from, cs, backward);
    if (!found) {
        found = m_text.find(needle, backward ? m_text.end() : AnswerPosition{}, cs, backward);
        m_findWrapped = found.has_value();
    }
    if (!found)
        return false;
    const AnswerPosition end{found->line, found->column + needle.size()};
    select(*found, end);
    ensureVisible(*found);
    return true;
}

void AnswerView::openFindBar()
{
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
    const bool hadFocus = m_findBar->isAncestorOf(QApplication::focusWidget());
    m_findBar->hide();
    setViewportMargins(0, 0, 0, 0);
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

} // namespace kovrex::ui
