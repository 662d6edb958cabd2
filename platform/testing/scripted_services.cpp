#include "platform/testing/scripted_services.h"

#include "platform/system/paths.h"

#include <QRegularExpression>
#include <QTest>

namespace platform::testing {

namespace {

// Whether the text holds words of English, which the user is never to read: runs of two or more small
// letters that are not part of a name the message quotes (inside 「」) or of a path, a file name or a
// package name (a run of letters with a separator, a dot, a digit or a dash in it).
bool holdsEnglish(const QString& text)
{
    static const QRegularExpression quoted(u"「[^」]*」"_qs);
    static const QRegularExpression asciiRun(u"[!-~]+"_qs);
    static const QRegularExpression word(u"[a-z]{2,}"_qs);
    static const QRegularExpression name(u"[/\\\\.:_\\-~0-9]"_qs);
    QString plain = text;
    plain.remove(quoted);
    for (const QRegularExpressionMatch& run : asciiRun.globalMatch(plain)) {
        const QString token = run.captured();
        if (!token.contains(name) && token.contains(word))
            return true;
    }
    return false;
}

void failTheTest(const QString& failure)
{
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
    else
        qWarning("%s", qPrintable(failure));
}

} // namespace

MessageAnswer ScriptedMessageBoxes::show(const Message& message)
{
    shown.append(message);
    if (holdsEnglish(message.text))
        failTheTest(u"a message in English: \"%1\" (%2)"_qs.arg(message.text, message.title));
    if (message.buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    if (answers.isEmpty()) {
        // A question the test did not expect: the test fails, and the question gets the answer that acts on
        // nothing, so that the rest of the test still runs without doing harm.
        failTheTest(u"a question nobody scripted: \"%1\" (%2)"_qs.arg(message.text, message.title));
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

bool ScriptedFileOperations::stepFails(const QString& operation)
{
    asked.append(operation);
    const int step = int(asked.size());
    if (const auto action = actions.find(step); action != actions.end())
        (*action)();
    return failures.contains(step);
}

FileFailure ScriptedFileOperations::deleteFile(const QString& folder, const QString& name)
{
    if (stepFails(u"delete "_qs + name))
        return FileError{withTrailingSeparator(folder) + name, u"injected failure"_qs};
    return platform::deleteFile(folder, name);
}

FileFailure ScriptedFileOperations::renameFile(const QString& folder, const QString& from, const QString& to)
{
    if (stepFails(u"rename "_qs + from + u' ' + to))
        return FileError{withTrailingSeparator(folder) + from, u"injected failure"_qs};
    return platform::renameFile(folder, from, to);
}

FileFailure ScriptedFileOperations::trashFile(const QString& folder, const QString& name)
{
    if (stepFails(u"trash "_qs + name))
        return FileError{withTrailingSeparator(folder) + name, u"injected failure"_qs};
    return platform::trashFile(folder, name);
}

} // namespace platform::testing
