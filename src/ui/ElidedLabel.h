#pragma once

#include <QLabel>

namespace kovrex::ui {

// A one-line label for a place of fixed size (a status bar panel): a text too wide for it is cut
// with "…" at its end; the whole text is its tool tip and what screen readers read as its name.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    // The whole text (text() is the part shown).
    void setFullText(const QString &text);
    QString fullText() const { return m_fullText; }
    void clearText();

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void elide();

    QString m_fullText;
};

} // namespace kovrex::ui
