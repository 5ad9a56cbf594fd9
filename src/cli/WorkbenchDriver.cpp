#include "cli/WorkbenchDriver.h"

#include "app/Startup.h"
#include "base/PageCatalogue.h"
#include "cli/CliOutput.h"
#include "cli/CliStartupHost.h"
#include "cli/ExitCode.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace kovrex::cli {

namespace {

const PageDescription *pageOfFunction(const QString &function)
{
    for (const PageDescription &page : PageCatalogue::pages()) {
        if (page.function == function)
            return &page;
    }
    return nullptr;
}

} // namespace

WorkbenchDriver::WorkbenchDriver(CliOutput &output) : m_output(output) {}
WorkbenchDriver::~WorkbenchDriver() = default;

std::optional<int> WorkbenchDriver::start(const QString &function)
{
    CliStartupHost host(m_output);
    FormCreate(QCoreApplication::applicationFilePath(), QCoreApplication::applicationDirPath(), m_library, host);
    if (!host.isStarted())
        return ExitCode::LibraryError;
    if (function.isEmpty())
        return std::nullopt;
    const PageDescription *page = pageOfFunction(function);
    if (page && host.isDisabled(page->leftButton)) {
        // Start-up left the page's button disabled: the window offers no way to its page.
        m_output.usage(u"o botão %1 fica desabilitado com esta DLL; %2 não foi chamada."_s.arg(page->leftButton,
                                                                                             function));
        return ExitCode::LibraryError;
    }
    return std::nullopt;
}

void WorkbenchDriver::openPage(const QString &) {}
void WorkbenchDriver::fill(const PageEntries &) {}
int WorkbenchDriver::execute()
{
    return ExitCode::LibraryError;
}
int WorkbenchDriver::analyse(bool)
{
    return ExitCode::LibraryError;
}
int WorkbenchDriver::validate(Validation, bool, const QString &)
{
    return ExitCode::LibraryError;
}
int WorkbenchDriver::generateCancellation(const QString &)
{
    return ExitCode::LibraryError;
}
int WorkbenchDriver::generateToCancel(const QString &)
{
    return ExitCode::LibraryError;
}

} // namespace kovrex::cli
