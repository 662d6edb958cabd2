#pragma once

// What the benchmarks' main functions share around their own options and application.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>

// The windows drawn offscreen unless the run names a platform: bench/run.sh shows some on an X server.
inline void drawOffscreenUnlessTold()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The folder a run of a benchmark's own names after its option ("--make FOLDER"), or nothing when the run is
// not that option and a folder.
inline std::optional<QString> folderOption(int argc, char** argv, const char* option)
{
    if (argc != 3 || std::strcmp(argv[1], option) != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(argv[2]);
}

// Runs the benchmarks the command line chooses, as BENCHMARK_MAIN does, in the application made before.
inline int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
