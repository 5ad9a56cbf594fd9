#pragma once

#include <QString>

#include <vector>

namespace kovrex::receipt {

// The modules of a barcode or QR code, dark or light, row by row; no quiet zone. A linear barcode
// has one row. Empty when the symbol could not be made (error() says why).
class SymbolMatrix
{
public:
    SymbolMatrix() = default;
    SymbolMatrix(int width, int height) : m_width(width), m_height(height), m_modules(size_t(width) * height, false) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isEmpty() const { return m_width == 0 || m_height == 0; }
    bool dark(int x, int y) const { return m_modules[size_t(y) * m_width + x]; }
    void set(int x, int y, bool dark) { m_modules[size_t(y) * m_width + x] = dark; }

    const QString &error() const { return m_error; }
    static SymbolMatrix failed(QString error)
    {
        SymbolMatrix matrix;
        matrix.m_error = std::move(error);
        return matrix;
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<bool> m_modules;
    QString m_error;
};

} // namespace kovrex::receipt
