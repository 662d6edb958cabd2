#pragma once

#include "common/album_files.h"
#include "platform/system/failure.h"

#include <QString>

namespace pokoperi {

// Why a typed name cannot become a new album file in the folder: a Japanese message for the user, empty when
// it can. A name is refused when it leaves no base name, names a path or a
// device, holds a character some file system refuses, starts with "." (a hidden file), or is taken: writing
// over an existing album would orphan its pages.
[[nodiscard]] platform::Failure<QString> newAlbumNameProblem(const QString& fileName,
                                                             const AlbumFolder& folder);

} // namespace pokoperi
