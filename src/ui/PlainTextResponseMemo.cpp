#include "ui/PlainTextResponseMemo.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace kovrex::ui {

namespace {

// Where the next line of a text starts: the characters at which the memo's document begins a new
// line ("\n", CR, U+2029 and the two frame marks), each found with Qt's fast search and kept
// until passed, so that a text is scanned a few times in bulk instead of character by character.
class LineEnds
{
public:
    explicit LineEnds(const QString &text) : m_text(text) {}

    // The position of the first line end at or after `from`, or the text's size.
    qsizetype next(qsizetype from)
    {
        qsizetype nearest = m_text.size();
        for (Kind &kind : m_kinds) {
            if (kind.at != -1 && kind.at < from)
                kind.at = m_text.indexOf(QChar(kind.character), from);
            if (kind.at != -1 && kind.at < nearest)
                nearest = kind.at;
        }
        return nearest;
    }

private:
    struct Kind
    {
        char16_t character;
        qsizetype at = -2; // -2: not searched yet; -1: none after the last search
    };
    QStringView m_text;
    Kind m_kinds[5] = {{u'\n'}, {u'\r'}, {u'\u2029'}, {u'\uFDD0'}, {u'\uFDD1'}};
};

// The part [begin, end) of `text`, shared with it (the cursor copies it into the document).
QString part(const QString &text, qsizetype begin, qsizetype end)
{
    return QString::fromRawData(text.constData() + begin, end - begin);
}

} // namespace

PlainTextResponseMemo::PlainTextResponseMemo(QPlainTextEdit &memo, Start start)
    : m_memo(memo), m_responseTextShown(start == Start::ResponseTextShown)
{
    // A read-only memo has nothing to undo; an undo history would keep every answer shown.
    m_memo.setUndoRedoEnabled(false);
}

void PlainTextResponseMemo::insert(QTextCursor &cursor, const QString &text)
{
    const qsizetype size = text.size();
    if (size <= kMaxLineLength) {
        cursor.insertText(text);
        return;
    }
    // Runs of text without an over-long line go in whole; each cut adds a line break.
    const QChar *data = text.constData();
    LineEnds lineEnds(text);
    qsizetype runStart = 0;
    qsizetype lineStart = 0;
    for (;;) {
        const qsizetype end = lineEnds.next(lineStart);
        while (end - lineStart > kMaxLineLength) {
            qsizetype cut = lineStart + kMaxLineLength;
            if (data[cut].isLowSurrogate() && data[cut - 1].isHighSurrogate())
                --cut;
            cursor.insertText(part(text, runStart, cut));
            cursor.insertBlock();
            runStart = lineStart = cut;
        }
        if (end >= size)
            break;
        lineStart = end + 1;
    }
    if (runStart < size)
        cursor.insertText(runStart == 0 ? text : part(text, runStart, size));
}

void PlainTextResponseMemo::setResponseText(const QByteArray &utf8)
{
    if (m_responseTextShown) {
        m_responseTextShown = false;
        return;
    }
    ResponseMemo::setResponseText(utf8);
}

void PlainTextResponseMemo::setText(const QString &text)
{
    m_responseTextShown = false;
    m_memo.setPlainText(QString());
    QTextDocument *document = m_memo.document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    insert(cursor, text);
    cursor.endEditBlock();
    m_memo.setTextCursor(QTextCursor(document));
}

void PlainTextResponseMemo::appendLines(const QString &lines)
{
    m_responseTextShown = false;
    QTextCursor cursor(m_memo.document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    cursor.insertBlock();
    insert(cursor, lines);
    cursor.endEditBlock();
}

void PlainTextResponseMemo::scrollToEnd()
{
    m_memo.moveCursor(QTextCursor::End);
    m_memo.ensureCursorVisible();
    // The last line from its first column: the start of a log line is its time stamp.
    m_memo.horizontalScrollBar()->setValue(m_memo.horizontalScrollBar()->minimum());
}

} // namespace kovrex::ui
