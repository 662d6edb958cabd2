#include "platform/pictures/picture_loader.h"

#include "platform/pictures/bmp_layout.h"
#include "platform/pictures/exif_thumbnail.h"
#include "platform/pictures/jpeg_decoder.h"
#include "platform/pictures/picture_memory.h"
#include "platform/pictures/picture_reading.h"
#include "platform/pictures/wmf_renderer.h"
#include "platform/system/file_reading.h"
#include "platform/system/paths.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>

#include <optional>

namespace platform {

namespace {

// Never destroyed: the thumbnail writes still queued when the program ends log with it while the statics are
// destroyed, in the reverse of whatever order they were made in.
const QLoggingCategory& lcPicture()
{
    static const auto* const category = new QLoggingCategory("pokoperi.picture", QtWarningMsg);
    return *category;
}

Picture failure(const QString& path, const QString& reason)
{
    qCInfo(lcPicture) << "cannot load" << path << reason;
    return {{}, reason};
}

// The longer side of a metafile drawn at its own size.
constexpr int maxMetafileSide = 4096;

qint64 pixelBytes(QSize size)
{
    return size.isValid() ? qint64(size.width()) * size.height() * 4 : 0;
}

// Turns a picture the way the camera recorded it: mirror and flip first, then a quarter turn clockwise.
QImage oriented(const QImage& image, QImageIOHandler::Transformations transformation)
{
    QImage turned = image.mirrored(transformation.testFlag(QImageIOHandler::TransformationMirror),
                                   transformation.testFlag(QImageIOHandler::TransformationFlip));
    if (transformation.testFlag(QImageIOHandler::TransformationRotate90))
        turned = turned.transformed(QTransform().rotate(90));
    return turned;
}

// The camera's small picture, upright, when it has the picture's proportions (within a pixel of its own) and
// covers the shown size.
std::optional<QImage> cameraThumbnail(const QByteArray& bytes, QSize stored,
                                      QImageIOHandler::Transformations transformation, QSize shownSize,
                                      PictureMemory& memory)
{
    const auto small = exifThumbnail(bytes);
    if (!small || !stored.isValid() || !shownSize.isValid() || shownSize.isEmpty())
        return std::nullopt;
    const DecodedJpeg decoded = decodeJpeg(*small, {}, maxPicturePixels, memory);
    if (decoded.failure)
        return std::nullopt;
    const QSize size = decoded.image.size();
    const qint64 across = qint64(size.width()) * stored.height() - qint64(size.height()) * stored.width();
    if (std::abs(across) > std::max(stored.width(), stored.height()))
        return std::nullopt;
    // Turning and scaling each make a copy.
    if (!memory.mayUse(pixelBytes(size) + pixelBytes(shownSize)))
        return std::nullopt;
    const QImage upright = oriented(decoded.image, transformation);
    if (upright.width() < shownSize.width() || upright.height() < shownSize.height())
        return std::nullopt;
    return upright;
}

Picture loadJpeg(const QString& path, const QByteArray& bytes, QSize shownSize, CameraThumbnail camera,
                 PictureMemory& memory)
{
    ReaderOfBytes header(bytes, "jpeg");
    const QImageIOHandler::Transformations transformation = header.reader.transformation();
    if (camera == CameraThumbnail::MayServe) {
        if (const auto small =
                cameraThumbnail(bytes, header.reader.size(), transformation, shownSize, memory))
            return {shownAt(*small, shownSize), {}};
    }
    const bool quarterTurn = transformation.testFlag(QImageIOHandler::TransformationRotate90);
    const DecodedJpeg decoded =
        decodeJpeg(bytes, quarterTurn ? shownSize.transposed() : shownSize, maxPicturePixels, memory);
    if (decoded.failure)
        return failure(path, *decoded.failure);
    // Turning and scaling each make a copy.
    const qint64 copies =
        (transformation == QImageIOHandler::TransformationNone ? 0 : pixelBytes(decoded.image.size())) +
        pixelBytes(shownSize);
    if (!memory.mayUse(copies))
        return {};
    const QImage upright = oriented(decoded.image, transformation);
    return {shownAt(upright, shownSize), {}, false, upright};
}

// A damaged run-length BMP leaves pixels unset, so a palette picture may hold indexes beyond its colour
// table; Qt reads past the table's end when it scales such a picture (a crash found by fuzzing). The table
// gets an entry for every index the pixels can hold, the missing ones black.
QImage withWholeColourTable(QImage image)
{
    if (image.format() != QImage::Format_Indexed8 && image.format() != QImage::Format_Mono &&
        image.format() != QImage::Format_MonoLSB)
        return image;
    const int held = image.colorCount();
    const int whole = 1 << image.depth();
    if (held >= whole)
        return image;
    image.setColorCount(whole);
    for (int index = held; index < whole; ++index)
        image.setColor(index, qRgb(0, 0, 0));
    return image;
}

Picture loadWithQt(const QString& path, const QByteArray& bytes, QSize shownSize, PictureMemory& memory)
{
    ReaderOfBytes picture(bytes);
    QImageReader& reader = picture.reader;
    reader.setAutoTransform(true);
    reader.setAllocationLimit(int(maxPicturePixels * 4 / (1024 * 1024)));
    const QSize fullSize = reader.size();
    if (fullSize.isValid() && qint64(fullSize.width()) * fullSize.height() > maxPicturePixels)
        return failure(path, u"picture too large: %1 x %2"_qs.arg(fullSize.width()).arg(fullSize.height()));
    const auto bmp = readBmpLayout(bytes);
    if (bmp && bmp->pixelDataEnd > bytes.size())
        return failure(path, u"the BMP file ends before its pixels do (truncated)"_qs);
    // The decoded pixels, a converted copy of them, and the copy at the shown size.
    if (!memory.mayUse(2 * pixelBytes(fullSize) + pixelBytes(shownSize)))
        return {};
    QImage image = reader.read();
    if (image.isNull())
        return failure(path, reader.errorString());
    image = withWholeColourTable(std::move(image));
    if (bmp)
        image = spreadSixteenBitChannels(image, *bmp);
    return {shownAt(image, shownSize), {}};
}

Picture pictureFrom(const QString& path, const QByteArray& bytes, QSize shownSize, PictureMemory& memory,
                    CameraThumbnail camera = CameraThumbnail::Ignored)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return loadJpeg(path, bytes, shownSize, camera, memory);
    if (looksLikeWmf(bytes)) {
        // The helper's answer as it comes through the pipe, and the picture made of it.
        const bool sized = shownSize.isValid() && !shownSize.isEmpty();
        if (!memory.mayUse(2 * pixelBytes(sized ? shownSize.boundedTo({maxMetafileSide, maxMetafileSide})
                                                : QSize(maxMetafileSide, maxMetafileSide))))
            return {};
        const RenderedWmf rendered = renderWmf(bytes, shownSize, maxMetafileSide);
        if (rendered.failure) {
            Picture refused = failure(path, *rendered.failure);
            refused.partRefused = rendered.partRefused;
            return refused;
        }
        return {rendered.image, {}, true};
    }
    return loadWithQt(path, bytes, shownSize, memory);
}

// The picture at its own proportions, reduced to fit within the largest size given.
Picture pictureWithin(const QString& path, const QByteArray& bytes, QSize largest, PictureMemory& memory)
{
    // The size as the picture stands upright, read from its header, tells how far to reduce while decoding.
    ReaderOfBytes probe(bytes);
    QSize size = probe.reader.size();
    if (probe.reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    if (size.isValid() && (size.width() > largest.width() || size.height() > largest.height()))
        return pictureFrom(path, bytes, size.scaled(largest, Qt::KeepAspectRatio), memory);
    Picture picture = pictureFrom(path, bytes, {}, memory);
    if (!picture.image.isNull() &&
        (picture.image.width() > largest.width() || picture.image.height() > largest.height()))
        picture.image = picture.image.scaled(largest, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

// Reads the file and makes its picture within the memory shared by the pictures loaded at the same time.
// The file's bytes, and then what its decoding takes, are counted before they are allocated; a loading that
// finds too little free gives back all it holds and its bytes, waits for all it asked for up to the stage
// refused, and starts again, so that no loading waits while it holds memory. A refusal tells only the need up
// to its own stage, and the stages after it may be refused in turn: each attempt holds all that the one
// before it used, so with the same bytes it gets past the stage refused, and the loading ends, at the latest
// when it asks for more than the whole budget, which is never granted.
template <typename MakePicture> Picture loadWithinBudget(const QString& nativePath, MakePicture make)
{
    if (nativePath.isEmpty())
        return {};
    const QString path = toQtPath(nativePath);
    qint64 needed = std::min(QFileInfo(path).size(), maxPictureFileSize + 1);
    std::optional<size_t> refusedBytes; // a digest of the bytes the last attempt was refused for
    for (;;) {
        PictureMemory memory(needed);
        if (!memory.granted())
            break;
        const FileBytes file = readRegularFile(path, maxPictureFileSize);
        if (file.failure)
            return failure(nativePath, file.reason);
        Picture picture;
        if (memory.mayUse(file.bytes.size()))
            picture = make(file.bytes, memory);
        if (memory.wanted() == 0)
            return picture;
        // Other bytes need not get as far as the last attempt did.
        const size_t read = qHash(file.bytes);
        if (refusedBytes && *refusedBytes != read)
            return failure(nativePath, u"読み込みの途中で写真のファイルが書き換えられました"_qs);
        refusedBytes = read;
        needed = memory.wanted();
    }
    return failure(nativePath,
                   u"この写真は表示に %1 MB のメモリが必要で、写真に使えるメモリ（%2 MB）を超えます"_qs
                       .arg((needed + 1024 * 1024 - 1) / (1024 * 1024))
                       .arg(pictureMemoryBudget / (1024 * 1024)));
}

} // namespace

Picture loadPicture(const QString& nativePath, QSize shownSize, CameraThumbnail camera)
{
    return loadWithinBudget(nativePath, [&](const QByteArray& bytes, PictureMemory& memory) {
        return pictureFrom(nativePath, bytes, shownSize, memory, camera);
    });
}

Picture loadPictureWithin(const QString& nativePath, QSize largest)
{
    return loadWithinBudget(nativePath, [&](const QByteArray& bytes, PictureMemory& memory) {
        return pictureWithin(nativePath, bytes, largest, memory);
    });
}

} // namespace platform
