#pragma once

#include <QByteArray>

namespace kovrex {

// The test taxpayer for which the device is activated in the test environment; the built-in
// sample sale names it as issuer (emit). They are the taxpayer the bundled emulator is registered
// for, so the end-to-end test passes against it out of the box; change them here to match the
// activated device.
struct TestTaxpayer
{
    // CNPJ, 14 digits, with valid check digits (24.680.135/0001-03).
    static QByteArray cnpj() { return QByteArrayLiteral("24680135000103"); }
    // State registration (IE), 12 digits.
    static QByteArray ie() { return QByteArrayLiteral("246801357110"); }
};

} // namespace kovrex
