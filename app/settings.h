#pragma once

#include "app/app_state.h"
#include "record/record_file.h"

namespace pokoperi {

// workFolder := dataFolder with the path separator at its end (the separator alone for an empty folder).
void refreshWorkFolder(AppState& state);

// deta.dat in the program folder: the data folder and the password mark.
[[nodiscard]] RecordFailure readSettings(AppState& state);
[[nodiscard]] RecordFailure writeSettings(const AppState& state);

// album.com in the program folder: the password.
[[nodiscard]] RecordFailure readPassword(AppState& state);
[[nodiscard]] RecordFailure writePassword(const AppState& state);

// Writes deta.dat with the new mark, then album.com with the new password, both or neither: when album.com
// cannot be written, deta.dat is put back as it was. The state takes the new values only when both are
// written.
[[nodiscard]] RecordFailure saveSettingsAndPassword(AppState& state, const QString& newPassword,
                                                    const QString& newMark);

// The text without the spaces at its ends; the ideographic space counts as one, as a Japanese keyboard types
// it as easily as the ordinary one.
QString trimSpaces(const QString& text);

// An entry is right when, both without their end spaces, it equals the password letter for letter. A password
// stored as a hash is checked against the entry without its end spaces.
bool isRightPassword(const QString& entry, const QString& password);

} // namespace pokoperi
