#pragma once

#include <QByteArray>

namespace kovrex::receipt {

// A black-and-white picture as a thermal printer's raster takes it: rows of bytes, eight dots to
// a byte, the leftmost dot in the highest bit, 1 for black.
struct MonoBitmap
{
    int width = 0; // in dots, a multiple of 8
    int height = 0;
    QByteArray rows; // height rows of width / 8 bytes

    MonoBitmap() = default;
    MonoBitmap(int w, int h) : width((w + 7) / 8 * 8), height(h), rows(qsizetype(width / 8) * h, '\0') {}
    int bytesPerRow() const { return width / 8; }
    void set(int x, int y)
    {
        rows[qsizetype(y) * bytesPerRow() + x / 8] =
            char(rows[qsizetype(y) * bytesPerRow() + x / 8] | (0x80 >> (x % 8)));
    }
    bool isEmpty() const { return height == 0 || width == 0; }
};

} // namespace kovrex::receipt
