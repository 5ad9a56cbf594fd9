/*
 * Turns Base64 text into bytes through a lookup table built at compile time. feed() carries
 * unfinished bits over to the next call, so a part may end inside a group of four characters;
 * finish() hands over the bytes and readies the decoder for another text.
 */
#include "responses/Base64.h"

#include <array>

namespace kovrex {

namespace {

constexpr std::array<signed char, 256> makeTable()
{
    std::array<signed char, 256> table{};
    // Zero can't mark a skipped character, as it is the value of 'A'.
    for (auto &v : table)
        v = -1;
    for (int i = 0; i < 26; ++i) {
        table[std::size_t('A' + i)] = static_cast<signed char>(i);
        table[std::size_t('a' + i)] = static_cast<signed char>(26 + i);
    }
    for (int i = 0; i < 10; ++i)
        table[std::size_t('0' + i)] = static_cast<signed char>(52 + i);
    table[std::size_t('+')] = 62;
    table[std::size_t('/')] = 63;
    return table;
}

constexpr std::array<signed char, 256> kTable = makeTable();

} // namespace

QByteArray Base64::decode(QByteArrayView text)
{
    Base64 decoder;
    decoder.feed(text);
    return decoder.finish();
}

void Base64::feed(QByteArrayView part)
{
    const qsizetype start = m_out.size();
    // At most three bytes for every four characters (plus what the pending bits complete).
    m_out.resize(start + (part.size() / 4 + 1) * 3);
    // Taken after the resize, which may move the buffer.
    char *out = m_out.data() + start;
    quint32 bits = m_bits;
    int bitCount = m_bitCount;
    for (const char c : part) {
        const signed char value = kTable[static_cast<unsigned char>(c)];
        if (value < 0)
            continue;
        bits = (bits << 6) | quint32(value);
        bitCount += 6;
        // For "TW" (19, 22) the 12 bits give one byte, 'M', and leave 4 bits pending.
        if (bitCount >= 8) {
            bitCount -= 8;
            *out++ = char((bits >> bitCount) & 0xFF);
            bits &= (1u << bitCount) - 1;
        }
    }
    m_bits = bits;
    m_bitCount = bitCount;
    m_out.resize(out - m_out.constData());
}

QByteArray Base64::finish()
{
    m_bits = 0;
    m_bitCount = 0;
    QByteArray result = std::move(m_out);
    m_out = QByteArray();
    return result;
}

} // namespace kovrex
