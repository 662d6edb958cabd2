#pragma once

// What the benchmarks' main functions share around their own options and application.
#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

// The windows drawn offscreen unless the run names a platform: bench/run.sh shows some on an X server.
inline void drawOffscreenUnlessTold()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs the benchmarks the command line chooses, as BENCHMARK_MAIN does, in the application made before.
inline int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
