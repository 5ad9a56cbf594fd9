#pragma once

#include <QString>
#include <QStringList>

namespace kovrex {

// What start-up does to the window, so that the start-up sequence runs (and is tested) without
// widgets. The window implements it; tests record the calls.
class StartupHost
{
public:
    virtual ~StartupHost() = default;

    // Status bar panel 0..2.
    virtual void setStatusPanel(int panel, const QString &text) = 0;
    // A left-column button, by object name (e.g. "BtnConsSessaoFiscal").
    virtual void disableButton(const QString &objectName) = 0;
    // A plain message box with an OK button.
    virtual void showMessage(const QString &text) = 0;
    // The application's error report (ErrorReport.h gives the texts).
    virtual void showError(const QString &text) = 0;
    // Loads a help file into the rich-text view of that object name; the page of that view then
    // shows its "Descrição".
    virtual void loadHelp(const QString &viewName, const QString &filePath) = 0;
    // Fills cboUF with these items and selects one.
    virtual void fillUF(const QStringList &items, int selected) = 0;
    // Brings a page of PageControl forward.
    virtual void showPage(int page) = 0;
};

} // namespace kovrex
