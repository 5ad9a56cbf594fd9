#pragma once

#include <QAccessibleWidget>

class QTextBrowser;

namespace kovrex::ui {

// What a screen reader sees of a "Descrição" help view: a read-only document (not a label), named
// by the view's accessible name, whose text, caret and selection it reads through the text
// interface (offsets are positions in the view's document).
class HelpViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit HelpViewAccessible(QTextBrowser *view);

    // The factory given to QAccessible::installFactory: the help views, marked by the property
    // "kovrexHelpView".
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
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QTextBrowser *view() const;
};

} // namespace kovrex::ui
