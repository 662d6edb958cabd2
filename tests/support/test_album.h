#pragma once

// The fixture most window tests need: an album file and its pages on disk, written as bare records (so the
// album and page code under test writes none of it), each page file named as the program names it. A file
// that cannot be written fails the running test at the caller's line; the caller checks the result:
//
//     QVERIFY(putAlbum(folder, family, titledPages(3)));
#include "common/page_file.h"
#include "tests/support/checked_files.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QList>

#include <tuple>

namespace pokoperi::testing {

// A page with only a title and, where given, a picture.
inline PageRecord pageWith(const QString& title, const QString& photoPath = {})
{
    PageRecord page;
    page.pageTitle = title;
    page.photoPath = photoPath;
    return page;
}

// Pages 1 to n titled "page 1", "page 2", ..., their other fields empty.
inline QList<PageRecord> titledPages(int n)
{
    QList<PageRecord> pages(n);
    for (int i = 0; i < n; ++i)
        pages[i].pageTitle = u"page %1"_qs.arg(i + 1);
    return pages;
}

// Writes the page as page n of the album named in the folder; false, and the test failed at the caller's
// line, when it could not be written.
[[nodiscard]] inline bool putPage(const QString& folder, const QString& albumName, int n,
                                  const PageRecord& page,
                                  const std::source_location& where = std::source_location::current())
{
    const QString path = QDir(folder).filePath(pageFileName(albumName, n));
    if (const auto failure = writePageRecord(path, page)) {
        failAt(u"cannot write the page file %1: %2"_qs.arg(path, failure->detail), where);
        return false;
    }
    return true;
}

// Writes the album file alone at the path, whatever the album's name: a copy under another name, a name that
// leads elsewhere. False, and the test failed at the caller's line, when it could not be written.
[[nodiscard]] inline bool putAlbumFile(const QString& path, const AlbumRecord& album,
                                       const std::source_location& where = std::source_location::current())
{
    if (const auto failure = writeAlbumRecord(path, album)) {
        failAt(u"cannot write the album file %1: %2"_qs.arg(path, failure->detail), where);
        return false;
    }
    return true;
}

// Writes the album as <albumName>.alb into the folder, and pages[0] as page 1 and so on; false, and the test
// failed at the caller's line, when a file could not be written. The album's page count is written as it is
// given, so a test can make it disagree with the files.
[[nodiscard]] inline bool putAlbum(const QString& folder, const AlbumRecord& album,
                                   const QList<PageRecord>& pages = {},
                                   const std::source_location& where = std::source_location::current())
{
    if (!putAlbumFile(QDir(folder).filePath(album.albumName + u".alb"_qs), album, where))
        return false;
    for (int n = 1; n <= pages.size(); ++n) {
        if (!putPage(folder, album.albumName, n, pages[n - 1], where))
            return false;
    }
    return true;
}

// A picture of one colour written at the path as a BMP file; gives the path, or an empty path and the test
// failed at the caller's line when it could not be written.
inline QString putPicture(const QString& path, const QColor& colour, const QSize& size = {40, 30},
                          const std::source_location& where = std::source_location::current())
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    if (!picture.save(path, "BMP")) {
        failAt(u"cannot write the picture %1"_qs.arg(path), where);
        return {};
    }
    return path;
}

} // namespace pokoperi::testing
