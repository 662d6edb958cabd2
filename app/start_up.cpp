#include "app/start_up.h"

#include "common/settings.h"
#include "platform/paths.h"

namespace pokoperi {

bool startUp(AppState& state, const Installation& installation)
{
    state.programFolder = platform::withTrailingSeparator(installation.programFolder);
    state.editorMode = 0;
    bool failed = readSettings(state).has_value();
    if (!failed) {
        if (state.passwordMark.isEmpty())
            state.password = installation.defaultPassword;
        else
            failed = readPassword(state).has_value();
    }
    if (failed) {
        // The mark keeps what was read, so a set password whose file is lost still brings the prompt.
        state.password = installation.defaultPassword;
        state.dataFolder = state.programFolder;
    }
    return !state.passwordMark.isEmpty();
}

} // namespace pokoperi
