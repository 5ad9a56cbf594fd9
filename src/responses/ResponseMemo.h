#pragma once

#include <QByteArrayView>
#include <QString>

namespace kovrex {

// The response memo of a page (MemoResposta_N) as the answer interpretation fills it. Each call
// carries a whole batch of lines, never one line at a time: the window applies it with one
// setPlainText / appendPlainText.
class ResponseMemo
{
public:
    virtual ~ResponseMemo() = default;

    // Clears the memo and makes `text` its content: the response text, which may itself hold
    // line breaks (CR LF, LF or CR); an empty text leaves one empty line.
    virtual void setText(const QString &text) = 0;
    // The same for the response text given as the answer's bytes (UTF-8): decoded and handed to
    // setText. A memo that already shows the response text may leave it, and skip the decoding.
    virtual void setResponseText(QByteArrayView utf8);
    // Adds lines below what the memo holds: one or more lines separated by "\n", no "\n" after
    // the last one (so "" adds one empty line).
    virtual void appendLines(const QString &lines) = 0;
};

} // namespace kovrex
