#pragma once

#include "receipt/MonoBitmap.h"
#include "receipt/ReceiptLayout.h"

#include <QImage>
#include <QString>

namespace kovrex::receipt {

// The receipt as a picture: an image in printer dots (203 dpi) for the screen and PNG files, and a
// PDF page at the paper's real width and as long as the receipt. Files are written whole or not at
// all (a temporary file renamed into place).
class ReceiptPicture
{
public:
    static QImage image(const ReceiptLayout &layout);
    // The printable width of the picture in black and white, for a printer's raster.
    static MonoBitmap monoBitmap(const ReceiptLayout &layout);
    // Writes a PNG; false with `error` set (in Portuguese) when it could not be written.
    static bool writePng(const ReceiptLayout &layout, const QString &path, QString *error);
    // Writes a PDF of one page, 80 or 58 mm wide.
    static bool writePdf(const ReceiptLayout &layout, const QString &path, QString *error);
};

} // namespace kovrex::receipt
