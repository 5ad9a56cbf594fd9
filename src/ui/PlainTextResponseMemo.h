#pragma once

#include "responses/ResponseMemo.h"

#include <QString>

class QPlainTextEdit;
class QTextCursor;

namespace kovrex::ui {

// A page's response memo (MemoResposta_N) as the window and the answer interpretation fill it:
// each batch of lines goes in as one edit of the memo's document, laid out once, and the memo
// keeps no undo history of it.
//
// A line longer than kMaxLineLength characters is shown cut into pieces of that length, one memo
// line each (a surrogate pair is never split). A memo that does not wrap lays out and shapes a
// line as a whole whenever it shows any part of it; for the tens of megabytes of Base64 that a
// device may answer in one line that froze the window for a minute. With pieces of this length
// every repaint stays quick, while the answers of everyday commands keep their lines. Copied
// Base64 still decodes, as decoders skip line breaks.
class PlainTextResponseMemo final : public kovrex::ResponseMemo
{
public:
    enum class Start {
        Empty,             // setText fills the memo
        ResponseTextShown, // the window has just shown the response text in the memo: the first
                           // setResponseText (the interpretation's, with that same answer) leaves
                           // it as it is
    };

    explicit PlainTextResponseMemo(QPlainTextEdit &memo, Start start = Start::Empty);

    // The memo's content becomes `text`; the caret and the view go to its start.
    void setText(const QString &text) override;
    void setResponseText(const QByteArray &utf8) override;
    // A new line below the memo's last line, then the lines of `lines`.
    void appendLines(const QString &lines) override;

    // Moves the caret to the end of the memo and scrolls so that it is in view.
    void scrollToEnd();

    static constexpr qsizetype kMaxLineLength = 2048;

private:
    // Inserts `text` at the cursor with every over-long line cut, without copying the text.
    static void insert(QTextCursor &cursor, const QString &text);

    QPlainTextEdit &m_memo;
    bool m_responseTextShown;
};

} // namespace kovrex::ui
