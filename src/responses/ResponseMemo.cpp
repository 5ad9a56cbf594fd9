#include "responses/ResponseMemo.h"

#include "base/TextRules.h"
#include "base/Utf8Text.h"

namespace kovrex {

void ResponseMemo::setResponseText(const QByteArray &utf8)
{
    setText(Utf8Text::decode(utf8));
}

void ResponseMemo::appendUtf8Lines(const QByteArray &lines)
{
    QString text = Utf8Text::decode(lines);
    toLineFeeds(text);
    appendLines(text);
}

} // namespace kovrex
