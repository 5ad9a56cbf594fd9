/*
 * Keeps the whole text apart from the shown one and cuts it afresh on each new text, resize or
 * font change, so a label that grows wider gets its hidden words back.
 */
#include "ui/ElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>

namespace kovrex::ui {

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent)
{
    // Plain text, so that "<" in a message is shown and not read as markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString &text)
{
    if (text == m_fullText)
        return;
    m_fullText = text;
    setToolTip(text);
    setAccessibleName(text);
    elide();
}

void ElidedLabel::clearText()
{
    // Emptied too, or the next resize would bring the old text back.
    m_fullText.clear();
    setToolTip(QString());
    setAccessibleName(QString());
    clear();
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Any width: the text is cut to fit.
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        elide();
}

void ElidedLabel::elide()
{
    // Never negative: a width of 3 with a margin of 2 gives 0, not -1.
    const int room = contentsRect().width() - 2 * margin();
    setText(fontMetrics().elidedText(m_fullText, Qt::ElideRight, std::max(room, 0)));
}

} // namespace kovrex::ui
