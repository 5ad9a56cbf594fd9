#pragma once

#include <QString>

class QWidget;

namespace kovrex::ui {

// What the receipt window asks the operator in a modal dialog; the window uses the widget dialogs
// (WidgetReceiptDialogs), tests hand it one that answers at once.
class ReceiptDialogs
{
public:
    virtual ~ReceiptDialogs() = default;
    // The open-file dialog in `folder`; the chosen path or an empty text.
    virtual QString openFile(QWidget *parent, const QString &title, const QString &folder) = 0;
    // The save-file dialog proposing `proposed`; the chosen path or an empty text.
    virtual QString saveFile(QWidget *parent, const QString &title, const QString &proposed, const QString &filter) = 0;
    // A message box.
    virtual void message(QWidget *parent, const QString &text) = 0;
};

} // namespace kovrex::ui
