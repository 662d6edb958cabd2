#pragma once

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QString>

// A photo-like picture of a camera's size: smooth shading, shapes with edges and grain, so that it holds the
// detail of a real photo rather than flat colour. Each seed gives another picture.
inline QImage cameraPicture(int width, int height, quint32 seed = 0)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(0.5, QColor(200, 180, 120));
    sky.setColorAt(1, QColor(30, 80, 40));
    painter.fillRect(picture.rect(), sky);
    QRandomGenerator shapes(3 + seed);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromRgb(shapes.generate() | 0xFF000000u));
        painter.setPen(Qt::NoPen);
        const int size = int(shapes.bounded(width / 8)) + 8;
        painter.drawEllipse(int(shapes.bounded(width)), int(shapes.bounded(height)), size, size * 2 / 3);
    }
    painter.end();
    QRandomGenerator grain(7 + seed);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int noise = int(grain.bounded(24)) - 12;
            line[x] =
                qRgb(std::clamp(qRed(line[x]) + noise, 0, 255), std::clamp(qGreen(line[x]) + noise, 0, 255),
                     std::clamp(qBlue(line[x]) + noise, 0, 255));
        }
    }
    return picture;
}

// The camera picture saved as a JPEG of the given quality.
inline bool makeCameraJpeg(const QString& path, int width, int height, quint32 seed = 0, int quality = 90)
{
    return cameraPicture(width, height, seed).save(path, "JPEG", quality);
}
