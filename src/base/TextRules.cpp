/*
 * Works on UTF-16 units throughout: three functions build a new string, one rewrites its argument
 * in place and one parses a number. They share no state and do not call one another, so they can
 * be used in any order. A text that is no integer comes back from the parser as an empty optional.
 */
#include "base/TextRules.h"

#include <limits>

namespace kovrex {

namespace {

bool isBlankOrControl(QChar ch)
{
    return ch.unicode() <= 0x20 || (ch.unicode() >= 0x7F && ch.unicode() <= 0x9F);
}

} // namespace

QString trimText(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text.at(begin)))
        ++begin;
    // A text of blanks alone has already brought begin up to end, so this loop does nothing and
    // the result is empty.
    while (end > begin && isBlankOrControl(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin).toString();
}

QString maskText(QStringView text)
{
    return QString(text.size(), kMaskChar);
}

QString removeLineBreaks(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A CR goes only together with the LF after it: "a\r\nb\rc\n" gives "ab\rc".
        if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        if (ch == QLatin1Char('\n'))
            continue;
        out.append(ch);
    }
    return out;
}

void toLineFeeds(QString &text, qsizetype from)
{
    QChar *data = text.data();
    const qsizetype end = text.size();
    // The write place never passes the read place, because a pair shrinks to one unit and nothing
    // grows; no unread unit is lost.
    qsizetype write = from;
    for (qsizetype read = from; read < end; ++read) {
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
}

std::optional<qint32> toInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        value = value * 10 + (ch - u'0');
        // The bound is 2^31, one above the largest positive result, so that "-2147483648" gets
        // through to the exact check after the sign. Leaving here also keeps a long run of digits
        // from overflowing the 64-bit value.
        if (value > qint64(1) << 31)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return qint32(value);
}

} // namespace kovrex
