// Paths to pictures and records come from files a user may have received from someone else: only ordinary
// files on file systems that store files are read. Files of the kernel (/proc, /sys) and devices, by their
// own names or by a picture's name linked to them, are refused without being opened for reading.
#include "platform/system/file_reading.h"
#include "tests/support/traced_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using platform::FileBytes;
using platform::readRegularFile;

namespace {

// How a row makes the path it reads: the path itself, a link named as a picture leading to it, or a
// device node of that kind (character or block, its major and minor numbers) named as a picture.
enum class Made
{
    AsItIs,
    LinkedAsPicture,
    CharacterDeviceAsPicture,
    BlockDeviceAsPicture,
    NamedPipeAsPicture,
};

// The path the row reads, made in folder; empty when it could not be made.
QString madePath(Made made, const QString& target, const QString& folder)
{
    const QString picture = QDir(folder).filePath(u"photo.jpg"_qs);
    const QByteArray encoded = QFile::encodeName(picture);
    switch (made) {
    case Made::AsItIs:
        return target;
    case Made::LinkedAsPicture:
        return QFile::link(target, picture) ? picture : QString();
    case Made::CharacterDeviceAsPicture: // the null device, 1:3
        return ::mknod(encoded.constData(), S_IFCHR | 0644, makedev(1, 3)) == 0 ? picture : QString();
    case Made::BlockDeviceAsPicture: // the first loop device, 7:0
        return ::mknod(encoded.constData(), S_IFBLK | 0644, makedev(7, 0)) == 0 ? picture : QString();
    case Made::NamedPipeAsPicture:
        return ::mkfifo(encoded.constData(), 0644) == 0 ? picture : QString();
    }
    return {};
}

// Whether a reason is in Japanese: it holds kana or kanji, and no Latin letters but the name of a file
// system in brackets.
bool isJapanese(const QString& reason)
{
    QString words = reason;
    words.remove(QRegularExpression(u"（[a-z0-9_]+）"_qs));
    const bool latin = words.contains(QRegularExpression(u"[A-Za-z]"_qs));
    const bool japanese = std::any_of(words.begin(), words.end(),
                                      [](QChar c) { return c.unicode() >= 0x3040 && c.unicode() <= 0x9FFF; });
    return japanese && !latin;
}

} // namespace

Q_DECLARE_METATYPE(Made)
Q_DECLARE_METATYPE(FileBytes::Refusal)

class TestFileReading : public QObject
{
    Q_OBJECT

private slots:
    void onlyOrdinaryFilesAreRead_data()
    {
        QTest::addColumn<Made>("made");
        QTest::addColumn<QString>("target");
        QTest::addColumn<FileBytes::Refusal>("failure");
        QTest::addColumn<QString>("fileSystem"); // named in the reason of a file of the kernel's
        const auto kernel = FileBytes::Refusal::NotStoredFile;
        const auto notRegular = FileBytes::Refusal::NotRegularFile;
        QTest::newRow("the kernel's log, /proc/kmsg")
            << Made::AsItIs << u"/proc/kmsg"_qs << kernel << u"proc"_qs;
        QTest::newRow("a /proc file that tells a size of 0")
            << Made::AsItIs << u"/proc/self/status"_qs << kernel << u"proc"_qs;
        QTest::newRow("a /sys file") << Made::AsItIs << u"/sys/devices/system/cpu/online"_qs << kernel
                                     << u"sysfs"_qs;
        QTest::newRow("/proc/kmsg linked as photo.jpg")
            << Made::LinkedAsPicture << u"/proc/kmsg"_qs << kernel << u"proc"_qs;
        QTest::newRow("a /sys file linked as photo.jpg")
            << Made::LinkedAsPicture << u"/sys/devices/system/cpu/online"_qs << kernel << u"sysfs"_qs;
        QTest::newRow("/dev/null linked as photo.jpg")
            << Made::LinkedAsPicture << u"/dev/null"_qs << notRegular << QString();
        QTest::newRow("/dev/zero linked as photo.jpg")
            << Made::LinkedAsPicture << u"/dev/zero"_qs << notRegular << QString();
        QTest::newRow("a character device named photo.jpg")
            << Made::CharacterDeviceAsPicture << QString() << notRegular << QString();
        QTest::newRow("a block device named photo.jpg")
            << Made::BlockDeviceAsPicture << QString() << notRegular << QString();
        QTest::newRow("a named pipe named photo.jpg")
            << Made::NamedPipeAsPicture << QString() << notRegular << QString();
    }

