// A metafile drawn by the helper program (started for it, bytes in, pixels out), against the same drawing
// done inside the benchmark's own process with libwmf, as the program did before the helper. Two of the
// project's test metafiles: a small drawing and one of 1,020 text records, each at a thumbnail's size and at
// its own size.
#include "platform/pictures/wmf_helper/wmf_drawing.h"
#include "platform/pictures/wmf_renderer.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

QByteArray metafile(const char* name)
{
    QFile file(QStringLiteral(POKOPERI_METAFILES "/") + QLatin1StringView(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const char* const files[] = {"drawing.wmf", "wmf2svg_symbol-font-tables.wmf"};
const QSize sizes[] = {QSize(145, 113), QSize()};

// libwmf's canvas cannot be freed from outside: in-process drawing leaves it, so each run is kept short.
void inProcess(benchmark::State& state)
{
    const QByteArray bytes = metafile(files[state.range(0)]);
    const QSize size = sizes[state.range(1)];
    for (auto _ : state) {
        const wmf_drawing::Drawing drawing = wmf_drawing::drawMetafile(
            reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()),
            size.isValid() ? size.width() : 0, size.isValid() ? size.height() : 0, 4096);
        if (drawing.failure)
            state.SkipWithError(drawing.failure->c_str());
        benchmark::DoNotOptimize(drawing.pixels.data());
    }
}
BENCHMARK(inProcess)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(100)->Unit(benchmark::kMillisecond);

void inHelper(benchmark::State& state)
{
    const QByteArray bytes = metafile(files[state.range(0)]);
    const QSize size = sizes[state.range(1)];
    for (auto _ : state) {
        const platform::RenderedWmf drawn = platform::renderWmf(bytes, size, 4096);
        if (drawn.failure)
            state.SkipWithError(qPrintable(*drawn.failure));
        benchmark::DoNotOptimize(drawn.image.constBits());
    }
}
BENCHMARK(inHelper)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
