#pragma once

#include <QProxyStyle>

namespace platform {

// The desktop's own style with two changes. The control with the focus is marked clearly, whatever it is:
// a frame in the highlight colour inside lists, boxes and the drive list, a dotted line inside buttons, and a
// solid one around the current item of a list. And the menu bar's overflow button gets chevrons drawn here:
// the style's own icon is a picture file whose loading makes Qt load every image-format plugin at start-up,
// for a button that the program's fixed-size windows never show.
class DesktopStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    // Lists get a frame wide enough to hold the focus mark outside their items.
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

} // namespace platform
