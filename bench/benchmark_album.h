#pragma once

// The program folders and albums the benchmarks measure the windows on, made once a run.
#include "bench/camera_picture.h"
#include "common/album_file.h"
#include "common/page_file.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentMap>

#include <functional>

// A program folder whose settings (deta.dat) name its folder "data" as the data folder, made with it.
inline bool makeProgramFolder(const QString& folder)
{
    const QString data = folder + u"/data"_qs;
    if (!QDir().mkpath(data))
        return false;
    const auto failure = record::writeRecord(folder + u"/deta.dat"_qs, {data, QString()});
    return !failure;
}

// NAME.alb in the data folder with its pages, page n titled as given and showing the picture of pictureOf(n).
inline bool writeAlbum(const QString& data, const QString& name, int pages,
                       const std::function<QString(int)>& pictureOf, const QString& title = {})
{
    pokoperi::AlbumRecord album;
    album.albumName = name;
    album.pageCount = qint16(pages);
    if (const auto failure = pokoperi::writeAlbumFile(data + u'/' + name + u".alb"_qs, album))
        return false;
    for (int n = 1; n <= pages; ++n) {
        pokoperi::PageRecord page;
        page.photoPath = pictureOf(n);
        page.pageTitle = title;
        if (const auto failure =
                pokoperi::writePageFile(data + u'/' + name + u'.' + pokoperi::pageSuffix(n), page))
            return false;
    }
    return true;
}

// Camera pictures 1 to count saved as JPEGs at pathOf(k), each of its own seed, made side by side.
inline bool makeCameraJpegs(const std::function<QString(int)>& pathOf, int count, int width, int height,
                            int quality)
{
    QList<int> pictures;
    for (int k = 1; k <= count; ++k)
        pictures.append(k);
    const QList<bool> made = QtConcurrent::blockingMapped(
        pictures, [&](int k) { return makeCameraJpeg(pathOf(k), width, height, quint32(k), quality); });
    return !made.contains(false);
}

// The folder make made, once for the benchmarks of this run; empty when it could not be made.
template <bool (*make)(const QString&)> QString folderMadeOnce()
{
    static QTemporaryDir folder;
    static const bool made = make(folder.path());
    return made ? folder.path() : QString();
}
