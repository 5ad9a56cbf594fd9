#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kovrex::sat {

// Fixed-point amounts: an integer count of 10^-scale units. Money is kept in cents (scale 2),
// quantities in scale 4, so that no amount of a document ever goes through floating point.

// Parses "ddd.ff" with 1..maxIntDigits integer digits and minFrac..maxFrac fraction digits.
std::optional<std::int64_t> parseDecimal(std::string_view text, int maxIntDigits, int minFrac, int maxFrac, int scale);
// Writes value (scale digits) with fracDigits fraction digits, rounding half up; intDigits pads
// the integer part with zeros to at least that many digits.
std::string formatDecimal(std::int64_t value, int scale, int fracDigits, int intDigits = 1);
// round(a * b / divisor), half up, for non-negative operands; nothing on overflow.
std::optional<std::int64_t> mulDivRound(std::int64_t a, std::int64_t b, std::int64_t divisor);
std::int64_t pow10(int exponent);

} // namespace kovrex::sat
