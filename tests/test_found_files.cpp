// Files in a data folder that the program did not make, or that a copy killed in the middle left: change
// records that do not describe a change of their own album, and the lock that keeps two copies of the
// program (each with settings of its own) out of one folder of albums. Worked through the three dialogs that
// complete unfinished changes: 開く, 新規作成 and ファイル削除.
#include "tests/support/lock_files.h"
#include "tests/support/program.h"

#include "album/fsakujo.h"
#include "platform/testing/test_application.h"

using namespace pokoperi;
using namespace pokoperi::testing;
using platform::Message;
using platform::MessageAnswer;
using platform::MessageButtons;

namespace {

const QString lockName = u"pokoperi-albums.lock"_qs;

AlbumRecord albumNamed(const QString& albumName, int pageCount)
{
    AlbumRecord album;
    album.albumName = albumName;
    album.title = albumName + u" の旅"_qs;
    album.pageCount = qint16(pageCount);
    return album;
}

// The folder of the report: trip.alb with three pages, a picture beside it, the album victim with two pages,
// and two pages of an album gone whose album file is missing.
bool putFolder(const QString& folder)
{
    return putAlbum(folder, albumNamed(u"trip"_qs, 3), titledPages(3)) &&
           putFile(QDir(folder).filePath(u"photo.jpg"_qs), "\xFF\xD8\xFF\xE0 a photo of the user's") &&
           putAlbum(folder, albumNamed(u"victim"_qs, 2), titledPages(2)) &&
           putPage(folder, u"gone"_qs, 1, pageWith(u"gone 1"_qs)) &&
           putPage(folder, u"gone"_qs, 2, pageWith(u"gone 2"_qs));
}

// The three ways into a folder's unfinished changes, as a user takes them; false when the user could not.
// "新規作成" makes the album named.
bool goThrough(Program& program, const QString& dialog, const QString& named)
{
    if (dialog == u"開く"_qs)
        return program.openAlbum(u"trip.alb"_qs) && program.state.albumFileName == u"trip.alb"_qs;
    if (dialog == u"新規作成"_qs)
        return program.createAlbum(named) && program.state.albumFileName == named;
    fsakujo* deletion = program.open<fsakujo>(program.window->sagyou16);
    return deletion && click(deletion->Command2);
}

// The caption of the dialog's messages.
QString titleOf(const QString& dialog)
{
    return dialog == u"ファイル削除"_qs ? u"ファイルの削除"_qs : dialog;
}

const QStringList dialogs{u"開く"_qs, u"新規作成"_qs, u"ファイル削除"_qs};

} // namespace

