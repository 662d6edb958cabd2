/*
 * Turns a window's accessibility tree into lines of text, one for each object worth reading. The
 * walk goes depth first, so a parent's line comes before those of its children, and every line is
 * appended to one shared list.
 */
#include "platform/testing/read_aloud.h"

#include <QAccessible>
#include <QWidget>

namespace platform::testing {

namespace {

// An empty word marks a role without a name here; walk then reads the object only if it can take
// the focus.
QString roleWord(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
        return u"button"_qs;
    case QAccessible::EditableText:
        return u"box"_qs;
    case QAccessible::List:
        return u"list"_qs;
    case QAccessible::ComboBox:
        return u"drop-down list"_qs;
    case QAccessible::StaticText:
        return u"label"_qs;
    case QAccessible::MenuItem:
        return u"menu"_qs;
    default:
        return {};
    }
}

void walk(QAccessibleInterface& node, QStringList& read)
{
    for (int i = 0; i < node.childCount(); ++i) {
        QAccessibleInterface* child = node.child(i);
        // Skipping an invisible object skips everything below it too.
        if (!child || child->state().invisible)
            continue;
        const QString role = roleWord(child->role());
        // A drop-down list's name is the choice it shows, its purpose the description.
        const QString name = child->text(child->role() == QAccessible::ComboBox ? QAccessible::Description
                                                                                : QAccessible::Name);
        // A blank label fails this test and falls to the next, which leaves it out unless it is
        // focusable.
        if (!role.isEmpty() && !(child->role() == QAccessible::StaticText && name.trimmed().isEmpty()))
            read.append(role + u": "_qs + name);
        else if (child->state().focusable)
            read.append(u"role %1: %2"_qs.arg(int(child->role())).arg(name));
        // Plain containers add no line themselves but are still entered, since the controls sit
        // inside them.
        if (child->role() != QAccessible::List && child->role() != QAccessible::ComboBox)
            walk(*child, read);
    }
}

} // namespace

QStringList readAloud(const Form& form)
{
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(form.widget());
    if (!root)
        return {u"no accessible window"_qs};
    QStringList read{u"window: "_qs + root->text(QAccessible::Name)};
    walk(*root, read);
    return read;
}

} // namespace platform::testing
