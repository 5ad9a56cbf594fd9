#include "ui/DesktopHabits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>

namespace kovrex::ui {

DesktopHabits::DesktopHabits(QWidget *window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

DesktopHabits::~DesktopHabits()
{
    qApp->removeEventFilter(this);
}

bool DesktopHabits::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::Wheel)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window)
        return false;

    if (type == QEvent::KeyPress) {
        // Push and tool buttons; a check box or radio button keeps Space for its state.
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if (!qobject_cast<QPushButton *>(widget) && !qobject_cast<QToolButton *>(widget))
            button = nullptr;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!button || !button->isEnabled() || !button->isVisible() || key->isAutoRepeat())
            return false;
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        button->animateClick();
        return true;
    }

    // The wheel: a combo box (or its text field) without focus hands it to what it stands in.
    QWidget *target = widget;
    if (!qobject_cast<QComboBox *>(target) && target->parentWidget() &&
        qobject_cast<QComboBox *>(target->parentWidget()))
        target = target->parentWidget();
    auto *combo = qobject_cast<QComboBox *>(target);
    if (!combo || combo->hasFocus() || !combo->parentWidget())
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    // Up the parents until one takes it (the scroll area the box stands in). Qt does not pass a
    // wheel event on by itself once it was sent by hand.
    for (QWidget *w = combo->parentWidget(); w; w = w->parentWidget()) {
        const QPointF position = w->mapFromGlobal(wheel->globalPosition());
        QWheelEvent forwarded(position, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                              wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
        forwarded.ignore();
        QApplication::sendEvent(w, &forwarded);
        if (forwarded.isAccepted() || w->isWindow())
            break;
    }
    return true;
}

} // namespace kovrex::ui
