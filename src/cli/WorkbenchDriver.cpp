#include "cli/WorkbenchDriver.h"

#include "cli/CliOutput.h"
#include "cli/ExitCode.h"

namespace kovrex::cli {

WorkbenchDriver::WorkbenchDriver(CliOutput &output) : m_output(output) {}
WorkbenchDriver::~WorkbenchDriver() = default;

std::optional<int> WorkbenchDriver::start()
{
    return ExitCode::LibraryError;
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
