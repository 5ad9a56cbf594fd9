#pragma once

#include "receipt/ReceiptLayout.h"

#include <QString>

namespace kovrex::receipt {

// The receipt as plain text of a fixed number of columns, for the terminal and for tests: every
// line at most that wide; a barcode is drawn as its digits, a QR code as its content broken into
// lines, each under a bracketed label.
class TextReceipt
{
public:
    static QString render(const ReceiptLayout &layout);
};

} // namespace kovrex::receipt
