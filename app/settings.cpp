#include "app/settings.h"

#include "platform/paths.h"

namespace pokoperi {

namespace {

QString settingsPath(const AppState& state)
{
    return state.programFolder + u"deta.dat"_qs;
}

QString passwordPath(const AppState& state)
{
    return state.programFolder + u"album.com"_qs;
}

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\u3000';
}

} // namespace

void refreshWorkFolder(AppState& state)
{
    state.workFolder = platform::withTrailingSeparator(state.dataFolder);
}

RecordFailure readSettings(AppState& state)
{
    return readRecord(settingsPath(state), {state.dataFolder, state.passwordMark});
}

RecordFailure writeSettings(const AppState& state)
{
    return writeRecord(settingsPath(state), {state.dataFolder, state.passwordMark});
}

RecordFailure readPassword(AppState& state)
{
    return readRecord(passwordPath(state), {state.password});
}

RecordFailure writePassword(const AppState& state)
{
    return writeRecord(passwordPath(state), {state.password});
}

QString trimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isSpace(text[first]))
        ++first;
    while (last > first && isSpace(text[last - 1]))
        --last;
    return text.sliced(first, last - first);
}

bool isRightPassword(const QString& entry, const QString& password)
{
    return trimSpaces(entry) == trimSpaces(password);
}

} // namespace pokoperi
