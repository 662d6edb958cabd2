#pragma once

#include "platform/system/file_identity.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

// The desktop's shared cache of small pictures, as the freedesktop.org Thumbnail Managing Standard keeps it:
// $XDG_CACHE_HOME/thumbnails (~/.cache/thumbnails without it), one PNG file a picture file and size, named by
// the MD5 of the picture's URI, its keys naming the file and the modification time and size it was made from.
// File managers and other photo programs read and write the same files.

// Which entries of the cache may stand for a picture file.
enum class CacheTrust
{
    StandardKeys, // any entry whose keys name the file as it is now, as the standard checks them
    OwnEntries,   // only entries this program wrote, which record the file's whole identity
};

// The picture file's URI as the standard names it: file://, then the absolute path with every byte but the
// letters, digits and -._~!$&'()*+,:=@/ escaped.
QByteArray thumbnailUri(const QString& nativePath);

// The thumbnail of the picture file, now of the identity given, that covers the shown size (at least as many
// pixels each way, or the picture at its own size), from an entry whose keys name this file as it is now; the
// null image when the cache holds none. The file must be a regular file the program may read, and no
// metafile, which is drawn at the size it is shown at. An entry is
// read as any picture is, within the memory budget and the size a thumbnail can have, from a folder only its
// owner can change.
QImage cachedThumbnail(const QString& nativePath, QSize shownSize, const FileIdentity& now, CacheTrust trust);

// Whether a thumbnail that covers the shown size can be written to the cache: a folder of the standard's
// sizes that this user owns and may write. Nothing is decoded for a cache that cannot take the result.
bool thumbnailCacheWritable(QSize shownSize);

// Makes the thumbnail of the size of the cache that covers the shown size, from the picture as decoded when
// that is at least of the size, else by decoding the file again, and writes it to the cache (a metafile
// never), when the file read whole is the one of the identity shown and stays so. The entry
// is written to a temporary file, readable by its owner alone, and renamed into place, so that no reader sees
// it half written. A cache that cannot be written is logged and left.
void cacheThumbnail(const QString& nativePath, QSize shownSize, const FileIdentity& shown,
                    const QImage& decoded);

// Records, in this program's folder for failures, that the picture file of the identity shown could not be
// made a picture, unless that is recorded already; nothing when the file is not a readable regular file of
// that identity.
void cacheFailure(const QString& nativePath, const FileIdentity& shown);

} // namespace platform
