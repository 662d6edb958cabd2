#pragma once

#include "common/album_record.h"
#include "common/page_record.h"
#include "common/picture_folder_paths.h"
#include "platform/system/program_lock.h"

#include <QString>
#include <memory>

namespace pokoperi {

// The one program-wide state. Every window gets it by reference and reads and writes it directly; nothing of
// it survives the run except what the windows write into the data files.
struct AppState
{
    QString programFolder; // the program's own folder, with a trailing separator once start-up has run
    // Where albums go until the user chooses a data folder (the program folder, or a visible folder of an
    // installed program's user), with a trailing separator; made when it is first shown or written to.
    QString firstDataFolder;
    QString dataFolder;    // as stored in deta.dat; may lack the trailing separator
    QString workFolder;    // dataFolder with a trailing separator; made only by refreshWorkFolder
    QString password;      // the password in force for this run
    QString passwordMark;  // "*" (or anything not empty) when a password is set
    QString albumFileName; // the open album's file name without folder; empty when no album is open
    AlbumRecord album;
    qint16 editorMode = 0; // 0 no page editing, 1 a new page, 2 existing pages
    qint16 currentPage = 0;
    PageRecord page;
    // Where the pictures of albums from another computer are found here, as read from folders.dat.
    QList<FolderMapping> pictureFolders;
    // The lock on the open album's folder, held while the album is open so that another copy of the program
    // (with settings of its own) does not change its files meanwhile; nothing while no album is open.
    std::shared_ptr<platform::ProgramLock> albumFolderLock;
    // The folders read to find pictures by letter case, kept while unchanged: finding a picture changes
    // nothing else, so it may fill them through a state it only reads.
    mutable platform::FolderListings pictureFolderListings;
};

} // namespace pokoperi
