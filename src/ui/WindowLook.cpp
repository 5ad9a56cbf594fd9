/*
 * Works out fonts, sizes and colours from the desktop's settings, with no state of its own. Fonts
 * pass their laid-out pixel size through scaled, which multiplies it by textScale; colours that
 * have a dark shade are chosen by isDark on the palette given. Values are computed at the call, so
 * after a change of font, screen or palette the callers must ask again.
 */
#include "ui/WindowLook.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

namespace {

// The desktop text size at which the window has its laid-out sizes.
constexpr double kUsualPointSize = 9.0;
constexpr double kBaseDpi = 96.0;

QFont tahoma(int pixels, bool bold)
{
    // Where Tahoma is missing, a condensed sans keeps the captions as narrow as Tahoma draws them.
    QFont font;
    font.setFamilies({u"Tahoma"_s, u"DejaVu Sans Condensed"_s, u"Liberation Sans Narrow"_s, u"Arial"_s});
    font.setStyleHint(QFont::SansSerif);
    // A pixel size, since scaled already accounts for the dots per inch; a point size would be
    // enlarged twice.
    font.setPixelSize(WindowLook::scaled(pixels));
    font.setBold(bold);
    return font;
}

// Undoes the sRGB curve for a channel from 0 to 1: a straight line near black, a power above it.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    // A colour may be held in another form, such as HSV; the weights below need red, green and
    // blue.
    const QColor c = colour.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

} // namespace

double WindowLook::textScale()
{
    double dpi = kBaseDpi;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dpi = screen->logicalDotsPerInchY();
    double points = kUsualPointSize;
    // A font set in pixels reports no point size (-1), so its pixels are turned into points: 12
    // pixels at 96 dpi are 9 points.
    const QFont application = QGuiApplication::font();
    if (application.pointSizeF() > 0)
        points = application.pointSizeF();
    else if (application.pixelSize() > 0)
        points = application.pixelSize() * 72.0 / dpi;
    // Both factors stop at 1, so small text or a low dpi does not shrink the window: 144 dpi with
    // 12 points gives 1.5 times 1.333, which is 2, and 96 dpi with 8 points gives 1.
    return std::max(1.0, dpi / kBaseDpi) * std::max(1.0, points / kUsualPointSize);
}

int WindowLook::scaled(int pixels)
{
    // Rounds to the nearest pixel: 11 at scale 1.25 is 13.75 and becomes 14.
    return static_cast<int>(std::lround(pixels * textScale()));
}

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
    font.setPixelSize(scaled(13));
    return font;
}

bool WindowLook::isDark(const QPalette &palette)
{
    // Equal lightness counts as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

// Light: the classic colours, the grey and the greens deepened where they would not read (white
// on #808080 or green on silver stay under 4.5:1). Dark: the same roles in dark shades.

QColor WindowLook::titleBackground(const QPalette &palette)
{
    return isDark(palette) ? QColor(0x4A, 0x4A, 0x4A) : QColor(0x6E, 0x6E, 0x6E);
}

QColor WindowLook::titleText(const QPalette &)
{
    return QColor(0xFF, 0xFF, 0xFF);
}

QColor WindowLook::headerBackground(const QPalette &palette)
{
    return isDark(palette) ? QColor(0x26, 0x26, 0x26) : QColor(0xF0, 0xF0, 0xF0);
}

QColor WindowLook::headerText(const QPalette &palette)
{
    return isDark(palette) ? QColor(0x7C, 0xD6, 0x7C) : QColor(0x00, 0x76, 0x00);
}

QColor WindowLook::labelBackground(const QPalette &palette)
{
    return isDark(palette) ? QColor(0x3C, 0x3C, 0x3C) : QColor(0xC0, 0xC0, 0xC0);
}

QColor WindowLook::labelText(const QPalette &palette)
{
    return isDark(palette) ? QColor(0xF0, 0xF0, 0xF0) : QColor(0x00, 0x00, 0x00);
}

QColor WindowLook::noteText(const QPalette &palette)
{
    return isDark(palette) ? QColor(0x8C, 0xE0, 0x8C) : QColor(0x00, 0x55, 0x00);
}

QColor WindowLook::disabledText(const QPalette &palette)
{
    return isDark(palette) ? QColor(0xB4, 0xB4, 0xB4) : QColor(0x48, 0x48, 0x48);
}

QColor WindowLook::failureText(const QPalette &palette)
{
    return isDark(palette) ? QColor(0xFF, 0x80, 0x80) : QColor(0xC8, 0x00, 0x00);
}

QColor WindowLook::successText(const QPalette &palette)
{
    return isDark(palette) ? QColor(0x7C, 0xD6, 0x7C) : QColor(0x00, 0x80, 0x00);
}

void WindowLook::applyScrollBarLook(QWidget &scrollBar, const QPalette &palette)
{
    QPalette own = scrollBar.palette();
    if (isDark(palette)) {
        own.setColor(QPalette::Button, QColor(0x78, 0x78, 0x78));
        own.setColor(QPalette::Window, QColor(0x2A, 0x2A, 0x2A));
    } else {
        // Sets both roles again from the given palette, so a bar that was made dark goes back when
        // the palette turns light.
        own.setColor(QPalette::Button, palette.color(QPalette::Button));
        own.setColor(QPalette::Window, palette.color(QPalette::Window));
    }
    scrollBar.setPalette(own);
}

double WindowLook::contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The order of the two colours does not matter. White and black give 1.05 / 0.05 = 21; two
    // equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace kovrex::ui
