#include "Fixed.h"

#include <limits>

namespace kovrex::sat {

std::int64_t pow10(int exponent)
{
    std::int64_t value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

std::optional<std::int64_t> parseDecimal(std::string_view text, int maxIntDigits, int minFrac, int maxFrac, int scale)
{
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    const std::string_view intPart = text.substr(0, dot);
    const std::string_view fracPart = text.substr(dot + 1);
    if (static_cast<int>(intPart.size()) > maxIntDigits || static_cast<int>(fracPart.size()) < minFrac ||
        static_cast<int>(fracPart.size()) > maxFrac || static_cast<int>(fracPart.size()) > scale || intPart.size() > 15)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : intPart) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    std::int64_t fraction = 0;
    for (const char c : fracPart) {
        if (c < '0' || c > '9')
            return std::nullopt;
        fraction = fraction * 10 + (c - '0');
    }
    const std::int64_t unit = pow10(scale);
    if (value > std::numeric_limits<std::int64_t>::max() / unit)
        return std::nullopt;
    return value * unit + fraction * pow10(scale - static_cast<int>(fracPart.size()));
}

std::string formatDecimal(std::int64_t value, int scale, int fracDigits, int intDigits)
{
    const bool negative = value < 0;
    std::int64_t v = negative ? -value : value;
    if (fracDigits < scale) {
        const std::int64_t step = pow10(scale - fracDigits);
        v = (v + step / 2) / step;
        scale = fracDigits;
    }
    const std::int64_t unit = pow10(scale);
    std::string intText = std::to_string(v / unit);
    if (static_cast<int>(intText.size()) < intDigits)
        intText.insert(0, static_cast<std::size_t>(intDigits) - intText.size(), '0');
    std::string fracText = std::to_string(v % unit);
    if (static_cast<int>(fracText.size()) < scale)
        fracText.insert(0, static_cast<std::size_t>(scale) - fracText.size(), '0');
    fracText.append(static_cast<std::size_t>(fracDigits - scale), '0');
    std::string out = negative ? "-" : "";
    out += intText;
    if (fracDigits > 0)
        out += '.' + fracText;
    return out;
}

std::optional<std::int64_t> mulDivRound(std::int64_t a, std::int64_t b, std::int64_t divisor)
{
    if (a < 0 || b < 0 || divisor <= 0)
        return std::nullopt;
#if defined(__SIZEOF_INT128__)
    __extension__ using Wide = __int128;
    const Wide product = static_cast<Wide>(a) * b;
    const Wide result = (product + divisor / 2) / divisor;
    if (result > std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    return static_cast<std::int64_t>(result);
#else
    if (b != 0 && a > (std::numeric_limits<std::int64_t>::max() - divisor) / b)
        return std::nullopt;
    return (a * b + divisor / 2) / divisor;
#endif
}

} // namespace kovrex::sat
