/*
 * Measures a laid-out receipt in printer dots and draws it through any QPainter. The constructor
 * fixes the width, cell and total height, so a caller can size its image or page before painting.
 * Painting, page breaks and symbol rectangles each walk the same lines from the top margin and add
 * up lineHeight(), which is what keeps their positions in step. The layout is held by reference
 * and must outlive the painter.
 */
#include "receiptimage/ReceiptPainter.h"

#include "receipt/Code128Symbol.h"
#include "receipt/QrSymbol.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kovrex::receipt {

namespace {

constexpr int kTopMargin = 24;
constexpr int kBarcodeHeight = 56;
constexpr int kSymbolGap = 8;

} // namespace

ReceiptPainter::ReceiptPainter(const ReceiptLayout &layout) : m_layout(layout)
{
    const Paper &paper = layout.paper();
    // 80 mm is 80 / 25.4 * 203 = 639.4, rounded to 639 dots.
    m_width = int(std::lround(paper.millimetres / 25.4 * kDpi));
    m_margin = (m_width - paper.dots()) / 2;
    m_cell = double(paper.dots()) / paper.columns;
    m_textHeight = int(std::lround(m_cell * 2));
    m_height = 2 * kTopMargin;
    // lineHeight() reads m_textHeight, so this sum has to come after the cell and text height are
    // set.
    for (const LaidOutLine &line : layout.lines())
        m_height += lineHeight(line);
}

// The one source of vertical space. A symbol line without a symbol takes no height, and paint()
// draws nothing for it. A barcode takes 56 dots plus a gap of 8 above and below, 72 in all; a QR
// code has its quiet zone on each side and one gap beneath.
int ReceiptPainter::lineHeight(const LaidOutLine &line) const
{
    switch (line.kind) {
    case LaidOutLine::Kind::Text: return m_textHeight;
    case LaidOutLine::Kind::Barcode: return line.symbol ? kBarcodeHeight + 2 * kSymbolGap : 0;
    case LaidOutLine::Kind::QrCode:
        return line.symbol ? (line.symbol->width() + 2 * QrSymbol::kQuietZone) * line.moduleDots + kSymbolGap : 0;
    }
    return 0;
}

QFont ReceiptPainter::font(bool bold, const QPaintDevice *device) const
{
    QFont f(u"DejaVu Sans Mono"_s);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setBold(bold);
    // A cell of 12 dots gives 12 / 0.62 = 19.35, cut to 19 pixels; very narrow cells stop at 6.
    f.setPixelSize(std::max(6, int(m_cell / 0.62)));
    f.setKerning(false);
    // Exactly one cell per character, whatever the font's own advance.
    const double advance = QFontMetricsF(f, device).horizontalAdvance(u'M');
    // The spacing is added to the glyph's advance, so the two sum to one cell; it is negative when
    // the font is wider than the cell. Columns would drift apart from the layout without it.
    f.setLetterSpacing(QFont::AbsoluteSpacing, m_cell - advance);
    return f;
}

QList<int> ReceiptPainter::pageBreaks(int maxDots) const
{
    QList<int> breaks{0};
    int y = kTopMargin;
    for (const LaidOutLine &line : m_layout.lines()) {
        const int height = lineHeight(line);
        // y minus the last break is what the page already holds. With 100 dots a page and lines of
        // 24, the line at y = 96 would reach 120, so a page starts at 96. The second test keeps a
        // line taller than a page from adding the same break twice.
        if (y + height - breaks.last() > maxDots && y > breaks.last())
            breaks.append(y);
        y += height;
    }
    return breaks;
}

QList<QRect> ReceiptPainter::symbolRects() const
{
    QList<QRect> rects;
    int y = kTopMargin;
    for (const LaidOutLine &line : m_layout.lines()) {
        const int height = lineHeight(line);
        if (line.kind != LaidOutLine::Kind::Text && line.symbol) {
            const bool qr = line.kind == LaidOutLine::Kind::QrCode;
            const int quiet = qr ? QrSymbol::kQuietZone : Code128Symbol::kQuietZone;
            // The same width and centring as in paint(); a change to one must be made in the
            // other.
            const int total = (line.symbol->width() + 2 * quiet) * line.moduleDots;
            rects.append(QRect((m_width - total) / 2, y, total, height));
        }
        y += height;
    }
    return rects;
}

void ReceiptPainter::paint(QPainter &painter) const
{
    const Paper &paper = m_layout.paper();
    painter.save();
    painter.fillRect(QRectF(0, 0, m_width, m_height), Qt::white);
    const QFont regular = font(false, painter.device());
    const QFont bold = font(true, painter.device());
    const QFontMetricsF metrics(regular, painter.device());
    // drawText() takes the baseline, so the font's height is centred in the row and its ascent
    // added.
    const double baseline = (m_textHeight - metrics.height()) / 2 + metrics.ascent();
    painter.setPen(Qt::black);
    int y = kTopMargin;
    for (const LaidOutLine &line : m_layout.lines()) {
        const int height = lineHeight(line);
        if (line.kind == LaidOutLine::Kind::Text) {
            if (!line.text.isEmpty()) {
                const double textWidth = line.text.size() * m_cell;
                double x = m_margin;
                // Whole cells only, which keeps centred text on the column grid: 11 characters in
                // 48 columns start 18 cells in.
                if (line.align == ReceiptElement::Align::Centre)
                    x += std::floor((paper.columns - line.text.size()) / 2) * m_cell;
                else if (line.align == ReceiptElement::Align::Right)
                    x += paper.dots() - textWidth;
                painter.setFont(line.bold ? bold : regular);
                painter.drawText(QPointF(x, y + baseline), line.text);
            }
        } else if (line.symbol) {
            const SymbolMatrix &m = *line.symbol;
            const int dots = line.moduleDots;
            const bool qr = line.kind == LaidOutLine::Kind::QrCode;
            const int quiet = qr ? QrSymbol::kQuietZone : Code128Symbol::kQuietZone;
            const int total = (m.width() + 2 * quiet) * dots;
            const int left = (m_width - total) / 2 + quiet * dots;
            const int top = y + (qr ? quiet * dots : kSymbolGap);
            const int rowHeight = qr ? dots : kBarcodeHeight;
            // Smoothed edges would turn bars grey at their borders; symbols need full dots.
            painter.setRenderHint(QPainter::Antialiasing, false);
            for (int row = 0; row < m.height(); ++row) {
                int x = 0;
                while (x < m.width()) {
                    if (!m.dark(x, row)) {
                        ++x;
                        continue;
                    }
                    // Neighbouring dark modules become one rectangle: modules 3 to 5 at 2 dots
                    // each start 6 dots from the left and are 6 wide.
                    int run = x;
                    while (run < m.width() && m.dark(run, row))
                        ++run;
                    painter.fillRect(QRect(left + x * dots, top + row * rowHeight, (run - x) * dots, rowHeight),
                                     Qt::black);
                    x = run;
                }
            }
        }
        y += height;
    }
    painter.restore();
}

} // namespace kovrex::receipt
