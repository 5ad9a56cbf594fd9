#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kovrex::verification {

// Base64 as a signature or certificate carries it: the 64 characters of the alphabet in groups of
// four, "=" only as the padding of the last group, blanks and line breaks ignored. Anything else,
// an empty text or one longer than maxLength characters is no Base64.
class StrictBase64
{
public:
    static std::optional<QByteArray> decode(const QString &text, qsizetype maxLength);
};

} // namespace kovrex::verification
