#pragma once

#include <QString>

#include <optional>

namespace kovrex::verification {

// The amounts of a sale and the one rounding rule their checks use.
//
// Values are exact decimals (money in cents). Where the device computes a value — vProd as qCom ×
// vUnCom, the shares of a discount or surcharge on the subtotal — the result is rounded half up to
// the cent, the rule the layout's device applies (and the bundled emulator, see its README); sums
// and differences are exact. A share of the subtotal's discount or surcharge may differ from its
// exact proportion by less than one cent, so that the shares add up to the amount exactly.
class Amounts
{
public:
    // A decimal with at most `scale` fraction digits and 15 integer digits, times 10^scale.
    static std::optional<qint64> scaled(const QString &text, int scale);
    // Money (two decimals at most) in cents.
    static std::optional<qint64> cents(const QString &text);
    // round(a × b / divisor), half up (a, b and divisor not negative); nothing when the product is
    // beyond what this build computes exactly (only without 128-bit integers).
    static std::optional<qint64> roundedProduct(qint64 a, qint64 b, qint64 divisor);
    // vProd from qCom (4 decimals) and vUnCom (up to 3 decimals), in cents.
    static std::optional<qint64> productValue(qint64 quantity4, qint64 unitPrice3);
    // Whether `share` is within one cent of amount × base / sum.
    static bool isFairShare(qint64 share, qint64 amount, qint64 base, qint64 sum);
    // "25.00"
    static QString money(qint64 cents);
};

} // namespace kovrex::verification
