#pragma once

#include <QColor>
#include <QFont>

namespace kovrex::ui {

// Fonts and colours of the window. Fonts are asked for by name; Qt falls back to the system's
// sans-serif and monospace families where Tahoma or Lucida Console are not installed.
class WindowLook
{
public:
    static QFont defaultFont(); // Tahoma, 11 pixels
    static QFont titleFont();   // Tahoma, 16 pixels, bold (title bars)
    static QFont headerFont();  // Tahoma, 11 pixels, bold (prototype strips)
    static QFont memoFont();    // Lucida Console, 13 pixels, fixed pitch

    static QColor titleBackground();  // gray
    static QColor titleText();        // highlight text: white
    static QColor headerBackground(); // menu bar
    static QColor headerText();       // green
    static QColor labelBackground();  // silver
    static QColor noteText();         // green (the cancellation key label)
    static QColor disabledText();     // captions of disabled controls on silver
};

} // namespace kovrex::ui
