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

void AnswerViewMemo::setResponseText(QByteArrayView utf8)
{
    if (m_responseTextShown) {
        m_responseTextShown = false;
        return;
    }
    m_view.setUtf8(utf8.toByteArray());
}

void AnswerViewMemo::appendLines(const QString &lines)
{
    m_responseTextShown = false;
    m_view.appendPlainText(lines);
}

} // namespace kovrex::ui
