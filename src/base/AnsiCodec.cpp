#include "base/AnsiCodec.h"

#include "base/Utf8Text.h"
#include "base/Windows1252.h"

namespace kovrex {

QByteArray AnsiCodec::encode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(kDefaultChar);
            ++i;
            continue;
        }
        const int byte = unicodeToWindows1252(ch.unicode());
        out.append(byte < 0 ? kDefaultChar : char(byte));
    }
    return out;
}

QList<char32_t> AnsiCodec::unencodable(QStringView text)
{
    QList<char32_t> found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        char32_t codePoint = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(ch, text.at(i + 1));
            ++i;
        } else if (unicodeToWindows1252(ch.unicode()) >= 0) {
            continue;
        }
        if (!found.contains(codePoint))
            found.append(codePoint);
    }
    return found;
}

QString AnsiCodec::characterName(char32_t codePoint)
{
    const QString hex = QString::number(quint32(codePoint), 16).toUpper().rightJustified(4, u'0');
    const bool printable = QChar::isPrint(codePoint);
    return printable ? QStringLiteral("\"%1\" (U+%2)").arg(QString::fromUcs4(&codePoint, 1), hex)
                     : QStringLiteral("U+%1").arg(hex);
}

QString AnsiCodec::decode(const QByteArray &bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = QChar(windows1252ToUnicode(uchar(bytes.at(i)), UndefinedByte::ControlCharacter));
    return out;
}

QString AnsiCodec::decodeUtf8(const QByteArray &bytes)
{
    return Utf8Text::decode(bytes);
}

} // namespace kovrex
