#pragma once

namespace kovrex::cli {

// The exit status of kovrex-cli.
enum ExitCode : int {
    Success = 0,      // the answer carried the function's success code; the analysis or validation passed
    Failed = 1,       // the device answered another code; the analysis or validation found faults
    BadUsage = 2,     // a usage error, an input the page could not hold, a missing file: nothing was called
    LibraryError = 3, // the library was refused, could not be loaded, or lacks the function
    NotSaved = 4,     // the device answered with success, but its document could not be saved
    Busy = 5,         // the device answered xx098 "SAT em processamento" (after --esperar, every try did)
    OutputError = 6,  // standard output could not be written (whatever the command came to)
};

} // namespace kovrex::cli
