/*
 * Turns a laid-out receipt, or a finished picture of one, into the byte stream of an ESC/POS
 * printer. The write method walks the lines in order and tracks the alignment and bold the printer
 * currently has, so a command is sent when the state changes. Symbols go through barcode or
 * qrCode, which either let the printer draw them or send a bitmap through symbolBitmap and raster.
 * Both write methods clear m_problems first, so problems() describes the latest call.
 */
#include "receipt/EscPosWriter.h"

#include "receipt/Code128Symbol.h"
#include "receipt/QrSymbol.h"

using namespace Qt::StringLiterals;

namespace kovrex::receipt {

namespace {

constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;
constexpr char LF = 0x0A;
constexpr int kBarcodeHeight = 56;

// Each value is cut to its low byte; larger numbers must be split by the caller.
void command(QByteArray &out, std::initializer_list<int> bytes)
{
    for (const int b : bytes)
        out.append(char(b));
}

int alignment(ReceiptElement::Align align)
{
    switch (align) {
    case ReceiptElement::Align::Left: return 0;
    case ReceiptElement::Align::Centre: return 1;
    case ReceiptElement::Align::Right: return 2;
    }
    return 0;
}

} // namespace

// A barcode is one row stretched to kBarcodeHeight with quiet zones at the sides alone; a QR code
// is square with a quiet zone all round. Example: 156 barcode modules at 2 dots take (156 + 20) *
// 2 = 352 dots; on 576 dots of paper the first bar starts at 112 + 20 = 132.
MonoBitmap EscPosWriter::symbolBitmap(const SymbolMatrix &symbol, bool qr, int moduleDots, int paperDots)
{
    const int quiet = qr ? QrSymbol::kQuietZone : Code128Symbol::kQuietZone;
    const int width = (symbol.width() + 2 * quiet) * moduleDots;
    const int rowHeight = qr ? moduleDots : kBarcodeHeight;
    const int height = qr ? width : kBarcodeHeight;
    // Never narrower than the symbol, so left cannot fall inside its quiet zone.
    MonoBitmap bitmap(std::max(width, paperDots), height);
    const int left = (bitmap.width - width) / 2 + quiet * moduleDots;
    const int top = qr ? quiet * moduleDots : 0;
    for (int row = 0; row < symbol.height(); ++row) {
        for (int x = 0; x < symbol.width(); ++x) {
            if (!symbol.dark(x, row))
                continue;
            for (int dy = 0; dy < rowHeight; ++dy) {
                for (int dx = 0; dx < moduleDots; ++dx)
                    bitmap.set(left + x * moduleDots + dx, top + row * rowHeight + dy);
            }
        }
    }
    return bitmap;
}

// Each band is a complete command with its own header, sizes low byte first. A picture of 600 rows
// goes out as bands of 256, 256 and 88; a row count of 256 is written as 0, 1.
QByteArray EscPosWriter::raster(const MonoBitmap &picture, int bandRows)
{
    QByteArray out;
    const int bytes = picture.bytesPerRow();
    for (int top = 0; top < picture.height; top += bandRows) {
        const int rows = std::min(bandRows, picture.height - top);
        command(out, {GS, 'v', '0', 0, bytes & 0xFF, bytes >> 8, rows & 0xFF, rows >> 8});
        out.append(picture.rows.mid(qsizetype(top) * bytes, qsizetype(rows) * bytes));
    }
    return out;
}

void EscPosWriter::barcode(QByteArray &out, const LaidOutLine &line, int paperDots)
{
    const SymbolMatrix &symbol = *line.symbol;
    // The quiet zones count towards the width. The check precedes any output, so a refused barcode
    // leaves no bytes, not even the alignment.
    const int width = (symbol.width() + 2 * Code128Symbol::kQuietZone) * line.moduleDots;
    if (width > paperDots) {
        m_problems.append(
            u"O código de barras %1 tem %2 pontos e o papel %3: não enviado."_s.arg(line.text).arg(width).arg(
                paperDots));
        return;
    }
    command(out, {ESC, 'a', 1});
    // GS w takes module widths from 2 up, so one-dot modules have to go as an image.
    if (m_options.symbolsAsImages || line.moduleDots < 2) {
        // A line feed after it: stacked barcodes never touch.
        out += raster(symbolBitmap(symbol, false, line.moduleDots, paperDots));
        out.append(LF);
        return;
    }
    const QByteArray data = Code128Symbol::setCBytes(line.text);
    // Height, module width, no human-readable line; then code set C and a byte per digit pair.
    command(out, {GS, 'h', kBarcodeHeight, GS, 'w', line.moduleDots, GS, 'H', 0});
    // The length byte counts the "{C" prefix: 22 digits give 11 data bytes and a length of 13.
    command(out, {GS, 'k', 73, int(data.size()) + 2, '{', 'C'});
    out += data;
    out.append(LF);
}

void EscPosWriter::qrCode(QByteArray &out, const LaidOutLine &line, int paperDots, bool levelM)
{
    const SymbolMatrix &symbol = *line.symbol;
    const int width = (symbol.width() + 2 * QrSymbol::kQuietZone) * line.moduleDots;
    if (width > paperDots) {
        m_problems.append(u"O QR Code tem %1 pontos e o papel %2: não enviado."_s.arg(width).arg(paperDots));
        return;
    }
    command(out, {ESC, 'a', 1});
    if (m_options.symbolsAsImages) {
        out += raster(symbolBitmap(symbol, true, line.moduleDots, paperDots));
        out.append(LF);
        return;
    }
    const QByteArray data = line.text.toUtf8();
    // The stored length covers the three bytes 49, 80, 48 before the data and counts UTF-8 bytes,
    // not characters: 400 bytes give 403, sent as 147, 1.
    const int stored = int(data.size()) + 3;
    command(out, {GS, '(', 'k', 4, 0, 49, 65, 50, 0});                    // model 2
    command(out, {GS, '(', 'k', 3, 0, 49, 67, line.moduleDots});          // module size
    command(out, {GS, '(', 'k', 3, 0, 49, 69, levelM ? 49 : 48});         // error correction L or M
    command(out, {GS, '(', 'k', stored & 0xFF, stored >> 8, 49, 80, 48}); // store the data
    out += data;
    // Printing comes last, since it draws what was stored with the settings sent before it.
    command(out, {GS, '(', 'k', 3, 0, 49, 81, 48}); // print it
    out.append(LF);
}

// Returns to left alignment first, as a symbol or centred line may have left another one active.
void EscPosWriter::finish(QByteArray &out) const
{
    command(out, {ESC, 'a', 0});
    command(out, {ESC, 'd', 4}); // feed four lines, past the cutter
    if (m_options.cut)
        command(out, {GS, 'V', 66, 0}); // partial cut
}

QByteArray EscPosWriter::write(const ReceiptLayout &layout)
{
    m_problems.clear();
    const Paper &paper = layout.paper();
    QByteArray out;
    // The reset puts the printer in a known state, so bold can start as false below. It must
    // precede the code page and font, which it would otherwise undo.
    command(out, {ESC, '@'});
    command(out, {ESC, 't', PrinterCodePage::escPosNumber(m_options.codePage)});
    command(out, {ESC, 'M', paper.condensed() ? 1 : 0});
    // No real alignment is -1, so the first text line sends its own.
    int align = -1;
    bool bold = false;
    for (const LaidOutLine &line : layout.lines()) {
        switch (line.kind) {
        case LaidOutLine::Kind::Text: {
            const int a = alignment(line.align);
            if (a != align) {
                command(out, {ESC, 'a', a});
                align = a;
            }
            if (line.bold != bold) {
                command(out, {ESC, 'E', line.bold ? 1 : 0});
                bold = line.bold;
            }
            // Must use the code page selected above, or accented letters print as other
            // characters.
            out += PrinterCodePage::encode(line.text, m_options.codePage);
            out.append(LF);
            break;
        }
        case LaidOutLine::Kind::Barcode:
            if (line.symbol)
                barcode(out, line, paper.dots());
            // The symbol methods centre the printer themselves, so the tracked alignment is
            // forgotten and the next text line sends it again.
            align = -1;
            break;
        case LaidOutLine::Kind::QrCode:
            if (line.symbol)
                qrCode(out, line, paper.dots(), layout.qrLevelM());
            align = -1;
            break;
        }
    }
    if (bold)
        command(out, {ESC, 'E', 0});
    finish(out);
    return out;
}

QByteArray EscPosWriter::writePicture(const MonoBitmap &picture, const Paper &paper)
{
    m_problems.clear();
    QByteArray out;
    command(out, {ESC, '@'});
    // Up to seven extra dots pass, less than one byte of a raster row. A wider picture is reported
    // but still sent, unlike a symbol that is too wide.
    if (picture.width > paper.dots() + 7)
        m_problems.append(u"A imagem do extrato tem %1 pontos e o papel %2."_s.arg(picture.width).arg(paper.dots()));
    command(out, {ESC, 'a', 0});
    out += raster(picture);
    finish(out);
    return out;
}

} // namespace kovrex::receipt
