// A writer killed at random moments, hundreds of times: every data file stays the whole old or the whole new
// record, the settings never claim a password the password file does not hold, and the next write leaves no
// temporary file behind.
#include "common/album_file.h"
#include "common/page_file.h"
#include "common/settings.h"
#include "tests/crash_generation.h"
#include "tests/support/traced_process.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <thread>

using namespace pokoperi;

namespace {

const QString writer = QStringLiteral(POKOPERI_CRASH_WRITER);

QStringList temporaries(const QString& folder)
{
    return QDir(folder).entryList({u"*.pokoperi-tmp"_qs}, QDir::Files | QDir::Hidden);
}

// The system calls named (strace's -e trace=) of one round of writes of the writer into the two folders,
// one a line as strace writes them; empty when the writer could not be traced to its normal end.
QStringList tracedRound(const QString& programFolder, const QString& dataFolder, const QString& calls)
{
    const QString strace = QStandardPaths::findExecutable(u"strace"_qs);
    QTemporaryDir traceDir;
    if (strace.isEmpty() || !traceDir.isValid())
        return {};
    const QString trace = traceDir.filePath(u"calls"_qs);
    QProcess traced;
    QProcessEnvironment environment = tracedChildEnvironment();
    traced.setProcessEnvironment(environment);
    traced.start(strace, {u"-f"_qs, u"-y"_qs, u"-qq"_qs, u"-s"_qs, u"4096"_qs, u"-e"_qs, u"trace="_qs + calls,
                          u"-o"_qs, trace, writer, programFolder, dataFolder, u"0"_qs, u"1"_qs});
    if (!traced.waitForFinished(60000) || traced.exitStatus() != QProcess::NormalExit ||
        traced.exitCode() != 0)
        return {};
    QFile file(trace);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT

private slots:
    void killedWritesLeaveWholeRecords()
    {
        QTemporaryDir programDir;
        QTemporaryDir dataDir;
        const QStringList folders{programDir.path(), dataDir.path()};
        QCOMPARE(QProcess::execute(writer, folders + QStringList{u"0"_qs, u"1"_qs}), 0);

        AppState reader;
        reader.programFolder = programDir.path() + u'/';
        reader.dataFolder = dataDir.path();
        reader.albumFileName = u"trip.alb"_qs;
        reader.album.albumName = u"trip"_qs;
        refreshWorkFolder(reader);

        QRandomGenerator random(15);
        constexpr int kills = 300;
        int interrupted = 0; // kills that left a temporary file: they came in the middle of a write
        int passwordSet = 0;
        for (int kill = 1; kill <= kills; ++kill) {
            QProcess child;
            child.start(writer, folders + QStringList{QString::number(kill * 1000)});
            QVERIFY(child.waitForReadyRead(30000));
            std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(0, 30000)));
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished());

            if (!temporaries(dataDir.path()).isEmpty() || !temporaries(programDir.path()).isEmpty())
                ++interrupted;
            AlbumRecord album;
            QCOMPARE(readAlbumFile(albumFilePath(reader), album), std::nullopt);
            QVERIFY2(CrashGeneration::of(album) >= 0, qPrintable(album.title));
            QCOMPARE(readPage(reader, 1), std::nullopt);
            QVERIFY2(CrashGeneration::of(reader.page) >= 0, qPrintable(reader.page.pageTitle));

