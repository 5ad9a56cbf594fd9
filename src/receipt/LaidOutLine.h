#pragma once

#include "receipt/ReceiptElement.h"
#include "receipt/ReceiptSection.h"
#include "receipt/SymbolMatrix.h"

#include <QString>

#include <memory>

namespace kovrex::receipt {

// One line of a receipt laid out for a number of columns: a text of at most that many characters
// (no-break spaces already made blanks) or one symbol.
struct LaidOutLine
{
    enum class Kind { Text, Barcode, QrCode };

    Kind kind = Kind::Text;
    // The line's text, without the padding of its alignment; the barcode's digits; the QR content.
    QString text;
    ReceiptElement::Align align = ReceiptElement::Align::Left;
    bool bold = false;
    ReceiptSection::Id section = ReceiptSection::Id::Emitter;
    // A symbol's modules and the printer dots per module chosen for the paper.
    std::shared_ptr<const SymbolMatrix> symbol;
    int moduleDots = 0;
};

} // namespace kovrex::receipt
