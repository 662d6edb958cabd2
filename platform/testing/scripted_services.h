#pragma once

#include "platform/services.h"
#include "platform/testing/pdf_page_printer.h"

#include <QList>
#include <QStringList>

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

// Notes each request to the help viewer as "contents <file>", "help on help <file>" or "quit <file>".
class RecordingHelpViewer : public HelpViewer
{
public:
    void showContents(const QString& helpFile) override { requests.append(u"contents "_qs + helpFile); }
    void showHelpOnHelp(const QString& helpFile) override { requests.append(u"help on help "_qs + helpFile); }
    void quit(const QString& helpFile) override { requests.append(u"quit "_qs + helpFile); }
    QStringList requests;
};

struct ScriptedServices
{
    ScriptedMessageBoxes messages;
    RecordingProgramExit programExit;
    RecordingHelpViewer help;
    PdfPagePrinter printer;
    Services services{messages, programExit, help, printer};
};

} // namespace platform::testing
