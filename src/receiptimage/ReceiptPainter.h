#pragma once

#include "receipt/ReceiptLayout.h"

#include <QFont>
#include <QList>
#include <QRect>

class QPainter;
class QPaintDevice;

namespace kovrex::receipt {

// Paints a laid-out receipt as a thermal printer prints it, in printer dots at 203 dpi: the
// paper's whole width (639 dots at 80 mm, 464 at 58 mm) with the printable width in the middle,
// text in a monospaced font whose cell is the printable width divided by the columns, the
// symbols module by module with their quiet zones.
class ReceiptPainter
{
public:
    static constexpr int kDpi = 203;

    explicit ReceiptPainter(const ReceiptLayout &layout);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // The paper's length in millimetres.
    double lengthMillimetres() const { return m_height * 25.4 / kDpi; }

    // Paints the receipt with its top left corner at the painter's origin, in dots; white paper.
    void paint(QPainter &painter) const;

    // Where pages of at most `maxDots` break the receipt: at line boundaries, top to bottom, the
    // first at 0 (a single page: {0}).
    QList<int> pageBreaks(int maxDots) const;

    // Where each symbol is painted, quiet zone included, in dots: a band for each barcode and QR code.
    QList<QRect> symbolRects() const;

private:
    int lineHeight(const LaidOutLine &line) const;
    QFont font(bool bold, const QPaintDevice *device) const;

    const ReceiptLayout &m_layout;
    int m_width = 0;
    int m_height = 0;
    int m_margin = 0;
    double m_cell = 12;
    int m_textHeight = 24;
};

} // namespace kovrex::receipt
