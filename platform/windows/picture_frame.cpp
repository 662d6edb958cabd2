/*
 * Draws an image stretched over a framed widget, which holds the image itself so that each repaint
 * can read it.
 */
#include "platform/windows/picture_frame.h"

#include <QFrame>
#include <QPainter>

namespace platform {

namespace {

class StretchedPicture : public QFrame
{
public:
    QImage picture;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The border is drawn first; the picture then fills only the contents rectangle inside it.
        QFrame::paintEvent(event);
        if (picture.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(contentsRect(), picture);
    }
};

StretchedPicture* frameOf(QWidget* widget)
{
    // The unchecked cast holds because the constructor gives Control a StretchedPicture.
    return static_cast<StretchedPicture*>(widget);
}

} // namespace

PictureFrame::PictureFrame(Form& form, const TwipRect& place, const PictureFrameStyle& style)
    : Control(form, new StretchedPicture, place, {})
{
    if (style.border)
        frameOf(widget())->setFrameStyle(QFrame::Box | QFrame::Plain);
}

void PictureFrame::setPicture(const QImage& picture)
{
    frameOf(widget())->picture = picture;
    widget()->update();
}

QImage PictureFrame::picture() const
{
    return frameOf(widget())->picture;
}

QSize PictureFrame::pixelSize() const
{
    // The contents rectangle is in logical pixels: 200 x 100 at a ratio of 1.5 gives 300 x 150.
    return frameOf(widget())->contentsRect().size() * widget()->devicePixelRatioF();
}

} // namespace platform
