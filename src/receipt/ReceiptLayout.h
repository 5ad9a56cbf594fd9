#pragma once

#include "receipt/LaidOutLine.h"
#include "receipt/Paper.h"
#include "receipt/Receipt.h"

#include <QList>
#include <QStringList>

namespace kovrex::receipt {

// Lays a receipt out in lines for one paper: texts wrapped at blanks to the columns (a word longer
// than the line is broken), label and value of a pair on one line when they fit, the key's
// Code 128 as two barcodes of 22 digits, or one of 44 when asked for and the paper is wide enough.
// Symbols are encoded here and checked in printer dots: a QR code too wide at four dots per module
// is narrowed, and whatever still does not fit is reported, never cut off silently.
class ReceiptLayout
{
public:
    // Printer dots per module of the Code 128 and of the QR code.
    static constexpr int kBarcodeModuleDots = 2;
    static constexpr int kQrModuleDots = 4;
    // Modules of a Code 128 set C of `digits` digits (start, pairs, check, stop).
    static int code128Modules(int digits) { return 11 + (digits / 2) * 11 + 11 + 13; }

    ReceiptLayout(const Receipt &receipt, const Paper &paper);

    const QList<LaidOutLine> &lines() const { return m_lines; }
    const Paper &paper() const { return m_paper; }
    // Notes of the layout (a single barcode that does not fit the paper).
    const QStringList &notices() const { return m_notices; }
    // Whether the QR codes use error correction M (L otherwise).
    bool qrLevelM() const { return m_qrLevelM; }

    // The wrapped lines of a text for `columns`.
    static QStringList wrap(const QString &text, int columns);

private:
    void add(const ReceiptElement &element, ReceiptSection::Id section, bool singleBarcode);
    void addBarcode(const QString &digits, ReceiptSection::Id section);
    void addQrCode(const QString &content, ReceiptSection::Id section);

    Paper m_paper;
    QList<LaidOutLine> m_lines;
    QStringList m_notices;
    bool m_qrLevelM = false;
};

} // namespace kovrex::receipt
