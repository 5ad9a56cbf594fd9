#pragma once

#include "ui/AnswerText.h"
#include "ui/Findable.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QHash>
#include <QPoint>

#include <vector>

#include <algorithm>
#include <climits>

class QMenu;
class QPainter;

namespace kovrex::ui {

class AnswerFindBar;

// A read-only view of an answer, for the response memos: every line of the text is one line on
// screen, however long, never wrapped or cut, so that what is selected and copied is exactly
// the text that came. Only the visible part is drawn; both scroll bars move over the whole text.
//
// Selection by mouse (drag, double click for a word, triple click for a line, shift-click) and by
// keyboard (arrows, Home/End, Page Up/Down, with Ctrl for words and the text's ends, Shift to
// select), Ctrl+A, Ctrl+C and a context menu. Ctrl+F opens a find bar under the text; F3 and
// Shift+F3 find again forward and backward. Screen readers read the text through the
// accessibility text interface, as they read a read-only text edit.
//
// AnswerView.cpp holds the content, the caret and selection, copying and finding;
// AnswerViewLayout.cpp where lines and characters stand and the scroll bars; AnswerViewPaint.cpp
// the drawing; AnswerViewInput.cpp the keyboard, the mouse, the context menu and the caret's
// blinking; AnswerViewAccessible.cpp what screen readers are told.
class AnswerView : public QAbstractScrollArea, public Findable
{
    Q_OBJECT
public:
    explicit AnswerView(QWidget *parent = nullptr);
    ~AnswerView() override;

    // The content becomes `text` (lines end at CR LF, LF or CR); the caret and the view go to its
    // start.
    void setPlainText(const QString &text);
    // The same for UTF-8 bytes, shared and not copied when well formed.
    void setUtf8(const QByteArray &utf8);
    // A new line below the last one, then the lines of `text` (UTF-8 bytes [from, from + size) of
    // `utf8`). The caret and the view stay where they are.
    void appendPlainText(const QString &text);
    void appendUtf8(const QByteArray &utf8, qsizetype from = 0, qsizetype size = -1);
    void clear();

    QString toPlainText() const { return m_text.toPlainText(); }
    const AnswerText &content() const { return m_text; }
    qsizetype lineCount() const { return m_text.lineCount(); }
    QString line(qsizetype line) const { return m_text.line(line); }
    bool isReadOnly() const { return true; }

    // The caret, and the other end of the selection (the anchor; the same place when nothing is
    // selected).
    AnswerPosition caret() const { return m_caret; }
    AnswerPosition anchor() const { return m_anchor; }
    void setCaret(AnswerPosition position, bool keepAnchor = false);
    // Selects from `anchor` to `caret` and brings the caret into view.
    void select(AnswerPosition anchor, AnswerPosition caret);
    bool hasSelection() const { return m_caret != m_anchor; }
    AnswerPosition selectionStart() const { return std::min(m_caret, m_anchor); }
    AnswerPosition selectionEnd() const { return std::max(m_caret, m_anchor); }
    QString selectedText() const;
    void selectAll();
    // The selection to the clipboard, its characters exactly, lines joined by "\n".
    void copy() const;

    // "Quebrar linhas": long lines shown in rows as wide as the view (the text itself, what is
    // selected and copied, stays the same). Off unless asked for.
    void setLineWrap(bool wrap);
    bool lineWrap() const { return m_wrap; }

    // The caret at the end of the text and the last line in view from its first column.
    void scrollToEnd();
    // Scrolls as little as needed so that the character at `position` is in view.
    void ensureVisible(AnswerPosition position);
    qsizetype firstVisibleLine() const;
    // The position nearest to a point of the viewport, and the rectangle of a character there.
    AnswerPosition positionAt(QPoint point) const;
    QRect characterRect(AnswerPosition position) const;

