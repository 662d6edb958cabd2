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

namespace pokoperi::testing {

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
    TrashContents contents;
    const QDir files(trash + u"/files"_qs);
    const QDir info(trash + u"/info"_qs);
    const QStringList records = info.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : files.entryList(QDir::Files | QDir::Hidden)) {
        if (!records.contains(name + u".trashinfo"_qs)) {
            contents.problem = name + u" has no record"_qs;
            return contents;
        }
    }
    for (const QString& record : records) {
        const QString name = record.chopped(10);
        QFile infoFile(info.filePath(record)), file(files.filePath(name));
        if (!record.endsWith(u".trashinfo"_qs) || !infoFile.open(QIODevice::ReadOnly) ||
            !file.open(QIODevice::ReadOnly)) {
            contents.problem = record + u" has no file"_qs;
            return contents;
        }
        const QList<QByteArray> lines = infoFile.readAll().split('\n');
        const QDateTime deleted =
            QDateTime::fromString(QString::fromLatin1(lines.value(2).mid(13)), u"yyyy-MM-ddThh:mm:ss"_qs);
        const bool absolute = lines.value(1).startsWith("Path=/");
        if (lines.size() != 4 || lines[0] != "[Trash Info]" || !lines[1].startsWith("Path=") ||
            (!absolute && top.isEmpty()) || !lines[2].startsWith("DeletionDate=") || !deleted.isValid() ||
            !lines[3].isEmpty()) {
            contents.problem = record + u" is not a trash record"_qs;
            return contents;
        }
        const QString path = QFile::decodeName(QByteArray::fromPercentEncoding(lines[1].mid(5)));
        contents.files.insert(name, {absolute ? path : top + u'/' + path, file.readAll(), deleted});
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
