#include "app/start_up.h"

#include "common/picture_folders.h"
#include "common/settings.h"
#include "platform/system/paths.h"

#include <QLoggingCategory>

namespace pokoperi {

namespace {

Q_LOGGING_CATEGORY(lcStartUp, "pokoperi.startup")

} // namespace

void startUp(AppState& state, const Installation& installation)
{
    state.programFolder = platform::withTrailingSeparator(installation.programFolder);
    state.firstDataFolder = installation.firstDataFolder.isEmpty()
                                ? state.programFolder
                                : platform::withTrailingSeparator(installation.firstDataFolder);
    state.editorMode = 0;
    record::RecordFailure unread = readSettings(state);
    if (!unread) {
        if (passwordIsSet(state))
            unread = readPassword(state);
        else
            state.password = installation.defaultPassword;
    }
    if (unread) {
        // The mark keeps what was read, so a set password whose file is lost still brings the prompt.
        state.password = installation.defaultPassword;
        state.dataFolder = state.firstDataFolder;
    }
    // Without its mappings the program still runs: moved pictures are then missing, as they were before any
    // mapping was made.
    if (const auto failure = readPictureFolders(state))
        qCWarning(lcStartUp) << "folder mappings not read:" << failure->path << failure->detail;
}

} // namespace pokoperi
