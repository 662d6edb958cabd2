#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace platform {

// One name in a folder and what it is; a symbolic link counts as what it points to, and one that points
// nowhere as Other, as do devices, pipes and sockets.
struct FolderEntry
{
    enum class Kind
    {
        File,
        Folder,
        Other
    };
    QString name;
    Kind kind;
    bool hidden; // what the desktop's file dialogs leave out: here, a name that begins with a dot
};

// What a folder (Qt form) holds, "." and ".." left out, in no order; nothing when it cannot be read. The
// folder is read in one pass, taking each entry's kind from the folder itself where the file system records
// it: the file dialogs read a data folder of a 999-page album at every opening, and a file information object
// for each name cost more than the rest of the dialog.
std::optional<QList<FolderEntry>> readFolder(const QString& qtFolder);

// Names as a file dialog lists them: by name, ignoring letter case.
void sortAsListed(QStringList& names);

} // namespace platform
