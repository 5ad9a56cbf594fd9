#include "ui/WindowLook.h"

using namespace Qt::StringLiterals;

namespace kovrex::ui {

namespace {

QFont tahoma(int pixels, bool bold)
{
    // Where Tahoma is missing, a condensed sans keeps the captions as narrow as Tahoma draws them.
    QFont font;
    font.setFamilies({u"Tahoma"_s, u"DejaVu Sans Condensed"_s, u"Liberation Sans Narrow"_s, u"Arial"_s});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

QFont WindowLook::defaultFont()
{
    return tahoma(11, false);
}

QFont WindowLook::titleFont()
{
    return tahoma(16, true);
}

QFont WindowLook::headerFont()
{
    return tahoma(11, true);
}

QFont WindowLook::memoFont()
{
    QFont font;
    font.setFamilies({u"Lucida Console"_s, u"DejaVu Sans Mono"_s, u"Liberation Mono"_s, u"Courier New"_s});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(13);
    return font;
}

QColor WindowLook::titleBackground()
{
    return QColor(0x80, 0x80, 0x80);
}

QColor WindowLook::titleText()
{
    return QColor(0xFF, 0xFF, 0xFF);
}

QColor WindowLook::headerBackground()
{
    return QColor(0xF0, 0xF0, 0xF0);
}

QColor WindowLook::headerText()
{
    return QColor(0x00, 0x80, 0x00);
}

QColor WindowLook::labelBackground()
{
    return QColor(0xC0, 0xC0, 0xC0);
}

QColor WindowLook::noteText()
{
    return QColor(0x00, 0x80, 0x00);
}

QColor WindowLook::disabledText()
{
    return QColor(0x6D, 0x6D, 0x6D);
}

} // namespace kovrex::ui
