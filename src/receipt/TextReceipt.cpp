/*
 * Builds the receipt as one string from the laid-out lines, each padded on the left for its
 * alignment, stripped of blanks at its end and closed with a line feed.
 */
#include "receipt/TextReceipt.h"

using namespace Qt::StringLiterals;

namespace kovrex::receipt {

namespace {

// Pads on the left only; text as wide as the paper or wider comes back whole. Ten characters in 48
// columns leave room for 38, so centring puts 19 blanks in front and right alignment 38.
QString aligned(const QString &text, ReceiptElement::Align align, int columns)
{
    const qsizetype room = columns - text.size();
    if (room <= 0 || align == ReceiptElement::Align::Left)
        return text;
    return QString(align == ReceiptElement::Align::Centre ? room / 2 : room, u' ') + text;
}

} // namespace

QString TextReceipt::render(const ReceiptLayout &layout)
{
    const int columns = layout.paper().columns;
    QString out;
    const auto line = [&](const QString &text, ReceiptElement::Align align) {
        out += aligned(text, align, columns);
        while (out.endsWith(u' '))
            out.chop(1);
        out += u'\n';
    };
    for (const LaidOutLine &l : layout.lines()) {
        switch (l.kind) {
        case LaidOutLine::Kind::Text: line(l.text, l.align); break;
        case LaidOutLine::Kind::Barcode:
            line(u"[código de barras]"_s, ReceiptElement::Align::Centre);
            for (const QString &part : ReceiptLayout::wrap(l.text, columns))
                line(part, ReceiptElement::Align::Centre);
            break;
        case LaidOutLine::Kind::QrCode:
            line(u"[QR Code]"_s, ReceiptElement::Align::Centre);
            // Cut by count, not at words: 100 characters at 48 columns give pieces of 48, 48 and
            // 4.
            for (qsizetype i = 0; i < l.text.size(); i += columns)
                line(l.text.mid(i, columns), ReceiptElement::Align::Left);
            break;
        }
    }
    return out;
}

} // namespace kovrex::receipt
