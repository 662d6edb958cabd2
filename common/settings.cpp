#include "common/settings.h"

#include "platform/paths.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>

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

record::RecordFailure writeSettings(const AppState& state)
{
    return record::writeRecord(settingsPath(state), {state.dataFolder, state.passwordMark});
}

record::RecordFailure readPassword(AppState& state)
{
    return record::readRecord(passwordPath(state), {state.password});
}

record::RecordFailure saveSettingsAndPassword(AppState& state, const QString& newPassword,
                                              const QString& newMark)
{
    const QString settings = settingsPath(state);
    QFile previous(settings);
    const bool existed = previous.open(QIODevice::ReadOnly);
    const QByteArray before = existed ? previous.readAll() : QByteArray();
    previous.close();

    if (auto failure = record::writeRecord(settings, {state.dataFolder, newMark}))
        return failure;
    if (auto failure = record::writeRecord(passwordPath(state), {newPassword})) {
        // The mark must never disagree with the password file: deta.dat goes back as it was.
        QSaveFile restore(settings);
        if (!existed)
            QFile::remove(settings);
        else if (!restore.open(QIODevice::WriteOnly) || restore.write(before) != before.size() ||
                 !restore.commit())
            qCWarning(lcSettings) << "cannot put back" << settings;
        return failure;
    }
    state.password = newPassword;
    state.passwordMark = newMark;
    return std::nullopt;
}

} // namespace pokoperi
