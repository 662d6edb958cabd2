#include "common/album_changes.h"

#include "common/album_file.h"
#include "common/page_file.h"
#include "platform/system/atomic_write.h"
#include "platform/system/reasons_in_japanese.h"
#include "record/record_file.h"

#include <QLoggingCategory>

namespace pokoperi {

namespace {

Q_LOGGING_CATEGORY(lcChanges, "pokoperi.changes")

// A change record as it stands in its file, before anything tells whether it is a change to make.
struct RecordedChange
{
    qint16 kind = 0;
    QString albumFileName;
    QString albumName;
    qint16 page = 0;
    qint16 pageCount = 0;
};

QString described(const platform::FileError& failure)
{
    return u"%1（%2）"_qs.arg(failure.path, platform::reasonInJapanese(failure.reason));
}

ChangeResult unchanged(const AlbumChange& change, const QString& failure)
{
    return {false, change.pageCount, failure};
}

record::RecordFailure writeChangeRecord(const AlbumChange& change)
{
    const AlbumFiles& album = change.album;
    return record::writeRecord(album.changeRecordPath(), {qint16(change.kind), album.albumFileName(),
                                                          album.name(), change.page, change.pageCount});
}

// What a change record describes, in Japanese for the user.
QString whatItDescribes(const RecordedChange& change)
{
    const QString album =
        u"アルバム「%1」（アルバム名「%2」）の"_qs.arg(change.albumFileName, change.albumName);
    switch (AlbumChangeKind(change.kind)) {
    case AlbumChangeKind::DeletePage:
        return album + u"%1 ページ中 %2 ページ目の削除"_qs.arg(change.pageCount).arg(change.page);
    case AlbumChangeKind::AddPage:
        return album + u"%1 ページ目の追加"_qs.arg(change.page);
    case AlbumChangeKind::DeleteAlbum:
        return album + u"削除"_qs;
    }
    return album + u"種類 %1 の変更"_qs.arg(change.kind);
}

// A change record as found in a folder: the change to make, or why it is not one to make.
struct FoundRecord
{
    bool readable = false;
    RecordedChange recorded;
    std::optional<AlbumChange> change;
    platform::Failure<QString> refusal;
};

// Why the change cannot be one this program made for the album of the folder, or nothing: the album file
// must be the album's, and the change's numbers those of the album file at some moment of the change. A
// deleted page's album counts at most its pages before the change and at least the pages before the deleted
// one (a renumbering that stopped counts the pages it closed up); an added page's album counts the pages
// before it or with it.
platform::Failure<QString> refusalOf(const AlbumChange& change)
{
    const AlbumFiles& files = change.album;
    const bool numbered =
        change.kind == AlbumChangeKind::DeletePage
            ? change.page >= 1 && change.page <= change.pageCount && change.pageCount <= maxPageCount
        : change.kind == AlbumChangeKind::AddPage
            ? change.pageCount >= 0 && change.page == change.pageCount + 1 && change.page <= maxPageCount
            : change.page == 0 && change.pageCount == 0;
    if (!numbered)
        return u"ページの番号が正しくない"_qs;

    const QString albumPath = files.albumFilePath();
    if (!files.hasAlbumFile()) {
        if (change.kind == AlbumChangeKind::DeleteAlbum)
            return std::nullopt; // the album file goes first
        return u"アルバムファイル %1 がなく、もう行えない"_qs.arg(albumPath);
    }
    AlbumRecord album;
    if (const auto failure = readAlbumFile(albumPath, album))
        return u"アルバムファイル %1 を読めない"_qs.arg(albumPath);
    if (album.albumName != files.name())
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

// A record of the folder is a change to make only when it is of a kind this program makes, for a plain album
// name whose change record is the record's own name, and whose album file lies in the folder: for a page's
// change the album file the album was open as, whatever its name; for an album's deletion NAME.alb, the one
// file an album deletion takes. refusalOf then holds it against the album file.
FoundRecord readChangeRecord(const AlbumFolder& folder, const QString& name)
{
    FoundRecord found;
    RecordedChange& recorded = found.recorded;
    if (const auto failure = record::readRecord(
            folder.pathOf(name),
            {recorded.kind, recorded.albumFileName, recorded.albumName, recorded.page, recorded.pageCount})) {
        found.refusal = u"記録として読めない"_qs;
        return found;
    }
    found.readable = true;
    const auto kind = AlbumChangeKind(recorded.kind);
    if (kind != AlbumChangeKind::DeletePage && kind != AlbumChangeKind::AddPage &&
        kind != AlbumChangeKind::DeleteAlbum) {
        found.refusal = u"このぽこぺりの行う変更ではない"_qs;
        return found;
    }
    if (!isPlainAlbumName(recorded.albumName)) {
        found.refusal = u"アルバム名「%1」がファイル名として使えない"_qs.arg(recorded.albumName);
        return found;
    }
    const auto album = kind == AlbumChangeKind::DeleteAlbum
                           ? AlbumFiles::of(folder, recorded.albumName)
                           : AlbumFiles::of(folder, recorded.albumName, recorded.albumFileName);
    if (!album || recorded.albumFileName != album->albumFileName()) {
        found.refusal = u"アルバム名「%1」のアルバムファイルではない「%2」を指している"_qs.arg(
            recorded.albumName, recorded.albumFileName);
        return found;
    }
    if (name != album->changeRecordName()) {
        found.refusal = u"記録の名前がアルバム名「%1」のものではない"_qs.arg(recorded.albumName);
        return found;
    }
    found.change = AlbumChange{kind, *album, recorded.page, recorded.pageCount};
    found.refusal = refusalOf(*found.change);
    return found;
}

// A record that is not to be made is kept under another name, so that nothing acts on it and it is told
// once: what it was, why it was not made and where it is now.
QString setAsideReport(platform::FileOperations& files, const AlbumFolder& folder, const QString& name,
                       const FoundRecord& found)
{
    const QString path = folder.pathOf(name);
    const QString what =
        found.readable ? u"\n記録の内容: %1"_qs.arg(whatItDescribes(found.recorded)) : QString();
    const platform::SetAside aside = platform::setAsideFile(files, folder.path(), name);
    if (aside.failure)
        return u"変更の記録 %1 は、%2ため、行いませんでした。名前を変えて残すこともできなかったため、"
               u"次に開くときにもう一度知らせます。\n%3%4"_qs.arg(path, *found.refusal,
                                                                  described(*aside.failure), what);
    return u"変更の記録 %1 は、%2ため、行わずに名前を変えて残しました。\n%3%4"_qs.arg(
        path, *found.refusal, folder.pathOf(aside.name), what);
}

// The record goes once the change is complete, or was withdrawn before any file changed; the folder is
// flushed, so that a power cut never brings back the record of a change already made. A record that cannot
// be deleted stays where it is: the change it names is made, so the next opening of the folder completes it
// without changing a file and tells so once.
void removeChangeRecord(platform::FileOperations& files, const AlbumFiles& album)
{
    if (const auto failure = files.deleteFile(album.folder().path(), album.changeRecordName())) {
        qCWarning(lcChanges, "the record of a change made stays until the next opening: %s (%s)",
                  qPrintable(failure->path), qPrintable(failure->reason));
        return;
    }
    platform::syncFolder(album.folder().path());
}

// Sets the album file's page count, unless it holds that count already. An album file that cannot be read,
// or that another album's record has replaced, is not written either.
platform::Failure<QString> writePageCount(const AlbumChange& change, qint16 pageCount)
{
    const QString path = change.album.albumFilePath();
    const QString notWritten = u"アルバムファイルに書き込めませんでした。ページは %1 ページになりましたが、"
                               u"アルバムファイルには前のページ数 %2 が残っています。\n%3"_qs.arg(pageCount)
                                   .arg(change.pageCount)
                                   .arg(path);
    AlbumRecord album;
    if (const auto failure = readAlbumFile(path, album))
        return notWritten;
    if (album.albumName != change.album.name())
        return notWritten;
    if (album.pageCount == pageCount)
        return std::nullopt;
    album.pageCount = pageCount;
    if (const auto failure = writeAlbumFile(path, album))
        return notWritten;
    return std::nullopt;
}

// Deleting page k of n: while every file from k to n is there, nothing has happened yet and page k goes
// first, to the trash under the name it had (deleted where no trash can take it). Then the files still there
// from k on are renamed, in ascending order, to the numbers from k up, which closes the one gap the deletion
// or an interrupted renaming left, and the album counts them.
ChangeResult deletePageFiles(platform::FileOperations& files, const AlbumChange& change)
{
    const AlbumFiles& album = change.album;
    const QString& folder = album.folder().path();
    QList<int> present;
    for (int n = change.page; n <= change.pageCount; ++n) {
        if (album.hasPageFile(n))
            present.append(n);
    }
    if (present.size() == change.pageCount - change.page + 1) {
        if (const auto failure = files.trashFile(folder, album.pageFileName(change.page)))
            return unchanged(change, u"ページのファイルを削除できないため、ページを削除しませんでした。"
                                     u"ファイルは何も変わっていません。\n%1"_qs.arg(described(*failure)));
        present.removeFirst();
    }
    ChangeResult result{true, change.pageCount, std::nullopt};
    int next = change.page;
    for (const int n : present) {
        if (n != next) {
            if (const auto failure =
                    files.renameFile(folder, album.pageFileName(n), album.pageFileName(next))) {
                const QString outside = n == present.last() ? album.pageFileName(n)
                                                            : album.pageFileName(n) + u"〜"_qs +
                                                                  album.pageFileName(present.last());
                result.failure = u"ページは削除しましたが、後ろのページの番号を付け直せませんでした。\n%1\n"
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
    if (const auto failure = writePageCount(change, result.pageCount))
        result.failure = result.failure ? *result.failure + u"\n\n"_qs + *failure : *failure;
    return result;
}

// Adding page n: its file was written whole or not at all, and the album counts it when it is there.
ChangeResult countAddedPage(const AlbumChange& change)
{
    const bool written = change.album.hasPageFile(change.page);
    const qint16 pageCount = written ? change.page : change.pageCount;
    return {written, pageCount, writePageCount(change, pageCount)};
}

// Deleting an album: its album file first, so that it is never shown half deleted, then every page file of
// its name, also those above its page count that a failed renumbering or an interrupted page left; each goes
// to the trash, from where the desktop restores it to its place, or is deleted where no trash can take it.
ChangeResult deleteAlbumFiles(platform::FileOperations& files, const AlbumChange& change)
{
    const AlbumFiles& album = change.album;
    const QString& folder = album.folder().path();
    if (album.hasAlbumFile()) {
        if (const auto failure = files.trashFile(folder, album.albumFileName()))
            return unchanged(change, albumNotDeleted(*failure));
    }
    ChangeResult result{true, 0, std::nullopt};
    const platform::FileListing pages = platform::listFiles(
        folder, [&album](const QString& name) { return isPageFileName(album.name(), name); });
    if (pages.failure) {
        result.failure = u"アルバムファイルは削除しましたが、ページのファイルを探せませんでした。\n%1"_qs.arg(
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
        result.failure =
            u"アルバムファイルは削除しましたが、次のページのファイルを削除できませんでした。\n%1"_qs.arg(
                left.join(u'\n'));
    return result;
}

ChangeResult carryOut(platform::FileOperations& files, const AlbumChange& change)
{
    switch (change.kind) {
    case AlbumChangeKind::DeletePage:
        return deletePageFiles(files, change);
    case AlbumChangeKind::AddPage:
        return countAddedPage(change);
    case AlbumChangeKind::DeleteAlbum:
        return deleteAlbumFiles(files, change);
    }
    return unchanged(change, u"この変更は行えません。"_qs);
}

// Carries the change out and removes its record unless it stopped after changing a file.
ChangeResult finish(platform::FileOperations& files, const AlbumChange& change)
{
    ChangeResult result = carryOut(files, change);
    if (!result.failure || !result.changed)
        removeChangeRecord(files, change.album);
    return result;
}

QString reportOf(const AlbumChange& change, const ChangeResult& result)
{
    const QString album = u"アルバム「%1」"_qs.arg(change.album.albumFileName());
    if (result.failure)
        return u"%1の前回の変更を最後まで行えませんでした。次にこのアルバムを開くときに、もう一度行います。\n\n%2"_qs
            .arg(album, *result.failure);
    switch (change.kind) {
    case AlbumChangeKind::DeletePage:
        return u"%1の前回のページの削除が途中で終わっていたため、最後まで行いました。アルバムは %2 ページです。"_qs
            .arg(album)
            .arg(result.pageCount);
    case AlbumChangeKind::AddPage:
        if (!result.changed)
            return u"%1に前回ページを加える途中で、ページのファイルを書き込む前に止まっていました。"
                   u"そのページは加えていません。アルバムは %2 ページのままです。"_qs.arg(album)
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

ChangeResult makeChange(platform::FileOperations& files, const AlbumChange& change,
                        const std::function<platform::Failure<QString>()>& firstStep)
{
    const AlbumFiles& album = change.album;
    if (change.kind != AlbumChangeKind::DeleteAlbum && album.hasChangeRecord()) {
        const QString notNow =
            u"\n\nそのため、今回の操作はまだ行っていません。もう一度やり直してください。"_qs;
        const FoundRecord pending = readChangeRecord(album.folder(), album.changeRecordName());
        if (pending.refusal)
            return unchanged(
                change, setAsideReport(files, album.folder(), album.changeRecordName(), pending) + notNow);
        if (*pending.change != change) {
            ChangeResult finished = finish(files, *pending.change);
            finished.failure = reportOf(*pending.change, finished) + notNow;
            return finished;
        }
    }
    if (change.kind == AlbumChangeKind::AddPage && album.hasPageFile(change.page)) {
        // A file above the page count is not part of the album and is replaced by the new page; it goes
        // first (to the trash, as it may hold a page the user wants), so that an interruption never takes its
        // old content for the new page.
        if (const auto failure = files.trashFile(album.folder().path(), album.pageFileName(change.page)))
            return unchanged(change,
                             u"ページのファイルに書き込めませんでした。\n%1"_qs.arg(described(*failure)));
    }
    if (const auto failure = writeChangeRecord(change))
        return unchanged(change, u"アルバムのフォルダに書き込めないため、何も変えませんでした。\n%1"_qs.arg(
                                     album.changeRecordPath()));
    if (firstStep) {
        if (const auto failure = firstStep()) {
            removeChangeRecord(files, album);
            return unchanged(change, *failure);
        }
    }
    return finish(files, change);
}

QStringList finishInterruptedChanges(platform::FileOperations& files, const AlbumFolder& folder)
{
    const platform::FileListing records = platform::listFiles(folder.path(), isChangeRecordName);
    QStringList reports;
    for (const QString& name : records.names) {
        const FoundRecord found = readChangeRecord(folder, name);
        reports.append(found.refusal ? setAsideReport(files, folder, name, found)
                                     : reportOf(*found.change, finish(files, *found.change)));
    }
    return reports;
}

qsizetype finishInterruptedChanges(platform::Services& services, const AlbumFolder& folder,
                                   const QString& title)
{
    const QStringList reports = finishInterruptedChanges(services.files, folder);
    for (const QString& report : reports)
        services.messages.tell(report, title);
    return reports.size();
}

} // namespace pokoperi
