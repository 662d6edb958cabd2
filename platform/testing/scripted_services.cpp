#include "platform/testing/scripted_services.h"

#include "platform/system/paths.h"

#include <QTest>

namespace platform::testing {

MessageAnswer ScriptedMessageBoxes::show(const Message& message)
{
    shown.append(message);
    if (message.buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    if (answers.isEmpty()) {
        // A question the test did not expect: the test fails, and the question gets the answer that acts on
        // nothing, so that the rest of the test still runs without doing harm.
        const QString failure =
            u"a question nobody scripted: \"%1\" (%2)"_qs.arg(message.text, message.title);
        if (QTest::currentTestFunction())
            QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
        else
            qWarning("%s", qPrintable(failure));
        return MessageAnswer::No;
    }
    return answers.takeFirst();
}

void ScriptedFileOperations::failAt(int step)
{
    failures.append(step);
}

void ScriptedFileOperations::beforeStep(int step, std::function<void()> action)
{
    actions.insert(step, std::move(action));
}

bool ScriptedFileOperations::interrupt(const QString& operation)
{
    asked.append(operation);
    const int step = int(asked.size());
    if (const auto action = actions.find(step); action != actions.end())
        (*action)();
    return failures.contains(step);
}

FileFailure ScriptedFileOperations::deleteFile(const QString& folder, const QString& name)
{
    if (interrupt(u"delete "_qs + name))
        return FileError{withTrailingSeparator(folder) + name, u"injected failure"_qs};
    return platform::deleteFile(folder, name);
}

FileFailure ScriptedFileOperations::renameFile(const QString& folder, const QString& from, const QString& to)
{
    if (interrupt(u"rename "_qs + from + u' ' + to))
        return FileError{withTrailingSeparator(folder) + from, u"injected failure"_qs};
    return platform::renameFile(folder, from, to);
}

FileFailure ScriptedFileOperations::trashFile(const QString& folder, const QString& name)
{
    if (interrupt(u"trash "_qs + name))
        return FileError{withTrailingSeparator(folder) + name, u"injected failure"_qs};
    return platform::trashFile(folder, name);
}

} // namespace platform::testing
