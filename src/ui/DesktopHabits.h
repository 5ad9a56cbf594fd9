#pragma once

#include <QObject>

class QWidget;

namespace kovrex::ui {

// The keyboard and mouse habits of a desktop program that Qt's widgets leave out, for every
// widget inside one window:
//  - Enter (and the keypad's Enter) on a focused push or tool button presses it, as Space does;
//  - the mouse wheel over a combo box that has no focus scrolls what the box stands in instead of
//    changing its value (a page scrolled past the UF list never changes the state).
// Installed once on the application; it looks only at widgets of its window.
class DesktopHabits : public QObject
{
    Q_OBJECT
public:
    explicit DesktopHabits(QWidget *window);
    ~DesktopHabits() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};

} // namespace kovrex::ui
