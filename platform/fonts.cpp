/*
 * Turns a named font into a Qt font with an ordered list of substitute families, from which Qt
 * takes the first that fits.
 */
#include "platform/fonts.h"

#include <cmath>

namespace platform {

FontSpec mincho(double points, bool bold, bool italic)
{
    return {u"ＭＳ 明朝"_qs, points, bold, italic};
}

QStringList fallbackFamilies(const QString& family)
{
    static const QStringList minchoFamilies{u"ＭＳ 明朝"_qs,   u"MS Mincho"_qs,         u"IPAMincho"_qs,
                                            u"IPAexMincho"_qs, u"Noto Serif CJK JP"_qs, u"Noto Serif JP"_qs};
    static const QStringList timesFamilies{u"Times New Roman"_qs, u"Liberation Serif"_qs, u"DejaVu Serif"_qs};
    QStringList families = family == u"Times New Roman" ? timesFamilies : minchoFamilies;
    // A family in neither list goes first: "Arial" gives Arial and then the six Mincho families.
    if (!families.contains(family))
        families.prepend(family);
    // Latin fonts have no kana or kanji: the Mincho families stay behind every list.
    for (const QString& japanese : minchoFamilies) {
        // Skips families already listed, so a Mincho list stays unchanged and the Times list grows
        // from three to nine.
        if (!families.contains(japanese))
            families.append(japanese);
    }
    return families;
}

QFont toQFont(const FontSpec& spec)
{
    QFont font;
    font.setFamilies(fallbackFamilies(spec.family));
    // Pixels at 96 dpi, rounded: 9 points give 12, 10 points give 13.
    font.setPixelSize(int(std::lround(spec.points * 96.0 / 72.0)));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setStyleHint(QFont::Serif);
    return font;
}

} // namespace platform
