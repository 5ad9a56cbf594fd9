#include "responses/ResponseMemo.h"

#include "base/Utf8Text.h"

namespace kovrex {

void ResponseMemo::setResponseText(QByteArrayView utf8)
{
    setText(Utf8Text::decode(utf8));
}

} // namespace kovrex
