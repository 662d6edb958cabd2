#pragma once

#include <cstdio>
#include <sys/resource.h>

// Prints the process's peak resident memory in megabytes, the figure bench/run.sh reads; returns the exit
// code of a run that got this far.
inline int printPeakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss / 1024);
    return 0;
}