    // Finds `needle` from the caret (forward) or from the selection's start (backward); the
    // next one after the end of the text is the first one from its start, and the other way
    // round. `fromSelectionStart`: a forward search that may find again the match selected now
    // (as typing in the find bar does). The match is selected and brought into view.
    bool find(const QString &needle, bool backward = false, Qt::CaseSensitivity cs = Qt::CaseInsensitive,
              bool fromSelectionStart = false) override;
    // How many times `needle` occurs in the text (matches that do not overlap, counted from its
    // start) and which of them is selected now (1 for the first; 0 when the selection is none of
    // them). Counting stops at kMaxCounted, then `more` is set.
    MatchCount countMatches(const QString &needle, Qt::CaseSensitivity cs) const override;
    // Writes the whole text to a file: every line's UTF-8 bytes, lines joined by "\n" (as copying
    // joins them); false, and `error` says why, when the file cannot be written.
    bool saveTo(const QString &path, QString *error = nullptr) const;
    // "Salvar como…": asks for a file and writes the text to it.
    void saveAs();

    // Whether the last find went round the end (or start) of the text.
    bool findWrapped() const override { return m_findWrapped; }
    AnswerFindBar *findBar() const { return m_findBar; }
    // Opens the find bar under the text, with the selection as its text when it is a short part
    // of one line, and puts the focus in it; closing it gives the focus back to the view.
    void openFindBar() override;
    void closeFindBar() override;

Q_SIGNALS:
    void selectionChanged();
    void caretMoved();

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Space between the frame and the text, as a text edit leaves it.
    static constexpr int kMargin = 4;
    // A count of lines, characters or an offset as Qt's scroll bars and accessibility take it.
    static int clampToInt(qsizetype value) { return int(std::clamp<qsizetype>(value, 0, INT_MAX)); }

    // After the text changed: scroll bars, repaint, screen readers told (old length in characters).
    void textChanged(qsizetype removedCharacters, qsizetype insertedAt);
    void updateMetrics();
    void updateScrollBars();
    void layoutFindBar();
    int visibleLineCount() const; // lines wholly in view (at least 1)
    double cellX(qsizetype cell) const;
    bool isOffGrid(char32_t c) const;
    // Draws the part of a line in view, its selected part in the selection's colours.
    void drawLine(QPainter &painter, qsizetype line, int y, qsizetype fromCell, qsizetype toCell) const;
    // Moves the caret as a key asks; false for keys that are not movements.
    bool moveByKey(QKeyEvent *event);
    void moveCaret(AnswerPosition position, bool keepAnchor, bool keepGoal = false);
    void caretOrSelectionChanged(AnswerPosition oldCaret, AnswerPosition oldAnchor);
    void extendSelectionTo(QPoint point);
    void copyToSelectionClipboard() const;
    QMenu *createContextMenu();
    void restartBlinking();

    AnswerText m_text;
    AnswerPosition m_caret;
    AnswerPosition m_anchor;
    // The cell the caret keeps to when it moves up and down (-1: its own).
    qsizetype m_goalCell = -1;
    // A word or line selected by a double or triple click, kept while the mouse drags on.
    AnswerPosition m_clickStart;
    AnswerPosition m_clickEnd;
    enum class Unit { Character, Word, Line } m_clickUnit = Unit::Character;
    bool m_dragging = false;
    QPoint m_dragPoint;
    QPoint m_doubleClickPoint;
    qint64 m_doubleClickTime = 0;
    QBasicTimer m_dragScroll;
    QBasicTimer m_blink;
    bool m_caretShown = true;
    bool m_findWrapped = false;
    double m_cellWidth = 8;
    int m_lineHeight = 16;
    int m_ascent = 12;
    bool m_monospace = true;
    // Characters whose glyph is wider or narrower than a cell: drawn one by one in their cells.
    mutable QHash<char32_t, bool> m_offGrid;
    AnswerFindBar *m_findBar = nullptr;

    // Line wrap: the cells of one row, and the first row of every line (one more entry at the end:
    // the number of rows).
    bool m_wrap = false;
    qsizetype m_rowCells = 1;
    std::vector<qsizetype> m_rowStart;
    void updateRows();
    qsizetype rowCount() const { return m_rowStart.empty() ? m_text.lineCount() : m_rowStart.back(); }
    qsizetype rowsOf(qsizetype line) const;
    qsizetype lineOfRow(qsizetype row) const;
    // The row of a line that holds `cell`.
    qsizetype rowInLine(qsizetype line, qsizetype cell) const;
};

} // namespace kovrex::ui
