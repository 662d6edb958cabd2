#include "app/artwork.h"

#include "platform/layout/fonts.h"

#include <QPainter>

namespace pokoperi {

namespace {

const QColor red(0xE0, 0x10, 0x10);
const QColor cyan(0x00, 0xE0, 0xE0);
const QColor grey(0x90, 0x90, 0x90);
const QColor teal(0x00, 0x60, 0x60);
const QColor darkTeal(0x00, 0x40, 0x48);

// Bold Mincho for the large lettering, unhinted: at these sizes hinting changes nothing one can see and costs
// the glyph rasterizer time at every start.
QFont letteringFont()
{
    QFont font = platform::toQFont(platform::mincho(10, true));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Lettering that fills the picture's height (or its width, if the text is wide), with a shadow offset down
// and to the right by a twelfth of the letter height.
QImage drawLettering(QSize size, const QString& text, const QColor& colour, const QColor& shadow)
{
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);

    QFont font = letteringFont();
    const int offset = std::max(1, picture.height() / 14);
    font.setPixelSize(std::max(1, picture.height() - 2 * offset));
    painter.setFont(font);
    const int width = painter.fontMetrics().horizontalAdvance(text);
    if (width > picture.width() - 2 * offset)
        font.setPixelSize(
            std::max(1, font.pixelSize() * (picture.width() - 2 * offset) / std::max(1, width)));
    painter.setFont(font);

    const QRect area = picture.rect().adjusted(0, 0, -offset, -offset);
    painter.setPen(shadow);
    painter.drawText(area.translated(offset, offset), Qt::AlignCenter, text);
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignCenter, text);
    return picture;
}

} // namespace

QImage drawBanner(QSize size)
{
    return drawLettering(size, u"ぽ・こ・ぺ・り"_qs, red, darkTeal);
}

QImage drawTitleWord(QSize size)
{
    return drawLettering(size, u"タイトル"_qs, cyan, teal);
}

QImage drawOwnerWord(QSize size)
{
    return drawLettering(size, u"使用者名"_qs, grey, teal);
}

QImage drawVersionLettering(QSize size)
{
    return drawLettering(size, u"フォトアルバム"_qs, red, teal);
}

QImage drawIcon(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::black);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = letteringFont();
    font.setPixelSize(std::max(1, size * 9 / 20));
    painter.setFont(font);
    painter.setPen(red);
    const int half = size / 2;
    painter.drawText(QRect(0, 0, size, half), Qt::AlignCenter, u"ぽこ"_qs);
    painter.drawText(QRect(0, half, size, size - half), Qt::AlignCenter, u"ぺり"_qs);
    return icon;
}

} // namespace pokoperi
