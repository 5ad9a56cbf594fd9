#pragma once

#include "receipt/PrinterCodePage.h"

namespace kovrex::receipt {

// How the receipt goes to an ESC/POS thermal printer.
struct EscPosOptions
{
    PrinterCodePage::Id codePage = PrinterCodePage::Id::Pc860;
    // The QR codes and barcodes as raster images (GS v 0) for printers that cannot draw them.
    bool symbolsAsImages = false;
    // Feed and a partial cut at the end; off: only the feed.
    bool cut = true;
};

} // namespace kovrex::receipt
