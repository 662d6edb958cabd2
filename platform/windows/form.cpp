#include "platform/windows/form.h"

#include "platform/windows/accessible_names.h"
#include "platform/windows/button.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>

namespace platform {

namespace {

// What the original desktop's fixed single border, title bar and menu bar took of a window's outer size.
constexpr int borderTwips = 90;
constexpr int titleBarTwips = 300;
constexpr int menuBarTwips = 300;
// Room kept right of and below the outermost control when the nominal client area is too small for it.
constexpr int marginPixels = 8;

// Disabled captions on the window's background: a middle grey on a light background, a light grey on a dark
// one (the middle grey would vanish on the editor's dark grey). Either stands apart from enabled black text.
QColor disabledCaptionColour(const QColor& background)
{
    return background.lightness() > 160 ? QColor(128, 128, 128) : QColor(220, 220, 220);
}

} // namespace

class FormWidget : public QWidget
{
public:
    explicit FormWidget(Form& form) : form(form) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Only the program closes its windows; the close box is a request the window's own code answers,
        // and a window disabled while another is open answers none.
        event->ignore();
        if (!form.closing && isEnabled())
            emit form.closeBoxPressed();
    }

    // Keys that no control took: a dialog's Esc and Enter.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!form.answeredDialogKey(*event))
            QWidget::keyPressEvent(event);
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isEnabled())
            form.passActivationOn();
    }

private:
    Form& form;
};

Form::Form(const QString& caption, int widthTwips, int heightTwips, const FormStyle& style)
    : window(new FormWidget(*this)), client(new QWidget), widthTwips(widthTwips), heightTwips(heightTwips)
{
    Qt::WindowFlags flags =
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (style.closeBox)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    if (style.minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint;
    window->setWindowFlags(flags);
    window->setWindowTitle(caption);

    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, style.background);
    palette.setColor(QPalette::Button, style.background);
    // Disabled captions in a grey set off from the background, which the style's own grey is not. Text in
    // boxes and lists stands on their white field, whatever the window's background.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledCaptionColour(style.background));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    window->setPalette(palette);
    window->setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client);
}

Form::~Form()
{
    closing = true;
    if (opener && opener->shownOver == this)
        opener->shownOver = nullptr;
    if (shownOver)
        shownOver->opener = nullptr;
    delete window;
}

QMenuBar* Form::menuBar()
{
    if (!menus) {
        menus = new QMenuBar(window);
        menus->setNativeMenuBar(false);
        window->layout()->setMenuBar(menus);
    }
    return menus;
}

void Form::fitClientArea()
{
    QSize size(twipsToPixels(widthTwips - 2 * borderTwips),
               twipsToPixels(heightTwips - titleBarTwips - 2 * borderTwips - (menus ? menuBarTwips : 0)));
    for (const QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        size = size.expandedTo(QSize(control->geometry().right() + 1 + marginPixels,
                                     control->geometry().bottom() + 1 + marginPixels));
    }
    client->setFixedSize(size);
    window->layout()->activate();
    window->setFixedSize(window->sizeHint());
}

void Form::show()
{
    // A window that is open already, shown or hidden, keeps what its load step did.
    if (open) {
        setVisible(true);
        return;
    }
    open = true;
    loading = true;
    hiddenWhileLoading = false;
    Form_Load();
    loading = false;
    if (!open)
        return;
    nameTextBoxesAfterLabels(*client, caption());
    fitClientArea();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    if (!hiddenWhileLoading)
        setVisible(true);
    focusFirstControl();
}

void Form::showOver(Form& openedBy)
{
    opener = &openedBy;
    opener->shownOver = this;
    opener->setEnabled(false);
    show();
}

void Form::close()
{
    if (Form* openedBy = std::exchange(opener, nullptr)) {
        if (openedBy->shownOver == this)
            openedBy->shownOver = nullptr;
        openedBy->setEnabled(true);
    }
    open = false;
    closing = true;
    window->hide();
    closing = false;
    Form_Closed();
}

void Form::setVisible(bool visible)
{
    if (loading) {
        hiddenWhileLoading = !visible;
        return;
    }
    window->setVisible(visible);
    if (visible)
        bringForward();
}

bool Form::isVisible() const
{
    return window->isVisible();
}

// Enter presses ok unless the focused control takes Enter itself; Esc presses cancel.
void Form::setDialogButtons(Button& ok, Button& cancel)
{
    okButton = &ok;
    cancelButton = &cancel;
}

bool Form::answeredDialogKey(const QKeyEvent& key)
{
    if (!okButton || key.modifiers() & ~Qt::KeypadModifier)
        return false;
    if (key.key() == Qt::Key_Escape) {
        cancelButton->press();
        return true;
    }
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    Control* focused = Control::of(window->focusWidget());
    if (!focused || &focused->form() != this || !focused->answeredEnter())
        okButton->press();
    return true;
}

// The first control in the tab order has the focus when the window opens, as it would if the window system
// activated the window at once.
void Form::focusFirstControl()
{
    if (window->focusWidget())
        return;
    for (QWidget* next = client->nextInFocusChain(); next && next != client;
         next = next->nextInFocusChain()) {
        if (client->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
            next->isVisibleTo(window)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// The topmost of the windows shown over this one takes the activation, once the window system has finished
// handing it to this one.
void Form::passActivationOn()
{
    Form* top = shownOver;
    while (top && top->shownOver)
        top = top->shownOver;
    if (top)
        QMetaObject::invokeMethod(
            top,
            [top] {
                if (top->isVisible())
                    top->bringForward();
            },
            Qt::QueuedConnection);
}

void Form::bringForward()
{
    window->activateWindow();
    // The offscreen platform of the tests has no stacking order to change.
    if (QGuiApplication::platformName() != u"offscreen")
        window->raise();
}

// Disabling a window takes the focus from its controls, and enabling it gives it to none. Only a control is
// remembered: the menu bar holds the focus only while its menu is worked from the keyboard, and a window
// opened from a menu has closed that menu.
void Form::setEnabled(bool enabled)
{
    if (!enabled && window->isEnabled()) {
        QWidget* focused = window->focusWidget();
        focusWhenDisabled = focused && client->isAncestorOf(focused) ? focused : nullptr;
    }
    window->setEnabled(enabled);
    if (!enabled)
        return;
    if (focusWhenDisabled && focusWhenDisabled->isEnabled() && focusWhenDisabled->isVisibleTo(window))
        focusWhenDisabled->setFocus(Qt::OtherFocusReason);
    else
        focusFirstControl();
    if (window->isVisible())
        window->activateWindow();
}

bool Form::isEnabled() const
{
    return window->isEnabled();
}

void Form::setCaption(const QString& caption)
{
    window->setWindowTitle(caption);
}

QString Form::caption() const
{
    return window->windowTitle();
}

QWidget* Form::clientArea() const
{
    return client;
}

QWidget* Form::widget() const
{
    return window;
}

void Form::registerShortcut(const QObject* owner, const QKeySequence& keys, bool enabled)
{
    for (Shortcut& shortcut : shortcuts) {
        if (shortcut.owner == owner) {
            shortcut.keys = keys;
            shortcut.enabled = enabled;
            return;
        }
    }
    shortcuts.append({owner, keys, enabled});
}

bool Form::isActiveShortcut(const QKeySequence& keys) const
{
    return std::any_of(shortcuts.cbegin(), shortcuts.cend(),
                       [&](const Shortcut& shortcut) { return shortcut.enabled && shortcut.keys == keys; });
}

} // namespace platform
