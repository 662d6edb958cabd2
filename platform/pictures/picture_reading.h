#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>

namespace platform {

// Qt's reader of a picture file's bytes, read from memory: the buffer lives exactly as long as the reader.
struct ReaderOfBytes
{
    explicit ReaderOfBytes(const QByteArray& bytes, const QByteArray& format = {})
    {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setFormat(format);
    }
    Q_DISABLE_COPY_MOVE(ReaderOfBytes)

    QBuffer buffer;
    QImageReader reader;
};

// The picture at the size a window shows it, its proportions not kept, as the stretched frames show it; as
// it is without a size.
inline QImage shownAt(QImage image, QSize shownSize)
{
    if (shownSize.isValid() && !shownSize.isEmpty() && image.size() != shownSize)
        return image.scaled(shownSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace platform
