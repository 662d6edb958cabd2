#pragma once

#include "platform/system/failure.h"

#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <chrono>

namespace platform {

// Whether the bytes begin like a Windows metafile: the placeable (Aldus) header, or a plain metafile header.
bool looksLikeWmf(QByteArrayView bytes);

struct RenderedWmf
{
    QImage image;
    Failure<QString> failure; // why it could not be drawn; empty when it was
    bool partRefused = false; // the helper is of another version than the program
};

// How long a metafile may take to draw before it counts as one that cannot be shown: real ones draw in
// under 60 ms, the helper's start included, so that one that does not finish holds a window less than 1 s.
constexpr std::chrono::milliseconds wmfTimeLimit{900};

// Draws a Windows metafile at the wanted size, or at its own size at 96 dpi for an invalid one (kept within
// maxSide pixels on its longer side). The drawing runs in the helper program pokoperi-wmf, started for this
// one metafile with a time and a memory limit: a metafile that crashes libwmf, makes it loop or returns
// anything but a whole picture is a failure with its reason, and the program goes on. Safe to call from
// several threads at once; needs no event loop.
RenderedWmf renderWmf(QByteArrayView bytes, QSize wantedSize, int maxSide);

// For the tests of what the program makes of a helper that misbehaves: metafiles are handed to this program
// instead of pokoperi-wmf (an empty path gives pokoperi-wmf back), with the same check of its version. Set
// before any metafile is drawn.
void setWmfHelperForTests(const QString& program);

} // namespace platform
