#pragma once

#include "common/album_files.h"
#include "platform/system/failure.h"
#include "platform/system/file_operations.h"
#include "platform/windows/services.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace pokoperi {

// A change that touches several files of one album (deleting a page and renumbering the rest, adding a page,
// deleting the album) is announced in a change record beside the album, NAME.pokoperi-change, before its
// first step, and the record is removed after the last. A change cut short by a kill, a power cut or a
// failing disk is carried to its end the next time the album's folder is opened. Every step is written so
// that running the change again, from whatever point it stopped at, completes the same change: the files on
// disk tell how far it came.

enum class AlbumChangeKind : qint16
{
    DeletePage = 1,  // page `page` of `pageCount` goes to the trash, the pages behind it move one number down
    AddPage = 2,     // page `page` (`pageCount` + 1) is written, then the album counts it
    DeleteAlbum = 3, // the album file goes to the trash, then every page file of its name
};

struct AlbumChange
{
    AlbumChangeKind kind = AlbumChangeKind::DeletePage;
    AlbumFiles album; // the album's files in the change's folder
    qint16 page = 0;
    qint16 pageCount = 0; // the album's page count before the change

    friend bool operator==(const AlbumChange&, const AlbumChange&) = default;
};

// What a change did to the files.
struct ChangeResult
{
    // Whether any file changed; when not, the album is as it was.
    bool changed = false;
    // The pages the album counts now.
    qint16 pageCount = 0;
    // What went wrong, in Japanese for the user; empty when the change is complete.
    platform::Failure<QString> failure;
};

// Makes the change. A change an earlier run left unfinished for the same album is finished first instead,
// and the new change is then not made: its numbers may no longer hold (an album deletion replaces it; the
// same change again, a new page whose album count failed, is simply made again). `firstStep` runs after the
// announcement and before the change's own steps (a new page's file is written there); its failure
// withdraws the change with nothing changed. A change that fails after its first file changed stays
// announced, so that the next opening of the folder completes it. The record of a complete or withdrawn
// change is deleted through `files` too; when that fails, it stays, and the next opening of the folder finds
// the change made, completes it without changing a file and tells so once.
ChangeResult makeChange(platform::FileOperations& files, const AlbumChange& change,
                        const std::function<platform::Failure<QString>()>& firstStep = {});

// The message for an album file that could not be deleted, when nothing of the album has been deleted.
QString albumNotDeleted(const platform::FileError& failure);

// Completes every change an earlier run left unfinished in folder. For each, one message for the user that
// names the album and says what was done, or why it could not be done yet. A record that cannot be read, or
// that does not describe a change of its own album as the album file stands (its names, its numbers), or
// whose album is gone, is not acted on: it is set aside under a name never read as a record again, and the
// message says what it was and where it is now.
QStringList finishInterruptedChanges(platform::FileOperations& files, const AlbumFolder& folder);

// The same, each report shown to the user in a message box with the title; how many were shown.
qsizetype finishInterruptedChanges(platform::Services& services, const AlbumFolder& folder,
                                   const QString& title);

} // namespace pokoperi
