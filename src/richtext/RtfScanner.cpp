#include "richtext/RtfScanner.h"

#include <algorithm>
#include <limits>

namespace kovrex::rtf {

namespace {

constexpr int kMaxDigits = 10; // further digits of a parameter are read and dropped

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool RtfScanner::atControlWord() const
{
    return !atEnd() && isLetter(peek());
}

ControlWord RtfScanner::controlWord()
{
    ControlWord word;
    const qsizetype nameStart = m_pos;
    while (m_pos < m_size && isLetter(m_data[m_pos]))
        ++m_pos;
    word.name = std::string_view(m_data + nameStart, std::size_t(m_pos - nameStart));
    if (m_pos + 1 < m_size && m_data[m_pos] == '-' && isDigit(m_data[m_pos + 1])) {
        word.negative = true;
        ++m_pos;
    }
    const qsizetype digitsStart = m_pos;
    long long value = 0;
    int digits = 0;
    while (m_pos < m_size && isDigit(m_data[m_pos])) {
        if (digits < kMaxDigits)
            value = value * 10 + (m_data[m_pos] - '0');
        ++digits;
        ++m_pos;
        word.hasParam = true;
    }
    word.digits = std::string_view(m_data + digitsStart, std::size_t(m_pos - digitsStart));
    if (word.negative)
        value = -value;
    word.param = int(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (m_pos < m_size && m_data[m_pos] == ' ')
        ++m_pos; // the blank that ends a control word belongs to it
    return word;
}

int RtfScanner::hexDigit()
{
    const int value = atEnd() ? -1 : hexValue(peek());
    if (value >= 0)
        ++m_pos;
    return value;
}

bool RtfScanner::skip(qsizetype count)
{
    if (count > m_size - m_pos) {
        m_pos = m_size;
        return false;
    }
    m_pos += count;
    return true;
}

qsizetype RtfScanner::byteCount(std::string_view digits) const
{
    long long count = 0;
    for (const char c : digits) {
        if (count < m_size)
            count = count * 10 + (c - '0');
    }
    return qsizetype(count);
}

} // namespace kovrex::rtf
