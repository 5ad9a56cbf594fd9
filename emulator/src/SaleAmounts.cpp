/*
 * Converts decimal text to scaled integers and back, and does the sums, products and proportional
 * splits of a sale on them. Sums and products are held to one ceiling, and a breach throws
 * OutOfRange instead of returning an error, so callers can chain calls without testing each
 * result.
 */
#include "SaleAmounts.h"

#include "Fixed.h"

#include <algorithm>
#include <utility>

namespace kovrex::sat::amount {

namespace {

constexpr std::int64_t kMaximumCents = 999999999999999; // 13 integer digits and 2 decimals

} // namespace

std::int64_t add(std::int64_t a, std::int64_t b)
{
    // The limit is tested before adding, so a sum outside the range is not formed on either side.
    if ((b > 0 && a > kMaximumCents - b) || (b < 0 && a < -kMaximumCents - b))
        throw OutOfRange{};
    return a + b;
}

std::int64_t cents(const std::string &text)
{
    if (text.empty())
        return 0;
    const auto v = parseDecimal(text, 13, 2, 2, 2);
    if (!v)
        throw OutOfRange{};
    return *v;
}

std::int64_t scaled(const std::string &text, int maxInt, int maxFrac, int scale)
{
    const auto v = parseDecimal(text, maxInt, 1, maxFrac, scale);
    if (!v)
        throw OutOfRange{};
    return *v;
}

std::int64_t product(std::int64_t a, std::int64_t b, std::int64_t divisor)
{
    const auto v = mulDivRound(a, b, divisor);
    if (!v || *v > kMaximumCents)
        throw OutOfRange{};
    return *v;
}

std::string money(std::int64_t value)
{
    return formatDecimal(value, 2, 2);
}

std::vector<std::int64_t> apportion(std::int64_t amount, const std::vector<std::int64_t> &bases, std::int64_t sum)
{
    std::vector<std::int64_t> shares(bases.size(), 0);
    if (amount == 0 || sum == 0)
        return shares;
    std::vector<std::pair<std::int64_t, std::size_t>> remainders;
    std::int64_t given = 0;
    for (std::size_t i = 0; i < bases.size(); ++i) {
        // Divisor 1 gives the full product, so quotient and remainder by sum are both exact.
        const auto exact = mulDivRound(amount, bases[i], 1);
        if (!exact)
            throw OutOfRange{};
        shares[i] = *exact / sum;
        remainders.emplace_back(*exact % sum, i);
        given += shares[i];
    }
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    // 100 over 333, 333 and 334 gives 33 each with remainders 300, 300 and 400, and the missing
    // cent goes to the third. Fewer cents are missing than there are bases, so one pass is enough.
    for (std::size_t k = 0; given < amount && k < remainders.size(); ++k, ++given)
        ++shares[remainders[k].second];
    return shares;
}

} // namespace kovrex::sat::amount
