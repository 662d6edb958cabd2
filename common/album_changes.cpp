#include "common/album_changes.h"

#include "common/album_file.h"
#include "common/page_file.h"
#include "platform/system/atomic_write.h"
#include "platform/system/paths.h"
#include "record/record_file.h"

namespace pokoperi {

namespace {

const QString recordSuffix = u".pokoperi-change"_qs;

QString recordName(const QString& albumName)
{
    return albumName + recordSuffix;
}

QString pathIn(const QString& folder, const QString& name)
{
    return platform::withTrailingSeparator(folder) + name;
}

QString pageName(const AlbumChange& change, int n)
{
    return pageFileName(change.albumName, n);
}

QString described(const platform::FileError& failure)
{
    return u"%1（%2）"_qs.arg(failure.path, failure.reason);
}

ChangeResult unchanged(const AlbumChange& change, const QString& problem)
{
    return {false, change.pageCount, problem};
}

record::RecordFailure writeChangeRecord(const QString& folder, const AlbumChange& change)
{
    return record::writeRecord(
        pathIn(folder, recordName(change.albumName)),
        {qint16(change.kind), change.albumFileName, change.albumName, change.page, change.pageCount});
}

// What a change record describes, in Japanese for the user.
QString whatItDescribes(const AlbumChange& change)
{
    const QString album =
        u"アルバム「%1」（アルバム名「%2」）の"_qs.arg(change.albumFileName, change.albumName);
    switch (change.kind) {
    case AlbumChangeKind::DeletePage:
        return album + u"%1 ページ中 %2 ページ目の削除"_qs.arg(change.pageCount).arg(change.page);
    case AlbumChangeKind::AddPage:
        return album + u"%1 ページ目の追加"_qs.arg(change.page);
    case AlbumChangeKind::DeleteAlbum:
        return album + u"削除"_qs;
    }
    return album + u"種類 %1 の変更"_qs.arg(qint16(change.kind));
}

// Why the change cannot be one this program made for an album of the folder, or nothing: the record's own
// name, the album file and the page files must all be the album's, and its numbers those of the album file
// at some moment of the change. A deleted page's album counts at most its pages before the change and at
// least the pages before the deleted one (a renumbering that stopped counts the pages it closed up); an added
// page's album counts the pages before it or with it.
std::optional<QString> refusalOf(const QString& folder, const QString& name, const AlbumChange& change)
{
    if (change.kind != AlbumChangeKind::DeletePage && change.kind != AlbumChangeKind::AddPage &&
        change.kind != AlbumChangeKind::DeleteAlbum)
        return u"このぽこぺりの行う変更ではない"_qs;
    if (!isPlainAlbumName(change.albumName))
        return u"アルバム名「%1」がファイル名として使えない"_qs.arg(change.albumName);
    if (change.albumFileName != change.albumName + u".alb"_qs)
        return u"アルバム名「%1」のアルバムファイルではない「%2」を指している"_qs.arg(change.albumName,
                                                                                      change.albumFileName);
    if (name != recordName(change.albumName))
        return u"記録の名前がアルバム名「%1」のものではない"_qs.arg(change.albumName);
    const bool numbered =
        change.kind == AlbumChangeKind::DeletePage
            ? change.page >= 1 && change.page <= change.pageCount && change.pageCount <= maxPageCount
        : change.kind == AlbumChangeKind::AddPage
            ? change.pageCount >= 0 && change.page == change.pageCount + 1 && change.page <= maxPageCount
            : change.page == 0 && change.pageCount == 0;
    if (!numbered)
        return u"ページの番号が正しくない"_qs;

    const QString albumPath = pathIn(folder, change.albumFileName);
    if (!platform::isFileIn(folder, change.albumFileName)) {
        if (change.kind == AlbumChangeKind::DeleteAlbum)
            return std::nullopt; // the album file goes first
        return u"アルバムファイル %1 がなく、もう行えない"_qs.arg(albumPath);
    }
    AlbumRecord album;
    if (readAlbumFile(albumPath, album))
        return u"アルバムファイル %1 を読めない"_qs.arg(albumPath);
    if (album.albumName != change.albumName)
        return u"アルバムファイル %1 がほかのアルバム「%2」のものである"_qs.arg(albumPath, album.albumName);
    const bool counted = change.kind == AlbumChangeKind::DeletePage
                             ? album.pageCount >= change.page - 1 && album.pageCount <= change.pageCount
                         : change.kind == AlbumChangeKind::AddPage
                             ? album.pageCount == change.pageCount || album.pageCount == change.page
                             : true;
    if (!counted)
        return u"アルバムファイルのページ数 %1 に合わない"_qs.arg(album.pageCount);
    return std::nullopt;
}

// A change record as found in a folder: the change, or why it is not one to make, with what it describes.
struct FoundRecord
{
    bool readable = false;
    AlbumChange change;
    std::optional<QString> refusal;
};

FoundRecord readChangeRecord(const QString& folder, const QString& name)
{
    FoundRecord found;
    AlbumChange& change = found.change;
    qint16 kind = 0;
    if (record::readRecord(pathIn(folder, name),
                           {kind, change.albumFileName, change.albumName, change.page, change.pageCount})) {
        found.refusal = u"記録として読めない"_qs;
        return found;
    }
    found.readable = true;
    change.kind = AlbumChangeKind(kind);
    found.refusal = refusalOf(folder, name, change);
    return found;
}

// A record that is not to be made is kept under another name, so that nothing acts on it and it is told
// once: what it was, why it was not made and where it is now.
QString setAsideReport(platform::FileOperations& files, const QString& folder, const QString& name,
                       const FoundRecord& found)
{
    const QString path = pathIn(folder, name);
    const QString what =
        found.readable ? u"\n記録の内容: %1"_qs.arg(whatItDescribes(found.change)) : QString();
    const platform::SetAside aside = platform::setAsideFile(files, folder, name);
    if (aside.failure)
        return u"変更の記録 %1 は、%2ため、行いませんでした。名前を変えて残すこともできなかったため、"
               u"次に開くときにもう一度知らせます。\n%3%4"_qs.arg(path, *found.refusal,
                                                                  described(*aside.failure), what);
    return u"変更の記録 %1 は、%2ため、行わずに名前を変えて残しました。\n%3%4"_qs.arg(
        path, *found.refusal, pathIn(folder, aside.name), what);
}

// The record goes once the change is complete, or was withdrawn before any file changed; the folder is
// flushed, so that a power cut never brings back the record of a change already made.
void removeChangeRecord(const QString& folder, const AlbumChange& change)
{
    if (platform::deleteFile(folder, recordName(change.albumName)))
        return;
    platform::syncFolder(folder);
}

// Sets the album file's page count, unless it holds that count already.
std::optional<QString> writePageCount(const QString& folder, const AlbumChange& change, qint16 pageCount)
{
    const QString path = pathIn(folder, change.albumFileName);
    AlbumRecord album;
    if (!readAlbumFile(path, album) && album.albumName == change.albumName) {
        if (album.pageCount == pageCount)
            return std::nullopt;
        album.pageCount = pageCount;
        if (!writeAlbumFile(path, album))
            return std::nullopt;
    }
    return u"アルバムファイルに書き込めませんでした。ページは %1 ページになりましたが、"
           u"アルバムファイルには前のページ数 %2 が残っています。\n%3"_qs.arg(pageCount)
               .arg(change.pageCount)
               .arg(path);
}

// Deleting page k of n: while every file from k to n is there, nothing has happened yet and page k goes
// first, to the trash under the name it had (deleted where no trash can take it). Then the files still there
// from k on are renamed, in ascending order, to the numbers from k up, which closes the one gap the deletion
// or an interrupted renaming left, and the album counts them.
ChangeResult deletePageFiles(platform::FileOperations& files, const QString& folder,
                             const AlbumChange& change)
{
    QList<int> present;
    for (int n = change.page; n <= change.pageCount; ++n) {
        if (platform::isFileIn(folder, pageName(change, n)))
            present.append(n);
    }
    if (present.size() == change.pageCount - change.page + 1) {
        if (const auto failure = files.trashFile(folder, pageName(change, change.page)))
            return unchanged(change, u"ページのファイルを削除できないため、ページを削除しませんでした。"
                                     u"ファイルは何も変わっていません。\n%1"_qs.arg(described(*failure)));
        present.removeFirst();
    }
    ChangeResult result{true, change.pageCount, std::nullopt};
    int next = change.page;
    for (const int n : present) {
        if (n != next) {
            if (const auto failure = files.renameFile(folder, pageName(change, n), pageName(change, next))) {
                const QString outside =
                    n == present.last() ? pageName(change, n)
                                        : pageName(change, n) + u"〜"_qs + pageName(change, present.last());
                result.problem = u"ページは削除しましたが、後ろのページの番号を付け直せませんでした。\n%1\n"
                                 u"アルバムは %2 ページになりました。ファイル %3 "
                                 u"は、次にアルバムを開くときに番号を付け直して"
                                 u"アルバムに戻します。"_qs.arg(described(*failure))
                                     .arg(next - 1)
                                     .arg(outside);
                break;
            }
        }
        ++next;
    }
    result.pageCount = qint16(next - 1);
    // The new names are on the disk before the album counts them.
    platform::syncFolder(folder);
    if (const auto problem = writePageCount(folder, change, result.pageCount))
        result.problem = result.problem ? *result.problem + u"\n\n"_qs + *problem : *problem;
    return result;
}

// Adding page n: its file was written whole or not at all, and the album counts it when it is there.
ChangeResult countAddedPage(const QString& folder, const AlbumChange& change)
{
    const bool written = platform::isFileIn(folder, pageName(change, change.page));
    const qint16 pageCount = written ? change.page : change.pageCount;
    return {written, pageCount, writePageCount(folder, change, pageCount)};
}

// Deleting an album: its album file first, so that it is never shown half deleted, then every page file of
// its name, also those above its page count that a failed renumbering or an interrupted page left; each goes
// to the trash, from where the desktop restores it to its place, or is deleted where no trash can take it.
ChangeResult deleteAlbumFiles(platform::FileOperations& files, const QString& folder,
                              const AlbumChange& change)
{
    if (platform::isFileIn(folder, change.albumFileName)) {
        if (const auto failure = files.trashFile(folder, change.albumFileName))
            return unchanged(change, albumNotDeleted(*failure));
    }
    ChangeResult result{true, 0, std::nullopt};
    const platform::FileListing pages = platform::listFiles(
        folder, [&change](const QString& name) { return isPageFileName(change.albumName, name); });
    if (pages.failure) {
        result.problem = u"アルバムファイルは削除しましたが、ページのファイルを探せませんでした。\n%1"_qs.arg(
            described(*pages.failure));
        return result;
    }
    QStringList left;
    for (const QString& name : pages.names) {
        if (const auto failure = files.trashFile(folder, name))
            left.append(described(*failure));
    }
    // The pages' removal is on the disk before the record's: a file system that orders its folder changes
    // otherwise could keep the record's removal through a power cut and lose theirs, leaving pages without
    // their album and without the record that would remove them.
    platform::syncFolder(folder);
    if (!left.isEmpty())
        result.problem =
            u"アルバムファイルは削除しましたが、次のページのファイルを削除できませんでした。\n%1"_qs.arg(
                left.join(u'\n'));
    return result;
}

ChangeResult carryOut(platform::FileOperations& files, const QString& folder, const AlbumChange& change)
{
    switch (change.kind) {
    case AlbumChangeKind::DeletePage:
        return deletePageFiles(files, folder, change);
    case AlbumChangeKind::AddPage:
        return countAddedPage(folder, change);
    case AlbumChangeKind::DeleteAlbum:
        return deleteAlbumFiles(files, folder, change);
    }
    return unchanged(change, u"この変更は行えません。"_qs);
}

// Carries the change out and removes its record unless it stopped after changing a file.
ChangeResult finish(platform::FileOperations& files, const QString& folder, const AlbumChange& change)
{
    ChangeResult result = carryOut(files, folder, change);
    if (!result.problem || !result.changed)
        removeChangeRecord(folder, change);
    return result;
}

QString reportOf(const AlbumChange& change, const ChangeResult& result)
{
    const QString album = u"アルバム「%1」"_qs.arg(change.albumFileName);
    if (result.problem)
        return u"%1の前回の変更を最後まで行えませんでした。次にこのアルバムを開くときに、もう一度行います。\n\n%2"_qs
            .arg(album, *result.problem);
    switch (change.kind) {
    case AlbumChangeKind::DeletePage:
        return u"%1の前回のページの削除が途中で終わっていたため、最後まで行いました。アルバムは %2 ページです。"_qs
            .arg(album)
            .arg(result.pageCount);
    case AlbumChangeKind::AddPage:
        if (!result.changed)
            return u"%1の前回の新しいページは、ページのファイルを書き込む前に止まっていたため、加わっていませ"
                   u"ん。"
                   u"アルバムは %2 ページのままです。"_qs.arg(album)
                       .arg(result.pageCount);
        return u"%1の前回の新しいページの書き込みが途中で終わっていたため、最後まで行いました。"
               u"アルバムは %2 ページです。"_qs.arg(album)
                   .arg(result.pageCount);
    case AlbumChangeKind::DeleteAlbum:
        return u"%1の前回の削除が途中で終わっていたため、残っていたファイルを削除しました。"_qs.arg(album);
    }
    return album;
}

} // namespace

QString albumNotDeleted(const platform::FileError& failure)
{
    return u"アルバムファイルを削除できませんでした。何も削除していません。\n%1"_qs.arg(described(failure));
}

ChangeResult makeChange(platform::FileOperations& files, const QString& folder, const AlbumChange& change,
                        const std::function<std::optional<QString>()>& firstStep)
{
    if (change.kind != AlbumChangeKind::DeleteAlbum &&
        platform::isFileIn(folder, recordName(change.albumName))) {
        const QString notNow = u"\n\n今の操作は行っていません。もう一度行ってください。"_qs;
        const FoundRecord pending = readChangeRecord(folder, recordName(change.albumName));
        if (pending.refusal)
            return unchanged(change,
                             setAsideReport(files, folder, recordName(change.albumName), pending) + notNow);
        if (!(pending.change == change)) {
            ChangeResult finished = finish(files, folder, pending.change);
            finished.problem = reportOf(pending.change, finished) + notNow;
            return finished;
        }
    }
    if (change.kind == AlbumChangeKind::AddPage &&
        platform::isFileIn(folder, pageName(change, change.page))) {
        // A file above the page count is not part of the album and is replaced by the new page; it goes
        // first (to the trash, as it may hold a page the user wants), so that an interruption never takes its
        // old content for the new page.
        if (const auto failure = files.trashFile(folder, pageName(change, change.page)))
            return unchanged(change,
                             u"ページのファイルに書き込めませんでした。\n%1"_qs.arg(described(*failure)));
    }
    if (writeChangeRecord(folder, change))
        return unchanged(change, u"アルバムのフォルダに書き込めないため、何も変えませんでした。\n%1"_qs.arg(
                                     pathIn(folder, recordName(change.albumName))));
    if (firstStep) {
        if (const auto problem = firstStep()) {
            removeChangeRecord(folder, change);
            return unchanged(change, *problem);
        }
    }
    return finish(files, folder, change);
}

QStringList finishInterruptedChanges(platform::FileOperations& files, const QString& folder)
{
    const platform::FileListing records =
        platform::listFiles(folder, [](const QString& name) { return name.endsWith(recordSuffix); });
    QStringList reports;
    for (const QString& name : records.names) {
        const FoundRecord found = readChangeRecord(folder, name);
        reports.append(found.refusal ? setAsideReport(files, folder, name, found)
                                     : reportOf(found.change, finish(files, folder, found.change)));
    }
    return reports;
}

bool finishInterruptedChanges(platform::Services& services, const QString& folder, const QString& title)
{
    const QStringList reports = finishInterruptedChanges(services.files, folder);
    for (const QString& report : reports)
        services.messages.tell(report, title);
    return !reports.isEmpty();
}

} // namespace pokoperi
