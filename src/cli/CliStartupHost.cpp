/*
 * Receives the start-up's user-interface calls and turns them into printed lines or remembered
 * state. Status texts, messages and errors go straight to CliOutput, some with the library path
 * added. Disabled buttons and the filling of the UF list are only recorded, for isDisabled() and
 * isStarted() to answer later.
 */
#include "cli/CliStartupHost.h"

#include "cli/CliOutput.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace kovrex::cli {

CliStartupHost::CliStartupHost(CliOutput &output, const QString &libraryPath, const SatLibrary &library)
    : m_output(output), m_libraryPath(QDir::toNativeSeparators(libraryPath)), m_library(library)
{
}

void CliStartupHost::setStatusPanel(int, const QString &text)
{
    m_output.info(text);
}

void CliStartupHost::disableButton(const QString &objectName)
{
    m_disabled.insert(objectName);
}

void CliStartupHost::showMessage(const QString &text)
{
    // The window's text, then the file it is about and, when the loader refused it, why.
    if (text == u"Erro na carga da DLL."_s) {
        // Read when the message arrives, through a reference, so the loader must outlive this
        // host. An empty reason leaves only the path in the parentheses.
        const QString reason = m_library.errorString();
        m_output.message(text + u" (%1%2)"_s.arg(m_libraryPath, reason.isEmpty() ? QString() : u": "_s + reason));
        return;
    }
    if (text.startsWith(u"A DLL não pertence"_s)) {
        m_output.message(text + u" (%1)"_s.arg(m_libraryPath));
        return;
    }
    m_output.message(text);
}

void CliStartupHost::showError(const QString &text)
{
    m_output.error(text + u" (biblioteca do equipamento: %1)"_s.arg(m_libraryPath));
}

void CliStartupHost::loadHelp(const QString &, const QString &) {}

void CliStartupHost::fillUF(const QStringList &, int)
{
    m_ufFilled = true;
}

void CliStartupHost::showPage(int) {}

} // namespace kovrex::cli
