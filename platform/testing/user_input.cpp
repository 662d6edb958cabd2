/*
 * Plays a user's actions on the platform controls by sending Qt test events to the widgets behind
 * them. Most actions first check that the control is visible and enabled and make its window
 * active, then set the focus or find the item, and only then send the input. List actions look
 * their item up by its text or stored path and click at its place in the viewport. The result
 * tells whether the input was sent, not what the program made of it.
 */
#include "platform/testing/user_input.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

namespace platform::testing {

namespace {

// The window must be the active one for window-wide shortcuts and the focus to behave as on the desktop.
bool activate(QWidget* window)
{
    if (!window->isVisible() || !window->isEnabled())
        return false;
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Waits up to a second for the window system; if it does not confirm, Qt's own record of the
    // active window, set just above, decides.
    return QTest::qWaitForWindowActive(window, 1000) || QApplication::activeWindow() == window;
}

// The activation comes last, so a hidden or disabled control leaves the active window as it was.
bool reachable(const Control& control)
{
    return control.widget()->isVisible() && control.widget()->isEnabled() &&
           activate(control.widget()->window());
}

// File lists are searched by the text shown, folder lists by the native path kept under
// Qt::UserRole. The first match wins, and no match gives null.
QListWidgetItem* itemNamed(QListWidget* list, const QString& name, int role = Qt::DisplayRole)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(role).toString() == name)
            return list->item(row);
    }
    return nullptr;
}

QPoint centreOf(QListWidget* list, QListWidgetItem* item)
{
    // Scrolling must come first: the rectangle depends on the scroll position, and a row out of
    // view would give a point outside the viewport.
    list->scrollToItem(item);
    return list->visualItemRect(item).center();
}

// The first click of a double-click arrives as a click, as from a real mouse.
void doubleClickItem(QListWidget* list, QListWidgetItem* item)
{
    const QPoint centre = centreOf(list, item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

// The click lands on whatever control is on top at the button's place: a covered button gets none.
bool click(Button& button)
{
    QWidget* widget = button.widget();
    if (!reachable(button))
        return false;
    QWidget* window = widget->window();
    const QPoint place = widget->mapTo(window, widget->rect().center());
    // childAt gives the topmost visible child at that point, so anything lying over the button's
    // centre makes the click fail.
    if (window->childAt(place) != widget)
        return false;
    QTest::mouseClick(widget, Qt::LeftButton);
    return true;
}

bool type(TextBox& box, const QString& text)
{
    if (!reachable(box))
        return false;
    box.widget()->setFocus(Qt::OtherFocusReason);
    // One key event per character, any character: the input method's own keys are not needed for this.
    for (const char32_t character : text.toUcs4()) {
        const QString typed = QString::fromUcs4(&character, 1);
        // Qt's key codes for ASCII letters are those of the capitals: 'a' (0x61) becomes 0x41,
        // Qt::Key_A, while the event's text stays "a". Beyond ASCII only the text carries the
        // character.
        const Qt::Key key =
            character < 0x80 ? Qt::Key(QChar(character).toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, box.widget(), key, typed, Qt::NoModifier);
    }
    return true;
}

bool pressEnter(TextBox& box)
{
    if (!reachable(box))
        return false;
    box.widget()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box.widget(), Qt::Key_Return);
    return true;
}

bool giveFocus(Control& control)
{
    if (!reachable(control))
        return false;
    control.widget()->setFocus(Qt::TabFocusReason);
    // Asks the widget rather than assuming success, as a focus handler may have passed the focus
    // on.
    return control.widget()->hasFocus();
}

bool pressKey(Control& control, Qt::Key key)
{
    if (!reachable(control))
        return false;
    control.widget()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(control.widget(), key);
    return true;
}

bool paste(TextBox& box, const QString& text)
{
    if (!reachable(box))
        return false;
    box.widget()->setFocus(Qt::OtherFocusReason);
    // The text replaces what the clipboard held, and stays there afterwards.
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(box.widget(), QKeySequence::Paste);
    return true;
}

bool pressKeys(Form& form, const QKeySequence& keys)
{
    QWidget* window = form.widget();
    if (!activate(window) || keys.isEmpty())
        return false;
    // With no focus widget in the window, the keys go to the window itself, where its shortcuts
    // can still match.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keySequence(target, keys);
    return true;
}

bool choose(MenuItem& item)
{
    QWidget* window = item.form().widget();
    if (!activate(window) || !item.isAvailable())
        return false;
    // Triggers the action directly, so no popup menu has to run its own event loop.
    item.action()->trigger();
    return true;
}

bool pressCloseBox(Form& form)
{
    if (!form.widget()->isVisible())
        return false;
    // The window may refuse the close event; true means only that closing was asked for.
    form.widget()->close();
    return true;
}

bool activateByWindowSystem(Form& form)
{
    QWidget* window = form.widget();
    if (!window->isVisible())
        return false;
    // Does not wait for the window system, so isActive may still answer false right after this.
    window->activateWindow();
    return true;
}

bool isActive(const Form& form)
{
    return form.widget()->isActiveWindow();
}

bool chooseDrive(DriveList& list, const QString& root)
{
    auto* combo = static_cast<QComboBox*>(list.widget());
    const int index = combo->findData(root);
    if (!reachable(list) || index < 0)
        return false;
    // Choosing the drive that is already current emits no change signal.
    combo->setCurrentIndex(index);
    return true;
}

bool openFolder(FolderList& list, const QString& nativePath)
{
    auto* widget = static_cast<QListWidget*>(list.widget());
    QListWidgetItem* item = itemNamed(widget, nativePath, Qt::UserRole);
    if (!reachable(list) || !item)
        return false;
    doubleClickItem(widget, item);
    // Delivers what is queued for the list object itself before returning, so the test sees its
    // effects; events queued for other objects stay queued.
    QCoreApplication::sendPostedEvents(&list);
    return true;
}

bool clickFolder(FolderList& list, const QString& nativePath)
{
    auto* widget = static_cast<QListWidget*>(list.widget());
    QListWidgetItem* item = itemNamed(widget, nativePath, Qt::UserRole);
    if (!reachable(list) || !item)
        return false;
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, centreOf(widget, item));
    return true;
}

bool clickFile(FileList& list, const QString& name)
{
    auto* widget = static_cast<QListWidget*>(list.widget());
    QListWidgetItem* item = itemNamed(widget, name);
    if (!reachable(list) || !item)
        return false;
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, centreOf(widget, item));
    return true;
}

bool doubleClickFile(FileList& list, const QString& name)
{
    auto* widget = static_cast<QListWidget*>(list.widget());
    QListWidgetItem* item = itemNamed(widget, name);
    if (!reachable(list) || !item)
        return false;
    doubleClickItem(widget, item);
    return true;
}

QStringList listedFolders(const FolderList& list)
{
    QStringList folders;
    const auto* widget = static_cast<const QListWidget*>(list.widget());
    for (int row = 0; row < widget->count(); ++row)
        folders.append(widget->item(row)->data(Qt::UserRole).toString());
    return folders;
}

} // namespace platform::testing
