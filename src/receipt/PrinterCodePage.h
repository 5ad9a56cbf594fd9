#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kovrex::receipt {

// The code page a thermal printer's text is sent in: printers are not Unicode. PC860 (Portuguese)
// by default, PC850, WPC1252, or plain ASCII by transliteration ("ELETRÔNICO" → "ELETRONICO").
// A character the code page lacks is transliterated, and '?' where even that fails.
class PrinterCodePage
{
public:
    enum class Id { Pc860, Pc850, Wpc1252, Ascii };

    // "pc860", "pc850", "wpc1252", "ascii" (letter case ignored).
    static std::optional<Id> fromName(const QString &name);
    static QString name(Id id);
    // The number ESC t selects it with (3, 2, 16; 0 for ASCII: the printer's first page).
    static int escPosNumber(Id id);

    static QByteArray encode(const QString &text, Id id);
    // The text with accents and other marks taken off, in ASCII.
    static QString transliterate(const QString &text);
};

} // namespace kovrex::receipt
