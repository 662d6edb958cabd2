#pragma once

#include "common/app_state.h"
#include "record/record_file.h"

namespace pokoperi {

// The open album's file: the data folder with its separator, and albumFileName. The same path as workFolder +
// albumFileName after refreshWorkFolder, but building it changes nothing in the state.
QString albumFilePath(const AppState& state);

// Reads the open album's file into state.album. On a failure state.album keeps the values it had, so a
// damaged file never leaves half of another album in memory.
[[nodiscard]] record::RecordFailure readAlbum(AppState& state);
// Writes state.album as the whole open album's file.
[[nodiscard]] record::RecordFailure writeAlbum(AppState& state);

// The album file at a full path, read into a record (left as it was on a failure), and written from one.
[[nodiscard]] record::RecordFailure readAlbumFile(const QString& path, AlbumRecord& album);
[[nodiscard]] record::RecordFailure writeAlbumFile(const QString& path, const AlbumRecord& album);

// The message for an album file that could not be written: the old content is still there.
QString albumWriteFailure(const QString& path);

} // namespace pokoperi
