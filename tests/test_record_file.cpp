// The record format byte for byte: what writeRecord puts on disk, what readRecord makes of hand-edited and
// damaged files, and that a failed write never costs the file it was replacing.
#include "platform/system/cp932_codec.h"
#include "record/record_file.h"
#include "tests/support/checked_files.h"
#include "tests/support/disk_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace record;
using pokoperi::testing::fileBytes;
using pokoperi::testing::putFile;
using Kind = RecordError::Kind;
// The data tables below keep an error kind in a QVariant cell, so Qt's meta type system has to
// know the type. The macro specialises a Qt template and therefore stands outside any namespace.
Q_DECLARE_METATYPE(record::RecordError::Kind)

namespace {

// The nine texts and the page count of an album, as the album file holds them.
struct Album
{
    // The tests pass these to writeRecord and readRecord in this order, the five labels between
    // the name and the title. The type of a field decides its form on disk: a QString goes in
    // quotes, a qint16 without them.
    QString name, label1, label2, label3, label4, label5, title, cover, owner;
    qint16 pages = 0;
};

// The permission bits of the file, or 0 when it cannot be examined.
mode_t mode(const QString& path)
{
    // The mask cuts off the file type bits that st_mode also carries, so the result compares
    // directly with the value given to chmod. A failed stat gives 0, which matches none of the
    // modes the tests expect.
    struct stat status
    {};
    return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

} // namespace

// The tests check both directions on their own: writeRecord's output is compared as raw bytes, and
// readRecord is fed bytes put on disk by hand, so a mistake made alike in both cannot cancel out.
// Both functions return a RecordFailure, an optional that is empty on success, which is why
// !failure stands for success throughout. A failure carries its kind, the path and the number of
// the field, counted from 1.
class TestRecordFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, and in data-driven ones before each row. Rows
    // can therefore reuse a name such as trip.alb without finding the file of the row before.
    void init()
    {
        // The new folder is made first; the assignment then destroys the previous QTemporaryDir,
        // which removes its folder with everything in it.
        folder.dir = std::make_unique<QTemporaryDir>();
        QVERIFY(folder.isValid());
    }

