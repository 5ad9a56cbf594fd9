#pragma once

#include <QAccessibleWidget>

namespace kovrex::ui {

class AnswerView;

// What a screen reader sees of an answer view: a read-only multi-line text, named by the view's
// accessible name, whose characters, caret and selection it reads through the text interface
// (offsets count UTF-16 units of the text, lines joined by "\n"). Line, word and character
// boundaries are worked out on the line concerned, never on the whole text.
class AnswerViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AnswerViewAccessible(AnswerView *view);

    // The factory given to QAccessible::installFactory.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    AnswerView *view() const;
    // The boundary unit that holds `offset`: [start, end) as offsets.
    std::pair<int, int> unitAt(int offset, QAccessible::TextBoundaryType boundaryType) const;
};

} // namespace kovrex::ui
