/*
 * Turns decimal text into scaled integers and calculates with those alone, so no binary fraction
 * can disturb a cent. Products go through Wide, and where that has just 64 bits fits() is asked
 * before multiplying.
 */
#include "verification/Amounts.h"

#include <cstdlib>
#include <limits>

namespace kovrex::verification {

namespace {

#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 Wide;
#else
// Without 128-bit integers the products are exact as long as they fit in 64 bits (see callers).
typedef long long Wide;
#endif

bool fits(qint64 a, qint64 b)
{
    if (sizeof(Wide) > sizeof(qint64))
        return true;
    // Half the range is left free for what callers add: the rounding term in roundedProduct() and
    // the difference of two products in isFairShare().
    return a == 0 || b == 0 || std::llabs(a) <= std::numeric_limits<qint64>::max() / 2 / std::llabs(b);
}

} // namespace

std::optional<qint64> Amounts::scaled(const QString &text, int scale)
{
    const qsizetype dot = text.indexOf(u'.');
    const QStringView whole = dot < 0 ? QStringView(text) : QStringView(text).left(dot);
    const QStringView fraction = dot < 0 ? QStringView() : QStringView(text).mid(dot + 1);
    // Refuses ".5", "5." and more decimals than the scale holds; surplus digits are not rounded
    // away, even zeros. Signs and spaces fail at the digit tests.
    if (whole.isEmpty() || whole.size() > 15 || fraction.size() > scale || (dot >= 0 && fraction.isEmpty()))
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : whole) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    // Missing decimals count as zeros: "2.5" at scale 2 goes from 2 to 25 to 250.
    for (int i = 0; i < scale; ++i) {
        int digit = 0;
        if (i < fraction.size()) {
            const QChar c = fraction.at(i);
            if (c < u'0' || c > u'9')
                return std::nullopt;
            digit = c.unicode() - u'0';
        }
        value = value * 10 + digit;
    }
    return value;
}

std::optional<qint64> Amounts::cents(const QString &text)
{
    return scaled(text, 2);
}

std::optional<qint64> Amounts::roundedProduct(qint64 a, qint64 b, qint64 divisor)
{
    if (!fits(a, b))
        return std::nullopt;
    const Wide product = static_cast<Wide>(a) * b;
    return static_cast<qint64>((product + divisor / 2) / divisor);
}

std::optional<qint64> Amounts::productValue(qint64 quantity4, qint64 unitPrice3)
{
    // Four plus three decimals make a factor of 10^7, and cents need 10^2, hence 10^5. For 1.5000
    // × 3.333, 15000 × 3333 = 49995000; adding 50000 and dividing gives 500 cents.
    return roundedProduct(quantity4, unitPrice3, 100000);
}

bool Amounts::isFairShare(qint64 share, qint64 amount, qint64 base, qint64 sum)
{
    if (sum == 0)
        return share == 0;
    if (!fits(share, sum) || !fits(amount, base))
        return false;
    // Comparing multiplied out avoids a rounded division. With amount 100, base 333 and sum 1000
    // the exact share is 33.3: 34 differs by 700 and passes, 35 differs by 1700 and fails.
    const Wide difference = static_cast<Wide>(share) * sum - static_cast<Wide>(amount) * base;
    return (difference < 0 ? -difference : difference) < sum;
}

QString Amounts::money(qint64 cents)
{
    // The sign is written apart because -5 / 100 is 0, which would lose it; this way -5 becomes
    // "-0.05".
    const bool negative = cents < 0;
    const qint64 magnitude = std::llabs(cents);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + u'.' +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QChar(u'0'));
}

} // namespace kovrex::verification
