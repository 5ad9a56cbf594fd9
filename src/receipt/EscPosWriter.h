#pragma once

#include "receipt/EscPosOptions.h"
#include "receipt/MonoBitmap.h"
#include "receipt/ReceiptLayout.h"

#include <QByteArray>
#include <QStringList>

namespace kovrex::receipt {

// The ESC/POS bytes of a laid-out receipt: initialise, the code page, the font of the columns
// (A for 48/32, B for 64/42), each line with its alignment and bold, the Code 128 in code set C
// (GS k, one byte per digit pair), the QR code (GS ( k, model 2, its module size and level), or
// both as raster images (GS v 0); then feed and partial cut. Every symbol is checked against the
// paper's dots before anything is written: one that does not fit is reported in problems().
class EscPosWriter
{
public:
    explicit EscPosWriter(const EscPosOptions &options) : m_options(options) {}

    QByteArray write(const ReceiptLayout &layout);
    // The whole receipt as one raster picture (the printable width of the paper), then feed and cut.
    QByteArray writePicture(const MonoBitmap &picture, const Paper &paper);

    // What could not be sent as asked (a symbol too wide): empty when everything fits.
    const QStringList &problems() const { return m_problems; }

    // The raster command (GS v 0) of a picture, in bands of at most `bandRows` rows.
    static QByteArray raster(const MonoBitmap &picture, int bandRows = 256);
    // A symbol drawn in dots, its quiet zone included, centred on a bitmap as wide as the paper.
    static MonoBitmap symbolBitmap(const SymbolMatrix &symbol, bool qr, int moduleDots, int paperDots);

private:
    void barcode(QByteArray &out, const LaidOutLine &line, int paperDots);
    void qrCode(QByteArray &out, const LaidOutLine &line, int paperDots, bool levelM);
    void finish(QByteArray &out) const;

    EscPosOptions m_options;
    QStringList m_problems;
};

} // namespace kovrex::receipt
