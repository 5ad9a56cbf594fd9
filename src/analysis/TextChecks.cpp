#include "analysis/TextChecks.h"

#include <limits>

namespace kovrex {

namespace {

constexpr qint64 kClamp = 1'000'000'000'000'000; // 10^15

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
}

} // namespace

QString trimBlanksAndControls(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.mid(begin, end - begin).toString();
}

std::optional<qint64> decimalIntegerValue(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i >= text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (value < kClamp)
            value = value * 10 + (c - u'0');
    }
    if (value > kClamp)
        value = kClamp;
    return negative ? -value : value;
}

bool isInt32Text(QStringView text)
{
    const auto value = decimalIntegerValue(text);
    return value && *value >= std::numeric_limits<qint32>::min() && *value <= std::numeric_limits<qint32>::max();
}

QString maskedText(const QString &text)
{
    return QString(text.size(), u'*');
}

} // namespace kovrex
