// Composing a printed page whose picture is a 12-megapixel photo, for a printer at 600 dpi (the finest
// resolution the picture is composed at), against a plain smooth QImage::scaled of that picture to the size
// of the printed frame. For comparison, the page painted in pixels at that resolution, and the whole page
// printed into a PDF file in memory. Both the floor and the copy of the picture work on several threads, so
// each benchmark counts the time that passes, not the processor time of the thread that waits.
#include "bench/benchmark_main.h"
#include "bench/camera_picture.h"
#include "pages/insatu2.h"
#include "platform/printing/printed_layout.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

namespace {

constexpr int dotsPerInch = 600;

const QImage& twelveMegapixels()
{
    static const QImage picture = cameraPicture(4000, 3000);
    return picture;
}

pokoperi::insatu2 layoutWithThePicture()
{
    pokoperi::insatu2 layout;
    layout.setPage(twelveMegapixels(), u"家族旅行の思い出"_qs, u"2026年12月20日"_qs, u"京都　嵐山"_qs, 12);
    return layout;
}

// The frame at 600 dpi: 5895 x 4215 twips.
QSize printedFrame()
{
    const pokoperi::insatu2 layout;
    return platform::PageGeometry{dotsPerInch, dotsPerInch}.toDevice(layout.Picture1).size();
}

void smoothScaledToTheFrame(benchmark::State& state)
{
    const QImage& picture = twelveMegapixels();
    const QSize frame = printedFrame();
    for (auto _ : state) {
        QImage scaled = picture.scaled(frame, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(scaled.constBits());
    }
}
BENCHMARK(smoothScaledToTheFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The page composed for a printer at 600 dpi: the picture stretched to the frame, the texts placed.
void composePage(benchmark::State& state)
{
    const pokoperi::insatu2 layout = layoutWithThePicture();
    const platform::PageGeometry geometry{dotsPerInch, dotsPerInch};
    for (auto _ : state) {
        const platform::ComposedPage page = layout.compose(geometry);
        benchmark::DoNotOptimize(page.picture.constBits());
    }
}
BENCHMARK(composePage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The composed page painted onto a picture of the page at 600 dpi, where Qt fills the outlines of the
// lettering itself; a printer receives them as text instead.
void paintPageInPixels(benchmark::State& state)
{
    const pokoperi::insatu2 layout = layoutWithThePicture();
    const QSize sizeTwips = pokoperi::insatu2::sizeTwips;
    QImage page(platform::PageGeometry{dotsPerInch, dotsPerInch}
                    .toDevice({0, 0, sizeTwips.width(), sizeTwips.height()})
                    .size(),
                QImage::Format_RGB32);
    page.setDotsPerMeterX(int(dotsPerInch / 0.0254));
    page.setDotsPerMeterY(int(dotsPerInch / 0.0254));
    page.fill(Qt::white);
    for (auto _ : state) {
        QPainter painter(&page);
        layout.paint(painter);
        painter.end();
        benchmark::DoNotOptimize(page.constBits());
    }
}
BENCHMARK(paintPageInPixels)->Unit(benchmark::kMillisecond)->UseRealTime();

void printPageToPdf(benchmark::State& state)
{
    const pokoperi::insatu2 layout = layoutWithThePicture();
    for (auto _ : state) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setResolution(dotsPerInch);
        QPainter painter(&writer);
        layout.paint(painter);
        painter.end();
        benchmark::DoNotOptimize(pdf.data().constData());
    }
}
BENCHMARK(printPageToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    drawOffscreenUnlessTold();
    QGuiApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
