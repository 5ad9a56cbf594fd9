#pragma once

#include "receipt/SymbolMatrix.h"

#include <QByteArray>
#include <QString>

namespace kovrex::receipt {

// The Code 128 of an access key (or half of one), code set C throughout, made with zint's C API;
// no human-readable line.
class Code128Symbol
{
public:
    // One row of modules for an even number of digits; empty with an error otherwise.
    static SymbolMatrix encode(const QString &digits);
    // The quiet zone on each side, in modules.
    static constexpr int kQuietZone = 10;
    // The bytes of the digits in code set C as a printer takes them after "{C": one byte, 0 to 99,
    // per pair of digits.
    static QByteArray setCBytes(const QString &digits);
};

} // namespace kovrex::receipt
