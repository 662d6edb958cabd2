#include "common/picture_folder_paths.h"

#include "platform/system/paths.h"

#include <QDir>
#include <QFileInfo>

namespace pokoperi {

namespace {

// A stored path taken apart: its root (a drive "C:\", a share "\\nas\share\" or "/") and its names.
struct StoredPath
{
    bool windows = false;
    QString root;
    QStringList names;

    Qt::CaseSensitivity nameCase() const { return windows ? Qt::CaseInsensitive : Qt::CaseSensitive; }
    QChar separator() const { return windows ? u'\\' : u'/'; }
    // The root and the first `count` names, ending with a separator.
    QString head(qsizetype count) const
    {
        QString text = root;
        for (qsizetype i = 0; i < count; ++i)
            text += names[i] + separator();
        return text;
    }
};

bool isWindowsSlash(QChar c)
{
    return c == u'\\' || c == u'/';
}

// The end of the run of characters from `from` that are not slashes.
qsizetype nameEnd(const QString& path, qsizetype from)
{
    while (from < path.size() && !isWindowsSlash(path[from]))
        ++from;
    return from;
}

// Windows paths split at either slash; paths of this system at "/" alone, as a backslash may be part of a
// name there. A path that is neither (a relative one) gives nothing. Taken apart by hand: every mapped head
// is taken apart at every look for a picture.
std::optional<StoredPath> parsed(const QString& path)
{
    StoredPath stored;
    qsizetype rest = 0;
    const qsizetype server = path.size() > 2 && isWindowsSlash(path[0]) && isWindowsSlash(path[1]) ? 2 : 0;
    const qsizetype serverEnd = server ? nameEnd(path, server) : 0;
    qsizetype share = serverEnd;
    while (share < path.size() && isWindowsSlash(path[share]))
        ++share;
    if (server && serverEnd > server && share > serverEnd && nameEnd(path, share) > share) {
        const qsizetype shareEnd = nameEnd(path, share);
        stored = {true,
                  u"\\\\%1\\%2\\"_qs.arg(path.sliced(server, serverEnd - server),
                                         path.sliced(share, shareEnd - share)),
                  {}};
        rest = shareEnd;
    } else if (path.size() > 2 && path[0].isLetter() && path[0].unicode() < 128 && path[1] == u':' &&
               isWindowsSlash(path[2])) {
        stored = {true, path.first(2) + u'\\', {}};
        rest = 3;
    } else if (path.startsWith(u'/')) {
        stored = {false, u"/"_qs, {}};
        rest = 1;
    } else {
        return std::nullopt;
    }
    // "." and ".." are resolved by name, as Windows resolves them: ".." never climbs above the root, so no
    // name of a stored path can lead out of the folder its head is mapped to.
    for (qsizetype start = rest; start < path.size();) {
        const qsizetype end = stored.windows ? nameEnd(path, start) : qsizetype(path.indexOf(u'/', start));
        const QStringView name = QStringView(path).sliced(start, (end < 0 ? path.size() : end) - start);
        if (name == u"..") {
            if (!stored.names.isEmpty())
                stored.names.removeLast();
        } else if (!name.isEmpty() && name != u".") {
            stored.names.append(name.toString());
        }
        start = end < 0 ? path.size() : end + 1;
    }
    return stored;
}

bool sameNames(const QStringList& names, const QStringList& others, qsizetype count, Qt::CaseSensitivity cs)
{
    if (names.size() < count || others.size() < count)
        return false;
    for (qsizetype i = 0; i < count; ++i) {
        if (names[i].compare(others[i], cs) != 0)
            return false;
    }
    return true;
}

// Whether the head is the root and first names of the path.
bool begins(const StoredPath& head, const StoredPath& path)
{
    return head.windows == path.windows && head.root.compare(path.root, path.nameCase()) == 0 &&
           sameNames(head.names, path.names, head.names.size(), path.nameCase());
}

// The entry of the folder with the name, exactly, or else the one entry that matches it without regard to
// letter case.
std::optional<QString> entryOf(const QString& folder, const QString& name, platform::FolderListings& listings)
{
    const QString exact = QDir(folder).filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    return listings.caseMatch(folder, name);
}

} // namespace

bool isSameStoredHead(const QString& head, const QString& other)
{
    const auto first = parsed(head);
    const auto second = parsed(other);
    return first && second && first->names.size() == second->names.size() && begins(*first, *second);
}

std::optional<QString> findMappedPicture(const QString& stored, const QList<FolderMapping>& mappings,
                                         platform::FolderListings& listings)
{
    const auto path = parsed(stored);
    if (!path)
        return std::nullopt;
    const FolderMapping* longest = nullptr;
    qsizetype longestNames = -1;
    for (const FolderMapping& mapping : mappings) {
        const auto head = parsed(mapping.storedHead);
        if (head && head->names.size() > longestNames && head->names.size() < path->names.size() &&
            begins(*head, *path)) {
            longest = &mapping;
            longestNames = head->names.size();
        }
    }
    if (!longest)
        return std::nullopt;
    QString here = platform::toQtPath(longest->folder);
    for (qsizetype i = longestNames; i < path->names.size(); ++i) {
        const auto entry = entryOf(here, path->names[i], listings);
        if (!entry)
            return std::nullopt;
        here = *entry;
    }
    if (!QFileInfo(here).isFile())
        return std::nullopt;
    return platform::toNativePath(here);
}

std::optional<FolderMapping> mappingBetween(const QString& stored, const QString& chosen)
{
    const auto from = parsed(stored);
    const auto to = parsed(chosen);
    if (!from || !to)
        return std::nullopt;
    qsizetype shared = 0;
    while (shared < from->names.size() && shared < to->names.size() &&
           from->names[from->names.size() - 1 - shared].compare(to->names[to->names.size() - 1 - shared],
                                                                Qt::CaseInsensitive) == 0)
        ++shared;
    if (shared == 0)
        return std::nullopt;
    const FolderMapping mapping{from->head(from->names.size() - shared),
                                platform::toNativePath(to->head(to->names.size() - shared))};
    // A head mapped to itself would find nothing new.
    if (isSameStoredHead(mapping.storedHead, platform::toQtPath(mapping.folder)))
        return std::nullopt;
    return mapping;
}

} // namespace pokoperi
