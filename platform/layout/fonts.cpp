#include "platform/layout/fonts.h"

#include <QFontDatabase>
#include <QHash>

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
    // Nimbus Roman and Liberation Serif have the widths of Times New Roman; DejaVu Serif is much wider.
    static const QStringList timesFamilies{u"Times New Roman"_qs, u"Nimbus Roman"_qs, u"Liberation Serif"_qs,
                                           u"DejaVu Serif"_qs};
    QStringList families = family == u"Times New Roman" ? timesFamilies : minchoFamilies;
    if (!families.contains(family))
        families.prepend(family);
    // Latin fonts have no kana or kanji: the Mincho families stay behind every list.
    for (const QString& japanese : minchoFamilies) {
        if (!families.contains(japanese))
            families.append(japanese);
    }
    return families;
}

// The families of the list that are installed: asking the font system for a missing one costs a fontconfig
// search every time a font is resolved.
const QStringList& installedFamilies(const QString& family)
{
    static QHash<QString, QStringList> known;
    auto found = known.find(family);
    if (found == known.end()) {
        static const QStringList all = QFontDatabase::families();
        QStringList installed;
        for (const QString& candidate : fallbackFamilies(family)) {
            // A family that more than one foundry provides is listed with the foundry: "Nimbus Roman [urw]".
            const QString withFoundry = candidate + u" ["_qs;
            if (std::any_of(all.cbegin(), all.cend(), [&](const QString& listed) {
                    return listed == candidate || listed.startsWith(withFoundry);
                }))
                installed.append(candidate);
        }
        found = known.insert(family, installed.isEmpty() ? fallbackFamilies(family) : installed);
    }
    return *found;
}

QFont toQFont(const FontSpec& named, double dotsPerInch)
{
    QFont font;
    font.setFamilies(installedFamilies(named.family));
    font.setPixelSize(int(std::lround(named.points * dotsPerInch / 72.0)));
    font.setBold(named.bold);
    font.setItalic(named.italic);
    font.setStyleHint(QFont::Serif);
    return font;
}

} // namespace platform
