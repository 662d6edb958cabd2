// Changes of several files of an album, made through the program's windows in a child process that is killed
// at a random moment of the change, over and over: after each kill the album is opened again through the
// program's own opening path and must agree with its files (the page count equal to the gapless run of page
// files, nothing above it, no record or temporary file left), with every page's content as it was apart from
// the change itself, the other files of the folder untouched, and what the change deleted in the trash with
// its record, never also in its place, never twice. The trash is the test's own (its XDG_DATA_HOME, which
// the child inherits).
#include "album/fhiraku.h"
#include "album/fsakujo.h"
#include "app/main.h"
#include "common/page_file.h"
#include "platform/testing/scripted_services.h"
#include "platform/testing/shown_windows.h"
#include "platform/testing/test_application.h"
#include "platform/testing/user_input.h"
#include "tests/support/checked_files.h"
#include "tests/support/lock_files.h"
#include "tests/support/traced_process.h"
#include "tests/support/trash_contents.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <thread>

using namespace pokoperi;
using namespace pokoperi::testing;
using namespace platform::testing;

namespace {

const QString maker = QStringLiteral(POKOPERI_CHANGE_MAKER);
constexpr int pages = 300;

// The files as the formats' bytes, written by hand: nine texts for a page, nine texts and the count for an
// album.
QByteArray pageBytes(const QByteArray& title)
{
    return "\"\",\"" + title + "\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
}

QByteArray albumBytes(const QByteArray& albumName, int pageCount)
{
    return "\"" + albumName + "\",\"\",\"\",\"\",\"\",\"\",\"" + albumName + "\",\"\",\"\"," +
           QByteArray::number(pageCount) + "\r\n";
}

QStringList originalTitles()
{
    QStringList titles;
    for (int n = 1; n <= pages; ++n)
        titles.append(u"page %1"_qs.arg(n));
    return titles;
}

// Files of the folder that no change of trip may touch.
const QMap<QString, QByteArray> bystanders{
    {u"trip.txt"_qs, "not a page of trip\r\n"},
    {u"other.alb"_qs, albumBytes("other", 2)},
    {u"other.001"_qs, pageBytes("other 1")},
    {u"other.002"_qs, pageBytes("other 2")},
};

// The album trip with its pages "page 1" to "page 300" beside the bystanders, in an emptied folder, and the
// trash emptied.
bool putAlbum(const QString& folder, const QString& trash)
{
    if (!QDir(trash).removeRecursively())
        return false;
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
    bool put = putFile(dir.filePath(u"trip.alb"_qs), albumBytes("trip", pages));
    for (int n = 1; n <= pages && put; ++n)
        put = putFile(dir.filePath(pageFileName(u"trip"_qs, n)), pageBytes("page " + QByteArray::number(n)));
    for (auto file = bystanders.begin(); file != bystanders.end() && put; ++file)
        put = putFile(dir.filePath(file.key()), file.value());
    return put;
}

QStringList leftovers(const QString& folder)
{
    return QDir(folder).entryList({u"*.pokoperi-change"_qs, u"*.pokoperi-tmp"_qs},
                                  QDir::Files | QDir::Hidden);
}

// How the folder's files disagree with one another, or nothing; titles takes trip's page titles in order.
QString disagreement(const QString& folder, QStringList& titles)
{
    const QDir dir(folder);
    for (auto file = bystanders.begin(); file != bystanders.end(); ++file) {
        QFile bystander(dir.filePath(file.key()));
        if (!bystander.open(QIODevice::ReadOnly) || bystander.readAll() != file.value())
            return file.key() + u" was touched"_qs;
    }
    if (!leftovers(folder).isEmpty())
        return u"left behind: "_qs + leftovers(folder).join(u' ');
    int pageCount = 0;
    if (dir.exists(u"trip.alb"_qs)) {
        AlbumRecord album;
        if (readAlbumRecord(dir.filePath(u"trip.alb"_qs), album))
            return u"trip.alb cannot be read"_qs;
        pageCount = album.pageCount;
    }
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (isPageFileName(u"trip"_qs, name) && name.right(3).toInt() > pageCount)
            return u"%1 lies above the page count %2"_qs.arg(name).arg(pageCount);
    }
    titles.clear();
    for (int n = 1; n <= pageCount; ++n) {
        PageRecord page;
        if (readPageRecord(dir.filePath(pageFileName(u"trip"_qs, n)), page))
            return u"page %1 of %2 cannot be read"_qs.arg(n).arg(pageCount);
        titles.append(page.pageTitle);
    }
    return {};
}

