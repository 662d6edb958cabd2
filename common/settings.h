#pragma once

#include "common/app_state.h"
#include "record/record_file.h"

namespace pokoperi {

// workFolder := dataFolder with the path separator at its end (the separator alone for an empty folder).
void refreshWorkFolder(AppState& state);

// deta.dat in the program folder: the data folder and the password mark.
[[nodiscard]] record::RecordFailure readSettings(AppState& state);
[[nodiscard]] record::RecordFailure writeSettings(const AppState& state);

// album.com in the program folder: the password.
[[nodiscard]] record::RecordFailure readPassword(AppState& state);

// Whether a password is set, so that it must be given before any album shows: the mark says so.
bool passwordIsSet(const AppState& state);

// Writes deta.dat with the new mark and album.com with the new password, both or neither: when the second
// cannot be written, the first is put back as it was. A password is written before its mark is set, and a
// mark cleared before its password is removed, so that no moment in between locks the user out. The state
// takes the new values only when both are written.
[[nodiscard]] record::RecordFailure saveSettingsAndPassword(AppState& state, const QString& newPassword,
                                                            const QString& newMark);

} // namespace pokoperi
