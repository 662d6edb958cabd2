#include "platform/accessible_names.h"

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

// The label on the box's left in the same line, nearest first; else the control right above it, when that
// is a label (a label above another box captions that box).
const QLabel* captionOf(const QWidget& box, const QList<QWidget*>& controls)
{
    const QRect place = box.geometry();
    const QLabel* left = nullptr;
    const QWidget* above = nullptr;
    int leftGap = std::numeric_limits<int>::max();
    int aboveGap = std::numeric_limits<int>::max();
    for (const QWidget* control : controls) {
        const auto* label = qobject_cast<const QLabel*>(control);
        if (control == &box || (label && label->text().trimmed().isEmpty()))
            continue;
        const QRect other = control->geometry();
        const bool sameLine = overlap(other.top(), other.bottom() + 1, place.top(), place.bottom() + 1);
        const bool sameColumn = overlap(other.left(), other.right() + 1, place.left(), place.right() + 1);
        if (label && sameLine && other.right() <= place.left() && place.left() - other.right() < leftGap) {
            leftGap = place.left() - other.right();
            left = label;
        } else if (sameColumn && other.bottom() <= place.top() && place.top() - other.bottom() < aboveGap) {
            aboveGap = place.top() - other.bottom();
            above = control;
        }
    }
    return left ? left : qobject_cast<const QLabel*>(above);
}

} // namespace

void nameTextBoxesAfterLabels(QWidget& clientArea)
{
    const QList<QWidget*> controls = clientArea.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* box : controls) {
        if (!qobject_cast<QLineEdit*>(box) && !qobject_cast<QPlainTextEdit*>(box))
            continue;
        if (!box->accessibleName().isEmpty() && !box->property(givenName).toBool())
            continue;
        const QLabel* caption = captionOf(*box, controls);
        box->setAccessibleName(caption ? caption->text().trimmed() : QString());
        box->setProperty(givenName, true);
    }
}

} // namespace platform
