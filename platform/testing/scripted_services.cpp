#include "platform/testing/scripted_services.h"

namespace platform::testing {

MessageAnswer ScriptedMessageBoxes::show(const Message& message)
{
    shown.append(message);
    if (message.buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    if (answers.isEmpty()) {
        ++unanswered;
        return MessageAnswer::No;
    }
    return answers.takeFirst();
}

} // namespace platform::testing
