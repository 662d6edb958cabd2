#pragma once

#include "platform/system/file_identity.h"

#include <QHash>
#include <QString>
#include <optional>

namespace platform {

// The names of folders, each read once and kept while the folder is unchanged, so that a name found without
// regard to letter case in a folder of thousands is found again without reading the folder again. A listing
// is used while the folder's identity (device, inode, size, modification time) is the one it had before the
// listing was read: every name added, removed or renamed in a folder moves its modification time. Used from
// one thread.
class FolderListings
{
public:
    // The one entry of the folder (Qt form) whose name is `name` without regard to letter case, as a path in
    // the folder; nothing when there is none, when two differ only in case, or when the folder cannot be
    // read.
    std::optional<QString> caseMatch(const QString& qtFolder, const QString& name);

private:
    struct Listing
    {
        FileIdentity identity;
        // Each name folded to one case, with the entry it names; an empty entry when two entries fold to it.
        QHash<QString, QString> entries;
    };

    void keep(const QString& qtFolder, const Listing& listing);

    // Names kept in all, at the most (about 10 MB); beyond, the listings kept are dropped and begin anew.
    static constexpr qsizetype maxKeptNames = 100'000;
    QHash<QString, Listing> listings;
    qsizetype keptNames = 0;
};

} // namespace platform
