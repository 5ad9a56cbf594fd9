#pragma once

#include "ui/WindowDialogs.h"

class QFileDialog;
class QWidget;

namespace kovrex::ui {

// The dialogs as message boxes and the file dialog OpenDialog1, owned by the window.
class WidgetDialogs final : public WindowDialogs
{
public:
    explicit WidgetDialogs(QWidget *window);

    void message(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    QString openFile(const QString &title, const QString &filter) override;
    bool confirm(const QString &text) override;

    // OpenDialog1, made on first use: a file dialog is costly to build and most runs never open one.
    QFileDialog *openDialog();

private:
    QWidget *m_window;
    QFileDialog *m_openDialog = nullptr;
};

} // namespace kovrex::ui
