#include "platform/picture_loader.h"

#include "platform/bmp_layout.h"
#include "platform/file_reading.h"
#include "platform/jpeg_decoder.h"
#include "platform/paths.h"
#include "platform/wmf_renderer.h"

#include <QBuffer>
#include <QImageReader>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPicture, "pokoperi.picture", QtWarningMsg)

namespace platform {

namespace {

Picture failure(const QString& path, const QString& reason)
{
    qCInfo(lcPicture) << "cannot load" << path << reason;
    return {{}, reason};
}

// What a file may hold at most: the largest plausible picture file (an uncompressed BMP of the most pixels
// decoded), with room to spare.
constexpr qint64 maxPictureFileSize = 256LL * 1024 * 1024;
// The longer side of a metafile drawn at its own size.
constexpr int maxMetafileSide = 4096;

QImage shownAt(QImage image, QSize shownSize)
{
    if (shownSize.isValid() && !shownSize.isEmpty() && image.size() != shownSize)
        return image.scaled(shownSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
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

Picture loadJpeg(const QString& path, const QByteArray& bytes, QSize shownSize)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader header(&buffer, "jpeg");
    const QImageIOHandler::Transformations transformation = header.transformation();
    const bool quarterTurn = transformation.testFlag(QImageIOHandler::TransformationRotate90);
    const DecodedJpeg decoded =
        decodeJpeg(bytes, quarterTurn ? shownSize.transposed() : shownSize, maxPicturePixels);
    if (!decoded.failure.isEmpty())
        return failure(path, decoded.failure);
    return {shownAt(oriented(decoded.image, transformation), shownSize), {}};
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

Picture loadWithQt(const QString& path, const QByteArray& bytes, QSize shownSize)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(int(maxPicturePixels * 4 / (1024 * 1024)));
    const QSize fullSize = reader.size();
    if (fullSize.isValid() && qint64(fullSize.width()) * fullSize.height() > maxPicturePixels)
        return failure(path, u"picture too large: %1 x %2"_qs.arg(fullSize.width()).arg(fullSize.height()));
    const auto bmp = readBmpLayout(bytes);
    if (bmp && bmp->pixelDataEnd > bytes.size())
        return failure(path, u"the BMP file ends before its pixels do (truncated)"_qs);
    QImage image = reader.read();
    if (image.isNull())
        return failure(path, reader.errorString());
    image = withWholeColourTable(std::move(image));
    if (bmp)
        image = spreadSixteenBitChannels(image, *bmp);
    return {shownAt(image, shownSize), {}};
}

Picture pictureFrom(const QString& path, const QByteArray& bytes, QSize shownSize)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return loadJpeg(path, bytes, shownSize);
    if (looksLikeWmf(bytes)) {
        const RenderedWmf rendered = renderWmf(bytes, shownSize, maxMetafileSide);
        if (!rendered.failure.isEmpty())
            return failure(path, rendered.failure);
        return {rendered.image, {}};
    }
    return loadWithQt(path, bytes, shownSize);
}

} // namespace

Picture loadPicture(const QString& nativePath, QSize shownSize)
{
    if (nativePath.isEmpty())
        return {};
    const FileBytes file = readRegularFile(toQtPath(nativePath), maxPictureFileSize);
    if (file.failed())
        return failure(nativePath, file.reason);
    return pictureFrom(nativePath, file.bytes, shownSize);
}

Picture loadPictureWithin(const QString& nativePath, QSize largest)
{
    if (nativePath.isEmpty())
        return {};
    const FileBytes file = readRegularFile(toQtPath(nativePath), maxPictureFileSize);
    if (file.failed())
        return failure(nativePath, file.reason);
    // The size as the picture stands upright, read from its header, tells how far to reduce while decoding.
    QBuffer buffer;
    buffer.setData(file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader probe(&buffer);
    QSize size = probe.size();
    if (probe.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    if (size.isValid() && (size.width() > largest.width() || size.height() > largest.height()))
        return pictureFrom(nativePath, file.bytes, size.scaled(largest, Qt::KeepAspectRatio));
    Picture picture = pictureFrom(nativePath, file.bytes, {});
    if (!picture.image.isNull() &&
        (picture.image.width() > largest.width() || picture.image.height() > largest.height()))
        picture.image = picture.image.scaled(largest, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

} // namespace platform
