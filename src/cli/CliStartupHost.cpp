#include "cli/CliStartupHost.h"

#include "cli/CliOutput.h"

namespace kovrex::cli {

CliStartupHost::CliStartupHost(CliOutput &output) : m_output(output) {}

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
    m_output.message(text);
}

void CliStartupHost::showError(const QString &text)
{
    m_output.error(text);
}

void CliStartupHost::loadHelp(const QString &, const QString &) {}

void CliStartupHost::fillUF(const QStringList &, int)
{
    m_ufFilled = true;
}

void CliStartupHost::showPage(int) {}

} // namespace kovrex::cli
