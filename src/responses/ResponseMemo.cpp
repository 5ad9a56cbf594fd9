#include "responses/ResponseMemo.h"

#include "base/Utf8Text.h"

namespace kovrex {

void ResponseMemo::setResponseText(const QByteArray &utf8)
{
    setText(Utf8Text::decode(utf8));
}

void ResponseMemo::appendUtf8Lines(const QByteArray &lines)
{
    QString text = Utf8Text::decode(lines);
    // CR LF and CR become "\n" in place.
    QChar *data = text.data();
    const qsizetype end = text.size();
    qsizetype write = 0;
    for (qsizetype read = 0; read < end; ++read) {
        const char16_t c = data[read].unicode();
        if (c == u'\r') {
            if (read + 1 < end && data[read + 1].unicode() == u'\n')
                ++read;
            data[write++] = QChar(u'\n');
        } else {
            data[write++] = data[read];
        }
    }
    text.truncate(write);
    appendLines(text);
}

} // namespace kovrex
