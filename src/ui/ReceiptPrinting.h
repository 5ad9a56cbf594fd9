#pragma once

#include "receipt/ReceiptLayout.h"

class QPrinter;

namespace kovrex::ui {

// Prints a laid-out receipt on any printer Qt PrintSupport reaches, at its real size (the paper's
// width, 203 dots to the inch), over as many pages as the printer's page needs.
class ReceiptPrinting
{
public:
    // False when the printer could not be started.
    static bool print(const receipt::ReceiptLayout &layout, QPrinter &printer);
};

} // namespace kovrex::ui
