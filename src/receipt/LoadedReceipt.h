#pragma once

#include "receipt/Receipt.h"

#include <QString>

namespace kovrex::receipt {

// The receipt of a document file, or why the file was refused.
struct LoadedReceipt
{
    // Empty when drawn; otherwise the file and the reason, in Portuguese.
    QString error;
    Receipt receipt;
    // The document drawn and, for a cancellation, the sale file used (empty when not found).
    QString documentPath;
    QString salePath;

    bool ok() const { return error.isEmpty(); }
};

} // namespace kovrex::receipt
