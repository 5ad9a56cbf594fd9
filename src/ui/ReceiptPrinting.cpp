/*
 * Paints the whole receipt once per page, moved up by the dots already printed and clipped to one
 * page, so that consecutive pages show consecutive strips of it.
 */
#include "ui/ReceiptPrinting.h"

#include "receiptimage/ReceiptPainter.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace kovrex::ui {

bool ReceiptPrinting::print(const receipt::ReceiptLayout &layout, QPrinter &printer)
{
    const receipt::ReceiptPainter receiptPainter(layout);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Printer pixels per receipt dot: the receipt keeps its size in millimetres.
    const double scale = double(printer.resolution()) / receipt::ReceiptPainter::kDpi;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // At 600 dpi and 203 dots to the inch, a page 6500 pixels high holds 2199 whole dots. The
    // minimum of 1 keeps the loop advancing.
    const int pageDots = std::max(1, int(std::floor(page.height() / scale)));
    const double left = std::max(0.0, (page.width() - receiptPainter.width() * scale) / 2);
    for (int top = 0; top < receiptPainter.height(); top += pageDots) {
        if (top > 0)
            printer.newPage();
        painter.save();
        painter.translate(left, 0);
        painter.scale(scale, scale);
        painter.setClipRect(0, 0, receiptPainter.width(), pageDots);
        // This comes after the clip, which stays at the page's top while the receipt moves beneath
        // it.
        painter.translate(0, -top);
        receiptPainter.paint(painter);
        painter.restore();
    }
    painter.end();
    return true;
}

} // namespace kovrex::ui
