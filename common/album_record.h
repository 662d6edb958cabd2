#pragma once

#include <QString>

namespace pokoperi {

// The ten fields of an album file, in file order.
struct AlbumRecord
{
    QString albumName; // base name of the page files; set once, when the album is made
    QString itemLabel1;
    QString itemLabel2;
    QString itemLabel3;
    QString itemLabel4;
    QString itemLabel5;
    QString title;
    QString coverPhotoPath;
    QString ownerName;
    qint16 pageCount = 0;

    friend bool operator==(const AlbumRecord&, const AlbumRecord&) = default;
};

} // namespace pokoperi
