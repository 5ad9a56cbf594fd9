#include "richtext/RtfTables.h"

#include <algorithm>

namespace kovrex::rtf {

namespace {

constexpr int kMaxTableEntries = 4096; // fonts and colours
constexpr int kMaxFontName = 128;

bool isSymbolFontName(const QString &name)
{
    return name.startsWith(QLatin1String("Symbol"), Qt::CaseInsensitive);
}

bool isWingdingsFontName(const QString &name)
{
    return name.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("Webdings"), Qt::CaseInsensitive);
}

} // namespace

void RtfTables::beginFont(int index)
{
    finishFont();
    m_fontIndex = index;
}

void RtfTables::setFontCharset(int charset)
{
    m_font.charset = charset;
}

void RtfTables::setFontFamily(FontFamily family)
{
    m_font.family = family;
}

void RtfTables::fontText(char16_t ch)
{
    if (ch == ';')
        finishFont();
    else if (m_fontIndex >= 0 && m_font.name.size() < kMaxFontName)
        m_font.name.append(QChar(ch));
}

void RtfTables::finishFont()
{
    if (m_fontIndex >= 0 && m_fonts.size() < kMaxTableEntries) {
        Font entry = m_font;
        entry.name = entry.name.trimmed();
        if (entry.charset == 2 || isSymbolFontName(entry.name))
            entry.kind = isWingdingsFontName(entry.name) ? FontKind::Wingdings : FontKind::Symbol;
        if (isWingdingsFontName(entry.name))
            entry.kind = FontKind::Wingdings;
        m_fonts.insert(m_fontIndex, entry);
    }
    m_fontIndex = -1;
    m_font = {};
}

const RtfTables::Font *RtfTables::font(int index) const
{
    const auto it = m_fonts.constFind(index);
    return it == m_fonts.constEnd() ? nullptr : &*it;
}

FontKind RtfTables::fontKind(int index) const
{
    if (index < 0)
        return FontKind::Text;
    const Font *entry = font(index);
    return entry == nullptr ? FontKind::Text : entry->kind;
}

void RtfTables::colorText(char16_t ch)
{
    if (ch != ';')
        return;
    if (m_colors.size() < kMaxTableEntries) {
        if (m_red < 0 && m_green < 0 && m_blue < 0)
            m_colors.append(QColor()); // "auto": the document's colour
        else
            m_colors.append(QColor(std::max(0, m_red), std::max(0, m_green), std::max(0, m_blue)));
    }
    m_red = m_green = m_blue = -1;
}

QColor RtfTables::color(int index) const
{
    if (index <= 0 || index >= m_colors.size())
        return QColor();
    return m_colors.at(index);
}

} // namespace kovrex::rtf
