// The picture loader on any bytes, at a thumbnail's size (where a camera's own small picture in a JPEG's Exif
// data may serve, as in the page list) and at the picture's own size: it gives a picture of the size asked
// for or a failure with its reason, never a crash, a hang or a leak. Metafiles go through
// the helper program, as in the program.
#include "fuzz/fuzz_input.h"
#include "platform/pictures/picture_loader.h"

#include <QGuiApplication>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzzing::inputFile(data, size, "picture");
    const platform::Picture thumbnail =
        platform::loadPicture(path, QSize(145, 113), platform::CameraThumbnail::MayServe);
    if (thumbnail.failed() != thumbnail.image.isNull() ||
        (!thumbnail.failed() && thumbnail.image.size() != QSize(145, 113)))
        std::abort();
    const platform::Picture full = platform::loadPicture(path);
    if (full.failed() != full.image.isNull())
        std::abort();
    return 0;
}
