#include "platform/windows/menu_item.h"

#include "platform/windows/form.h"

#include <QMenu>
#include <QMenuBar>

namespace platform {

MenuItem::MenuItem(Form& form, const QString& caption) : owner(form)
{
    menu = form.menuBar()->addMenu(caption);
    entry = menu->menuAction();
}

MenuItem::MenuItem(MenuItem& parentMenu, const QString& caption, const QKeySequence& shortcut)
    : owner(parentMenu.owner), parent(&parentMenu), keys(shortcut)
{
    if (caption == u"-") {
        entry = parentMenu.menu->addSeparator();
    } else {
        entry = parentMenu.menu->addAction(caption);
        entry->setShortcut(shortcut);
        entry->setShortcutContext(Qt::WindowShortcut);
        connect(entry, &QAction::triggered, this, &MenuItem::clicked);
    }
    parentMenu.children.append(this);
    applyAvailability();
}

void MenuItem::setEnabled(bool on)
{
    enabled = on;
    applyAvailability();
    for (MenuItem* child : std::as_const(children))
        child->applyAvailability();
}

bool MenuItem::isAvailable() const
{
    return enabled && (!parent || parent->enabled);
}

void MenuItem::applyAvailability()
{
    // Qt enables a menu's caption again whenever its menu widget is enabled, which enabling the window does;
    // a menu the program turned off keeps its widget off, so the window's state never turns it on.
    if (menu)
        menu->setEnabled(isAvailable());
    entry->setEnabled(isAvailable());
    if (!keys.isEmpty())
        owner.registerShortcut(this, keys, isAvailable());
}

QString MenuItem::caption() const
{
    return menu ? menu->title() : entry->text();
}

bool MenuItem::isSeparator() const
{
    return entry->isSeparator();
}

} // namespace platform