            QCOMPARE(readSettings(reader), std::nullopt);
            QCOMPARE(reader.dataFolder, dataDir.path());
            if (!reader.passwordMark.isEmpty()) {
                // A mark set: the password file must hold a password that can be typed.
                ++passwordSet;
                QCOMPARE(readPassword(reader), std::nullopt);
                QVERIFY(reader.password.startsWith(u"pw"_qs));
            }
        }
        qInfo("%d kills, %d in the middle of a write, %d with a password set", kills, interrupted,
              passwordSet);
        QVERIFY(interrupted > 0);

        // The next run's writes remove what the killed ones left.
        QCOMPARE(QProcess::execute(writer, folders + QStringList{u"999000"_qs, u"1"_qs}), 0);
        QCOMPARE(QDir(dataDir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{u"trip.001"_qs, u"trip.alb"_qs}));
        QCOMPARE(QDir(programDir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{u"album.com"_qs, u"deta.dat"_qs}));
        AlbumRecord album;
        QCOMPARE(readAlbumFile(albumFilePath(reader), album), std::nullopt);
        QCOMPARE(CrashGeneration::of(album), 999000);
    }

    // Atomic is not enough against a power cut: each record is written to its temporary file and flushed to
    // the disk before the rename gives it its name, and the folder is flushed after the rename, so that the
    // new name is on the disk too. Seen in the system calls of one round of writes.
    void eachWriteReachesTheDiskBeforeAndAfterItsRename()
    {
        QVERIFY2(!QStandardPaths::findExecutable(u"strace"_qs).isEmpty(),
                 "strace is not installed (scripts/setup.sh installs it)");
        QTemporaryDir programDir;
        QTemporaryDir dataDir;
        const QStringList lines = tracedRound(programDir.path(), dataDir.path(),
                                              u"write,fsync,fdatasync,rename,renameat,renameat2"_qs);
        QVERIFY2(!lines.isEmpty(), "the traced writer did not run to its end");

        // Each call as "write PATH", "fsync PATH" (fdatasync counts as fsync) or "rename FROM TO".
        QStringList calls;
        const QRegularExpression onFile(uR"re(^\d+ +(write|fsync|fdatasync)\(\d+<([^>]*)>)re"_qs);
        const QRegularExpression renamed(uR"re(^\d+ +rename(?:at2?)?\(.*"([^"]+)", .*"([^"]+)")re"_qs);
        for (const QString& line : lines) {
            if (const auto call = onFile.match(line); call.hasMatch())
                calls.append((call.captured(1) == u"write"_qs ? u"write "_qs : u"fsync "_qs) +
                             call.captured(2));
            else if (const auto rename = renamed.match(line); rename.hasMatch())
                calls.append(u"rename %1 %2"_qs.arg(rename.captured(1), rename.captured(2)));
        }

        for (const QString& path :
             {dataDir.filePath(u"trip.alb"_qs), dataDir.filePath(u"trip.001"_qs),
              programDir.filePath(u"album.com"_qs), programDir.filePath(u"deta.dat"_qs)}) {
            const qsizetype rename = calls.indexOf(QRegularExpression(
                u"^rename \\S+\\.pokoperi-tmp %1$"_qs.arg(QRegularExpression::escape(path))));
            QVERIFY2(rename >= 0, qPrintable(u"no rename to "_qs + path + u":\n"_qs + calls.join(u'\n')));
            const QString temporary = calls[rename].section(u' ', 1, 1);
            const qsizetype written = calls.lastIndexOf(u"write "_qs + temporary, rename);
            const qsizetype flushed = calls.lastIndexOf(u"fsync "_qs + temporary, rename);
            QVERIFY2(written >= 0 && flushed > written, qPrintable(path + u":\n"_qs + calls.join(u'\n')));
            QVERIFY2(calls.indexOf(u"fsync "_qs + QFileInfo(path).path(), rename) > rename,
                     qPrintable(path + u":\n"_qs + calls.join(u'\n')));
        }
    }

    // The password and the settings are readable by their owner alone at every moment, also while their
    // new content is being written: the temporary file that takes it is made owner-only, never made as
    // any file is and narrowed after. Seen in the system calls that create the temporary files.
    void privateRecordsAreNeverReadableByOthers()
    {
        QVERIFY2(!QStandardPaths::findExecutable(u"strace"_qs).isEmpty(),
                 "strace is not installed (scripts/setup.sh installs it)");
        QTemporaryDir programDir;
        QTemporaryDir dataDir;
        const QStringList lines = tracedRound(programDir.path(), dataDir.path(), u"open,openat,creat"_qs);
        QVERIFY2(!lines.isEmpty(), "the traced writer did not run to its end");
        for (const QString& name : {u"album.com"_qs, u"deta.dat"_qs}) {
            const QRegularExpression created(
                uR"re(open(?:at)?\(.*"%1\.\d+\.pokoperi-tmp".*O_CREAT.*, (0[0-7]+)\))re"_qs.arg(
                    QRegularExpression::escape(programDir.filePath(name))));
            const auto made = std::find_if(lines.begin(), lines.end(), [&](const QString& line) {
                return created.match(line).hasMatch();
            });
            QVERIFY2(made != lines.end(),
                     qPrintable(u"no temporary file made for "_qs + name + u":\n"_qs + lines.join(u'\n')));
            const uint mode = created.match(*made).captured(1).toUInt(nullptr, 8);
            QVERIFY2((mode & 0077) == 0, qPrintable(*made));
        }
    }
};

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "test_crash_safety.moc"
