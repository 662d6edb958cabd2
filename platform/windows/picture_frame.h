#pragma once

#include "platform/windows/control.h"

#include <QImage>

namespace platform {

struct PictureFrameStyle
{
    bool border = false;
};

// A picture scaled to the frame's own size, proportions not kept.
class PictureFrame : public Control
{
    Q_OBJECT

public:
    PictureFrame(Form& form, const TwipRect& place, const PictureFrameStyle& style = {});

    // An empty picture clears the frame.
    void setPicture(const QImage& picture);
    void clear() { setPicture({}); }
    QImage picture() const;
    // The frame's drawing area in device pixels: the size worth decoding a picture at.
    QSize pixelSize() const;
};

} // namespace platform