class TestFoundFiles : public QObject
{
    Q_OBJECT

private slots:
    // A record that is not a change of its own album as its album file stands is never acted on: nothing of
    // the folder is touched, and the record is kept under another name and told once.
    void changeRecordsThatAreNotTheirAlbumsTouchNothing_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>(
            "describes"); // what the report says the record was about; empty: unreadable
        const struct
        {
            const char* row;
            QString name;
            QByteArray record;
            QString describes;
        } records[] = {
            {"an album deletion whose album file is photo.jpg", u"trip.pokoperi-change"_qs,
             "3,\"photo.jpg\",\"trip\",0,0\r\n", u"photo.jpg"_qs},
            {"a page deletion of another album's file", u"trip.pokoperi-change"_qs,
             "1,\"victim.alb\",\"trip\",1,3\r\n", u"victim.alb"_qs},
            {"a record named after another album", u"victim.pokoperi-change"_qs,
             "1,\"trip.alb\",\"trip\",1,3\r\n", u"trip.alb"_qs},
            {"an album file outside the folder", u"x.pokoperi-change"_qs,
             "3,\"../trip.alb\",\"trip\",0,0\r\n", u"../trip.alb"_qs},
            {"a page deletion counting fewer pages than the album", u"trip.pokoperi-change"_qs,
             "1,\"trip.alb\",\"trip\",1,2\r\n", u"trip.alb"_qs},
            {"a page addition the album never counted", u"trip.pokoperi-change"_qs,
             "2,\"trip.alb\",\"trip\",6,5\r\n", u"trip.alb"_qs},
            {"a page deletion of an album that is gone", u"gone.pokoperi-change"_qs,
             "1,\"gone.alb\",\"gone\",1,2\r\n", u"gone.alb"_qs},
            {"unreadable", u"x.pokoperi-change"_qs, "\x81\x40 garbage, no record\r\n", QString()},
        };
        for (const QString& dialog : dialogs) {
            for (const auto& record : records)
                QTest::addRow("%s: %s", qPrintable(dialog), record.row)
                    << dialog << record.name << record.record << record.describes;
        }
    }

    void changeRecordsThatAreNotTheirAlbumsTouchNothing()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, name);
        QFETCH(QByteArray, record);
        QFETCH(QString, describes);
        Program program;
        QVERIFY(putFolder(program.dataFolder()));
        QVERIFY(putFile(program.dataFile(name), record));
        QMap<QString, QByteArray> expected = filesUnder(program.dataFolder());
        expected.remove(name);
        expected.insert(name + u".set-aside"_qs, record);

        QVERIFY(goThrough(program, dialog, u"new.alb"_qs));
        QMap<QString, QByteArray> after = filesUnder(program.dataFolder());
        if (dialog == u"新規作成"_qs)
            QVERIFY(after.remove(u"new.alb"_qs) == 1);
        QCOMPARE(after, expected);
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        const Message report = program.desktop.messages.shown.first();
        QCOMPARE(report.title, titleOf(dialog));
        QCOMPARE(report.buttons, MessageButtons::Ok);
        QVERIFY2(
            report.text.contains(QDir::toNativeSeparators(program.dataFile(name))) &&
                report.text.contains(QDir::toNativeSeparators(program.dataFile(name + u".set-aside"_qs))),
            qPrintable(report.text));
        if (!describes.isEmpty())
            QVERIFY2(report.text.contains(u"「%1」"_qs.arg(describes)), qPrintable(report.text));

        // Told once: set aside, it is never read as a record again.
        program.desktop.messages.shown.clear();
        QVERIFY(goThrough(program, dialog, u"newer.alb"_qs));
        after = filesUnder(program.dataFolder());
        if (dialog == u"新規作成"_qs)
            QVERIFY(after.remove(u"new.alb"_qs) == 1 && after.remove(u"newer.alb"_qs) == 1);
        QCOMPARE(after, expected);
        QVERIFY(program.desktop.messages.shown.isEmpty());
    }

    // While another copy of the program has an album of the folder open, this one opens, makes and deletes
    // nothing there, and leaves a change under way (the other copy's, perhaps) as it is.
    void aFolderThatAnotherCopyHoldsOpensNothing_data()
    {
        QTest::addColumn<QString>("dialog");
        for (const QString& dialog : dialogs)
            QTest::newRow(qPrintable(dialog)) << dialog;
    }

    void aFolderThatAnotherCopyHoldsOpensNothing()
    {
        QFETCH(QString, dialog);
        Program program;
        QVERIFY(putFolder(program.dataFolder()));
        // The other copy in the middle of deleting page 1 of trip.
        QVERIFY(QFile::remove(program.dataFile(u"trip.001"_qs)));
        QVERIFY(putFile(program.dataFile(u"trip.pokoperi-change"_qs), "1,\"trip.alb\",\"trip\",1,3\r\n"));
        PutLock other(program.dataFile(lockName), LockEntry::LiveHolder);
        QVERIFY(other.isPut());
        const QMap<QString, QByteArray> before = filesUnder(program.dataFolder());
        const QByteArray lockBefore = fileBytes(program.dataFile(lockName));

        if (dialog == u"開く"_qs) {
            fhiraku* opening = program.openOpenAlbum();
            QVERIFY(opening);
            QVERIFY(clickFile(opening->File1, u"trip.alb"_qs) && click(opening->Command1));
            QVERIFY(opening->isOpen());
        } else if (dialog == u"新規作成"_qs) {
            QVERIFY(program.createAlbum(u"new.alb"_qs));
            QVERIFY(shownOver<shinkif>(*program.window));
        } else {
            fsakujo* deletion = program.open<fsakujo>(program.window->sagyou16);
            QVERIFY(deletion);
            QVERIFY(program.desktop.messages.shown.isEmpty());         // nothing completed, nothing said yet
            QVERIFY(doubleClickFile(deletion->File1, u"trip.alb"_qs)); // no question: nothing to delete
            QVERIFY(deletion->isOpen());
        }
        QCOMPARE(program.desktop.messages.shown,
                 (QList<Message>{{u"このフォルダのアルバムは、ほかのぽこぺりで開かれています。"_qs,
                                  u"開く"_qs, MessageButtons::Ok}}));
        QCOMPARE(filesUnder(program.dataFolder()), before);
        QCOMPARE(fileBytes(program.dataFile(lockName)), lockBefore);
        QVERIFY(program.state.albumFileName.isEmpty());
        QCOMPARE(program.window->caption(), u"ぽ・こ・ぺ・り => no file"_qs);
    }

    // A folder lock that no running copy holds is taken over, whatever lies under its name; one that names
    // another computer asks first.
    void staleFolderLocksAreTakenOver_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("answer"); // to the question whether the other computer's copy still runs
        QTest::addColumn<bool>("opens");
        QTest::newRow("empty") << int(LockEntry::Empty) << QString() << true;
        QTest::newRow("garbage") << int(LockEntry::Garbage) << QString() << true;
        QTest::newRow("a folder") << int(LockEntry::Folder) << QString() << true;
        QTest::newRow("a link that leads nowhere") << int(LockEntry::DanglingLink) << QString() << true;
        QTest::newRow("a link to a file of the user's") << int(LockEntry::LinkToAFile) << QString() << true;
        QTest::newRow("a named pipe") << int(LockEntry::Pipe) << QString() << true;
        QTest::newRow("another computer's, that copy gone")
            << int(LockEntry::OtherComputer) << u"Yes"_qs << true;
        QTest::newRow("another computer's, that copy still running")
            << int(LockEntry::OtherComputer) << u"No"_qs << false;
    }

    void staleFolderLocksAreTakenOver()
    {
        QFETCH(int, entry);
        QFETCH(QString, answer);
        QFETCH(bool, opens);
        Program program;
        QVERIFY(putFolder(program.dataFolder()));
        const QString lock = program.dataFile(lockName);
        PutLock put(lock, LockEntry(entry));
        QVERIFY(put.isPut());
        if (!answer.isEmpty())
            program.desktop.messages.answer({answer == u"Yes"_qs ? MessageAnswer::Yes : MessageAnswer::No});

        fhiraku* opening = program.openOpenAlbum();
        QVERIFY(opening);
        QVERIFY(clickFile(opening->File1, u"trip.alb"_qs) && click(opening->Command1));
        QCOMPARE(program.state.albumFileName, opens ? u"trip.alb"_qs : QString());
        if (answer.isEmpty()) {
            QVERIFY(program.desktop.messages.shown.isEmpty());
        } else {
            QCOMPARE(program.desktop.messages.shown.size(), 1);
            const Message question = program.desktop.messages.shown.first();
            QCOMPARE(question.buttons, MessageButtons::YesNo);
            QCOMPARE(question.title, u"開く"_qs);
            QVERIFY2(question.text.contains(u"「taro-no-pc」"_qs), qPrintable(question.text));
        }
        QCOMPARE(isLockedByAnyone(lock), opens);
        if (LockEntry(entry) == LockEntry::LinkToAFile)
            QCOMPARE(fileBytes(lock + u".target"_qs), QByteArray("the user's own\n"));

        // Closing the album lets go of the folder, and the lock file goes with it.
        if (opens) {
            QVERIFY(choose(program.window->sagyou13));
            QVERIFY(!QFileInfo::exists(lock));
        }
    }

    // The folder's lock is the program's own: no file list shows it, and deleting an album whose page files
    // would share its name leaves it alone.
    void theFolderLockIsNeverAnAlbumsFile()
    {
        Program program;
        QVERIFY(program.openWith(albumNamed(u"pokoperi-albums"_qs, 1), titledPages(1)));
        QVERIFY(QFileInfo(program.dataFile(lockName)).isFile());
        fhiraku* opening = program.openOpenAlbum();
        QVERIFY(opening);
        QCOMPARE(opening->File1.names(), QStringList{u"pokoperi-albums.alb"_qs});
        QVERIFY(click(opening->Command2));

        fsakujo* deletion = program.open<fsakujo>(program.window->sagyou16);
        QVERIFY(deletion);
        QCOMPARE(deletion->File1.names(), QStringList{u"pokoperi-albums.alb"_qs});
        program.desktop.messages.answer({MessageAnswer::Yes});
        QVERIFY(doubleClickFile(deletion->File1, u"pokoperi-albums.alb"_qs));
        QCOMPARE(program.desktop.files.asked,
                 (QStringList{u"trash pokoperi-albums.alb"_qs, u"trash pokoperi-albums.001"_qs,
                              u"delete pokoperi-albums.pokoperi-change"_qs}));
        QCOMPARE(program.desktop.messages.shown.size(), 1); // the question alone
        QVERIFY(program.state.albumFileName.isEmpty());
        QCOMPARE(QDir(program.dataFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList());
    }
};

POKOPERI_TEST_MAIN(TestFoundFiles)
#include "test_found_files.moc"
