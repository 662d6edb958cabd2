#pragma once

#include "common/album_files.h"
#include "common/app_state.h"
#include "platform/system/failure.h"
#include "record/record_file.h"

namespace pokoperi {

// An album holds at most 999 pages: what a three-digit suffix can number.
constexpr qint16 maxPageCount = 999;

// The page file at a full path, read into a record (left as it was on a failure), and written from one.
[[nodiscard]] record::RecordFailure readPageFile(const QString& path, PageRecord& page);
[[nodiscard]] record::RecordFailure writePageFile(const QString& path, const PageRecord& page);

// Reads page n into state.page, all nine fields; on a failure state.page keeps what it had. The album's name
// must be a plain name: one that would lead outside the data folder is refused without touching any file.
[[nodiscard]] record::RecordFailure readPage(AppState& state, int n);
// Writes state.page as the whole file of page n.
[[nodiscard]] record::RecordFailure writePage(const AppState& state, int n);

// Why the open album's pages cannot be worked on (a Japanese message for the user), or nothing: its name
// would make page files outside the data folder, or its page count lies outside 0 to 999 (a hand-edited
// file).
[[nodiscard]] platform::Failure<QString> albumPagesProblem(const AlbumRecord& album);

// Reads the open album's file into state.album for work on its pages; why the pages cannot be worked on (a
// Japanese message for the user: the file cannot be read, or albumPagesProblem), or nothing.
[[nodiscard]] platform::Failure<QString> readAlbumForPages(AppState& state);

} // namespace pokoperi