// How the trash differs from holding exactly the files (by name, with their bytes) deleted from folder,
// each with the record of its place, or nothing.
QString trashDisagreement(const QString& trash, const QString& folder,
                          const QMap<QString, QByteArray>& deleted)
{
    const TrashContents contents = trashContents(trash);
    if (!contents.problem.isEmpty())
        return u"in the trash: "_qs + contents.problem;
    if (contents.files.keys() != deleted.keys())
        return u"the trash holds %1 files, %2 expected"_qs.arg(contents.files.size()).arg(deleted.size());
    const QString place = QDir(folder).canonicalPath() + u'/';
    for (auto file = contents.files.begin(); file != contents.files.end(); ++file) {
        if (file->original != place + file.key() || file->content != deleted.value(file.key()))
            return u"%1 in the trash is not the one deleted from %2"_qs.arg(file.key(), file->original);
    }
    return {};
}

// The child run until it is ready to make the change, then killed after `delay` microseconds, or, without a
// delay, once it has made the change; gives the microseconds the change took, or -1 when it was killed first.
qint64 runChild(const QStringList& arguments, std::optional<qint64> delay, bool& started)
{
    QProcess child;
    child.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    child.start(maker, arguments);
    started = false;
    while (child.waitForReadyRead(60000)) {
        if (child.canReadLine() && child.readLine() == "ready\n") {
            started = true;
            break;
        }
    }
    if (!started)
        return -1;
    qint64 took = -1;
    if (delay) {
        std::this_thread::sleep_for(std::chrono::microseconds(*delay));
    } else {
        while (!child.canReadLine() && child.waitForReadyRead(60000)) {
        }
        const QByteArray done = child.readLine().trimmed();
        if (done.startsWith("done "))
            took = done.mid(5).toLongLong();
    }
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    return took;
}

// True once the started child says "ready", false when it ends first; no line after it is read.
bool waitUntilReady(QProcess& child)
{
    while (child.waitForReadyRead(60000)) {
        while (child.canReadLine()) {
            if (child.readLine() == "ready\n")
                return true;
        }
    }
    return false;
}

bool startUntilReady(QProcess& child, const QStringList& arguments)
{
    child.start(maker, arguments);
    return waitUntilReady(child);
}

// The lines of the child after "ready" up to "done", false when it ends or is silent first.
bool waitUntilDone(QProcess& child)
{
    while (true) {
        while (child.canReadLine()) {
            if (child.readLine().startsWith("done "))
                return true;
        }
        if (!child.waitForReadyRead(60000))
            return false;
    }
}

void killChild(QProcess& child)
{
    if (child.state() != QProcess::NotRunning)
        ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
}

// The program started again on the folders, as after the kill.
struct Restarted
{
    ScriptedServices desktop;
    AppState state;
    std::unique_ptr<pokoperi::main> window;

    explicit Restarted(const QString& programFolder)
    {
        window = std::make_unique<pokoperi::main>(desktop.services, state,
                                                  Installation{programFolder, programFolder, u"5297"_qs, {}});
        window->show();
    }
    // trip.alb opened through File > Open; false when it could not be.
    bool openTrip()
    {
        if (!choose(window->sagyou11) || !shownOver<fhiraku>(*window))
            return false;
        fhiraku* dialog = shownOver<fhiraku>(*window);
        return clickFile(dialog->File1, u"trip.alb"_qs) && click(dialog->Command1) &&
               state.albumFileName == u"trip.alb"_qs;
    }
    // The deletion dialog opened and left with "もどる"; false when it could not be.
    bool lookIntoTheDeletionDialog()
    {
        if (!choose(window->sagyou16) || !shownOver<fsakujo>(*window))
            return false;
        return click(shownOver<fsakujo>(*window)->Command2);
    }
};

} // namespace

