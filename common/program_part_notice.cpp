/*
 * Lets one message through per object, for the first picture with a refused part.
 */
#include "common/program_part_notice.h"

namespace pokoperi {

void ProgramPartNotice::tellOnce(platform::MessageBoxes& messages, const platform::Picture& picture,
                                 const QString& title)
{
    if (!picture.partRefused || told)
        return;
    // Set first, so a call made while the message shows stays silent.
    told = true;
    messages.tell(picture.failure.value_or(QString()), title);
}

} // namespace pokoperi
