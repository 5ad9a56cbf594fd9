#pragma once

namespace kovrex::cli {

// The exit status of kovrex-cli.
enum ExitCode : int {
    Success = 0,     // the answer carried the function's success code; the analysis or validation passed
    Failed = 1,      // the device answered another code; the analysis or validation found faults
    BadUsage = 2,    // a usage error, or an input the page's control could not hold: nothing was called
    LibraryError = 3 // the library was refused, could not be loaded, or lacks the function
};

} // namespace kovrex::cli
