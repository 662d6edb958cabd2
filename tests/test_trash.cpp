// Files moved to the desktop's trash with real files in temporary folders: where they land, the record a file
// manager restores them by (the freedesktop.org trash layout and .trashinfo format, written out here by
// hand), names already taken in the trash, a record that an interrupted move left, another file system (a
// tmpfs mounted by the test, as root), and the deletion that stands in where no trash can take a file. Each
// test has a home trash of its own under XDG_DATA_HOME.
#include "tests/support/checked_files.h"
#include "tests/support/disk_faults.h"
#include "tests/support/temporary_mount.h"
#include "tests/support/trash_contents.h"

#include "platform/system/file_operations.h"
#include "platform/system/paths.h"
#include "platform/system/trash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using namespace pokoperi::testing;

namespace {

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Only letters, digits and "-._~/": the characters a trash record keeps as they are.
bool isUnescaped(const QString& path)
{
    return std::all_of(path.begin(), path.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               QStringView(u"-._~/").contains(c);
    });
}

// How a .trashinfo record differs from one naming path (as escaped by hand) and deleted between two moments
// of the clock, or nothing.
QString recordDifference(const QString& infoPath, const QByteArray& path, const QDateTime& from,
                         const QDateTime& to)
{
    if (!QFile::exists(infoPath))
        return u"no record "_qs + infoPath;
    const QByteArray bytes = fileBytes(infoPath);
    const auto record = parsedTrashRecord(bytes);
    if (!record || record->path != path)
        return u"the record reads %1, not a path of %2"_qs.arg(QString::fromUtf8(bytes),
                                                               QString::fromUtf8(path));
    if (!deletedBetween(record->deleted, from, to))
        return u"deleted at %1, not between %2 and %3"_qs.arg(
            QString::fromLatin1(record->written), from.toString(Qt::ISODate), to.toString(Qt::ISODate));
    return {};
}

enum class TopTrash
{
    Own,            // none yet: the user's own .Trash-UID is made
    Administrators, // a .Trash with the sticky bit holds a folder per user
    Link,           // .Trash-UID is a link to a folder elsewhere
    File,           // .Trash-UID is a file
};

} // namespace

Q_DECLARE_METATYPE(TopTrash)

class TestTrash : public QObject
{
    Q_OBJECT

    QTemporaryDir dataHome;
    QTemporaryDir albums;

    QString trash() const { return dataHome.filePath(u"Trash"_qs); }
    QString folder() const { return QDir(albums.path()).canonicalPath(); }

private slots:
    void init()
    {
        QVERIFY(dataHome.isValid() && albums.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
        QFile::remove(trash());
        QVERIFY(QDir(trash()).removeRecursively());
        for (const QString& name : namesIn(albums.path()))
            QVERIFY(QFile::remove(albums.filePath(name)));
    }

    void aFileGoesToTheHomeTrashWithItsRecord_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("escapedName");
        QTest::newRow("a page file") << u"trip.001"_qs << QByteArray("trip.001");
        QTest::newRow("a Japanese album file") << u"家族.alb"_qs << QByteArray("%E5%AE%B6%E6%97%8F.alb");
        QTest::newRow("a space and a percent sign") << u"a b%.alb"_qs << QByteArray("a%20b%25.alb");
    }

