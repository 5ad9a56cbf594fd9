#pragma once

#include "app/SatLibrary.h"
#include "app/StartupHost.h"

#include <QSet>
#include <QString>

namespace kovrex::cli {

class CliOutput;

// The window's start-up told to the command line: its message boxes and error reports printed,
// the versions of the status bar as --verbose lines, the buttons it disables remembered. The help
// texts are not loaded: the command line shows none.
class CliStartupHost final : public StartupHost
{
public:
    // `library` is the device library's full path and `library` the loader, so that a refusal
    // names the file and the system's reason.
    CliStartupHost(CliOutput &output, const QString &libraryPath, const SatLibrary &library);

    void setStatusPanel(int panel, const QString &text) override;
    void disableButton(const QString &objectName) override;
    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    void loadHelp(const QString &viewName, const QString &filePath) override;
    void fillUF(const QStringList &items, int selected) override;
    void showPage(int page) override;

    // Start-up went all the way: the library bound and the UF list filled, which is its last step
    // before the start page.
    bool isStarted() const { return m_ufFilled; }
    bool isDisabled(const QString &button) const { return m_disabled.contains(button); }

private:
    CliOutput &m_output;
    QString m_libraryPath;
    const SatLibrary &m_library;
    QSet<QString> m_disabled;
    bool m_ufFilled = false;
};

} // namespace kovrex::cli