    // Each row gives two texts and the full content of the file they must produce, line end
    // included.
    void writesTheExactBytes_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("settings with a password")
            << u"D:\\A"_qs << u"*"_qs << QByteArray("\"D:\\A\",\"*\"\r\n");
        QTest::newRow("empty settings") << QString() << QString() << QByteArray("\"\",\"\"\r\n");
        // Inside quotes nothing ends a field but the closing quote: the CR LF, the commas and the
        // outer spaces all belong to the text and must come back unchanged.
        QTest::newRow("two lines, commas, spaces")
            << u" a, b \r\nsecond line "_qs << u","_qs << QByteArray("\" a, b \r\nsecond line \",\",\"\r\n");
        // In code page 932 these characters have 5C, the byte of the backslash, as their second
        // byte: 表 is 95 5C. The bytes must go out as they are, and a reader that took a 5C for an
        // escape or a separator would break such a text apart.
        QTest::newRow("second byte 5C")
            << u"表ソ能"_qs << u"C:\\写真表\\"_qs
            << QByteArray("\"\x95\x5C\x83\x5C\x94\x5C\",\"C:\\\x8E\xCA\x90\x5E\x95\x5C\\\"\r\n");
    }

    void writesTheExactBytes()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QByteArray, bytes);
        const QString path = folder.filePath(u"deta.dat"_qs);
        QCOMPARE(writeRecord(path, {first, second}), std::nullopt);
        QCOMPARE(fileBytes(path), bytes);

        // Starting from "old" exposes a field that readRecord left alone. With empty variables the
        // empty settings row would pass without anything having been read.
        QString readFirst = u"old"_qs, readSecond = u"old"_qs;
        QCOMPARE(readRecord(path, {readFirst, readSecond}), std::nullopt);
        QCOMPARE(readFirst, first);
        QCOMPARE(readSecond, second);
    }

    // The expected bytes begin with the comma that separates the number from the owner before it.
    // The values end at 32767 and -32768, the limits of qint16, so the cast in the test changes
    // none of them.
    void writesIntegersBare_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("twelve pages") << 12 << QByteArray(",12\r\n");
        QTest::newRow("zero") << 0 << QByteArray(",0\r\n");
        QTest::newRow("999 pages") << 999 << QByteArray(",999\r\n");
        QTest::newRow("largest") << 32767 << QByteArray(",32767\r\n");
        QTest::newRow("smallest") << -32768 << QByteArray(",-32768\r\n");
    }

    void writesIntegersBare()
    {
        QFETCH(int, value);
        QFETCH(QByteArray, written);
        const QString path = folder.filePath(u"trip.alb"_qs);
        // Three empty labels and a title with a comma come before the number. If either upset the
        // counting of fields, the title, the cover or the page count would come back from the
        // wrong place.
        Album album{
            u"trip"_qs,      u"a"_qs,      {}, {}, {}, u"e"_qs, u"旅行, 夏"_qs, u"C:\\PHOTO\\A01.JPG"_qs,
            u"山田 太郎"_qs, qint16(value)};
        // The order of this list is the order of the fields on disk, and the call to readRecord
        // below has to repeat it with the same types.
        QCOMPARE(writeRecord(path, {album.name, album.label1, album.label2, album.label3, album.label4,
                                    album.label5, album.title, album.cover, album.owner, album.pages}),
                 std::nullopt);
        const QByteArray bytes = fileBytes(path);
        // This looks at the tail alone: for 12 pages the file must end with the owner in quotes, a
        // comma, 12 without quotes and CR LF. Encoding the owner here keeps the expected value in
        // the code page of the file.
        QVERIFY2(bytes.endsWith("\"" + *platform::encodeCp932(album.owner) + "\"" + written),
                 bytes.constData());

        Album read;
        QCOMPARE(readRecord(path, {read.name, read.label1, read.label2, read.label3, read.label4, read.label5,
                                   read.title, read.cover, read.owner, read.pages}),
                 std::nullopt);
        QCOMPARE(read.title, album.title);
        QCOMPARE(read.cover, album.cover);
        QCOMPARE(read.owner, album.owner);
        QCOMPARE(read.pages, album.pages);
    }

    // Files that other programs or hands may have written: what is read, and where reading stops.
    void readsByTheRules_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<RecordError::Kind>("kind");
        QTest::addColumn<int>("field");
        // The column is called "fails", so a row that reads well holds false there; the name keeps
        // the rows readable.
        const bool ok = false;
        // Fills the kind column of rows that succeed. The test looks at kind and field only after
        // a failure, so this value and the 0 beside it are not compared.
        const Kind none = Kind::CannotOpen;
        QTest::newRow("as written") << QByteArray("\"abc\",7\r\n") << u"abc"_qs << 7 << ok << none << 0;
        // Spaces outside the quotes are dropped, before a field as well as after a number. Those
        // inside quotes stay, as the writing test shows.
        QTest::newRow("spaces before fields")
            << QByteArray("   \"abc\",   7  \r\n") << u"abc"_qs << 7 << ok << none << 0;
        // The CR LF inside the quotes is part of the text, while the bare LF after the closing
        // quote separates two fields just as a comma would. The number is thus found on the next
        // line.
        QTest::newRow("LF line end") << QByteArray("\"a\r\nb\"\n-3\n") << u"a\r\nb"_qs << -3 << ok << none
                                     << 0;
        QTest::newRow("record over two lines, CR only")
            << QByteArray("\"x\"\r5\r") << u"x"_qs << 5 << ok << none << 0;
        // Text without quotes runs up to the comma and keeps its inner space.
        QTest::newRow("unquoted text")
            << QByteArray("abc def,12\r\n") << u"abc def"_qs << 12 << ok << none << 0;
        // Whatever stands between a closing quote and the next separator is skipped, so xyz
        // neither joins the text nor counts as a field.
        QTest::newRow("stray bytes after the quote")
            << QByteArray("\"abc\"xyz,1\r\n") << u"abc"_qs << 1 << ok << none << 0;
        // The length of the caller's list decides how much is read. Two fields are asked for, and
        // the rest of the record is no error.
        QTest::newRow("more fields than read")
            << QByteArray("\"a\",2,\"c\",4\r\n") << u"a"_qs << 2 << ok << none << 0;
        QTest::newRow("no line end at all") << QByteArray("\"a\",2") << u"a"_qs << 2 << ok << none << 0;
        // Leading zeros do not make the number octal or invalid: 007 is 7.
        QTest::newRow("leading zeros") << QByteArray("\"a\",007\r\n") << u"a"_qs << 7 << ok << none << 0;
        QTest::newRow("32767") << QByteArray("\"a\",32767\r\n") << u"a"_qs << 32767 << ok << none << 0;
        QTest::newRow("-32768") << QByteArray("\"a\",-32768\r\n") << u"a"_qs << -32768 << ok << none << 0;
        // One past the largest qint16. The text already holds "a" while the number keeps its -1:
        // fields before the failing one have been assigned, so a caller cannot take a failed read
        // to have left all its variables alone.
        QTest::newRow("32768") << QByteArray("\"a\",32768\r\n") << u"a"_qs << -1 << true << Kind::OutOfRange
                               << 2;
        QTest::newRow("-32769") << QByteArray("\"a\",-32769\r\n") << u"a"_qs << -1 << true << Kind::OutOfRange
                                << 2;
        // This value does not fit 32 bits either. It must still be reported as out of range and
        // not wrap round to a number that looks valid.
        QTest::newRow("huge number") << QByteArray("\"a\",99999999999999\r\n") << u"a"_qs << -1 << true
                                     << Kind::OutOfRange << 2;
        // The whole field has to be a number; the leading 12 is not taken on its own.
        QTest::newRow("letters in the number")
            << QByteArray("\"a\",12a\r\n") << u"a"_qs << -1 << true << Kind::NotANumber << 2;
        QTest::newRow("plus sign") << QByteArray("\"a\",+1\r\n") << u"a"_qs << -1 << true << Kind::NotANumber
                                   << 2;
        // Quotes make a field text, so "1" is refused where a number is asked for, even though its
        // content is a digit.
        QTest::newRow("quoted number")
            << QByteArray("\"a\",\"1\"\r\n") << u"a"_qs << -1 << true << Kind::NotANumber << 2;
        // The comma opens a second field, which is there but empty, hence NotANumber. In the next
        // row there is no comma, the record ends after its first field, and the same request gives
        // EndOfFile.
        QTest::newRow("empty number")
            << QByteArray("\"a\",\r\n") << u"a"_qs << -1 << true << Kind::NotANumber << 2;
        QTest::newRow("only one field")
            << QByteArray("\"a\"\r\n") << u"a"_qs << -1 << true << Kind::EndOfFile << 2;
        QTest::newRow("empty file") << QByteArray() << u"old"_qs << -1 << true << Kind::EndOfFile << 1;
        // Without a closing quote the comma, the 12 and the line end would all belong to the text.
        // The read fails at field 1 and the text stays "old" instead of receiving the part read so
        // far.
        QTest::newRow("quote never closed")
            << QByteArray("\"abc,12\r\n") << u"old"_qs << -1 << true << Kind::UnclosedQuote << 1;
        // The byte 80 stands for no character here. The field is refused as a whole, without a
        // replacement character in its place.
        QTest::newRow("not code page 932")
            << QByteArray("\"\x80\",1\r\n") << u"old"_qs << -1 << true << Kind::InvalidEncoding << 1;
    }

    void readsByTheRules()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(int, number);
        QFETCH(bool, fails);
        QFETCH(RecordError::Kind, kind);
        QFETCH(int, field);
        const QString path = folder.filePath(u"hand-edited.alb"_qs);
        QVERIFY(putFile(path, bytes));

        QString readText = u"old"_qs;
        // Neither -1 nor the "old" above is the value of a row that succeeds, so a variable that
        // was not assigned cannot pass for one that was.
        qint16 readNumber = -1;
        const RecordFailure failure = readRecord(path, {readText, readNumber});
        QCOMPARE(failure.has_value(), fails);
        if (failure) {
            QCOMPARE(failure->kind, kind);
            QCOMPARE(failure->field, field);
            QCOMPARE(failure->path, path);
        }
        QCOMPARE(readText, text);
        QCOMPARE(int(readNumber), number);
    }

    // One variable serves all three refusals. The check at the end shows that none of them touched
    // it.
    void failsOnFilesThatCannotBeRead()
    {
        QString text = u"old"_qs;
        const auto missing = readRecord(folder.filePath(u"missing.dat"_qs), {text});
        QVERIFY(missing);
        QCOMPARE(missing->kind, Kind::CannotOpen);
        const auto directory = readRecord(folder.path(), {text});
        QVERIFY(directory);
        QCOMPARE(directory->kind, Kind::CannotOpen);

        const QString huge = folder.filePath(u"huge.alb"_qs);
        // The quoted field sits complete in the first three bytes, so a reader could deliver it
        // without trouble. The file is refused all the same, because the limit applies to the size
        // of the file and not to the length of the record in it.
        QVERIFY(putFile(huge, "\"a\"" + QByteArray(1024 * 1024, ' ') + "\r\n"));
        const auto tooLarge = readRecord(huge, {text});
        QVERIFY(tooLarge);
        QCOMPARE(tooLarge->kind, Kind::TooLarge);
        QCOMPARE(text, u"old"_qs);
    }

    // The size limit at its edge: a record of one quoted field as long as the size given allows.
    void sizeLimitHoldsAtItsEdge_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("one byte under the limit") << record::maxRecordFileSize - 1 << true;
        QTest::newRow("at the limit") << record::maxRecordFileSize << true;
        QTest::newRow("one byte over the limit") << record::maxRecordFileSize + 1 << false;
    }

    // The file is built to the exact size, so the three rows differ by single bytes around the
    // limit and catch a comparison that is off by one.
    void sizeLimitHoldsAtItsEdge()
    {
        QFETCH(qint64, size);
        QFETCH(bool, read);
        const QByteArray value(size - 4, 'a'); // between two quotes and before the line end
        const QString path = folder.filePath(u"edge.alb"_qs);
        QVERIFY(putFile(path, "\"" + value + "\"\r\n"));
        // Confirms that the file on disk has the intended size, so the outcome below can be put
        // down to the limit and not to a miscounted test file.
        QCOMPARE(QFileInfo(path).size(), size);
        QString text = u"old"_qs;
        const auto failure = readRecord(path, {text});
        QCOMPARE(!failure, read);
        if (failure)
            QCOMPARE(failure->kind, Kind::TooLarge);
        QCOMPARE(text, read ? QString::fromLatin1(value) : u"old"_qs);
    }

    // Paths come from files a user may have received: a device or a pipe is refused at once, not read
    // without end or waited on.
    void refusesWhatIsNotARegularFile()
    {
        const QString pipe = folder.filePath(u"trip.alb"_qs);
        // Opening a pipe for reading blocks until some process opens it for writing, and here none
        // does. A plain open would hang the run instead of failing a check. The pipe has an
        // ordinary album name, so the name cannot be what gives it away.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        for (const QString& path : {pipe, u"/dev/zero"_qs}) {
            QString text = u"old"_qs;
            const auto failure = readRecord(path, {text});
            QVERIFY(failure);
            QCOMPARE(failure->kind, Kind::CannotOpen);
            QCOMPARE(text, u"old"_qs);
        }
    }

    // A run killed in the middle of a write leaves its temporary file; the next write of the same record
    // removes it, but not one of a writer that is still at work.
    void removesTemporariesOfKilledWriters()
    {
        const QString path = folder.filePath(u"trip.alb"_qs);
        // A temporary is named after its record, the process id of its writer and a fixed ending.
        // The largest 32-bit id lies above what Linux hands out, so no running process can have
        // it.
        const QString dead = u"trip.alb.%1.pokoperi-tmp"_qs.arg(std::numeric_limits<qint32>::max());
        // The parent process runs while this test does, and it is not the process that writes
        // below, so its temporary has to be taken for that of another writer at work.
        const QString alive = u"trip.alb.%1.pokoperi-tmp"_qs.arg(getppid());
        // The id is as dead as the first one, but the file belongs to trip.001. Writing trip.alb
        // clears up after its own record and leaves its neighbours' temporaries alone.
        const QString otherRecord = u"trip.001.%1.pokoperi-tmp"_qs.arg(std::numeric_limits<qint32>::max());
        for (const QString& name : {dead, alive, otherRecord})
            QVERIFY(putFile(folder.filePath(name), "\"half"));
        QCOMPARE(writeRecord(path, {u"whole"_qs}), std::nullopt);
        QCOMPARE(fileBytes(path), QByteArray("\"whole\"\r\n"));
        QStringList left = QDir(folder.path()).entryList(QDir::Files);
        left.sort();
        // The order is that of the sorted list: trip.001 comes before trip.alb, and trip.alb
        // before the longer name that begins with it.
        QCOMPARE(left, (QStringList{u"trip.001.%1.pokoperi-tmp"_qs.arg(std::numeric_limits<qint32>::max()),
                                    u"trip.alb"_qs, alive}));
    }

    // A temporary file named after a process that is alive but another user's (one the writer may not
    // signal) belongs to a writer at work, not to a killed one: it stays. The write runs as an ordinary
    // user in a child process, the other user's live process being the system's first (root's), so that
    // asking whether it lives is refused as it is between users.
    void keepsTheTemporaryOfAnotherUsersLiveWriter()
    {
        // QTemporaryDir opens its folder to the owner alone. The child may run as a different user
        // and has to enter this folder and create files in it. With write access it could also
        // delete the temporary, so the file's survival is the writer's decision and not a lack of
        // rights.
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::WriteOther |
                                                         QFile::ExeOther));
        const QString path = folder.filePath(u"trip.alb"_qs);
        const QString othersAtWork = u"trip.alb.1.pokoperi-tmp"_qs;
        QVERIFY(putFile(folder.filePath(othersAtWork), "\"half"));
        QVERIFY(QFile::setPermissions(folder.filePath(othersAtWork), QFile::ReadOwner | QFile::WriteOwner |
                                                                         QFile::ReadOther |
                                                                         QFile::WriteOther));
        // Giving up root cannot be undone within a process. The child does it, so the parent keeps
        // its rights for the remaining tests.
        const pid_t child = fork();
        if (child == 0) {
            constexpr uid_t nobody = 65534;
            // The group has to change first: once setuid has given up root, the process may no
            // longer change its group. A run that was not started by root stays the user it is.
            if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0))
                _exit(2);
            // Signal 0 is not delivered; the call only tests whether the process exists and may be
            // signalled. EPERM means that it exists and belongs to someone else, the very answer a
            // writer must not mistake for a dead process.
            if (kill(1, 0) == 0 || errno != EPERM)
                _exit(3); // the first process is this user's own: nothing to show here
            // _exit ends the child without running destructors or exit handlers. An ordinary exit
            // could remove the temporary folder the parent still needs, or write the parent's
            // buffered output a second time.
            _exit(writeRecord(path, {u"whole"_qs}) ? 1 : 0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        // The codes tell the causes apart: 1 is a failed write, 2 a user that could not be
        // changed, 3 a first process that did not answer with EPERM.
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(fileBytes(path), QByteArray("\"whole\"\r\n"));
        QVERIFY2(QFile::exists(folder.filePath(othersAtWork)), "another user's live writer lost its file");
    }

    // Without an access argument a write keeps the mode the file had. With OwnerOnly the result is
    // 0600, whether the file was more open before or did not exist.
    void permissionsAreKeptOrMadePrivate()
    {
        const QString shared = folder.filePath(u"trip.alb"_qs);
        QVERIFY(putFile(shared, "\"old\"\r\n"));
        // A new file under the common umask 022 would get 0644. Finding 0640 afterwards therefore
        // means the mode was carried over to the new content.
        QCOMPARE(chmod(QFile::encodeName(shared).constData(), 0640), 0);
        QCOMPARE(writeRecord(shared, {u"new"_qs}), std::nullopt);
        QCOMPARE(mode(shared), mode_t(0640));

        const QString secret = folder.filePath(u"album.com"_qs);
        QVERIFY(putFile(secret, "\"old\"\r\n"));
        QCOMPARE(chmod(QFile::encodeName(secret).constData(), 0644), 0);
        QCOMPARE(writeRecord(secret, {u"new"_qs}, platform::FileAccess::OwnerOnly), std::nullopt);
        QCOMPARE(mode(secret), mode_t(0600));
        QCOMPARE(fileBytes(secret), QByteArray("\"new\"\r\n"));
        const QString fresh = folder.filePath(u"deta.dat"_qs);
        QCOMPARE(writeRecord(fresh, {u"new"_qs}, platform::FileAccess::OwnerOnly), std::nullopt);
        QCOMPARE(mode(fresh), mode_t(0600));
    }

    // The second record is shorter than the first. Were it written over the old bytes without
    // cutting the file, the tail of the long text would remain behind it.
    void replacesTheWholeFile()
    {
        const QString path = folder.filePath(u"page.001"_qs);
        QCOMPARE(writeRecord(path, {u"a long first record with much text"_qs, u"and more"_qs}), std::nullopt);
        QCOMPARE(writeRecord(path, {u"b"_qs}), std::nullopt);
        QCOMPARE(fileBytes(path), QByteArray("\"b\"\r\n"));
        // The listing also shows that a successful write leaves no temporary beside the record.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{u"page.001"_qs});
    }

    void refusesTextsTheFormatCannotCarry_data()
    {
        QTest::addColumn<QString>("text");
        // The format has no way to escape a quote. Written as it is, this text would be read back
        // as "say " with the rest skipped as stray bytes, so the writer has to refuse it.
        QTest::newRow("double quote") << u"say \"cheese\""_qs;
        // This character and the é of the next row do not exist in code page 932. They are refused
        // rather than replaced by a similar character.
        QTest::newRow("emoji") << QString::fromUcs4(U"smile \U0001F600");
        QTest::newRow("e acute") << u"café"_qs;
    }

    void refusesTextsTheFormatCannotCarry()
    {
        QFETCH(QString, text);
        const QString path = folder.filePath(u"trip.alb"_qs);
        QVERIFY(putFile(path, "\"old\",\"record\"\r\n"));
        // The first text could be stored and the second could not, so the failure names field 2.
        // The old record must still be whole, which rules out replacing the file before all fields
        // have been encoded.
        const auto failure = writeRecord(path, {u"fine"_qs, text});
        QVERIFY(failure);
        QCOMPARE(failure->kind, Kind::Unstorable);
        QCOMPARE(failure->field, 2);
        QCOMPARE(fileBytes(path), QByteArray("\"old\",\"record\"\r\n"));
    }

    void failsToWriteWhereNoFileCanBe()
    {
        // The folder "gone" does not exist, and writeRecord reports that instead of creating it.
        // The second case aims at the folder itself, which cannot be replaced by a file.
        const auto noFolder = writeRecord(folder.filePath(u"gone/trip.alb"_qs), {u"a"_qs});
        QVERIFY(noFolder);
        QCOMPARE(noFolder->kind, Kind::CannotWrite);
        const auto onAFolder = writeRecord(folder.path(), {u"a"_qs});
        QVERIFY(onAFolder);
        QCOMPARE(onAFolder->kind, Kind::CannotWrite);
    }

    // A write that runs out of room (here: a file size limit, which binds root as well) keeps the old record.
    void failedWriteKeepsTheOldFile()
    {
        const QString path = folder.filePath(u"trip.alb"_qs);
        const QByteArray old = "\"old\",\"record\"\r\n";
        QVERIFY(putFile(path, old));

        // Going over the file size limit raises SIGXFSZ, which ends the process by default. With
        // the signal ignored the write call fails instead, and writeRecord gets an error it can
        // report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        // The new record needs 510 bytes: 502 for the quoted x's, a comma, 5 for "new" in quotes
        // and the line end. It breaks off at 64. Lowering the soft limit alone allows it to be
        // raised again without special rights.
        small.rlim_cur = 64;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const auto failure = writeRecord(path, {QString(500, u'x'), u"new"_qs});
        // The limit is lifted before the results are checked. A failing check returns from the
        // function at once, and the small limit would then bind the tests after it.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);

        QVERIFY(failure);
        QCOMPARE(failure->kind, Kind::CannotWrite);
        QCOMPARE(fileBytes(path), old);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{u"trip.alb"_qs});
    }

    // What the user set up around a data file survives a write, for an ordinary user (root's rights to pass
    // over permissions are dropped meanwhile): a link stays a link and its target takes the record, a file
    // made read-only and one whose folder takes no new file are refused as they are.
    void whatTheUserSetUpIsKept_data()
    {
        // The text picks the branch in the test. Three rows contain "link" and share the set-up of
        // links; the others start from an ordinary file.
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<bool>("written");
        QTest::newRow("a link to a file in another folder") << u"link"_qs << true;
        QTest::newRow("a link to a link") << u"link to link"_qs << true;
        QTest::newRow("a link that leads nowhere") << u"dangling link"_qs << false;
        QTest::newRow("a read-only file") << u"read-only file"_qs << false;
        QTest::newRow("a writable file in a read-only folder") << u"read-only folder"_qs << false;
        QTest::newRow("a file readable by its group") << u"0640"_qs << true;
    }

    void whatTheUserSetUpIsKept()
    {
        QFETCH(QString, setUp);
        QFETCH(bool, written);
        const QByteArray old = "\"old\"\r\n";
        // Link and target lie in different folders. A writer that renamed its temporary over
        // albums/trip.alb would replace the link with a file and leave the target in synced as it
        // was.
        QVERIFY(QDir(folder.path()).mkpath(u"albums"_qs) && QDir(folder.path()).mkpath(u"synced"_qs));
        const QString path = folder.filePath(u"albums/trip.alb"_qs);
        const QString target = folder.filePath(u"synced/trip.alb"_qs);
        if (setUp.contains(u"link"_qs)) {
            if (setUp != u"dangling link"_qs)
                QVERIFY(putFile(target, old));
            const QString via = folder.filePath(u"synced/via.alb"_qs);
            // For "link to link" the chain is albums/trip.alb, synced/via.alb, synced/trip.alb;
            // otherwise the first link leads straight to the target. A symbolic link may be made
            // before the thing it points to, which the dangling row relies on too.
            QVERIFY(QFile::link(setUp == u"link to link"_qs ? via : target, path));
            if (setUp == u"link to link"_qs)
                QVERIFY(QFile::link(target, via));
        } else {
            QVERIFY(putFile(path, old));
        }
        if (setUp == u"read-only file"_qs)
            QCOMPARE(chmod(QFile::encodeName(path).constData(), 0444), 0);
        if (setUp == u"0640"_qs)
            QCOMPARE(chmod(QFile::encodeName(path).constData(), 0640), 0);

        // Declared outside the block so that it outlives the two guards in it. They are destroyed
        // at the closing brace, the user rights before the folder, and the checks run after that.
        RecordFailure failure;
        {
            std::optional<pokoperi::testing::ReadOnlyFolder> readOnly;
            if (setUp == u"read-only folder"_qs)
                readOnly.emplace(folder.filePath(u"albums"_qs));
            pokoperi::testing::OrdinaryUserRights ordinary;
            QVERIFY(ordinary.isApplied() && (!readOnly || readOnly->isApplied()));
            failure = writeRecord(path, {u"new"_qs});
        }
        QCOMPARE(!failure, written);
        if (failure)
            QCOMPARE(failure->kind, Kind::CannotWrite);
        // The record is looked for where the data must really be: in the target for a link, in the
        // file itself otherwise.
        const QString holder = setUp.contains(u"link"_qs) ? target : path;
        if (setUp != u"dangling link"_qs)
            QCOMPARE(fileBytes(holder), written ? QByteArray("\"new\"\r\n") : old);
        if (setUp.contains(u"link"_qs))
            QVERIFY(QFileInfo(path).isSymLink());
        // The refusal must not have created the missing target on the way.
        if (setUp == u"dangling link"_qs)
            QVERIFY(!QFileInfo::exists(target));
        if (setUp == u"read-only file"_qs)
            QCOMPARE(mode(path), mode_t(0444));
        if (setUp == u"0640"_qs)
            QCOMPARE(mode(path), mode_t(0640));
        // Both folders are searched, since a temporary could have been made beside the link or
        // beside its target.
        for (const QString& sub : {u"albums"_qs, u"synced"_qs})
            QCOMPARE(QDir(folder.filePath(sub)).entryList({u"*.pokoperi-tmp"_qs}, QDir::Files),
                     QStringList());
    }

    // The permission bits decide for root as for anyone: a read-only file (0444) and any file of a folder
    // made read-only (0555) are left as they are, with root's rights to pass over permissions kept (the
    // tests run as root in CI), while the user's own writable files are written.
    void readOnlyHoldsForRootToo_data()
    {
        QTest::addColumn<mode_t>("fileMode"); // 0: no file there before
        QTest::addColumn<mode_t>("folderMode");
        QTest::addColumn<bool>("written");
        QTest::newRow("a read-only file (0444)") << mode_t(0444) << mode_t(0755) << false;
        // Replacing a file by renaming another over it needs write permission on the folder, not
        // on the file. For root the system grants it regardless of the 0555, so writeRecord has to
        // look at the bits itself.
        QTest::newRow("a writable file in a read-only folder (0555)")
            << mode_t(0644) << mode_t(0555) << false;
        QTest::newRow("a new file in a read-only folder (0555)") << mode_t(0) << mode_t(0555) << false;
        QTest::newRow("the owner's writable file (0644)") << mode_t(0644) << mode_t(0755) << true;
        QTest::newRow("the owner's file writable by the owner alone (0600)")
            << mode_t(0600) << mode_t(0700) << true;
        QTest::newRow("a new file in the owner's folder") << mode_t(0) << mode_t(0755) << true;
    }

    void readOnlyHoldsForRootToo()
    {
        QFETCH(mode_t, fileMode);
        QFETCH(mode_t, folderMode);
        QFETCH(bool, written);
        QVERIFY(QDir(folder.path()).mkpath(u"albums"_qs));
        const QString albums = folder.filePath(u"albums"_qs);
        const QString path = albums + u"/trip.alb"_qs;
        const QByteArray old = "\"old\"\r\n";
        if (fileMode != 0) {
            QVERIFY(putFile(path, old));
            QCOMPARE(chmod(QFile::encodeName(path).constData(), fileMode), 0);
        }
        // The folder's mode is set last. In a folder already at 0555 an ordinary user could not
        // have put the old file there.
        QCOMPARE(chmod(QFile::encodeName(albums).constData(), folderMode), 0);
        const RecordFailure failure = writeRecord(path, {u"new"_qs});
        // The listing is taken before anything else changes and includes hidden files, so a
        // temporary with a leading dot would be seen as well.
        const QStringList left = QDir(albums).entryList(QDir::Files | QDir::Hidden);
        // The folder is made writable again before the first check that can end the test. An
        // ordinary user could not otherwise delete its content when the temporary folder is
        // cleared away.
        QCOMPARE(chmod(QFile::encodeName(albums).constData(), 0755), 0);

        QCOMPARE(!failure, written);
        if (failure)
            QCOMPARE(failure->kind, Kind::CannotWrite);
        if (written)
            QCOMPARE(fileBytes(path), QByteArray("\"new\"\r\n"));
        else if (fileMode != 0)
            QCOMPARE(fileBytes(path), old);
        // The file is expected alone if it was there before or has been written. For a refused new
        // file the folder must be empty.
        QCOMPARE(left, fileMode != 0 || written ? QStringList{u"trip.alb"_qs} : QStringList());
        if (fileMode != 0)
            QCOMPARE(mode(path), fileMode);
    }

private:
    // A fresh, empty folder for every test function.
    struct Folder
    {
        // Held by pointer so that init() can put a new folder in place of the old one.
        std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
        bool isValid() const { return dir->isValid(); }
        QString path() const { return dir->path(); }
        QString filePath(const QString& name) const { return dir->filePath(name); }
    } folder;
};

// The tests use files and processes but no event loop, so they run without an application object.
QTEST_APPLESS_MAIN(TestRecordFile)
#include "test_record_file.moc"
