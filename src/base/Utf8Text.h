#pragma once

#include <QByteArrayView>
#include <QString>

namespace kovrex {

// UTF-8 bytes as the operator sees them: every invalid sequence becomes U+FFFD; a byte-order
// mark stays as U+FEFF.
class Utf8Text
{
public:
    static QString decode(QByteArrayView bytes);
    // Appends the decoded bytes to `out` without a temporary copy.
    static void append(QString &out, QByteArrayView bytes);
};

} // namespace kovrex
