#pragma once

#include "receipt/LoadedReceipt.h"
#include "receipt/ReceiptOptions.h"

#include <QString>

namespace kovrex::receipt {

// Reads a saved sale or cancellation and builds its receipt. For a cancellation the cancelled sale
// is the file given, or else the sale of its chCanc among the saved answers: the cancellation's own
// folder, then `Retornos` in the program folder.
class ReceiptLoader
{
public:
    static LoadedReceipt load(const QString &documentPath, const QString &salePath, const ReceiptOptions &options,
                              const QString &programDir);
};

} // namespace kovrex::receipt
