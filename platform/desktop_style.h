#pragma once

#include <QProxyStyle>

namespace platform {

// The desktop's own style with one change: the menu bar's overflow button gets chevrons drawn here. The
// style's own icon is a picture file whose loading makes Qt load every image-format plugin at start-up, for
// a button that the program's fixed-size windows never show.
class DesktopStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace platform
