// Deleting, renaming and listing files with real files in temporary folders: what succeeds, what fails with
// the system's reason, and that no name ever reaches a file outside the folder given.
#include "tests/support/checked_files.h"
#include "tests/support/disk_faults.h"

#include "platform/system/file_operations.h"
#include "platform/system/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using namespace pokoperi::testing;

// Runs the platform's delete, rename, list and set-aside functions on small files, then looks at
// the disk itself to see what really changed. An empty FileFailure stands for success; one with a
// value carries the path concerned and a reason. The tests share no state: those that touch the
// disk build their own QTemporaryDir, which is removed when the function ends. Qt Test calls a
// slot ending in _data first to fill a table, then runs its partner once per row. A failed QVERIFY
// or QCOMPARE returns from the function at once, so any state that must be restored has to be
// restored before the checks.
class TestFileOperations : public QObject
{
    Q_OBJECT

private slots:
    void plainFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("page file") << u"trip.001"_qs << true;
        QTest::newRow("Japanese") << u"家族旅行.alb"_qs << true;
        // Two dots inside a name are harmless, so the rule cannot be a plain search for "..": this
        // row must pass while "." and ".." alone must not.
        QTest::newRow("dot inside") << u"a..b"_qs << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("dot") << u"."_qs << false;
        QTest::newRow("dot dot") << u".."_qs << false;
        QTest::newRow("up and out") << u"../trip.alb"_qs << false;
        QTest::newRow("slash") << u"a/b"_qs << false;
        QTest::newRow("backslash") << u"a\\b"_qs << false;
        // On Windows this means a file in the current folder of drive C, so a name without any
        // separator can still lead elsewhere.
        QTest::newRow("drive") << u"C:trip"_qs << false;
        QTest::newRow("star") << u"trip.*"_qs << false;
        QTest::newRow("question mark") << u"trip.00?"_qs << false;
        // The literal keeps its full length of six characters, NUL included. A C function given
        // this name would stop at "trip" and act on a different file.
        QTest::newRow("NUL") << u"trip\u0000x"_qs << false;
        QTest::newRow("line break") << u"trip\nx"_qs << false;
    }

    void plainFileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(isPlainFileName(name), plain);
    }

    void deleteAndRenameWork()
    {
        QTemporaryDir folder;
        QVERIFY(putFile(folder.filePath(u"trip.001"_qs), "one"));
        QVERIFY(putFile(folder.filePath(u"trip.002"_qs), "two"));
        const QString native = toNativePath(folder.path());

        QCOMPARE(deleteFile(native, u"trip.001"_qs), std::nullopt);
        QVERIFY(!QFile::exists(folder.filePath(u"trip.001"_qs)));
        // The deletion above has freed trip.001, which the rename needs because a taken name is
        // refused. The folder is passed with its trailing separator here and without it above, so
        // both forms have to work.
        QCOMPARE(renameFile(withTrailingSeparator(native), u"trip.002"_qs, u"trip.001"_qs), std::nullopt);
        // The content tells the renamed file from the deleted one, which had the same name but
        // held "one".
        QCOMPARE(fileBytes(folder.filePath(u"trip.001"_qs)), QByteArray("two"));
        QVERIFY(!QFile::exists(folder.filePath(u"trip.002"_qs)));
    }

    // Nothing outside the folder is touched, whatever the name says.
    void namesThatAreNotPlainAreRefused_data()
    {
        // The first row resolves from the data folder to the outside.alb that the test puts one
        // level up, and "*" would match inside.alb if it were expanded, so a name let through
        // would hit a real file.
        QTest::addColumn<QString>("name");
        QTest::newRow("up and out") << u"../outside.alb"_qs;
        QTest::newRow("absolute") << u"/outside.alb"_qs;
        QTest::newRow("wildcard") << u"*"_qs;
        QTest::newRow("dot dot") << u".."_qs;
    }

    void namesThatAreNotPlainAreRefused()
    {
        QFETCH(QString, name);
        QTemporaryDir top;
        QVERIFY(QDir(top.path()).mkdir(u"data"_qs));
        const QString folder = toNativePath(top.filePath(u"data"_qs));
        QVERIFY(putFile(top.filePath(u"outside.alb"_qs), "keep"));
        QVERIFY(putFile(top.filePath(u"data/inside.alb"_qs), "keep"));

        const FileFailure deleted = deleteFile(folder, name);
        // Must come before the reason is read, since an empty FileFailure has nothing to point to.
        QVERIFY(deleted);
        QVERIFY(!deleted->reason.isEmpty());
        // The bad name is tried as the old name here and as the new name below, because either end
        // of a rename could reach outside the folder.
        QVERIFY(renameFile(folder, name, u"moved.alb"_qs));
        QVERIFY(renameFile(folder, u"inside.alb"_qs, name));
        QCOMPARE(fileBytes(top.filePath(u"outside.alb"_qs)), QByteArray("keep"));
        QCOMPARE(fileBytes(top.filePath(u"data/inside.alb"_qs)), QByteArray("keep"));
        QVERIFY(!QFile::exists(top.filePath(u"data/moved.alb"_qs)));
    }

    void failuresNameTheFileAndTheReason()
    {
        QTemporaryDir folder;
        const QString native = toNativePath(folder.path());
        QVERIFY(putFile(folder.filePath(u"trip.001"_qs), "one"));
        QVERIFY(putFile(folder.filePath(u"trip.002"_qs), "two"));

        const FileFailure missing = deleteFile(native, u"trip.009"_qs);
        QVERIFY(missing);
        QCOMPARE(missing->path, withTrailingSeparator(native) + u"trip.009"_qs);
        QVERIFY(!missing->reason.isEmpty());

        const FileFailure fromMissing = renameFile(native, u"trip.009"_qs, u"trip.010"_qs);
        QVERIFY(fromMissing);
        // With the source missing, the failure names the source. In the taken case below it names
        // the new name instead, so the path points to the file that stands in the way.
        QCOMPARE(fromMissing->path, withTrailingSeparator(native) + u"trip.009"_qs);

        // A taken name is never replaced: both files keep their content.
        const FileFailure taken = renameFile(native, u"trip.002"_qs, u"trip.001"_qs);
        QVERIFY(taken);
        QCOMPARE(taken->path, withTrailingSeparator(native) + u"trip.001"_qs);
        QCOMPARE(fileBytes(folder.filePath(u"trip.001"_qs)), QByteArray("one"));
        QCOMPARE(fileBytes(folder.filePath(u"trip.002"_qs)), QByteArray("two"));
    }

    // Refused as an ordinary user is refused, even when the tests run as root.
    void readOnlyFolderRefusesDeleteAndRename()
    {
        QTemporaryDir top;
        QVERIFY(QDir(top.path()).mkdir(u"locked"_qs));
        const QString locked = top.filePath(u"locked"_qs);
        QVERIFY(putFile(locked + u"/trip.001"_qs, "one"));
        const QString native = toNativePath(locked);
        {
            // The inner block ends this object's life before the checks that follow it, which
            // expect the owner's write permission to be back.
            const ReadOnlyFolder readOnly(locked);
            QVERIFY(readOnly.isApplied());
            const FileFailure deleted = deleteFile(native, u"trip.001"_qs);
            QVERIFY(deleted && !deleted->reason.isEmpty());
            const FileFailure renamed = renameFile(native, u"trip.001"_qs, u"trip.002"_qs);
            QVERIFY(renamed && !renamed->reason.isEmpty());
        }
        QVERIFY(QFileInfo(locked).permission(QFile::WriteOwner)); // given back
        QCOMPARE(fileBytes(locked + u"/trip.001"_qs), QByteArray("one"));
        QVERIFY(!QFile::exists(locked + u"/trip.002"_qs));
    }

    // The same folder with root's rights kept, as the tests run in CI: the permission bits decide, so its
    // files are neither deleted nor renamed and no folder is made in it; in the user's own folder a
    // read-only file (0444) is still deleted and renamed, as an ordinary user's folder allows.
    void permissionBitsDecideForRootToo()
    {
        QTemporaryDir top;
        QVERIFY(QDir(top.path()).mkdir(u"locked"_qs) && QDir(top.path()).mkdir(u"own"_qs));
        const QString locked = top.filePath(u"locked"_qs);
        const QString own = top.filePath(u"own"_qs);
        QVERIFY(putFile(locked + u"/trip.001"_qs, "one") && putFile(own + u"/trip.001"_qs, "one") &&
                putFile(own + u"/trip.002"_qs, "two"));
        // On POSIX systems, removing or renaming an entry needs write permission on the folder and
        // not on the file, so 0444 on the files must not stop the second half of this test.
        QCOMPARE(chmod(QFile::encodeName(own + u"/trip.001"_qs).constData(), 0444), 0);
        QCOMPARE(chmod(QFile::encodeName(own + u"/trip.002"_qs).constData(), 0444), 0);
        // Locked only after its file is in place. 0555 still allows entering and listing the
        // folder, which the entryList below relies on.
        QCOMPARE(chmod(QFile::encodeName(locked).constData(), 0555), 0);

        const FileFailure deleted = deleteFile(toNativePath(locked), u"trip.001"_qs);
        const FileFailure renamed = renameFile(toNativePath(locked), u"trip.001"_qs, u"trip.002"_qs);
        const FileFailure unmade = makeFolder(toNativePath(locked + u"/new/below"_qs));
        const QStringList lockedNames = QDir(locked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // Write permission returns before any result is checked: a failed check would leave the
        // function at once, and an ordinary user could not then clear the temporary folder.
        QCOMPARE(chmod(QFile::encodeName(locked).constData(), 0755), 0);
        QVERIFY(deleted && !deleted->reason.isEmpty());
        QVERIFY(renamed && !renamed->reason.isEmpty());
        QVERIFY(unmade);
        // One name left shows that neither trip.002 nor the folder "new" was made while the folder
        // was locked.
        QCOMPARE(lockedNames, QStringList{u"trip.001"_qs});
        QCOMPARE(fileBytes(locked + u"/trip.001"_qs), QByteArray("one"));

        QCOMPARE(deleteFile(toNativePath(own), u"trip.001"_qs), std::nullopt);
        QCOMPARE(renameFile(toNativePath(own), u"trip.002"_qs, u"trip.001"_qs), std::nullopt);
        // Neither "new" nor "below" exists yet, so makeFolder has to make both levels.
        QCOMPARE(makeFolder(toNativePath(own + u"/new/below"_qs)), std::nullopt);
        QCOMPARE(fileBytes(own + u"/trip.001"_qs), QByteArray("two"));
        QVERIFY(!QFile::exists(own + u"/trip.002"_qs));
        QVERIFY(QDir(own + u"/new/below"_qs).exists());
    }

    void listingGivesTheMatchingFilesOnly()
    {
        QTemporaryDir folder;
        for (const char* name : {"trip.alb", "trip.001", "trip.002", "trip.jpg", "other.001"})
            QVERIFY(putFile(folder.filePath(QString::fromLatin1(name)), "x"));
        QVERIFY(QDir(folder.path()).mkdir(u"trip.003"_qs)); // a folder, not a file

        // "trip.001" has eight characters and ends in a digit. trip.alb and trip.jpg are as long
        // but end in a letter, and other.001 starts differently. The folder trip.003 would pass
        // this filter, so its absence from the result shows that listFiles itself leaves folders
        // out.
        const FileListing listing = listFiles(toNativePath(folder.path()), [](const QString& name) {
            return name.startsWith(u"trip."_qs) && name.size() == 8 && name.back().isDigit();
        });
        QCOMPARE(listing.failure, std::nullopt);
        QCOMPARE(listing.names, QStringList({u"trip.001"_qs, u"trip.002"_qs}));

        // The filter accepts everything, so the empty list can come only from the folder not
        // existing.
        const FileListing gone =
            listFiles(toNativePath(folder.filePath(u"gone"_qs)), [](const QString&) { return true; });
        QVERIFY(gone.failure);
        QVERIFY(gone.names.isEmpty());
    }

    // What is set aside keeps its content under a name of its own and never replaces a file, not even one
    // set aside before.
    void settingAsideNeverReplacesAFile_data()
    {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the first name free") << QStringList() << u"x.pokoperi-change.set-aside"_qs;
        // The first name carries no number and counting starts at 2, so one taken name leads to
        // "-2" and two lead to "-3".
        QTest::newRow("one set aside before")
            << QStringList{u"x.pokoperi-change.set-aside"_qs} << u"x.pokoperi-change.set-aside-2"_qs;
        QTest::newRow("two set aside before")
            << QStringList{u"x.pokoperi-change.set-aside"_qs, u"x.pokoperi-change.set-aside-2"_qs}
            << u"x.pokoperi-change.set-aside-3"_qs;
    }

    void settingAsideNeverReplacesAFile()
    {
        QFETCH(QStringList, taken);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        QVERIFY(putFile(folder.filePath(u"x.pokoperi-change"_qs), "the record"));
        // Files already set aside hold their own names as content, so the last loop notices if one
        // was overwritten or swapped.
        for (const QString& name : taken)
            QVERIFY(putFile(folder.filePath(name), name.toUtf8()));
        DesktopFileOperations files;
        const SetAside aside = setAsideFile(files, folder.path(), u"x.pokoperi-change"_qs);
        QCOMPARE(aside.failure, FileFailure());
        QCOMPARE(aside.name, expected);
        QCOMPARE(fileBytes(folder.filePath(expected)), QByteArray("the record"));
        // The old name must be gone as well: the file is moved, not copied.
        QVERIFY(!QFile::exists(folder.filePath(u"x.pokoperi-change"_qs)));
        for (const QString& name : taken)
            QCOMPARE(fileBytes(folder.filePath(name)), name.toUtf8());
    }

    // Refused as an ordinary user is refused, even when the tests run as root.
    void settingAsideInAReadOnlyFolderSaysWhy()
    {
        QTemporaryDir top;
        QVERIFY(QDir(top.path()).mkdir(u"locked"_qs));
        const QString locked = top.filePath(u"locked"_qs);
        QVERIFY(putFile(locked + u"/x.pokoperi-change"_qs, "the record"));
        {
            const ReadOnlyFolder readOnly(locked);
            QVERIFY(readOnly.isApplied());
            DesktopFileOperations files;
            const SetAside aside = setAsideFile(files, toNativePath(locked), u"x.pokoperi-change"_qs);
            QVERIFY(aside.failure);
            // The failure must name the file that was to be moved; a path ending in ".set-aside"
            // would not pass.
            QVERIFY2(aside.failure->path.endsWith(u"x.pokoperi-change"_qs), qPrintable(aside.failure->path));
            QVERIFY(!aside.failure->reason.isEmpty());
        }
        QVERIFY(QFileInfo(locked).permission(QFile::WriteOwner)); // given back
        QCOMPARE(fileBytes(locked + u"/x.pokoperi-change"_qs), QByteArray("the record"));
        QCOMPARE(QDir(locked).entryList(QDir::Files), QStringList{u"x.pokoperi-change"_qs});
    }
};

// Supplies a main function with a QCoreApplication, so no display is needed. The moc file is
// included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestFileOperations)
#include "test_file_operations.moc"