    void onlyOrdinaryFilesAreRead()
    {
        QFETCH(Made, made);
        QFETCH(QString, target);
        QFETCH(FileBytes::Refusal, failure);
        QFETCH(QString, fileSystem);
        if ((made == Made::CharacterDeviceAsPicture || made == Made::BlockDeviceAsPicture) &&
            ::geteuid() != 0)
            QSKIP("making a device node needs root, as the tests run in CI");
        if (made == Made::AsItIs && !QFile::exists(target))
            QSKIP("this system has no such file");
        QTemporaryDir folder;
        const QString path = madePath(made, target, folder.path());
        QVERIFY2(!path.isEmpty(), "the path could not be made");

        const FileBytes read = readRegularFile(path, 1024 * 1024);
        QVERIFY(read.failure);
        QCOMPARE(*read.failure, failure);
        QVERIFY(read.bytes.isEmpty());
        if (failure == FileBytes::Refusal::NotStoredFile) {
            QVERIFY2(isJapanese(read.reason), qPrintable(read.reason));
            QVERIFY2(read.reason.contains(u"（%1）"_qs.arg(fileSystem)), qPrintable(read.reason));
        }
    }

    // Refused means never opened for reading: in the system calls of a process loading each as a picture,
    // the path is opened only as a place (O_PATH), and that place is never opened again for reading, as an
    // ordinary picture's is.
    void refusedFilesAreNeverOpenedForReading_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("read");
        QTest::newRow("an ordinary picture") << QStringLiteral(POKOPERI_TESTDATA "/jpeg/hopper.jpg") << true;
        QTest::newRow("/proc/kmsg") << u"/proc/kmsg"_qs << false;
        QTest::newRow("a /sys file") << u"/sys/devices/system/cpu/online"_qs << false;
        QTest::newRow("/dev/zero") << u"/dev/zero"_qs << false;
    }

    void refusedFilesAreNeverOpenedForReading()
    {
        QFETCH(QString, target);
        QFETCH(bool, read);
        const QString strace = QStandardPaths::findExecutable(u"strace"_qs);
        QVERIFY2(!strace.isEmpty(), "strace is not installed (scripts/setup.sh installs it)");
        QTemporaryDir folder;
        const QString picture = folder.filePath(u"photo.jpg"_qs);
        QVERIFY(QFile::link(target, picture));
        const QString trace = folder.filePath(u"calls"_qs);
        QProcess traced;
        QProcessEnvironment environment = tracedChildEnvironment();
        traced.setProcessEnvironment(environment);
        traced.start(strace, {u"-f"_qs, u"-qq"_qs, u"-e"_qs, u"trace=open,openat"_qs, u"-o"_qs, trace,
                              QStringLiteral(POKOPERI_PICTURE_LOADING_CHILD), picture, u"shown"_qs, u"145"_qs,
                              u"113"_qs, u"4096"_qs});
        QVERIFY(traced.waitForFinished(60000));
        QCOMPARE(traced.exitStatus(), QProcess::NormalExit);
        QCOMPARE(traced.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(traced.readAllStandardOutput()).startsWith(u"failed: "_qs), !read);

        QFile calls(trace);
        QVERIFY(calls.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(calls.readAll());
        const QRegularExpression openedAsPlace(
            uR"re(open(?:at)?\((?:AT_FDCWD, )?"%1", ([A-Z_|]+)\) = (\d+))re"_qs.arg(
                QRegularExpression::escape(picture)));
        int places = 0;
        bool reopened = false;
        for (auto found = openedAsPlace.globalMatch(log); found.hasNext();) {
            const QRegularExpressionMatch call = found.next();
            QVERIFY2(call.captured(1).contains(u"O_PATH"_qs), qPrintable(call.captured(0)));
            ++places;
            reopened = reopened || log.contains(u"\"/proc/self/fd/%1\", O_RDONLY"_qs.arg(call.captured(2)));
        }
        QCOMPARE(places, 1);
        QCOMPARE(reopened, read);
    }
};

QTEST_GUILESS_MAIN(TestFileReading)
#include "test_file_reading.moc"
