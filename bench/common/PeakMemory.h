#pragma once

// The peak memory of the process, on Linux: read with getrusage, and reset through /proc so that
// the peak measured after the reset belongs to what ran after it.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace kovrex::bench {

inline double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Resets the peak to the current size (Linux 4.0 and later). Returns the current size.
inline double resetPeakMegabytes()
{
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
    long pages = 0;
    long resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace kovrex::bench
