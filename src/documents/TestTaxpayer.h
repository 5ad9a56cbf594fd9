#pragma once

#include <QByteArray>

namespace kovrex {

// The test taxpayer for which the device is activated in the test environment; the built-in
// sample sale names it as issuer (emit). Change them here to match the activated device.
struct TestTaxpayer
{
    // CNPJ, 14 digits, with valid check digits (31.415.926/0001-71).
    static QByteArray cnpj() { return QByteArrayLiteral("31415926000171"); }
    // State registration (IE), 12 digits.
    static QByteArray ie() { return QByteArrayLiteral("314159265358"); }
};

} // namespace kovrex
