#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <initializer_list>

namespace kovrex {

// Base64 as in RFC 4648 (alphabet A-Z, a-z, 0-9, "+", "/"), lenient: every character outside
// the alphabet - line breaks, blanks, "=" padding, anything else - is skipped, and bits left
// over at the end are dropped. Never fails.
class Base64
{
public:
    static QByteArray decode(QByteArrayView text);

    // Incremental form: the parts are decoded as if joined without separator.
    void feed(QByteArrayView part);
    QByteArray finish();

private:
    QByteArray m_out;
    quint32 m_bits = 0;
    int m_bitCount = 0;
};

} // namespace kovrex
