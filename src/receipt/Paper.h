#pragma once

#include <QString>

#include <optional>

namespace kovrex::receipt {

// The thermal paper a receipt is drawn for: its width, its printable width in printer dots at
// 203 dpi and its columns (font A, or the condensed font B).
struct Paper
{
    int millimetres = 80; // 80 or 58
    int columns = 48;     // 48 or 64 at 80 mm, 32 or 42 at 58 mm

    static Paper mm80(int columns = 48) { return {80, columns}; }
    static Paper mm58(int columns = 32) { return {58, columns}; }
    // The paper of a width in millimetres (80 or 58) and the columns (0: the usual ones); none
    // for another width or columns the paper does not have.
    static std::optional<Paper> of(int millimetres, int columns = 0)
    {
        if (millimetres == 80 && (columns == 0 || columns == 48 || columns == 64))
            return Paper{80, columns == 0 ? 48 : columns};
        if (millimetres == 58 && (columns == 0 || columns == 32 || columns == 42))
            return Paper{58, columns == 0 ? 32 : columns};
        return std::nullopt;
    }

    // Printable dots at 203 dpi: 576 (about 72 mm) or 384 (about 48 mm).
    int dots() const { return millimetres == 58 ? 384 : 576; }
    // Printable width in millimetres.
    double printableMillimetres() const { return millimetres == 58 ? 48.0 : 72.0; }
    // Whether the columns are those of the condensed font (B).
    bool condensed() const { return columns == 64 || columns == 42; }
};

} // namespace kovrex::receipt
