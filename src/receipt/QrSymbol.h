#pragma once

#include "receipt/SymbolMatrix.h"

#include <QString>

namespace kovrex::receipt {

// The QR code of the receipt (model 2, 8-bit data), made with libqrencode; its version follows
// the content (never a fixed size).
class QrSymbol
{
public:
    enum class Level { L, M };

    // The modules of the symbol for `content` (UTF-8), without its quiet zone.
    static SymbolMatrix encode(const QString &content, Level level = Level::L);
    // The quiet zone around the symbol, in modules.
    static constexpr int kQuietZone = 4;
};

} // namespace kovrex::receipt
