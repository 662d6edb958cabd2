#include "platform/windows/accessible_names.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <limits>

namespace platform {

namespace {

// Set on a name this file gave, so that a later load step's label texts replace it, while a name a window
// set itself stays.
constexpr char givenName[] = "pokoperiNamedAfterLabel";

bool overlap(int firstStart, int firstEnd, int secondStart, int secondEnd)
{
    return firstStart < secondEnd && secondStart < firstEnd;
}

// Controls may reach a pixel into the box, as the original layouts have them. The control nearest to the
// box on its left in the same line, when that is a label whose middle lies within
// the box's height; else the control right above it, when that is a label. A label beyond another control
// captions that control, not the box.
const QLabel* captionOf(const QWidget& box, const QList<QWidget*>& controls)
{
    const QRect place = box.geometry();
    const QWidget* left = nullptr;
    const QWidget* above = nullptr;
    int leftGap = std::numeric_limits<int>::max();
    int aboveGap = std::numeric_limits<int>::max();
    for (const QWidget* control : controls) {
        const auto* label = qobject_cast<const QLabel*>(control);
        if (control == &box || (label && label->text().trimmed().isEmpty()))
            continue;
        const QRect other = control->geometry();
        if (overlap(other.top(), other.bottom() + 1, place.top(), place.bottom() + 1) &&
            other.center().x() < place.left() && place.left() - other.right() < leftGap) {
            leftGap = place.left() - other.right();
            left = control;
        }
        if (overlap(other.left(), other.right() + 1, place.left(), place.right() + 1) &&
            other.center().y() < place.top() && place.top() - other.bottom() < aboveGap) {
            aboveGap = place.top() - other.bottom();
            above = control;
        }
    }
    const auto* leftLabel = qobject_cast<const QLabel*>(left);
    if (leftLabel && place.top() <= left->geometry().center().y() &&
        left->geometry().center().y() <= place.bottom())
        return leftLabel;
    return qobject_cast<const QLabel*>(above);
}

} // namespace

void nameTextBoxesAfterLabels(QWidget& clientArea, const QString& windowCaption)
{
    const QList<QWidget*> controls = clientArea.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* box : controls) {
        if (!qobject_cast<QLineEdit*>(box) && !qobject_cast<QPlainTextEdit*>(box))
            continue;
        if (!box->accessibleName().isEmpty() && !box->property(givenName).toBool())
            continue;
        const QLabel* caption = captionOf(*box, controls);
        box->setAccessibleName(caption ? caption->text().trimmed() : windowCaption);
        box->setProperty(givenName, true);
    }
}

} // namespace platform
