#pragma once

#include "richtext/RtfProperties.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

namespace kovrex::rtf {

// The font table (\fonttbl) and the colour table (\colortbl) of a document, as its header fills
// them in and its text refers to them.
class RtfTables
{
public:
    struct Font
    {
        QString name;
        int charset = 0;
        FontKind kind = FontKind::Text;
        FontFamily family = FontFamily::Nil;
    };

    // The font table: \fN starts the entry of font N, its name ends with ";".
    void beginFont(int index);
    void setFontCharset(int charset);
    void setFontFamily(FontFamily family);
    void fontText(char16_t ch);
    // The entry being read is complete (";" or the end of its group).
    void finishFont();
    // The font of index N, or null.
    const Font *font(int index) const;
    FontKind fontKind(int index) const;

    // The colour table: \redN \greenN \blueN, each colour ended by ";" (none of them: the
    // document's colour).
    void setRed(int value) { m_red = value; }
    void setGreen(int value) { m_green = value; }
    void setBlue(int value) { m_blue = value; }
    void colorText(char16_t ch);
    // The colour of index N; invalid for the document's colour and for an index not in the table.
    QColor color(int index) const;

private:
    QHash<int, Font> m_fonts;
    int m_fontIndex = -1;
    Font m_font;
    QList<QColor> m_colors;
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;
};

} // namespace kovrex::rtf
