/*
 * Keeps the folder mappings in folders.dat and in state.pictureFolders, and finds through them the
 * pictures whose stored path names no file here. readPictureFolders loads the list, pictureFileOf
 * searches it, and pictureFolderLearntOnOffer extends it through addPictureFolder, which changes
 * the state only after the file is written. Lines that hold no mapping are carried along when the
 * file is rewritten.
 */
#include "common/picture_folders.h"

#include "platform/system/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace pokoperi {

namespace {

Q_LOGGING_CATEGORY(lcPictureFolders, "pokoperi.picturefolders")

constexpr int mappingTexts = 2;

QString foldersFile(const AppState& state)
{
    return state.programFolder + u"folders.dat"_qs;
}

bool namesAFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(platform::toQtPath(path)).isFile();
}

std::optional<FolderMapping> mappingOf(const record::ListLine& line)
{
    if (!line.texts)
        return std::nullopt;
    return FolderMapping{(*line.texts)[0], (*line.texts)[1]};
}

QList<FolderMapping> mappingsOf(const QList<record::ListLine>& lines)
{
    QList<FolderMapping> mappings;
    for (const record::ListLine& line : lines) {
        if (const auto mapping = mappingOf(line))
            mappings.append(*mapping);
    }
    return mappings;
}

// The lines of the file as it is now, none without the file; or why it could not be read whole.
struct FolderLines
{
    QList<record::ListLine> lines;
    record::RecordFailure failure;
};

FolderLines readFolderLines(const AppState& state)
{
    FolderLines read;
    // Without the file, failure stays unset and lines stays empty, so the first mapping can still
    // be added.
    if (QFileInfo::exists(platform::toQtPath(foldersFile(state))))
        read.failure = record::readListLines(foldersFile(state), mappingTexts, read.lines);
    return read;
}

} // namespace

record::RecordFailure readPictureFolders(AppState& state)
{
    // Cleared before reading, so a failed read leaves no earlier mappings in use.
    state.pictureFolders.clear();
    const auto [lines, failure] = readFolderLines(state);
    if (failure)
        return failure;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Blank lines are passed over without a warning.
        if (!lines[i].texts && !lines[i].bytes.trimmed().isEmpty())
            qCWarning(lcPictureFolders)
                << "line" << i + 1 << "of" << foldersFile(state) << "holds no mapping; it is left as it is";
    }
    state.pictureFolders = mappingsOf(lines);
    return std::nullopt;
}

record::RecordFailure addPictureFolder(AppState& state, const FolderMapping& mapping)
{
    // The file is read again because the state lacks the lines that hold no mapping. A file that
    // cannot be read ends the call here, as writing it anew would lose its content.
    const auto [lines, failure] = readFolderLines(state);
    if (failure)
        return failure;
    const record::MadeListLine added =
        record::listLine(foldersFile(state), {mapping.storedHead, mapping.folder});
    if (added.failure)
        return added.failure;
    QList<record::ListLine> kept;
    for (const record::ListLine& line : lines) {
        const auto held = mappingOf(line);
        if (!held || !isSameStoredHead(held->storedHead, mapping.storedHead))
            kept.append(line);
    }
    kept.append(added.line);
    if (auto notWritten = record::writeListLines(foldersFile(state), kept))
        return notWritten;
    state.pictureFolders = mappingsOf(kept);
    return std::nullopt;
}

QString pictureFolderNotAdded(const record::RecordError& failure)
{
    const QString path = platform::toNativePath(failure.path);
    if (failure.kind == record::RecordError::Kind::CannotWrite ||
        failure.kind == record::RecordError::Kind::Unstorable)
        return u"写真の場所を記録できませんでした。ほかの写真はこれまでどおり見つかりません。\n%1"_qs.arg(
            path);
    return u"写真の場所を記録できませんでした。これまでの場所を記録したファイルを読めないため、"
           u"ファイルは書き換えずにそのまま残しています。ほかの写真はこれまでどおり見つかりません。\n%1"_qs
               .arg(path);
}

bool hasPictureFolder(const AppState& state, const FolderMapping& mapping)
{
    // cleanPath drops the separator at the end, so /b/ and /b compare equal.
    const QString folder = QDir::cleanPath(platform::toQtPath(mapping.folder));
    for (const FolderMapping& held : state.pictureFolders) {
        if (isSameStoredHead(held.storedHead, mapping.storedHead) &&
            QDir::cleanPath(platform::toQtPath(held.folder)) == folder)
            return true;
    }
    return false;
}

QString pictureFileOf(const AppState& state, const QString& stored)
{
    if (stored.isEmpty() || namesAFile(stored))
        return stored;
    // When no mapping finds a file, the stored path comes back unchanged, which isMissingPicture
    // then recognises as naming no file.
    return findMappedPicture(stored, state.pictureFolders, state.pictureFolderListings).value_or(stored);
}

bool isMissingPicture(const AppState& state, const QString& stored)
{
    return !stored.isEmpty() && !namesAFile(pictureFileOf(state, stored));
}

bool pictureFolderLearntOnOffer(platform::MessageBoxes& messages, AppState& state, const QString& stored,
                                const QString& chosen, const QString& caption)
{
    // "決定" without a click hands in the stored path itself, which teaches nothing.
    if (chosen == stored)
        return false;
    const auto mapping = mappingBetween(stored, chosen);
    // A head mapped to this folder already (the picture was missing for another reason, such as two names
    // differing only in case) would only be asked about again.
    if (!mapping || hasPictureFolder(state, *mapping))
        return false;
    if (!messages.askYes(u"ほかの見つからない写真も「%1」から探しますか？"_qs.arg(mapping->folder),
                         u"写真の場所"_qs))
        return false;
    // The chosen picture has been kept by now; a failure here loses only the mapping.
    if (const auto failure = addPictureFolder(state, *mapping)) {
        messages.tell(pictureFolderNotAdded(*failure), caption);
        return false;
    }
    return true;
}

} // namespace pokoperi
