#pragma once

#include "responses/ResponseMemo.h"

namespace kovrex::ui {

class AnswerView;

// A page's response memo (MemoResposta_N), an answer view, as the answer interpretation fills it:
// every batch of lines goes in at once, each line of it one line of the view.
class AnswerViewMemo final : public kovrex::ResponseMemo
{
public:
    enum class Start {
        Empty,             // setText fills the memo
        ResponseTextShown, // the window has just shown the response text in the memo: the first
                           // setResponseText (the interpretation's, with that same answer) leaves
                           // it as it is
    };

    explicit AnswerViewMemo(AnswerView &view, Start start = Start::Empty);

    // The memo's content becomes `text`; the caret and the view go to its start.
    void setText(const QString &text) override;
    void setResponseText(const QByteArray &utf8) override;
    // A new line below the memo's last line, then the lines of `lines`.
    void appendLines(const QString &lines) override;
    // The bytes become the view's lines as they are, shared and not copied.
    void appendUtf8Lines(const QByteArray &lines) override;

private:
    AnswerView &m_view;
    bool m_responseTextShown;
};

} // namespace kovrex::ui
