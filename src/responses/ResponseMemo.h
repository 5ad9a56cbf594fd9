#pragma once

#include <QByteArray>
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
    // setText. A memo that already shows the response text may leave it, and skip the decoding;
    // a memo that keeps UTF-8 may share the bytes.
    virtual void setResponseText(const QByteArray &utf8);
    // Adds lines below what the memo holds: one or more lines separated by "\n", no "\n" after
    // the last one (so "" adds one empty line).
    virtual void appendLines(const QString &lines) = 0;
    // The same for lines given as UTF-8 bytes, each ended by CR LF, LF or CR but the last (so
    // "" adds one empty line): decoded, their line ends made "\n", and handed to appendLines. A
    // memo that keeps UTF-8 may take the bytes as they are.
    virtual void appendUtf8Lines(const QByteArray &lines);
};

} // namespace kovrex
