#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kovrex::sat::amount {

// The arithmetic of a sale's amounts, in fixed point within the layout's limits (money has 13
// integer digits and 2 decimals): an amount beyond them throws OutOfRange, which refuses the sale.
struct OutOfRange
{
};

// A money value of the document in cents; an absent value is 0.
std::int64_t cents(const std::string &text);
// A decimal value of the document with up to maxInt integer and maxFrac fraction digits, in scale digits.
std::int64_t scaled(const std::string &text, int maxInt, int maxFrac, int scale);
std::int64_t add(std::int64_t a, std::int64_t b);
// round(a * b / divisor), half up.
std::int64_t product(std::int64_t a, std::int64_t b, std::int64_t divisor);
// A money value as the document writes it.
std::string money(std::int64_t value);
// Apportions amount over bases (which add up to sum) in proportion, by the largest remainders, so
// that the shares add up exactly and none exceeds its base.
std::vector<std::int64_t> apportion(std::int64_t amount, const std::vector<std::int64_t> &bases, std::int64_t sum);

} // namespace kovrex::sat::amount
