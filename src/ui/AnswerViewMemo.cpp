/*
 * Passes text and batches of lines on to an answer view, with one flag that lets a response text
 * be skipped when the view already shows it.
 */
#include "ui/AnswerViewMemo.h"

#include "ui/AnswerView.h"

namespace kovrex::ui {

AnswerViewMemo::AnswerViewMemo(AnswerView &view, Start start)
    : m_view(view), m_responseTextShown(start == Start::ResponseTextShown)
{
}

void AnswerViewMemo::setText(const QString &text)
{
    m_responseTextShown = false;
    m_view.setPlainText(text);
}

void AnswerViewMemo::setResponseText(const QByteArray &utf8)
{
    if (m_responseTextShown) {
        // Spent on first use, so a later response text does replace the content.
        m_responseTextShown = false;
        return;
    }
    m_view.setUtf8(utf8);
}

void AnswerViewMemo::appendLines(const QString &lines)
{
    m_responseTextShown = false;
    m_view.appendPlainText(lines);
}

void AnswerViewMemo::appendUtf8Lines(const QByteArray &lines)
{
    m_responseTextShown = false;
    m_view.appendUtf8(lines);
}

} // namespace kovrex::ui
