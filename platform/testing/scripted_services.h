#pragma once

#include "platform/testing/pdf_page_printer.h"
#include "platform/windows/services.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <functional>

namespace platform::testing {

// Message boxes that a test answers in advance and reads back afterwards. A Yes/No question that comes when
// no answer is left fails the running test (and is answered No): every question a window asks must be one
// the test expected.
class ScriptedMessageBoxes : public MessageBoxes
{
public:
    // The answers to the next questions, in order; an OK box takes no answer.
    void answer(std::initializer_list<MessageAnswer> next) { answers.append(next); }
    MessageAnswer show(const Message& message) override;

    QList<Message> shown;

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

// The real file operations, any one of which a test can make fail, or precede with a change of its own to the
// disk. Steps are counted from 1 in the order the operations are asked for.
class ScriptedFileOperations : public FileOperations
{
public:
    // The step fails with a made-up reason and touches nothing.
    void failAt(int step);
    // Runs action just before the step, which then runs on what action left.
    void beforeStep(int step, std::function<void()> action);

    FileFailure deleteFile(const QString& folder, const QString& name) override;
    FileFailure renameFile(const QString& folder, const QString& from, const QString& to) override;
    FileFailure trashFile(const QString& folder, const QString& name) override;

    // Every operation asked for, failed ones included: "delete NAME", "rename FROM TO" or "trash NAME".
    QStringList asked;

private:
    // Counts the step and runs what the test put before it; whether the test made this step fail.
    bool stepFails(const QString& operation);

    QMap<int, std::function<void()>> actions;
    QList<int> failures;
};

struct ScriptedServices
{
    ScriptedMessageBoxes messages;
    RecordingProgramExit programExit;
    RecordingHelpViewer help;
    PdfPagePrinter printer;
    ScriptedFileOperations files;
    Services services{messages, programExit, help, printer, files};
};

} // namespace platform::testing