class TestInterruptedChanges : public QObject
{
    Q_OBJECT

private slots:
    void aKillAtAnyMomentLeavesAnAlbumThatAgreesWithItsFiles_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("page");
        QTest::newRow("deleting the first page of 300") << u"delete-page"_qs << 1;
        QTest::newRow("deleting page 150 of 300") << u"delete-page"_qs << 150;
        QTest::newRow("deleting the last page of 300") << u"delete-page"_qs << 300;
        QTest::newRow("adding page 301") << u"add-page"_qs << 0;
        QTest::newRow("writing page 150") << u"write-page"_qs << 150;
        QTest::newRow("deleting the album") << u"delete-album"_qs << 0;
    }

    void aKillAtAnyMomentLeavesAnAlbumThatAgreesWithItsFiles()
    {
        QFETCH(QString, operation);
        QFETCH(int, page);
        QTemporaryDir programDir;
        QTemporaryDir dataDir;
        QTemporaryDir dataHome;
        QVERIFY(programDir.isValid() && dataDir.isValid() && dataHome.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
        const QString trash = homeTrashOf(dataHome.path());
        const QString programFolder = programDir.path() + u'/';
        QVERIFY(putFile(programFolder + u"deta.dat"_qs,
                        "\"" + QFile::encodeName(dataDir.path()) + "\",\"\"\r\n"));
        QStringList arguments{programFolder, operation};
        if (page > 0)
            arguments.append(QString::number(page));

        // What the album may hold afterwards: as it was, or as the change leaves it.
        const QStringList before = originalTitles();
        QStringList after = before;
        if (operation == u"delete-page"_qs)
            after.removeAt(page - 1);
        else if (operation == u"add-page"_qs)
            after.append(u"new page"_qs);
        else if (operation == u"write-page"_qs)
            after[page - 1] = u"rewritten"_qs;
        else
            after.clear();
        const bool deletesTheAlbum = operation == u"delete-album"_qs;
        // What the trash holds once the change is made.
        QMap<QString, QByteArray> trashed;
        if (operation == u"delete-page"_qs)
            trashed.insert(pageFileName(u"trip"_qs, page), pageBytes("page " + QByteArray::number(page)));
        if (deletesTheAlbum) {
            trashed.insert(u"trip.alb"_qs, albumBytes("trip", pages));
            for (int n = 1; n <= pages; ++n)
                trashed.insert(pageFileName(u"trip"_qs, n), pageBytes("page " + QByteArray::number(n)));
        }

        // Changes made whole tell how long the change takes (the slowest of three); the kills fall anywhere
        // within that time and a little after.
        qint64 took = 0;
        for (int run = 0; run < 3; ++run) {
            QVERIFY(putAlbum(dataDir.path(), trash));
            bool started = false;
            const qint64 made = runChild(arguments, std::nullopt, started);
            QVERIFY2(started && made >= 0, "the change maker did not make the change");
            took = std::max(took, made);
            QStringList titles;
            QCOMPARE(disagreement(dataDir.path(), titles), QString());
            QCOMPARE(titles, after);
            QCOMPARE(trashDisagreement(trash, dataDir.path(), trashed), QString());
        }
        qint64 range = took + took / 5 + 1;
        bool started = false;
        QStringList titles;

        QRandomGenerator random(21);
        // POKOPERI_KILLS sets another number, for a longer run by hand.
        const int kills =
            qEnvironmentVariableIsSet("POKOPERI_KILLS") ? qEnvironmentVariableIntValue("POKOPERI_KILLS") : 25;
        int cutShort = 0; // kills that left a change record or a temporary file: in the middle of the change
        int madeWhole = 0;
        int tooEarlyInARow = 0;
        // Other work on the machine slows the child after it is ready, so kills may land before the change
        // begins: the series goes on, the range widening after each run of early kills, until some kills have
        // cut the change short.
        int kill = 0;
        while (kill < kills || (cutShort < 3 && kill < 8 * kills)) {
            ++kill;
            QVERIFY(putAlbum(dataDir.path(), trash));
            const qint64 delay = random.bounded(qint64(0), range);
            runChild(arguments, delay, started);
            QVERIFY(started);
            const bool announced =
                !QDir(dataDir.path()).entryList({u"*.pokoperi-change"_qs}, QDir::Files).isEmpty();
            const bool leftSomething = !leftovers(dataDir.path()).isEmpty();
            if (leftSomething)
                ++cutShort;

            Restarted program(programFolder);
            QVERIFY(program.window->isVisible()); // the killed copy's lock is taken over
            if (deletesTheAlbum)
                QVERIFY(program.lookIntoTheDeletionDialog());
            if (!deletesTheAlbum || QFileInfo::exists(dataDir.filePath(u"trip.alb"_qs)))
                QVERIFY2(program.openTrip(), qPrintable(u"after %1 µs"_qs.arg(delay)));
            QVERIFY2(disagreement(dataDir.path(), titles).isEmpty(),
                     qPrintable(disagreement(dataDir.path(), titles) + u" after %1 µs"_qs.arg(delay)));
            QVERIFY2(titles == before || titles == after, qPrintable(u"after %1 µs"_qs.arg(delay)));
            // The files the change deleted are in the trash once it is made, and only then.
            const QString trashProblem = trashDisagreement(
                trash, dataDir.path(), titles == after ? trashed : QMap<QString, QByteArray>());
            QVERIFY2(trashProblem.isEmpty(), qPrintable(trashProblem + u" after %1 µs"_qs.arg(delay)));
            if (titles == after)
                ++madeWhole;
            tooEarlyInARow = titles == before && !leftSomething ? tooEarlyInARow + 1 : 0;
            if (tooEarlyInARow == 5) {
                range += range / 2;
                tooEarlyInARow = 0;
            }

            // What was completed is told once, naming the album.
            const QList<platform::Message>& shown = program.desktop.messages.shown;
            QCOMPARE(shown.size(), announced ? 1 : 0);
            if (announced)
                QVERIFY2(shown.first().text.contains(u"「trip.alb」"_qs), qPrintable(shown.first().text));
        }
        qInfo("%s: %d kills within %lld µs, %d in the middle of the change, %d left it made",
              qPrintable(operation), kill, range, cutShort, madeWhole);
        QVERIFY(cutShort > 0);
    }

    // A copy killed at any moment of its start, before, while and after it makes its lock, never keeps the
    // next start out: the next copy starts without a word and holds the lock.
    void aKillAroundTheLocksMakingNeverKeepsTheNextStartOut()
    {
        QTemporaryDir programDir;
        QTemporaryDir dataDir;
        QVERIFY(programDir.isValid() && dataDir.isValid());
        const QString programFolder = programDir.path() + u'/';
        const QString lock = programFolder + u"pokoperi.lock"_qs;
        QVERIFY(putFile(programFolder + u"deta.dat"_qs,
                        "\"" + QFile::encodeName(dataDir.path()) + "\",\"\"\r\n"));

        // Starts made whole tell when the lock is made, from "ready" until its file is seen (the slowest of
        // three); the kills fall within twice that.
        qint64 made = 0;
        for (int run = 0; run < 3; ++run) {
            QProcess child;
            QElapsedTimer timer;
            QVERIFY(startUntilReady(child, {programFolder, u"start"_qs}));
            timer.start();
            while (!QFileInfo::exists(lock) && timer.elapsed() < 60000)
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            made = std::max(made, timer.nsecsElapsed() / 1000);
            QVERIFY(waitUntilDone(child));
            killChild(child);
            QVERIFY(QFile::remove(lock)); // what the kill left, so that the next run sees its own
        }
        qint64 range = 2 * made + 1;

        QRandomGenerator random(30);
        const int kills =
            qEnvironmentVariableIsSet("POKOPERI_KILLS") ? qEnvironmentVariableIntValue("POKOPERI_KILLS") : 50;
        int lockLeft = 0;  // kills after the lock file was made
        int noLock = 0;    // kills before
        int emptyLock = 0; // kills between its making and its writing
        int tooEarlyInARow = 0;
        int kill = 0;
        // On a busy machine the child may be slower or faster than measured: the series goes on until kills
        // have come both before and after the lock's making, the range widening after each run of early
        // kills.
        while (kill < kills || ((lockLeft < 3 || noLock < 3) && kill < 8 * kills)) {
            ++kill;
            QFile::remove(lock); // kills after its making are counted by the file they leave
            QProcess child;
            QVERIFY(startUntilReady(child, {programFolder, u"start"_qs}));
            const qint64 delay = random.bounded(qint64(0), range);
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
            killChild(child);
            if (QFileInfo::exists(lock)) {
                ++lockLeft;
                if (QFileInfo(lock).size() == 0)
                    ++emptyLock;
                tooEarlyInARow = 0;
            } else {
                ++noLock;
                if (++tooEarlyInARow == 5) {
                    range += range / 2;
                    tooEarlyInARow = 0;
                }
            }

            Restarted program(programFolder);
            QVERIFY2(program.window->isVisible(), qPrintable(u"after %1 µs"_qs.arg(delay)));
            QCOMPARE(program.desktop.programExit.endings, 0);
            QCOMPARE(program.desktop.messages.shown, QList<platform::Message>());
            QVERIFY(isLockedByAnyone(lock));
        }
        qInfo("%d kills within %lld µs: %d before the lock was made, %d after (%d of them left it empty)",
              kill, range, noLock, lockLeft, emptyLock);
        QVERIFY(lockLeft >= 3 && noLock >= 3);
    }

    // Deleting an album, read in its system calls: the album file goes (to the trash, or deleted), then its
    // pages, then the folder is flushed, and only then does the change record go, so that no file system can
    // keep the record's removal through a power cut while losing the pages'.
    void anAlbumDeletionFlushesItsFolderBeforeItsRecordGoes()
    {
        const QString strace = QStandardPaths::findExecutable(u"strace"_qs);
        QVERIFY2(!strace.isEmpty(), "strace is not installed (scripts/setup.sh installs it)");
        QTemporaryDir programDir;
        QTemporaryDir dataDir;
        QTemporaryDir traceDir;
        QTemporaryDir dataHome;
        QVERIFY(programDir.isValid() && dataDir.isValid() && traceDir.isValid() && dataHome.isValid());
        const QString programFolder = programDir.path() + u'/';
        QVERIFY(putFile(programFolder + u"deta.dat"_qs,
                        "\"" + QFile::encodeName(dataDir.path()) + "\",\"\"\r\n"));
        QVERIFY(putAlbum(dataDir.path(), homeTrashOf(dataHome.path())));
        const QString trace = traceDir.filePath(u"calls"_qs);
        QProcess traced;
        QProcessEnvironment environment = tracedChildEnvironment();
        environment.insert(u"XDG_DATA_HOME"_qs, dataHome.path());
        traced.setProcessEnvironment(environment);
        traced.start(strace, {u"-f"_qs, u"-y"_qs, u"-qq"_qs, u"-e"_qs,
                              u"trace=unlink,unlinkat,rename,renameat,renameat2,fsync,fdatasync"_qs, u"-o"_qs,
                              trace, maker, programFolder, u"delete-album"_qs});
        QVERIFY(waitUntilReady(traced));
        QVERIFY(waitUntilDone(traced));
        traced.closeWriteChannel(); // the maker ends when its input does
        QVERIFY(traced.waitForFinished(60000));
        QCOMPARE(traced.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(dataDir.filePath(u"trip.alb"_qs)));

        // Each successful call as "unlink PATH" or "fsync PATH" (fdatasync counts as fsync); a file renamed
        // away, as a move to the trash is, counts as unlinked from where it was.
        QStringList calls;
        const QRegularExpression unlinked(
            u"^\\d+ +(?:unlink(?:at)?|rename(?:at2?)?)\\((?:[^,\"]*, )?\"([^\"]+)\".*= 0$"_qs);
        const QRegularExpression flushed(u"^\\d+ +(?:fsync|fdatasync)\\(\\d+<([^>]*)>\\) += 0$"_qs);
        for (const QString& line : QString::fromUtf8(fileBytes(trace)).split(u'\n', Qt::SkipEmptyParts)) {
            if (const auto call = unlinked.match(line); call.hasMatch())
                calls.append(u"unlink "_qs + call.captured(1));
            else if (const auto call = flushed.match(line); call.hasMatch())
                calls.append(u"fsync "_qs + call.captured(1));
        }
        const QString folder = QDir(dataDir.path()).canonicalPath();
        const qsizetype album = calls.indexOf(u"unlink %1/trip.alb"_qs.arg(dataDir.path()));
        const qsizetype lastPage = calls.indexOf(u"unlink %1/trip.300"_qs.arg(dataDir.path()));
        const qsizetype record = calls.indexOf(u"unlink %1/trip.pokoperi-change"_qs.arg(dataDir.path()));
        const QString all = calls.join(u'\n');
        QVERIFY2(album >= 0 && lastPage > album && record > lastPage, qPrintable(all));
        for (int n = 1; n <= pages; ++n) {
            // Every page unlinked (indexOf gives -1 for one never unlinked), each before the record.
            const qsizetype at =
                calls.indexOf(u"unlink %1/%2"_qs.arg(dataDir.path(), pageFileName(u"trip"_qs, n)));
            QVERIFY2(at >= 0 && at < record, qPrintable(all));
        }
        const qsizetype folderFlushed = calls.indexOf(u"fsync "_qs + folder, lastPage);
        QVERIFY2(folderFlushed > lastPage && folderFlushed < record, qPrintable(all));
    }

    // Two copies with settings folders of their own (two portable copies, two accounts) on one data folder:
    // one deletes page 1 while the other adds a page. Only one of them opens the album; the other is told
    // and opens nothing, and the album agrees with its files afterwards.
    void twoCopiesWithSettingsOfTheirOwnNeverWorkInOneFolder()
    {
        QTemporaryDir firstSettings;
        QTemporaryDir secondSettings;
        QTemporaryDir dataDir;
        QTemporaryDir dataHome;
        QVERIFY(firstSettings.isValid() && secondSettings.isValid() && dataDir.isValid() &&
                dataHome.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
        const QStringList programFolders{firstSettings.path() + u'/', secondSettings.path() + u'/'};
        for (const QString& folder : programFolders)
            QVERIFY(
                putFile(folder + u"deta.dat"_qs, "\"" + QFile::encodeName(dataDir.path()) + "\",\"\"\r\n"));
        QStringList deleted = originalTitles();
        deleted.removeFirst();
        QStringList added = originalTitles();
        added.append(u"new page"_qs);

        int firstWon = 0;
        for (int race = 0; race < 10; ++race) {
            QVERIFY(putAlbum(dataDir.path(), homeTrashOf(dataHome.path())));
            QProcess deleting;
            QProcess adding;
            deleting.start(maker, {programFolders[0], u"delete-page"_qs, u"1"_qs});
            adding.start(maker, {programFolders[1], u"add-page"_qs});
            QProcess* children[] = {&deleting, &adding};
            int ready = -1;
            int refused = 0;
            for (int c = 0; c < 2; ++c) {
                QProcess& child = *children[c];
                if (waitUntilReady(child)) {
                    QVERIFY2(ready < 0, "both copies opened the album");
                    ready = c;
                    continue;
                }
                QVERIFY(child.state() == QProcess::NotRunning || child.waitForFinished(60000));
                const QString said = QString::fromUtf8(child.readAllStandardError());
                QVERIFY2(said.contains(u"このフォルダのアルバムは、ほかのぽこぺりで開かれています。"_qs),
                         qPrintable(said));
                ++refused;
            }
            QVERIFY2(ready >= 0 && refused == 1, "not exactly one copy opened the album");
            QVERIFY(waitUntilDone(*children[ready]));
            for (QProcess* child : children)
                killChild(*child);
            QStringList titles;
            QCOMPARE(disagreement(dataDir.path(), titles), QString());
            QCOMPARE(titles, ready == 0 ? deleted : added);
            firstWon += ready == 0 ? 1 : 0;
        }
        qInfo("the deleting copy opened the album first in %d of 10 races", firstWon);
    }
};

POKOPERI_TEST_MAIN(TestInterruptedChanges)
#include "test_interrupted_changes.moc"
