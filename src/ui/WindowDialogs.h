#pragma once

#include "responses/Dialogs.h"

#include <QString>

namespace kovrex::ui {

// Everything the window asks the operator through a modal dialog: message boxes, the
// application's error report and the open-file dialog OpenDialog1. The window uses the widget
// implementation (WidgetDialogs); tests hand it one that records the texts and answers at once.
class WindowDialogs : public kovrex::Dialogs
{
public:
    // message() shows an information box, warning() a warning box.
    // The application's error report (ErrorReport gives its texts), an error box.
    virtual void error(const QString &text) = 0;
    // The open-file dialog: its title and filter ("Arquivos XML (*.xml)"). Returns the full path
    // of the chosen file, or an empty text when the operator cancelled.
    virtual QString openFile(const QString &title, const QString &filter) = 0;
    // A yes-or-no question ("Sim" / "Não", "Não" the default); true for "Sim". A dialog that
    // cannot ask answers no.
    virtual bool confirm(const QString &text)
    {
        static_cast<void>(text);
        return false;
    }
    // The folder the next openFile opens in.
    virtual void setOpenFolder(const QString &folder) { m_openFolder = folder; }
    const QString &openFolder() const { return m_openFolder; }

private:
    QString m_openFolder;
};

} // namespace kovrex::ui
