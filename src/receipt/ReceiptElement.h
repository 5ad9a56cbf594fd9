#pragma once

#include <QString>

namespace kovrex::receipt {

// One piece of a receipt, independent of its width: the renderers lay it out for their columns.
struct ReceiptElement
{
    enum class Kind {
        Text,    // a paragraph, wrapped at blanks (a no-break space keeps a label with its value)
        Pair,    // a label on the left and a value on the right of the same line
        Rule,    // a full-width line of dashes
        Fill,    // a full-width line of one character (`text` holds it)
        Blank,   // an empty line
        Barcode, // the Code 128 of an access key (`text`: its 44 digits)
        QrCode   // the QR code (`text`: its content)
    };
    enum class Align { Left, Centre, Right };

    Kind kind = Kind::Text;
    QString text;
    QString value; // the right-hand side of a Pair
    Align align = Align::Left;
    bool bold = false;

    static ReceiptElement paragraph(QString text, Align align = Align::Left, bool bold = false)
    {
        return {Kind::Text, std::move(text), {}, align, bold};
    }
    static ReceiptElement pair(QString label, QString value, bool bold = false)
    {
        return {Kind::Pair, std::move(label), std::move(value), Align::Left, bold};
    }
    static ReceiptElement rule() { return {Kind::Rule, {}, {}, Align::Left, false}; }
    static ReceiptElement fill(QChar c) { return {Kind::Fill, QString(c), {}, Align::Left, false}; }
    static ReceiptElement blank() { return {Kind::Blank, {}, {}, Align::Left, false}; }
    static ReceiptElement barcode(QString digits)
    {
        return {Kind::Barcode, std::move(digits), {}, Align::Centre, false};
    }
    static ReceiptElement qrCode(QString content)
    {
        return {Kind::QrCode, std::move(content), {}, Align::Centre, false};
    }
};

} // namespace kovrex::receipt
