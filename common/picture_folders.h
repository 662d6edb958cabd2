#pragma once

#include "common/app_state.h"
#include "platform/windows/message_boxes.h"
#include "record/record_file.h"

namespace pokoperi {

// Where the pictures of albums brought from another computer are found here: the user's folder mappings,
// in "folders.dat" beside the settings, one mapping per line (the stored head, then the folder here), held in
// state.pictureFolders while the program runs. The user may edit the file by hand; the program never loses a
// line of it. The rules on the paths themselves are in common/picture_folder_paths.h.

// Reads the mappings into state.pictureFolders; without the file there are none. A line that holds no
// mapping is left out and logged; a file that cannot be read whole leaves none and is reported.
[[nodiscard]] record::RecordFailure readPictureFolders(AppState& state);

// Adds the mapping to the file as it is now, read again first, so that lines the user changed or removed
// meanwhile stay as the user left them: the mapping replaces the lines of the same stored head, and every
// other line, also one that holds no mapping, is written back as it was. A file that cannot be read whole is
// not written. Afterwards state.pictureFolders holds the file's mappings; on a failure the file and the
// state keep what they had.
[[nodiscard]] record::RecordFailure addPictureFolder(AppState& state, const FolderMapping& mapping);

// Why a mapping could not be added, for the user: the path, and what stays as it was.
QString pictureFolderNotAdded(const record::RecordError& failure);

// Whether the mappings already find the pictures of the mapping's stored head in its folder.
bool hasPictureFolder(const AppState& state, const FolderMapping& mapping);

// After a picture was chosen in place of a stored one that is missing, of the same name: asks whether the
// other missing pictures are to be looked for in the folder chosen, and on Yes remembers where the pictures
// of the stored path's head are found here; a mapping that cannot be added is told under the caption. Whether
// a mapping was learnt.
bool pictureFolderLearntOnOffer(platform::MessageBoxes& messages, AppState& state, const QString& stored,
                                const QString& chosen, const QString& caption);

// The file to load for a stored picture path: the path itself when it names a file, otherwise the file the
// mappings find for it, otherwise the stored path again, so that the loader tells why it cannot be shown.
// Nothing is ever written back: the stored path stays as it is.
QString pictureFileOf(const AppState& state, const QString& stored);

// Whether a stored picture path names no file, neither as it is nor through the mappings.
bool isMissingPicture(const AppState& state, const QString& stored);

} // namespace pokoperi
