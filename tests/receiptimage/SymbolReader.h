#pragma once

// The symbols of a receipt read back from its picture with zxing-cpp: what a scanner would find.

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QList>
#include <QString>

#include <algorithm>

namespace receipttest {

struct ReadSymbol
{
    bool qr = false;
    QString text;
    int top = 0;
};

inline ReadSymbol symbolOf(const ZXing::Result &result)
{
    const auto position = result.position();
    const int top =
        std::min({position.topLeft().y, position.topRight().y, position.bottomLeft().y, position.bottomRight().y});
    return {result.format() == ZXing::BarcodeFormat::QRCode, QString::fromStdString(result.text()), top};
}

// Every QR code found in the image, top to bottom.
inline QList<ReadSymbol> readQrCodes(const QImage &picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    // QR codes alone: zxing-cpp 1.4 asserts when it compares a linear result with a QR result.
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    QList<ReadSymbol> found;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints)) {
        if (result.isValid())
            found.append(symbolOf(result));
    }
    std::sort(found.begin(), found.end(), [](const ReadSymbol &a, const ReadSymbol &b) { return a.top < b.top; });
    return found;
}

// The one QR code or Code 128 of an image holding a single symbol; none when unreadable.
inline QList<ReadSymbol> readSymbols(const QImage &picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::Code128);
    hints.setTryHarder(true);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return {};
    return {symbolOf(result)};
}

// Each band of the image holding one symbol, read on its own: a scanner aimed at each symbol.
inline QList<ReadSymbol> readEachSymbol(const QImage &picture, const QList<QPair<int, int>> &bands)
{
    QList<ReadSymbol> found;
    for (const auto &[top, height] : bands) {
        for (ReadSymbol symbol : readSymbols(picture.copy(0, top, picture.width(), height))) {
            symbol.top += top;
            found.append(symbol);
        }
    }
    return found;
}

} // namespace receipttest
