#pragma once

#include "platform/system/folder_listings.h"

#include <QList>
#include <QString>
#include <optional>

namespace pokoperi {

// The folder mappings' rules on paths alone: how a stored path is taken apart, which mapping finds it and
// what a chosen picture teaches. The user's mappings, kept in folders.dat and in the state, and what the
// program asks of them are in common/picture_folders.h.

// Albums keep the full path of every picture as it was on the computer that chose it, often a Windows path
// (C:\写真\運動会.JPG, \\nas\share\写真\a.jpg). Moved to another computer, those paths name nothing; a
// mapping says where the pictures under a stored head are found here.
struct FolderMapping
{
    QString storedHead; // the start of stored paths, as they were stored, ending with a separator
    QString folder;     // the folder here (native form), ending with a separator

    friend bool operator==(const FolderMapping&, const FolderMapping&) = default;
};

// Whether two stored heads name the same place: Windows heads (a drive or \\server\share) without regard
// to letter case or to the kind of slash, heads of this system exactly.
bool isSameStoredHead(const QString& head, const QString& other);

// Where the picture of a stored path is found through the mappings, or nothing: the longest mapped head that
// begins the stored path is replaced by its folder, and each further folder and file name that does not exist
// exactly is matched without regard to letter case, as Windows file systems match them, in the folder's
// listing kept in `listings`; a name that matches two entries differing only in case matches none. "." and
// ".." are taken by name first, and ".." stops at the root, so the file found lies below the mapped folder.
// Only a regular file is found.
std::optional<QString> findMappedPicture(const QString& stored, const QList<FolderMapping>& mappings,
                                         platform::FolderListings& listings);

// The mapping that a picture chosen here for a missing stored path teaches: the two paths share their
// longest tail of names (without regard to letter case), and the heads before that tail are mapped. Nothing
// when their file names differ, or when either head would be empty.
std::optional<FolderMapping> mappingBetween(const QString& stored, const QString& chosen);

} // namespace pokoperi