    void aFileGoesToTheHomeTrashWithItsRecord()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, escapedName);
        QVERIFY(isUnescaped(folder()));
        QVERIFY(putFile(albums.filePath(name), "the page\r\n"));
        const QDateTime before = QDateTime::currentDateTime();
        QCOMPARE(moveToTrash(toNativePath(albums.path()), name), std::nullopt);
        const QDateTime after = QDateTime::currentDateTime();

        QVERIFY(!QFile::exists(albums.filePath(name)));
        QCOMPARE(namesIn(trash()), (QStringList{u"files"_qs, u"info"_qs}));
        QCOMPARE(namesIn(trash() + u"/files"_qs), QStringList{name});
        QCOMPARE(fileBytes(trash() + u"/files/"_qs + name), QByteArray("the page\r\n"));
        QCOMPARE(namesIn(trash() + u"/info"_qs), QStringList{name + u".trashinfo"_qs});
        QCOMPARE(recordDifference(trash() + u"/info/"_qs + name + u".trashinfo"_qs,
                                  QFile::encodeName(folder()) + '/' + escapedName, before, after),
                 QString());
        struct stat status
        {};
        QCOMPARE(::stat(QFile::encodeName(trash()).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0700));
    }

    // A name the trash holds already, with its record or without one, is never replaced: the file takes the
    // next free name, its extension kept.
    void namesTakenInTheTrashAreLeftAlone()
    {
        QVERIFY(QDir().mkpath(trash() + u"/files"_qs) && QDir().mkpath(trash() + u"/info"_qs));
        QVERIFY(putFile(trash() + u"/files/trip.001"_qs, "earlier page"));
        QVERIFY(
            putFile(trash() + u"/info/trip.001.trashinfo"_qs, "[Trash Info]\nPath=/elsewhere/trip.001\n"));
        QVERIFY(putFile(trash() + u"/files/trip.2.001"_qs, "a file without its record"));
        QVERIFY(putFile(albums.filePath(u"trip.001"_qs), "this page"));
        const QDateTime before = QDateTime::currentDateTime();
        QCOMPARE(moveToTrash(albums.path(), u"trip.001"_qs), std::nullopt);

        QCOMPARE(namesIn(trash() + u"/files"_qs),
                 (QStringList{u"trip.001"_qs, u"trip.2.001"_qs, u"trip.3.001"_qs}));
        QCOMPARE(fileBytes(trash() + u"/files/trip.001"_qs), QByteArray("earlier page"));
        QCOMPARE(fileBytes(trash() + u"/files/trip.2.001"_qs), QByteArray("a file without its record"));
        QCOMPARE(fileBytes(trash() + u"/files/trip.3.001"_qs), QByteArray("this page"));
        QCOMPARE(fileBytes(trash() + u"/info/trip.001.trashinfo"_qs),
                 QByteArray("[Trash Info]\nPath=/elsewhere/trip.001\n"));
        QCOMPARE(namesIn(trash() + u"/info"_qs),
                 (QStringList{u"trip.001.trashinfo"_qs, u"trip.3.001.trashinfo"_qs}));
        QCOMPARE(recordDifference(trash() + u"/info/trip.3.001.trashinfo"_qs,
                                  QFile::encodeName(folder()) + "/trip.001", before,
                                  QDateTime::currentDateTime()),
                 QString());
    }

    // A move killed after its record was written and before the file moved leaves the record alone; the next
    // move of the same file takes it over, and one of another file stays as it is.
    void aRecordLeftWithoutItsFile_data()
    {
        QTest::addColumn<QByteArray>("left"); // the record's content
        QTest::addColumn<bool>("sameFile");
        QTest::addColumn<QStringList>("records");
        const QByteArray date = "DeletionDate=2001-10-10T10:10:10\n";
        QTest::newRow("of the same file, taken over") << QByteArray("[Trash Info]\nPath=@/trip.001\n" + date)
                                                      << true << QStringList{u"trip.001.trashinfo"_qs};
        QTest::newRow("still empty, taken over")
            << QByteArray() << true << QStringList{u"trip.001.trashinfo"_qs};
        QTest::newRow("of another file, left alone")
            << QByteArray("[Trash Info]\nPath=/elsewhere/trip.001\n" + date) << false
            << QStringList{u"trip.001.trashinfo"_qs, u"trip.2.001.trashinfo"_qs};
    }

    void aRecordLeftWithoutItsFile()
    {
        QFETCH(QByteArray, left);
        QFETCH(bool, sameFile);
        QFETCH(QStringList, records);
        QVERIFY(QDir().mkpath(trash() + u"/files"_qs) && QDir().mkpath(trash() + u"/info"_qs));
        left.replace('@', QFile::encodeName(folder()));
        QVERIFY(putFile(trash() + u"/info/trip.001.trashinfo"_qs, left));
        QVERIFY(putFile(albums.filePath(u"trip.001"_qs), "this page"));
        const QDateTime before = QDateTime::currentDateTime();
        QCOMPARE(moveToTrash(albums.path(), u"trip.001"_qs), std::nullopt);

        QCOMPARE(namesIn(trash() + u"/info"_qs), records);
        const QString name = sameFile ? u"trip.001"_qs : u"trip.2.001"_qs;
        QCOMPARE(namesIn(trash() + u"/files"_qs), QStringList{name});
        QCOMPARE(fileBytes(trash() + u"/files/"_qs + name), QByteArray("this page"));
        QCOMPARE(recordDifference(trash() + u"/info/"_qs + name + u".trashinfo"_qs,
                                  QFile::encodeName(folder()) + "/trip.001", before,
                                  QDateTime::currentDateTime()),
                 QString());
        if (!sameFile)
            QCOMPARE(fileBytes(trash() + u"/info/trip.001.trashinfo"_qs), left);
    }

    void whereNoTrashCanTakeTheFileItIsDeleted_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("the trash is a file") << u"file"_qs;
        QTest::newRow("a read-only trash") << u"read-only"_qs;
        QTest::newRow("a full disk") << u"full"_qs;
    }

    void whereNoTrashCanTakeTheFileItIsDeleted()
    {
        QFETCH(QString, fault);
        QVERIFY(putFile(albums.filePath(u"trip.001"_qs), "this page"));
        QVERIFY(putFile(albums.filePath(u"trip.002"_qs), "the next page"));
        FileFailure failure;
        if (fault == u"file"_qs) {
            QVERIFY(putFile(trash(), "not a folder"));
            failure = trashFile(albums.path(), u"trip.001"_qs);
        } else if (fault == u"read-only"_qs) {
            QVERIFY(QDir().mkpath(trash() + u"/files"_qs) && QDir().mkpath(trash() + u"/info"_qs));
            ReadOnlyFolder readOnly(trash() + u"/info"_qs);
            QVERIFY(readOnly.isApplied());
            failure = trashFile(albums.path(), u"trip.001"_qs);
        } else {
            FullDisk full;
            QVERIFY(full.isApplied());
            failure = trashFile(albums.path(), u"trip.001"_qs);
        }
        QCOMPARE(failure, std::nullopt);
        QCOMPARE(namesIn(albums.path()), QStringList{u"trip.002"_qs});
        QCOMPARE(fileBytes(albums.filePath(u"trip.002"_qs)), QByteArray("the next page"));
        if (QFileInfo(trash()).isDir()) {
            QCOMPARE(namesIn(trash() + u"/files"_qs), QStringList());
            QCOMPARE(namesIn(trash() + u"/info"_qs), QStringList());
        }
    }

    void aMissingFileIsAFailureThatNamesIt()
    {
        const FileFailure failure = trashFile(albums.path(), u"trip.009"_qs);
        QVERIFY(failure);
        QCOMPARE(failure->path, withTrailingSeparator(albums.path()) + u"trip.009"_qs);
        QVERIFY(!failure->reason.isEmpty());
        QVERIFY(!QFileInfo::exists(trash() + u"/files/trip.009"_qs));
    }

    // A data folder on another file system: that file system's trash at its top, whose records name the file
    // from the top (so that the disk may be mounted elsewhere), or deletion where that trash cannot serve.
    // The home trash takes nothing.
    void anotherFileSystemUsesItsOwnTrash_data()
    {
        QTest::addColumn<TopTrash>("topTrash");
        QTest::addColumn<QString>("trashFolder"); // below the top, where the file lands; empty: deleted
        const QString uid = QString::number(::geteuid());
        QTest::newRow("the user's own .Trash-UID, made") << TopTrash::Own << u".Trash-"_qs + uid;
        QTest::newRow("an administrator's .Trash") << TopTrash::Administrators << u".Trash/"_qs + uid;
        QTest::newRow("a link in place of .Trash-UID") << TopTrash::Link << QString();
        QTest::newRow("a file in place of .Trash-UID") << TopTrash::File << QString();
    }

    void anotherFileSystemUsesItsOwnTrash()
    {
        QFETCH(TopTrash, topTrash);
        QFETCH(QString, trashFolder);
        if (::geteuid() != 0)
            QSKIP("mounting a tmpfs needs root, as the CI runs");
        TemporaryMount mount;
        if (!mount.isMounted())
            QSKIP("no tmpfs could be mounted here");
        const QString top = mount.path();
        QVERIFY(isUnescaped(QDir(top).canonicalPath()));
        const QString data = top + u"/albums"_qs;
        QVERIFY(QDir().mkpath(data));
        QVERIFY(putFile(data + u"/trip.001"_qs, "this page"));
        const QString ownTrash = top + u"/.Trash-"_qs + QString::number(::geteuid());
        QTemporaryDir elsewhere;
        switch (topTrash) {
        case TopTrash::Own:
            break;
        case TopTrash::Administrators:
            QVERIFY(QDir().mkpath(top + u"/.Trash"_qs));
            QCOMPARE(::chmod(QFile::encodeName(top + u"/.Trash"_qs).constData(), 01777), 0);
            break;
        case TopTrash::Link:
            QVERIFY(QFile::link(elsewhere.path(), ownTrash));
            break;
        case TopTrash::File:
            QVERIFY(putFile(ownTrash, "not a folder"));
            break;
        }
        const QDateTime before = QDateTime::currentDateTime();
        QCOMPARE(trashFile(data, u"trip.001"_qs), std::nullopt);

        QCOMPARE(namesIn(data), QStringList());
        QVERIFY(!QFileInfo::exists(trash()));
        QCOMPARE(namesIn(elsewhere.path()), QStringList());
        if (trashFolder.isEmpty())
            return;
        const QString landed = top + u'/' + trashFolder;
        QCOMPARE(namesIn(landed + u"/files"_qs), QStringList{u"trip.001"_qs});
        QCOMPARE(fileBytes(landed + u"/files/trip.001"_qs), QByteArray("this page"));
        QCOMPARE(recordDifference(landed + u"/info/trip.001.trashinfo"_qs, "albums/trip.001", before,
                                  QDateTime::currentDateTime()),
                 QString());
        struct stat status
        {};
        QCOMPARE(::lstat(QFile::encodeName(landed).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0700));
        QCOMPARE(status.st_uid, ::geteuid());
    }
};

QTEST_GUILESS_MAIN(TestTrash)
#include "test_trash.moc"
