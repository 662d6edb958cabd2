#pragma once

// Pictures in four coloured quarters, whose printed copies can be checked by sampling colours.
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <array>

namespace pokoperi::testing {

// Top left, top right, bottom left, bottom right.
using Quarters = std::array<QColor, 4>;

inline const Quarters redGreenBlueYellow{QColor(220, 30, 30), QColor(30, 180, 40), QColor(30, 60, 200),
                                         QColor(240, 220, 20)};

inline QImage quarteredPicture(QSize size, const Quarters& colours = redGreenBlueYellow)
{
    QImage picture(size, QImage::Format_RGB32);
    const int half = size.width() / 2;
    const int middle = size.height() / 2;
    QPainter painter(&picture);
    painter.fillRect(0, 0, half, middle, colours[0]);
    painter.fillRect(half, 0, size.width() - half, middle, colours[1]);
    painter.fillRect(0, middle, half, size.height() - middle, colours[2]);
    painter.fillRect(half, middle, size.width() - half, size.height() - middle, colours[3]);
    return picture;
}

// Writes the picture as a camera JPEG that records the given Exif orientation (6: to be turned a quarter
// clockwise for showing). The Exif segment is written out byte by byte after the JFIF header.
inline bool writeCameraJpeg(const QImage& picture, const QString& path, quint8 orientation)
{
    QByteArray jpeg;
    {
        QFile buffer(path);
        if (!picture.save(path, "JPEG", 100) || !buffer.open(QIODevice::ReadOnly))
            return false;
        jpeg = buffer.readAll();
    }
    // APP1 "Exif": a big-endian TIFF header and one IFD holding the orientation (tag 0x0112, SHORT, 1).
    const char exif[] = {'\xFF', '\xE1', 0x00, 0x22, 'E',  'x',  'i',  'f',  0x00, 0x00,
                         'M',    'M',    0x00, 0x2A, 0x00, 0x00, 0x00, 0x08, 0x00, 0x01,
                         0x01,   0x12,   0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, char(orientation),
                         0x00,   0x00,   0x00, 0x00, 0x00, 0x00};
    int at = 2; // after the start of image
    if (jpeg.size() > 6 && quint8(jpeg[2]) == 0xFF && quint8(jpeg[3]) == 0xE0)
        at = 4 + (quint8(jpeg[4]) << 8 | quint8(jpeg[5]));
    jpeg.insert(at, exif, sizeof exif);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(jpeg) == jpeg.size();
}

} // namespace pokoperi::testing
