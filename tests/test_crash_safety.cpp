// A writer killed at random moments, hundreds of times: every data file stays the whole old or the whole new
// record, the settings never claim a password the password file does not hold, and the next write leaves no
// temporary file behind.
#include "common/album_file.h"
#include "common/page_file.h"
#include "common/settings.h"
#include "tests/crash_generation.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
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
};

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "test_crash_safety.moc"
