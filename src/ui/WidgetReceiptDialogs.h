#pragma once

#include "ui/ReceiptDialogs.h"

namespace kovrex::ui {

// The receipt window's dialogs as Qt's widget dialogs, in Portuguese.
class WidgetReceiptDialogs final : public ReceiptDialogs
{
public:
    QString openFile(QWidget *parent, const QString &title, const QString &folder) override;
    QString saveFile(QWidget *parent, const QString &title, const QString &proposed, const QString &filter) override;
    void message(QWidget *parent, const QString &text) override;
};

} // namespace kovrex::ui
