#include "platform/windows/label.h"

#include <QLabel>
#include <QPainter>

namespace platform {

namespace {

// A label inside a single line. The line has the window's text colour, not the label's, and the text stands
// with its ink centred between the lines: placed by the font's line box alone, a large bold text would lose
// the top or bottom of its strokes to the border.
class BorderedLabel : public QLabel
{
public:
    BorderedLabel() { setContentsMargins(1, 1, 1, 1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(parentWidget()->palette().color(QPalette::WindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if (text().isEmpty())
            return;
        const QRect room = contentsRect();
        const QFontMetrics metrics = fontMetrics();
        const QRect ink = metrics.tightBoundingRect(text());
        const int width = metrics.horizontalAdvance(text());
        const int left =
            alignment() & Qt::AlignHCenter ? room.left() + (room.width() - width) / 2 : room.left();
        const int baseline = room.top() + (room.height() - ink.height()) / 2 - ink.top();
        painter.setClipRect(room);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(QPoint(left, baseline), text());
    }
};

} // namespace

Label::Label(Form& form, const TwipRect& place, const QString& caption, const FontSpec& font,
             const LabelStyle& style)
    : Control(form, style.border ? new BorderedLabel : new QLabel, place, font), style(style)
{
    auto* label = static_cast<QLabel*>(widget());
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(!style.border);
    label->setAlignment((style.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    // The colour of the text; a disabled label keeps the window's grey for disabled captions.
    QPalette palette = label->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, style.color);
    label->setPalette(palette);
    // A label without a border is transparent: it is made as tall as a line of its font, so that the bottom
    // of the line is never cut off, with no change to what the window shows around it.
    if (!style.border && label->height() < label->fontMetrics().height())
        label->resize(label->width(), label->fontMetrics().height());
    setCaption(caption);
}

void Label::setCaption(const QString& caption, const QString& note)
{
    text = caption;
    auto* label = static_cast<QLabel*>(widget());
    if (!style.border) {
        label->setText(caption);
        label->setToolTip(note.isEmpty() ? QString() : caption + u'\n' + note);
        return;
    }
    // A pixel of room on either side keeps the ink of a shortened text off the border. An empty caption asks
    // nothing of the font, whose first use costs start-up, where the main window's labels are empty.
    const QString shown = caption.isEmpty()
                              ? caption
                              : label->fontMetrics().elidedText(
                                    caption, style.shortenInMiddle ? Qt::ElideMiddle : Qt::ElideRight,
                                    label->contentsRect().width() - 2);
    label->setText(shown);
    label->setToolTip(shown == caption && note.isEmpty() ? QString()
                      : note.isEmpty()                   ? caption
                                                         : caption + u'\n' + note);
    // Screen readers read the whole caption, as the tooltip shows it.
    label->setAccessibleName(caption);
}

} // namespace platform
