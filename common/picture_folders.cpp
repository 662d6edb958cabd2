#include "common/picture_folders.h"

#include "platform/system/paths.h"

#include <QFileInfo>

namespace pokoperi {

namespace {

QString foldersFile(const AppState& state)
{
    return state.programFolder + u"folders.dat"_qs;
}

bool namesAFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(platform::toQtPath(path)).isFile();
}

} // namespace

record::RecordFailure readPictureFolders(AppState& state)
{
    state.pictureFolders.clear();
    if (!QFileInfo::exists(platform::toQtPath(foldersFile(state))))
        return std::nullopt;
    QList<QStringList> records;
    if (auto failure = record::readTextRecords(foldersFile(state), 2, records))
        return failure;
    for (const QStringList& mapping : records)
        state.pictureFolders.append({mapping[0], mapping[1]});
    return std::nullopt;
}

record::RecordFailure addPictureFolder(AppState& state, const platform::FolderMapping& mapping)
{
    QList<platform::FolderMapping> folders;
    QList<QStringList> records;
    for (const platform::FolderMapping& kept : state.pictureFolders) {
        if (platform::isSameStoredHead(kept.storedHead, mapping.storedHead))
            continue;
        folders.append(kept);
        records.append({kept.storedHead, kept.folder});
    }
    folders.append(mapping);
    records.append({mapping.storedHead, mapping.folder});
    if (auto failure = record::writeTextRecords(foldersFile(state), records))
        return failure;
    state.pictureFolders = folders;
    return std::nullopt;
}

QString pictureFileOf(const AppState& state, const QString& stored)
{
    if (stored.isEmpty() || namesAFile(stored))
        return stored;
    return platform::findMappedPicture(stored, state.pictureFolders).value_or(stored);
}

bool isMissingPicture(const AppState& state, const QString& stored)
{
    return !stored.isEmpty() && !namesAFile(pictureFileOf(state, stored));
}

} // namespace pokoperi
