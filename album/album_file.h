#pragma once

#include "app/app_state.h"
#include "record/record_file.h"

namespace pokoperi {

// workFolder + albumFileName, with workFolder refreshed first.
QString albumFilePath(AppState& state);

// Reads the open album's file into state.album. On a failure state.album keeps the values it had, so a
// damaged file never leaves half of another album in memory.
[[nodiscard]] RecordFailure readAlbum(AppState& state);
// Writes state.album as the whole open album's file.
[[nodiscard]] RecordFailure writeAlbum(AppState& state);

// The album file at a full path, read into a record (left as it was on a failure), and written from one.
[[nodiscard]] RecordFailure readAlbumFile(const QString& path, AlbumRecord& album);
[[nodiscard]] RecordFailure writeAlbumFile(const QString& path, const AlbumRecord& album);

// The message for an album file that could not be written: the old content is still there.
QString albumWriteFailure(const QString& path);

// Whether an album name read from a file may name page files: a plain name, not a path and not "." or "..".
bool isPlainAlbumName(const QString& albumName);

} // namespace pokoperi
