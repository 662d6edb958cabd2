#pragma once

// Album and page files as bare records in the field order of their formats, written and read without the
// album and page code under test: a fixture or a read-back that went through that code would agree with it
// even where it exchanged two fields.
#include "common/album_record.h"
#include "common/page_record.h"
#include "record/record_file.h"

namespace pokoperi::testing {

// Nine texts, then the page count.
inline record::RecordFailure writeAlbumRecord(const QString& path, const AlbumRecord& album)
{
    return record::writeRecord(path, {album.albumName, album.itemLabel1, album.itemLabel2, album.itemLabel3,
                                      album.itemLabel4, album.itemLabel5, album.title, album.coverPhotoPath,
                                      album.ownerName, album.pageCount});
}

inline record::RecordFailure readAlbumRecord(const QString& path, AlbumRecord& album)
{
    return record::readRecord(path, {album.albumName, album.itemLabel1, album.itemLabel2, album.itemLabel3,
                                     album.itemLabel4, album.itemLabel5, album.title, album.coverPhotoPath,
                                     album.ownerName, album.pageCount});
}

// Nine texts.
inline record::RecordFailure writePageRecord(const QString& path, const PageRecord& page)
{
    return record::writeRecord(path,
                               {page.photoPath, page.pageTitle, page.shotDate, page.shotPlace, page.itemText1,
                                page.itemText2, page.itemText3, page.itemText4, page.itemText5});
}

inline record::RecordFailure readPageRecord(const QString& path, PageRecord& page)
{
    return record::readRecord(path,
                              {page.photoPath, page.pageTitle, page.shotDate, page.shotPlace, page.itemText1,
                               page.itemText2, page.itemText3, page.itemText4, page.itemText5});
}

} // namespace pokoperi::testing
