/*
 * Turns a string of digits into one row of Code 128 modules through zint, or into the byte pairs a
 * printer encodes by itself. The two paths are independent: encode checks its digits and reports
 * failures inside the SymbolMatrix, while setCBytes trusts its caller. Without
 * KOVREX_RECEIPT_SYMBOLS, encode fails for every input but setCBytes still works.
 */
#include "receipt/Code128Symbol.h"

#if defined(KOVREX_RECEIPT_SYMBOLS)
#include <zint.h>
#endif

#include <memory>

using namespace Qt::StringLiterals;

namespace kovrex::receipt {

#if !defined(KOVREX_RECEIPT_SYMBOLS)
SymbolMatrix Code128Symbol::encode(const QString &)
{
    return SymbolMatrix::failed(u"código de barras não desenhado: esta compilação não tem a zint"_s);
}
#else
namespace {

struct SymbolFree
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

// Code set C packs two digits per symbol character, so an odd count is refused; accepting ASCII
// digits alone also keeps toLatin1() lossless.
bool evenDigits(const QString &digits)
{
    if (digits.isEmpty() || digits.size() % 2 != 0)
        return false;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

SymbolMatrix Code128Symbol::encode(const QString &digits)
{
    if (!evenDigits(digits))
        return SymbolMatrix::failed(u"código de barras: \"%1\" não é um número par de dígitos"_s.arg(digits));
    std::unique_ptr<zint_symbol, SymbolFree> symbol(ZBarcode_Create());
    if (!symbol)
        return SymbolMatrix::failed(u"código de barras: sem memória"_s);
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = 0;
    symbol->input_mode = DATA_MODE;
    const QByteArray data = digits.toLatin1();
    const int result =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()));
    // Codes below ZINT_ERROR are warnings, and the symbol is still used.
    if (result >= ZINT_ERROR)
        return SymbolMatrix::failed(u"código de barras: %1"_s.arg(QString::fromLatin1(symbol->errtxt)));
    // All digits, an even count: zint chooses code set C from start to stop.
    SymbolMatrix matrix(symbol->width, 1);
    // Modules are packed eight to a byte, lowest bit first: x = 10 reads bit 2 of byte 1.
    for (int x = 0; x < symbol->width; ++x)
        matrix.set(x, 0, ((symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1) != 0);
    return matrix;
}

#endif

// "3524" gives the bytes 35 and 24. A last unpaired digit is dropped, and characters are not
// checked.
QByteArray Code128Symbol::setCBytes(const QString &digits)
{
    QByteArray bytes;
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2)
        bytes.append(char((digits.at(i).unicode() - u'0') * 10 + (digits.at(i + 1).unicode() - u'0')));
    return bytes;
}

} // namespace kovrex::receipt
