#pragma once

// A trash folder read as a desktop file manager reads it (the freedesktop.org trash layout): each file
// of files/ with the record of the same name and ".trashinfo" in info/, which holds the three lines
// "[Trash Info]", "Path=" and the escaped original path, "DeletionDate=" and the local time of the deletion.
// The tests' trash lies under an XDG_DATA_HOME of their own: the machine's real trash is never touched.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

#include <optional>

namespace pokoperi::testing {

// One .trashinfo record as written.
struct TrashRecord
{
    QByteArray path;    // the Path= value, escaped as written: absolute, or relative to a top folder
    QDateTime deleted;  // the DeletionDate= value, local time to the second
    QByteArray written; // the DeletionDate= value as written, for a test's message
};

// A record's bytes read as the format has them, each line ended by "\n" and nothing after the last:
// "[Trash Info]", "Path=" and the path, "DeletionDate=" and a time yyyy-MM-ddThh:mm:ss; nothing when they
// are not that.
inline std::optional<TrashRecord> parsedTrashRecord(const QByteArray& bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() != 4 || lines[0] != "[Trash Info]" || !lines[1].startsWith("Path=") ||
        lines[1].size() == 5 || !lines[2].startsWith("DeletionDate=") || !lines[3].isEmpty())
        return std::nullopt;
    TrashRecord record{lines[1].mid(5), {}, lines[2].mid(13)};
    record.deleted = QDateTime::fromString(QString::fromLatin1(record.written), u"yyyy-MM-ddThh:mm:ss"_qs);
    if (!record.deleted.isValid())
        return std::nullopt;
    return record;
}

// Whether a deletion time as a record writes it falls between two moments of the clock taken around the
// deletion: the record drops the milliseconds, so the first moment counts from the start of its second.
inline bool deletedBetween(const QDateTime& deleted, const QDateTime& from, const QDateTime& to)
{
    return deleted >= from.addMSecs(-from.time().msec()) && deleted <= to;
}

struct TrashedFile
{
    QString original; // the path the record names, unescaped
    QByteArray content;
    QDateTime deleted;
};

struct TrashContents
{
    QMap<QString, TrashedFile> files; // by the name in the trash
    QString problem;                  // a file without its record, a record without its file, a bad record
};

// The home trash of a data home.
inline QString homeTrashOf(const QString& dataHome)
{
    return dataHome + u"/Trash"_qs;
}

// The trash's files; a record naming its file relative to a top folder (the top of the file system of a trash
// there) names it from `top`.
inline TrashContents trashContents(const QString& trash, const QString& top = {})
{
    const QString suffix = u".trashinfo"_qs;
    TrashContents contents;
    const QDir files(trash + u"/files"_qs);
    const QDir info(trash + u"/info"_qs);
    const QStringList records = info.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : files.entryList(QDir::Files | QDir::Hidden)) {
        if (!records.contains(name + suffix)) {
            contents.problem = name + u" has no record"_qs;
            return contents;
        }
    }
    for (const QString& record : records) {
        // The suffix first: a shorter name cannot be chopped.
        if (!record.endsWith(suffix)) {
            contents.problem = record + u" is not named as a record"_qs;
            return contents;
        }
        const QString name = record.chopped(suffix.size());
        QFile infoFile(info.filePath(record)), file(files.filePath(name));
        if (!infoFile.open(QIODevice::ReadOnly) || !file.open(QIODevice::ReadOnly)) {
            contents.problem = record + u" has no file"_qs;
            return contents;
        }
        const auto parsed = parsedTrashRecord(infoFile.readAll());
        const bool absolute = parsed && parsed->path.startsWith('/');
        if (!parsed || (!absolute && top.isEmpty())) {
            contents.problem = record + u" is not a trash record"_qs;
            return contents;
        }
        const QString path = QFile::decodeName(QByteArray::fromPercentEncoding(parsed->path));
        contents.files.insert(name, {absolute ? path : top + u'/' + path, file.readAll(), parsed->deleted});
    }
    return contents;
}

// Puts every file of the trash back where its record says, as a file manager's "restore" does; false when
// one could not be.
inline bool restoreAll(const QString& trash, const QString& top = {})
{
    const TrashContents contents = trashContents(trash, top);
    if (!contents.problem.isEmpty())
        return false;
    for (auto file = contents.files.begin(); file != contents.files.end(); ++file) {
        if (QFileInfo::exists(file->original) ||
            !QFile::rename(trash + u"/files/"_qs + file.key(), file->original) ||
            !QFile::remove(trash + u"/info/"_qs + file.key() + u".trashinfo"_qs))
            return false;
    }
    return true;
}

} // namespace pokoperi::testing
