#pragma once

#include "platform/pictures/picture_loader.h"
#include "platform/windows/message_boxes.h"

namespace pokoperi {

// Tells the user that pictures cannot be drawn until the program is started again, once for each window
// that keeps one: a part of the program that an update replaced while it runs is of another version. The
// windows that show a picture that fails without a message of its own (the editor, the list, the main
// window's cover) keep one, so that paging on tells it once rather than at every page.
class ProgramPartNotice
{
public:
    void tellOnce(platform::MessageBoxes& messages, const platform::Picture& picture, const QString& title);

private:
    bool told = false;
};

} // namespace pokoperi
