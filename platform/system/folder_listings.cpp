#include "platform/system/folder_listings.h"

#include "platform/system/folder_entries.h"
#include "platform/system/paths.h"

#include <QDir>
#include <time.h>

namespace platform {

namespace {

// The coarsest tick of file times among the file systems a folder may be on (FAT counts two seconds). A
// folder changed within it of its listing's reading may change again with the same time, unseen, so such a
// listing serves once and is not kept.
constexpr qint64 fileTimeTickNanoseconds = 2'000'000'000;

qint64 nanosecondsNow()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::optional<QString> entryIn(const QHash<QString, QString>& entries, const QString& qtFolder,
                               const QString& name)
{
    const auto entry = entries.constFind(name.toCaseFolded());
    if (entry == entries.cend() || entry->isEmpty())
        return std::nullopt;
    return QDir(qtFolder).filePath(*entry);
}

} // namespace

std::optional<QString> FolderListings::caseMatch(const QString& qtFolder, const QString& name)
{
    // Taken before the reading: a change while the folder is read shows as another identity next time.
    const FileIdentity identity = identityOf(toNativePath(qtFolder));
    if (!identity.exists)
        return std::nullopt;
    if (const auto kept = listings.constFind(qtFolder); kept != listings.cend() && kept->identity == identity)
        return entryIn(kept->entries, qtFolder, name);
    const auto read = readFolder(qtFolder);
    if (!read)
        return std::nullopt;
    Listing listing{identity, {}};
    for (const FolderEntry& entry : *read) {
        const QString folded = entry.name.toCaseFolded();
        if (const auto twin = listing.entries.find(folded); twin != listing.entries.end())
            twin->clear();
        else
            listing.entries.insert(folded, entry.name);
    }
    if (identity.modifiedNanoseconds < nanosecondsNow() - fileTimeTickNanoseconds)
        keep(qtFolder, listing);
    return entryIn(listing.entries, qtFolder, name);
}

void FolderListings::keep(const QString& qtFolder, const Listing& listing)
{
    if (const auto stale = listings.constFind(qtFolder); stale != listings.cend()) {
        keptNames -= stale->entries.size();
        listings.erase(stale);
    }
    if (keptNames + listing.entries.size() > maxKeptNames) {
        listings.clear();
        keptNames = 0;
    }
    if (listing.entries.size() > maxKeptNames)
        return;
    listings.insert(qtFolder, listing);
    keptNames += listing.entries.size();
}

} // namespace platform
