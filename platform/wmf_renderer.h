#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace platform {

// Whether the bytes begin like a Windows metafile: the placeable (Aldus) header, or a plain metafile header.
bool looksLikeWmf(QByteArrayView bytes);

struct RenderedWmf
{
    QImage image;
    QString failure; // empty on success
};

// Draws a Windows metafile with libwmf at the wanted size, or at its own size at 96 dpi for an invalid one
// (kept within maxSide pixels on its longer side). libwmf's messages never reach the terminal: a file it
// cannot play is a failure with its reason.
RenderedWmf renderWmf(QByteArrayView bytes, QSize wantedSize, int maxSide);

} // namespace platform
