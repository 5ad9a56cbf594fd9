#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

namespace kovrex::ui {

// Fonts, sizes and colours of the window.
//
// Sizes: the window's laid-out pixels are what it looks like on a 96 dpi screen with the desktop's
// text at its usual 9 points. Larger text (a screen of more dots per inch, QT_FONT_DPI, or a larger
// desktop font) scales fonts and those sizes alike; the sizes are minimums, and controls grow with
// their text beyond them. Fonts are asked for by name; Qt falls back to the system's sans-serif and
// monospace families where Tahoma or Lucida Console are not installed.
//
// Colours: every colour the window fixes comes as a pair, text and what is behind it, taken for
// the palette at hand. A light palette gets the window's classic colours (grey title bar, silver
// input panels, the green prototype strip), each dark enough against its background to read; a
// dark palette gets the same roles in dark shades with light text.
class WindowLook
{
public:
    // How much larger than the laid-out sizes the window's text is (1 at 96 dpi and 9 pt).
    static double textScale();
    // A laid-out size in pixels at the current text scale.
    static int scaled(int pixels);

    static QFont defaultFont(); // Tahoma, 11 pixels at 100 %
    static QFont titleFont();   // Tahoma, 16 pixels, bold (title bars)
    static QFont headerFont();  // Tahoma, 11 pixels, bold (prototype strips)
    static QFont memoFont();    // Lucida Console, 13 pixels, fixed pitch

    // Whether a palette is dark: light text on a dark window.
    static bool isDark(const QPalette &palette);

    static QColor titleBackground(const QPalette &palette); // gray
    static QColor titleText(const QPalette &palette);       // highlight text: white
    static QColor headerBackground(const QPalette &palette);
    static QColor headerText(const QPalette &palette); // green
    static QColor labelBackground(const QPalette &palette);
    static QColor labelText(const QPalette &palette);
    static QColor noteText(const QPalette &palette);     // green (the cancellation key label)
    static QColor disabledText(const QPalette &palette); // captions of disabled controls on the panel
    // The coloured lines of a memo on its base colour: failures red, passed checks green.
    static QColor failureText(const QPalette &palette);
    static QColor successText(const QPalette &palette);

    // A scroll bar whose handle shows against its groove (a dark palette draws both alike).
    static void applyScrollBarLook(QWidget &scrollBar, const QPalette &palette);

    // The contrast ratio of two colours (1 to 21), as the accessibility guidelines define it.
    static double contrast(const QColor &a, const QColor &b);
    static constexpr double kMinimumContrast = 4.5;
};

} // namespace kovrex::ui
