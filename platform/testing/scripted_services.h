#pragma once

#include "platform/services.h"

#include <QList>

namespace platform::testing {

// Message boxes that a test answers in advance and reads back afterwards.
class ScriptedMessageBoxes : public MessageBoxes
{
public:
    // The answers to the next questions, in order; an OK box takes no answer.
    void answer(std::initializer_list<MessageAnswer> next) { answers.append(next); }
    MessageAnswer show(const Message& message) override;

    QList<Message> shown;
    // Questions that came when no answer was left; they were answered No.
    int unanswered = 0;

private:
    QList<MessageAnswer> answers;
};

// Counts the ends of the program instead of ending the test.
class RecordingProgramExit : public ProgramExit
{
public:
    void endProgram() override { ++endings; }
    int endings = 0;
};

struct ScriptedServices
{
    ScriptedMessageBoxes messages;
    RecordingProgramExit programExit;
    Services services{messages, programExit};
};

} // namespace platform::testing
