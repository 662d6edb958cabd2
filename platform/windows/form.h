#pragma once

#include "platform/layout/twips.h"

#include <QColor>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QKeyEvent;
class QWidget;
class QMenuBar;

namespace platform {

class Button;
class FormWidget;
namespace testing {
class FormRecords;
}

struct FormStyle
{
    bool closeBox = false; // the title bar's close button; without it only the window's own buttons close it
    bool minimizeBox = false; // the title bar's minimize button
    QColor background = QColor(192, 192, 192);
};

// A top-level window of the program, with a fixed border, centred on the screen. A window class derives from
// Form, holds its controls as members and answers their events in handlers named by control and event.
//
// Every form is a top-level widget without a parent widget: disabling the window that opened it, which is how
// the program lets one window at a time take input, must never disable the window just opened with it.
class Form : public QObject
{
    Q_OBJECT

public:
    // The size is the outer size of the window in twips, title bar and menu bar included.
    Form(const QString& caption, int widthTwips, int heightTwips, const FormStyle& style = {});
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Shows the window without waiting for it: the load step (Form_Load) runs first, then the window becomes
    // visible unless the load step closed or hid it. Showing a window that is open already (visible or
    // hidden) runs no load step again: it shows the window as it is and brings it forward.
    void show();
    // Shows the window over the window that opened it: the opener takes no input from before the load step
    // until this window closes, whichever way it closes, so only one window at a time takes input. When the
    // window system activates the opener meanwhile (a click on it, or a window manager's choice), the
    // activation passes on to the window shown over it, so the keyboard never stays with a window that
    // takes no input.
    void showOver(Form& opener);
    // Unloads the window: it disappears and takes no more events; a later show starts afresh. A window shown
    // over another gives it back its input first.
    void close();
    bool isOpen() const { return open; }

    void setVisible(bool visible);
    void hide() { setVisible(false); }
    bool isVisible() const;

    // A window enabled again takes the keyboard, with the focus on the control that had it when it was
    // disabled: a user back from a window opened over it goes on where they were.
    void setEnabled(bool enabled);
    bool isEnabled() const;

    void setCaption(const QString& caption);
    QString caption() const;

    // The widget the controls live in; for the platform's own controls.
    QWidget* clientArea() const;
    QMenuBar* menuBar();
    QWidget* widget() const;

    // The dialog's OK and cancel buttons: Esc presses the cancel button wherever the focus is, and Enter the
    // OK button wherever the focus is on a control without an Enter of its own (Control::answeredEnter); a
    // button with the focus presses itself.
    void setDialogButtons(Button& ok, Button& cancel);

    // Window-wide shortcuts act whichever control has the focus, text boxes included.
    void registerShortcut(const QObject* owner, const QKeySequence& keys, bool enabled);
    bool isActiveShortcut(const QKeySequence& keys) const;

signals:
    // The user pressed the close box (only a window with a close box has one).
    void closeBoxPressed();

protected:
    virtual void Form_Load() {}
    // After the window has closed, whichever way: what it kept for itself while open goes with it.
    virtual void Form_Closed() {}

private:
    friend class FormWidget;
    friend class testing::FormRecords; // the tests find the window shown over this one
    void fitClientArea();
    void bringForward();
    void focusFirstControl();
    void passActivationOn();
    // Whether the key was Esc or Enter of a dialog, and has been answered.
    bool answeredDialogKey(const QKeyEvent& key);

    FormWidget* window;
    QWidget* client;
    QMenuBar* menus = nullptr;
    Form* opener = nullptr;
    Form* shownOver = nullptr;           // the window shown over this one, while it is open
    QPointer<QWidget> focusWhenDisabled; // the control that had the focus when the window was disabled
    Button* okButton = nullptr;
    Button* cancelButton = nullptr;
    int widthTwips;
    int heightTwips;
    bool open = false;
    bool closing = false;
    bool loading = false;
    bool hiddenWhileLoading = false;
    struct Shortcut
    {
        const QObject* owner;
        QKeySequence keys;
        bool enabled;
    };
    QList<Shortcut> shortcuts;
};

} // namespace platform
