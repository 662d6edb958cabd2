// Loading a camera-sized JPEG for a thumbnail, against libjpeg itself decoding the same file at 1/8 scale
// (entropy decoding of the whole file is the part no loader can skip), and against loading it in full.
#include "bench/camera_picture.h"
#include "bench/libjpeg_floor.h"
#include "platform/pictures/picture_loader.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A 12-megapixel camera picture, made once.
const QString& cameraJpeg()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(u"camera.jpg"_qs);
        makeCameraJpeg(file, 4000, 3000);
        return file;
    }();
    return path;
}

QByteArray cameraJpegBytes()
{
    QFile file(cameraJpeg());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void libjpegAtOneEighth(benchmark::State& state)
{
    const QByteArray bytes = cameraJpegBytes();
    std::vector<unsigned char> row;
    for (auto _ : state) {
        decodeWithLibjpeg(bytes, 8, row);
        benchmark::DoNotOptimize(row.data());
    }
}
BENCHMARK(libjpegAtOneEighth)->Unit(benchmark::kMillisecond);

void thumbnail(benchmark::State& state)
{
    const QString path = cameraJpeg();
    for (auto _ : state) {
        const platform::Picture picture = platform::loadPicture(path, QSize(145, 113));
        if (picture.image.size() != QSize(145, 113))
            state.SkipWithError("wrong size");
        benchmark::DoNotOptimize(picture.image.constBits());
    }
}
BENCHMARK(thumbnail)->Unit(benchmark::kMillisecond);

void fullPicture(benchmark::State& state)
{
    const QString path = cameraJpeg();
    for (auto _ : state) {
        const platform::Picture picture = platform::loadPicture(path);
        benchmark::DoNotOptimize(picture.image.constBits());
    }
}
BENCHMARK(fullPicture)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
