#include "common/settings.h"

#include "platform/system/file_reading.h"
#include "platform/system/paths.h"

#include <QFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSettings, "pokoperi.settings", QtWarningMsg)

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

} // namespace

void refreshWorkFolder(AppState& state)
{
    state.workFolder = platform::withTrailingSeparator(state.dataFolder);
}

record::RecordFailure readSettings(AppState& state)
{
    return record::readRecord(settingsPath(state), {state.dataFolder, state.passwordMark});
}

// Both files tell whether and which password is set, so nobody else on the machine may read them.
record::RecordFailure writeSettings(const AppState& state)
{
    return record::writeRecord(settingsPath(state), {state.dataFolder, state.passwordMark},
                               platform::FileAccess::OwnerOnly);
}

record::RecordFailure readPassword(AppState& state)
{
    return record::readRecord(passwordPath(state), {state.password});
}

bool passwordIsSet(const AppState& state)
{
    return !state.passwordMark.isEmpty();
}

record::RecordFailure saveSettingsAndPassword(AppState& state, const QString& newPassword,
                                              const QString& newMark)
{
    // A crash between the two writes must leave a state the user can get out of: a mark with an empty
    // password file would lock them out for good. So a password is written before the mark is set, and the
    // mark is cleared before the password file is emptied; in between, the old or no password is in force.
    const QString settings = settingsPath(state);
    const QString password = passwordPath(state);
    const bool settingMark = !newMark.isEmpty();
    const QString& first = settingMark ? password : settings;
    const QString& second = settingMark ? settings : password;

    const platform::FileBytes before = platform::readRegularFile(first, 1024 * 1024);
    auto write = [&](const QString& path) {
        return path == settings
                   ? record::writeRecord(settings, {state.dataFolder, newMark},
                                         platform::FileAccess::OwnerOnly)
                   : record::writeRecord(password, {newPassword}, platform::FileAccess::OwnerOnly);
    };
    if (auto failure = write(first))
        return failure;
    if (auto failure = write(second)) {
        // Both or neither: the first file goes back as it was.
        if (before.failure && *before.failure == platform::FileBytes::Refusal::CannotOpen)
            QFile::remove(first);
        else if (const auto unrestored =
                     platform::writeFileAtomically(first, before.bytes, platform::FileAccess::OwnerOnly))
            qCWarning(lcSettings) << "cannot put back" << first << *unrestored;
        return failure;
    }
    state.password = newPassword;
    state.passwordMark = newMark;
    return std::nullopt;
}

} // namespace pokoperi
