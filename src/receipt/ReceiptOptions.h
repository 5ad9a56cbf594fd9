#pragma once

namespace kovrex::receipt {

// What the person chose for a receipt.
struct ReceiptOptions
{
    // The summary receipt ("extrato resumido"): no legend and no items.
    bool summary = false;
    // One Code 128 of the 44 digits where the paper allows it, instead of two of 22.
    bool singleBarcode = false;
    // The QR code's error correction: M instead of the usual L.
    bool qrLevelM = false;
};

} // namespace kovrex::receipt
