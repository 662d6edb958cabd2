#pragma once

#include "platform/system/failure.h"

#include <QString>

namespace platform {

// Moves the file name in folder (native form) into the user's trash, in the freedesktop.org layout, so that
// a desktop file manager can restore it to its place: the home trash
// ($XDG_DATA_HOME/Trash, normally ~/.local/share/Trash) for a file on the same file system, otherwise the
// trash at the top of the file's own file system ($topdir/.Trash/$uid, or $topdir/.Trash-$uid, made when
// missing). The file keeps its name in the trash unless the trash holds one of that name already
// ("trip.001", then "trip.2.001", "trip.3.001", …). Its record, NAME.trashinfo with the original path and the
// moment of deletion, is written and flushed before the file moves, in one step that never replaces a file,
// so that a kill or a power cut at any moment leaves the file either in its place or in the trash with its
// record. The move itself is flushed with its folder by the caller, once for all the files of a change. A
// record that an interrupted move of the same file left behind without its file (whole, or still empty) is
// taken over. Nothing when the file is in the trash; otherwise why no trash could take it, the file left
// where it was (a file system whose trash cannot be made or is a link, a full disk, a read-only trash, a
// missing file).
Failure<QString> moveToTrash(const QString& folder, const QString& name);

} // namespace platform
