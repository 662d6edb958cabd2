/*
 * Keeps the data folder, the password mark and the password in two record files, and compares
 * password entries. Both paths come from state.programFolder, so it must be set before anything is
 * read or written. An empty RecordFailure means success.
 */
#include "app/settings.h"

#include "platform/password_hash.h"
#include "platform/paths.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcSettings, "pokoperi.settings", QtWarningMsg)

namespace pokoperi {

namespace {

QString settingsPath(const AppState& state)
{
    // Joined as plain text, so programFolder must end with its separator: "/p" would give
    // "/pdeta.dat".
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
    // The fields stand in the same order as in writeSettings and saveSettingsAndPassword;
    // otherwise folder and mark would change places.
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
    // For " ab  " first stops at 1 and last at 3, which leaves "ab"; for spaces alone first
    // reaches last and the result is empty.
    while (first < last && isSpace(text[first]))
        ++first;
    while (last > first && isSpace(text[last - 1]))
        --last;
    return text.sliced(first, last - first);
}

bool isRightPassword(const QString& entry, const QString& password)
{
    if (platform::isPasswordHash(password))
        return platform::verifyPassword(trimSpaces(entry), password);
    return trimSpaces(entry) == trimSpaces(password);
}

RecordFailure saveSettingsAndPassword(AppState& state, const QString& newPassword, const QString& newMark)
{
    // The old bytes are read before the first write, since that write replaces them.
    const QString settings = settingsPath(state);
    QFile previous(settings);
    const bool existed = previous.open(QIODevice::ReadOnly);
    const QByteArray before = existed ? previous.readAll() : QByteArray();
    previous.close();

    if (auto failure = writeRecord(settings, {state.dataFolder, newMark}))
        return failure;
    if (auto failure = writeRecord(passwordPath(state), {newPassword})) {
        // The mark must never disagree with the password file: deta.dat goes back as it was.
        QSaveFile restore(settings);
        if (!existed)
            QFile::remove(settings);
        else if (!restore.open(QIODevice::WriteOnly) || restore.write(before) != before.size() ||
                 !restore.commit())
            qCWarning(lcSettings) << "cannot put back" << settings;
        // The caller gets the failure of the password file; a failed restore is only logged.
        return failure;
    }
    state.password = newPassword;
    state.passwordMark = newMark;
    return std::nullopt;
}

} // namespace pokoperi
