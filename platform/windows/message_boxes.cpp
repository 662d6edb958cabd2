#include "platform/windows/message_boxes.h"

#include "platform/layout/fonts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace platform {

namespace {

// The keyboard goes back to the window that asked once its box has closed: a window manager does that, but
// without one the focus would stay nowhere, and the next shortcut would be lost.
class FocusComesBack
{
public:
    FocusComesBack() : window(QApplication::activeWindow()) {}
    ~FocusComesBack()
    {
        if (window && window->isVisible())
            window->activateWindow();
    }
    FocusComesBack(const FocusComesBack&) = delete;
    FocusComesBack& operator=(const FocusComesBack&) = delete;

private:
    QPointer<QWidget> window;
};

} // namespace

MessageAnswer DesktopMessageBoxes::show(const Message& message)
{
    const FocusComesBack focus;
    // No parent: the window that asks may be the one that is disabled while another is open.
    QMessageBox box(QMessageBox::NoIcon, message.title, message.text);
    box.setTextFormat(Qt::PlainText);
    // A screen reader reads the box's description when it opens: the message itself, not only its title.
    box.setAccessibleDescription(message.text);
    box.setWindowModality(Qt::ApplicationModal);
    box.setFont(toQFont(mincho(10.5)));
    if (message.buttons == MessageButtons::Ok) {
        box.addButton(u"OK"_qs, QMessageBox::AcceptRole);
        box.exec();
        return MessageAnswer::Ok;
    }
    QPushButton* yes = box.addButton(u"はい(&Y)"_qs, QMessageBox::YesRole);
    box.addButton(u"いいえ(&N)"_qs, QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
}

} // namespace platform
