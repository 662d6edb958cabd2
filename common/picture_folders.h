#pragma once

#include "common/app_state.h"
#include "record/record_file.h"

namespace pokoperi {

// Where the pictures of albums brought from another computer are found here: the user's folder mappings,
// in "folders.dat" beside the settings, one mapping per record (the stored head, then the folder here).

// Reads the mappings into state.pictureFolders; without the file there are none. A damaged file leaves none
// and is reported to the caller.
[[nodiscard]] record::RecordFailure readPictureFolders(AppState& state);

// Adds the mapping (it replaces a mapping of the same stored head) and writes the whole file; on a failure
// the file and the state keep the mappings they had.
[[nodiscard]] record::RecordFailure addPictureFolder(AppState& state, const platform::FolderMapping& mapping);

// The file to load for a stored picture path: the path itself when it names a file, otherwise the file the
// mappings find for it, otherwise the stored path again, so that the loader tells why it cannot be shown.
// Nothing is ever written back: the stored path stays as it is.
QString pictureFileOf(const AppState& state, const QString& stored);

// Whether a stored picture path names no file, neither as it is nor through the mappings.
bool isMissingPicture(const AppState& state, const QString& stored);

} // namespace pokoperi
