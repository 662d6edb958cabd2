#include "platform/message_boxes.h"

#include "platform/fonts.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform {

MessageAnswer DesktopMessageBoxes::show(const Message& message)
{
    // No parent: the window that asks may be the one that is disabled while another is open.
    QMessageBox box(QMessageBox::NoIcon, message.title, message.text);
    box.setTextFormat(Qt::PlainText);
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
