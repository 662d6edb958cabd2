#pragma once

#include "app/installation.h"
#include "common/app_state.h"

namespace pokoperi {

// Fills the state from deta.dat and album.com, and the folder mappings from folders.dat. A missing, short or
// damaged file falls back to the installation's first data folder (the program folder, or a visible folder
// of an installed program's user) and to the default password, without a message; nothing is written.
// Afterwards passwordIsSet tells whether the prompt must be passed before the main window shows.
void startUp(AppState& state, const Installation& installation);

} // namespace pokoperi
