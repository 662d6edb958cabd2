#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace platform {

// A font as the windows name it: the family of the original desktop ("ＭＳ 明朝", "Times New Roman"), the
// size in points, bold and italic.
struct FontSpec
{
    QString family;
    double points = 9;
    bool bold = false;
    bool italic = false;
};

FontSpec mincho(double points, bool bold = false, bool italic = false);

// The Qt font for a named font: the named family first, then installed look-alikes, so that Japanese text
// shows in a Mincho typeface on any system and never as boxes. The pixel size is the points at the given
// resolution: 96 dpi on the screen, in step with the twip layouts; a printer's own on a printed page.
QFont toQFont(const FontSpec& named, double dotsPerInch = 96);

// The families tried for a named family, in order.
QStringList fallbackFamilies(const QString& family);

} // namespace platform
