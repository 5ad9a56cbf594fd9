#include "receipt/PrinterCodePage.h"

#include "base/Windows1252.h"

#include <array>

using namespace Qt::StringLiterals;

namespace kovrex::receipt {

namespace {

// Bytes 80..AF of code page 860 (Portuguese); the box drawing above them is left out.
constexpr std::array<char16_t, 48> kPc860{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E3, 0x00E0, 0x00C1, 0x00E7, 0x00EA, 0x00CA, 0x00E8, 0x00CD,
    0x00D4, 0x00EC, 0x00C3, 0x00C2, 0x00C9, 0x00C0, 0x00C8, 0x00F4, 0x00F5, 0x00F2, 0x00DA, 0x00F9,
    0x00CC, 0x00D5, 0x00DC, 0x00A2, 0x00A3, 0x00D9, 0x20A7, 0x00D3, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00D2, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
};

// Bytes 80..FF of code page 850 (multilingual Latin 1); 0 where a box-drawing character stands.
constexpr std::array<char16_t, 128> kPc850{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0,      0,      0,      0,
    0,      0x00C1, 0x00C2, 0x00C0, 0x00A9, 0,      0,      0,      0,      0x00A2, 0x00A5, 0,      0,
    0,      0,      0,      0,      0,      0x00E3, 0x00C3, 0,      0,      0,      0,      0,      0,
    0,      0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0,      0,
    0,      0,      0x00A6, 0x00CC, 0,      0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0,      0x00A0,
};

// A few characters of code page 860 above AF the receipts use.
int pc860High(char16_t c)
{
    switch (c) {
    case 0x00DF: return 0xE1; // ß
    case 0x00B5: return 0xE6; // µ
    case 0x00B1: return 0xF1; // ±
    case 0x00F7: return 0xF6; // ÷
    case 0x00B0: return 0xF8; // °
    case 0x00B7: return 0xFA; // ·
    case 0x00B2: return 0xFD; // ²
    default: return -1;
    }
}

// Gives the byte 0 to 255 for a character, or -1 when the page lacks it. A table index plus 0x80
// is the byte: é (0x00E9) stands at index 2 of kPc860, so it becomes 0x82.
int byteOf(char16_t c, PrinterCodePage::Id id)
{
    if (c < 0x80)
        return c;
    switch (id) {
    case PrinterCodePage::Id::Pc860:
        for (std::size_t i = 0; i < kPc860.size(); ++i) {
            if (kPc860[i] == c)
                return int(0x80 + i);
        }
        return pc860High(c);
    case PrinterCodePage::Id::Pc850:
        // The zeros in kPc850 can't match here, because a character below 0x80 has already
        // returned above.
        for (std::size_t i = 0; i < kPc850.size(); ++i) {
            if (kPc850[i] == c)
                return int(0x80 + i);
        }
        return -1;
    case PrinterCodePage::Id::Wpc1252: {
        if (c >= 0x80 && c < 0xA0)
            return -1; // C1 controls are no characters to print
        return unicodeToWindows1252(c);
    }
    // Everything from 0x80 up is refused, which sends it through transliterate in encode.
    case PrinterCodePage::Id::Ascii: return -1;
    }
    return -1;
}

} // namespace

std::optional<PrinterCodePage::Id> PrinterCodePage::fromName(const QString &name)
{
    // Blanks around the name and its letter case don't matter; an unknown name gives nullopt, so
    // the caller must choose the fallback.
    const QString n = name.trimmed().toLower();
    if (n == u"pc860"_s)
        return Id::Pc860;
    if (n == u"pc850"_s)
        return Id::Pc850;
    if (n == u"wpc1252"_s)
        return Id::Wpc1252;
    if (n == u"ascii"_s)
        return Id::Ascii;
    return std::nullopt;
}

QString PrinterCodePage::name(Id id)
{
    switch (id) {
    case Id::Pc860: return u"pc860"_s;
    case Id::Pc850: return u"pc850"_s;
    case Id::Wpc1252: return u"wpc1252"_s;
    case Id::Ascii: return u"ascii"_s;
    }
    return {};
}

int PrinterCodePage::escPosNumber(Id id)
{
    switch (id) {
    case Id::Pc860: return 3;
    case Id::Pc850: return 2;
    case Id::Wpc1252: return 16;
    case Id::Ascii: return 0;
    }
    return 0;
}

QString PrinterCodePage::transliterate(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        // Characters such as ß, Æ, Ø and € do not decompose into ASCII letters, so they need a
        // fixed replacement before the general rule. Here "continue" goes on to the next character
        // of the text, while "break" leads to the decomposition below.
        switch (c.unicode()) {
        case 0x00A0: out += u' '; continue;
        case 0x00AA: out += u'a'; continue;
        case 0x00BA:
        case 0x00B0: out += u'o'; continue;
        case 0x00AB: out += u"<<"_s; continue;
        case 0x00BB: out += u">>"_s; continue;
        case 0x00DF: out += u"ss"_s; continue;
        case 0x00C6: out += u"AE"_s; continue;
        case 0x00E6: out += u"ae"_s; continue;
        case 0x00D8: out += u'O'; continue;
        case 0x00F8: out += u'o'; continue;
        case 0x2013:
        case 0x2014: out += u'-'; continue;
        case 0x2018:
        case 0x2019: out += u'\''; continue;
        case 0x201C:
        case 0x201D: out += u'"'; continue;
        case 0x2026: out += u"..."_s; continue;
        case 0x20AC: out += u"EUR"_s; continue;
        default: break;
        }
        // A letter with marks: its base letter.
        const QString decomposed = QString(c).normalized(QString::NormalizationForm_KD);
        // Ô decomposes into O and a combining circumflex; only the O is below 0x80 and is kept. A
        // character that leaves nothing, such as a Greek letter, becomes '?'.
        QString base;
        for (const QChar d : decomposed) {
            if (d.unicode() < 0x80)
                base += d;
        }
        out += base.isEmpty() ? u"?"_s : base;
    }
    return out;
}

QByteArray PrinterCodePage::encode(const QString &text, Id id)
{
    QByteArray out;
    // Only a first guess at the size: a replacement may be longer than its character, as "EUR" is
    // for €, so the bytes can outnumber the characters.
    out.reserve(text.size());
    for (const QChar c : text) {
        // A no-break space is sent as a plain blank. Looked up as it is, it would become byte 0xFF
        // in page 850.
        const int byte = byteOf(c.unicode() == 0x00A0 ? u' ' : c.unicode(), id);
        if (byte >= 0) {
            out.append(char(byte));
            continue;
        }
        // toLatin1 loses nothing here, because transliterate returns ASCII only.
        out.append(transliterate(QString(c)).toLatin1());
    }
    return out;
}

} // namespace kovrex::receipt
