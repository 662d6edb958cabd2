// Loading a camera-sized JPEG for a thumbnail, against libjpeg itself decoding the same file at 1/8 scale
// (entropy decoding of the whole file is the part no loader can skip), and against loading it in full.
#include "platform/picture_loader.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <vector>

namespace {

// A 4000 x 3000 photo-like picture (smooth shading with grain), saved as a quality-90 JPEG.
const QString& cameraJpeg()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        QImage picture(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient sky(0, 0, 4000, 3000);
        sky.setColorAt(0, QColor(40, 90, 160));
        sky.setColorAt(0.5, QColor(200, 180, 120));
        sky.setColorAt(1, QColor(30, 80, 40));
        painter.fillRect(picture.rect(), sky);
        painter.end();
        QRandomGenerator grain(7);
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                const int noise = int(grain.bounded(24)) - 12;
                line[x] = qRgb(std::clamp(qRed(line[x]) + noise, 0, 255),
                               std::clamp(qGreen(line[x]) + noise, 0, 255),
                               std::clamp(qBlue(line[x]) + noise, 0, 255));
            }
        }
        const QString file = folder.filePath(u"camera.jpg"_qs);
        picture.save(file, "JPEG", 90);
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
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                     static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        info.scale_num = 1;
        info.scale_denom = 8;
        info.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&info);
        row.resize(size_t(info.output_width) * 4);
        while (info.output_scanline < info.output_height) {
            JSAMPROW line = row.data();
            jpeg_read_scanlines(&info, &line, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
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
