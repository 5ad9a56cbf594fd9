/*
 * Decodes Base64 text under stricter rules than Qt's decoder applies alone: characters, length and
 * padding are checked by hand before Qt converts the compacted text.
 */
#include "verification/StrictBase64.h"

namespace kovrex::verification {

std::optional<QByteArray> StrictBase64::decode(const QString &text, qsizetype maxLength)
{
    // The limit applies to the raw text, so blanks count towards it, and it is tested before
    // memory is reserved.
    if (text.size() > maxLength)
        return std::nullopt;
    QByteArray compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t' || u == u'\r' || u == u'\n')
            continue;
        const bool alphabet = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
                              u == u'+' || u == u'/' || u == u'=';
        if (!alphabet)
            return std::nullopt;
        compact.append(static_cast<char>(u));
    }
    if (compact.isEmpty() || compact.size() % 4 != 0)
        return std::nullopt;
    // "QUI=" has padding 1 and passes. "Q===" gives 2, which leaves "Q=", and the "=" still in it
    // causes the refusal.
    const qsizetype padding = compact.endsWith("==") ? 2 : compact.endsWith('=') ? 1 : 0;
    if (compact.left(compact.size() - padding).contains('='))
        return std::nullopt;
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

} // namespace kovrex::verification
