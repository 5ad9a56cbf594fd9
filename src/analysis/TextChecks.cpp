/*
 * Reads a typed decimal integer without overflow, for rules that compare it with a bound.
 */
#include "analysis/TextChecks.h"

namespace kovrex {

namespace {

constexpr qint64 kClamp = 1'000'000'000'000'000; // 10^15

} // namespace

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
        // Below the clamp, another digit gives at most 10^16 - 1, which fits in qint64. Later
        // digits are still checked, but not added.
        if (value < kClamp)
            value = value * 10 + (c - u'0');
    }
    if (value > kClamp)
        value = kClamp;
    return negative ? -value : value;
}

} // namespace kovrex
