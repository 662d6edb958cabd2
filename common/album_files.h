#pragma once

#include "common/app_state.h"

#include <QString>
#include <optional>

namespace pokoperi {

// A folder of albums: the data folder, or the folder an album is deleted from. Native form with one separator
// at its end, so that a file of it is the folder followed by the file's name.
class AlbumFolder
{
public:
    // The folder, with or without its separator.
    explicit AlbumFolder(const QString& folder);
    // The open album's folder: the work folder, which refreshWorkFolder gave its separator.
    static AlbumFolder workFolderOf(const AppState& state);

    const QString& path() const { return withSeparator; }
    QString pathOf(const QString& fileName) const { return withSeparator + fileName; }

    // The lock that keeps other copies of the program out of the folder's albums (the settings folder's is
    // pokoperi.lock, so that a data folder that is also the settings folder takes both).
    static inline const QString lockFileName = u"pokoperi-albums.lock"_qs;

    friend bool operator==(const AlbumFolder&, const AlbumFolder&) = default;

private:
    struct WithSeparator
    {};
    AlbumFolder(const QString& folder, WithSeparator);

    QString withSeparator;
};

// Whether an album name read from a file may name page files: a plain file name (platform::isPlainFileName),
// so that its page files always lie in the album's own folder.
bool isPlainAlbumName(const QString& albumName);

// The three-digit extension of page n (1 to 999): "001" to "999".
QString pageSuffix(int n);

// Whether fileName is the name of one of the album's page files: albumName, a dot and a page suffix "001" to
// "999". The album name is matched exactly, letter case included.
bool isPageFileName(const QString& albumName, const QString& fileName);

// The name of page n's file, without folder.
QString pageFileName(const QString& albumName, int n);

// Whether a file name is that of a change record of some album, NAME.pokoperi-change.
bool isChangeRecordName(const QString& fileName);

// An album's files in its folder, all named after the album's name (the first field of its album file): page
// n is NAME.001 to NAME.999, and a change of several of them is recorded in NAME.pokoperi-change; the album
// file is NAME.alb, or the name the open album's file was chosen by. Made only for a plain album name, so
// that every file it names lies directly in its folder and nothing has to check the name again.
class AlbumFiles
{
public:
    // The files of the album of that name in the folder, its album file NAME.alb; nothing for a name that is
    // not plain.
    static std::optional<AlbumFiles> of(const AlbumFolder& folder, const QString& albumName);
    // The same with an album file of another name (a copy, a file renamed outside the program, one opened
    // under that name); nothing unless both names are plain.
    static std::optional<AlbumFiles> of(const AlbumFolder& folder, const QString& albumName,
                                        const QString& albumFileName);
    // The open album's files: in the work folder, named by the name its album file holds, its album file the
    // one it was opened or made as (an album file renamed outside the program still finds its pages under
    // the name inside); nothing when that name is not plain.
    static std::optional<AlbumFiles> ofOpenAlbum(const AppState& state);

    const AlbumFolder& folder() const { return in; }
    const QString& name() const { return albumName; }
    const QString& albumFileName() const { return fileName; }
    QString albumFilePath() const { return in.pathOf(fileName); }
    QString pageFileName(int n) const;
    QString pageFilePath(int n) const { return in.pathOf(pageFileName(n)); }
    QString changeRecordName() const;
    QString changeRecordPath() const { return in.pathOf(changeRecordName()); }

    // Whether each is a file (not a folder, not missing).
    bool hasAlbumFile() const;
    bool hasPageFile(int n) const;
    bool hasChangeRecord() const;

    friend bool operator==(const AlbumFiles&, const AlbumFiles&) = default;

private:
    AlbumFiles(const AlbumFolder& folder, const QString& albumName, const QString& albumFileName);

    AlbumFolder in;
    QString albumName;
    QString fileName;
};

} // namespace pokoperi
