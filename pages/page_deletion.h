#pragma once

#include "common/album_changes.h"
#include "common/app_state.h"
#include "platform/system/file_operations.h"

namespace pokoperi {

// Deletes page `page` of the open album: its file goes to the trash under the name it had, the files of the
// pages behind it are renamed one number down in ascending order, and then the album file is written with
// state.album.pageCount lowered, as one change of the album's files that the next opening completes when it
// is cut short. Before the first delete, every page file concerned must be there and the album file must take
// a write, so that whatever can be found out early stops the deletion with nothing changed. A rename that
// fails later stops the renaming, and the album counts the pages still numbered without gaps from 1 until the
// next opening renumbers the rest. state.album.pageCount is what the album file counts afterwards, and so is
// the result's page count; when nothing changed, no page file was deleted.
ChangeResult deletePage(platform::FileOperations& files, AppState& state, int page);

} // namespace pokoperi
