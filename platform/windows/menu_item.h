#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;

namespace platform {

class Form;

// A menu of the form's menu bar, or an item of such a menu ("-" makes a separator). A shortcut acts for the
// whole window, whichever control has the focus; disabling a menu disables its items and their shortcuts too.
class MenuItem : public QObject
{
    Q_OBJECT

public:
    // A menu of the menu bar.
    MenuItem(Form& form, const QString& caption);
    // An item of a menu.
    MenuItem(MenuItem& menu, const QString& caption, const QKeySequence& shortcut = {});
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    void setEnabled(bool enabled);
    // The item's own state, as the program last set it.
    bool isEnabled() const { return enabled; }
    // Whether a click or the shortcut reaches the item now: its menu is enabled too.
    bool isAvailable() const;

    QString caption() const;
    QKeySequence shortcut() const { return keys; }
    bool isSeparator() const;
    QAction* action() const { return entry; }
    Form& form() const { return owner; }
    // The items of a menu, in order.
    const QList<MenuItem*>& items() const { return children; }

signals:
    void clicked();

private:
    void applyAvailability();

    Form& owner;
    MenuItem* parent = nullptr;
    QMenu* menu = nullptr;
    QAction* entry = nullptr;
    QKeySequence keys;
    bool enabled = true;
    QList<MenuItem*> children;
};

} // namespace platform
