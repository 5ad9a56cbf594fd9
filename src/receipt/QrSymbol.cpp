#include "receipt/QrSymbol.h"

#if defined(KOVREX_RECEIPT_SYMBOLS)
#include <qrencode.h>
#endif

#include <cerrno>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace kovrex::receipt {

#if !defined(KOVREX_RECEIPT_SYMBOLS)
SymbolMatrix QrSymbol::encode(const QString &, Level)
{
    return SymbolMatrix::failed(u"QR Code não desenhado: esta compilação não tem a libqrencode"_s);
}
#else
namespace {
// Lets unique_ptr release the library's symbol with QRcode_free on each way out of encode.
struct QrFree
{
    void operator()(QRcode *code) const { QRcode_free(code); }
};
} // namespace

SymbolMatrix QrSymbol::encode(const QString &content, Level level)
{
    const QByteArray data = content.toUtf8();
    if (data.isEmpty())
        return SymbolMatrix::failed(u"QR Code sem conteúdo"_s);
    // Version 0: the smallest version that holds the data.
    std::unique_ptr<QRcode, QrFree> code(QRcode_encodeData(int(data.size()),
                                                           reinterpret_cast<const unsigned char *>(data.constData()), 0,
                                                           level == Level::M ? QR_ECLEVEL_M : QR_ECLEVEL_L));
    // libqrencode returns null and sets errno, for instance when the data is too long; errno is
    // read before another call can change it.
    if (!code)
        return SymbolMatrix::failed(u"QR Code não gerado: %1"_s.arg(QString::fromLocal8Bit(std::strerror(errno))));
    SymbolMatrix matrix(code->width, code->width);
    for (int y = 0; y < code->width; ++y) {
        // Bit 0 of a libqrencode byte is the colour, 1 for black; the other bits describe the
        // module's role and are masked off.
        for (int x = 0; x < code->width; ++x)
            matrix.set(x, y, (code->data[y * code->width + x] & 1) != 0);
    }
    return matrix;
}

#endif

} // namespace kovrex::receipt
