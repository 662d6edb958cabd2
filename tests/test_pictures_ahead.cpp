// The pictures of the next and the previous page prepared while the editor shows a page, and of the next and
// the previous screen while the list shows one: whatever changes between preparing and showing, the window
// shows what a fresh decode would show, and closing the window ends its preparing.
#include "tests/support/file_reads.h"
#include "tests/support/program.h"
#include "tests/support/spinning_metafile.h"

#include "common/page_file.h"
#include "common/picture_folders.h"
#include "pages/ichiran.h"
#include "pages/note1.h"
#include "platform/testing/test_application.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>

#include <cstdio>
#include <unistd.h>

using namespace pokoperi;
using namespace pokoperi::testing;
using platform::Message;

namespace {

constexpr int pageCount = 13;

// The colour of page n's picture, one to a page, and the colour of a picture put in place of one.
const QList<QColor> pageColours{
    {255, 0, 0},   {0, 160, 0},   {0, 0, 255},  {255, 255, 0}, {0, 255, 255}, {255, 0, 255},   {128, 0, 0},
    {0, 128, 128}, {128, 128, 0}, {64, 0, 128}, {255, 128, 0}, {0, 64, 0},    {200, 200, 200},
};
const QColor changedColour{90, 30, 200};

// What happens to a page's files after its picture was prepared, before the page is shown.
enum class Change
{
    None,
    PictureRewritten, // the same file written again with another picture
    PictureReplaced,  // another file renamed over it
    PictureDeleted,
    PageNamesAnotherPicture, // the page file written again, naming another picture
    PageFileReplaced,        // another page file, naming another picture, renamed over it
    PageFileDeleted,
    PictureAppearsWhereNamed, // the page names a missing file, found through a folder mapping; then it
                              // appears
};

// A program with trip.alb open, once built: 13 pages titled "page 1" ..., each with a BMP picture of its own
// colour. With a mapped page, that page stores a path in a folder that does not exist, and its picture is
// found through a folder mapping in the folder "moved".
struct AheadProgram : Program
{
    // Writes the album and its pictures and opens it; false, and the test failed at the caller's line, when
    // that could not be done.
    [[nodiscard]] bool build(int mappedPage = 0,
                             const std::source_location& where = std::source_location::current())
    {
        AlbumRecord trip;
        trip.albumName = u"trip"_qs;
        trip.pageCount = pageCount;
        if (!putAlbum(dataFolder(), trip, {}, where))
            return false;
        if (!QDir(dataFolder()).mkpath(u"moved"_qs)) {
            failAt(u"cannot make the folder moved"_qs, where);
            return false;
        }
        for (int n = 1; n <= pageCount; ++n) {
            const bool viaMapping = n == mappedPage;
            if (putPicture(viaMapping ? movedPicture(n) : photo(n), pageColours[n - 1], {40, 30}, where)
                    .isEmpty() ||
                !putPage(n, viaMapping ? storedPicture(n) : photo(n), where))
                return false;
        }
        if (mappedPage > 0) {
            if (const auto failure =
                    addPictureFolder(state, {dataFile(u"old/"_qs), dataFile(u"moved/"_qs)})) {
                failAt(u"cannot add the folder mapping: %1"_qs.arg(failure->path), where);
                return false;
            }
        }
        if (!openAlbum(u"trip.alb"_qs)) {
            failAt(u"cannot open trip.alb"_qs, where);
            return false;
        }
        return true;
    }
    QString photo(int n) const { return dataFile(u"photo%1.bmp"_qs.arg(n)); }
    QString storedPicture(int n) const { return dataFile(u"old/photo%1.bmp"_qs.arg(n)); }
    QString movedPicture(int n) const { return dataFile(u"moved/photo%1.bmp"_qs.arg(n)); }
    QString pageFile(int n) const { return dataFile(pageFileName(u"trip"_qs, n)); }
    // Writes page n, titled "page n", naming the picture.
    bool putPage(int n, const QString& picture,
                 const std::source_location& where = std::source_location::current()) const
    {
        return pokoperi::testing::putPage(dataFolder(), u"trip"_qs, n,
                                          pageWith(u"page %1"_qs.arg(n), picture), where);
    }
    // Whether the clock has moved past the file's modification time by more than the tick of file times
    // (a few milliseconds), waiting up to a second for it: a file written again within the same tick, at the
    // same size, keeps its identity.
    static bool clockPast(const QString& path)
    {
        const QDateTime written = QFileInfo(path).lastModified();
        for (int wait = 0; wait < 100 && QDateTime::currentDateTime() < written.addMSecs(20); ++wait)
            QTest::qWait(10);
        return QDateTime::currentDateTime() >= written.addMSecs(20);
    }
    // The file page n's picture is decoded from.
    QString pictureFile(int n, bool mapped) const { return mapped ? movedPicture(n) : photo(n); }

    // Makes the change to page n's files; false when it could not be made.
    bool change(Change change, int n) const
    {
        const QString spare = dataFile(u"spare"_qs);
        switch (change) {
        case Change::None:
            return true;
        case Change::PictureRewritten:
            return clockPast(photo(n)) && !putPicture(photo(n), changedColour).isEmpty();
        case Change::PictureReplaced:
            return !putPicture(spare, changedColour).isEmpty() &&
                   std::rename(qPrintable(spare), qPrintable(photo(n))) == 0;
        case Change::PictureDeleted:
            return QFile::remove(photo(n));
        case Change::PageNamesAnotherPicture:
            return !putPicture(dataFile(u"other.bmp"_qs), changedColour).isEmpty() &&
                   putPage(n, dataFile(u"other.bmp"_qs));
        case Change::PageFileReplaced:
            // Another album's page 1, naming another picture, renamed over page n.
            return !putPicture(dataFile(u"other.bmp"_qs), changedColour).isEmpty() &&
                   pokoperi::testing::putPage(dataFolder(), u"spare"_qs, 1,
                                              pageWith({}, dataFile(u"other.bmp"_qs))) &&
                   std::rename(qPrintable(dataFile(pageFileName(u"spare"_qs, 1))), qPrintable(pageFile(n))) ==
                       0;
        case Change::PageFileDeleted:
            return QFile::remove(pageFile(n));
        case Change::PictureAppearsWhereNamed:
            return QDir(dataFolder()).mkpath(u"old"_qs) &&
                   !putPicture(storedPicture(n), changedColour).isEmpty();
        }
        return false;
    }

    // The windows as Page > Edit and Page > List open them; null when they did not open.
    note1* openEditor() { return open<note1>(window->sagyou32); }
    ichiran* openList() { return open<ichiran>(window->sagyou33); }
};

// What is wrong with the picture shown, against the colour expected (an invalid colour: nothing shown).
QString pictureProblem(const QImage& shown, const QColor& expected)
{
    if (!expected.isValid())
        return shown.isNull() ? QString() : u"a picture is shown where none should be"_qs;
    if (shown.isNull())
        return u"nothing is shown, %1 should be"_qs.arg(expected.name());
    const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    return centre == expected ? QString()
                              : u"%1 is shown, %2 should be"_qs.arg(centre.name(), expected.name());
}

// Whether a metafile helper started by this process is still running.
bool helperRunning()
{
    QDirIterator processes(u"/proc"_qs, QDir::Dirs | QDir::NoDotAndDotDot);
    while (processes.hasNext()) {
        QFile status(processes.next() + u"/stat"_qs);
        if (!status.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state parent ...
        const QByteArray line = status.readAll();
        const qsizetype nameEnd = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
        if (nameEnd > 0 && line.contains("(pokoperi-wmf)") && fields.size() > 1 && fields[0] != "Z" &&
            fields[1].toLongLong() == getpid())
            return true;
    }
    return false;
}

} // namespace

class TestPicturesAhead : public QObject
{
    Q_OBJECT

private:
    // The changes, and what a fresh decode shows afterwards: the changed page's colour, the colour of the
    // picture put in its place, nothing, or (the editor, whose page file is gone) the page shown before.
    static void changes()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("mapped");
        QTest::addColumn<bool>("changedShown"); // the changed colour, else the page's own
        QTest::addColumn<bool>("pictureShown"); // false: the slot or frame stays empty
        QTest::addColumn<bool>("pageReadable");
        QTest::newRow("nothing changed") << Change::None << false << false << true << true;
        QTest::newRow("picture rewritten in place")
            << Change::PictureRewritten << false << true << true << true;
        QTest::newRow("picture replaced by another file")
            << Change::PictureReplaced << false << true << true << true;
        QTest::newRow("picture deleted") << Change::PictureDeleted << false << false << false << true;
        QTest::newRow("page names another picture")
            << Change::PageNamesAnotherPicture << false << true << true << true;
        QTest::newRow("page file replaced by one naming another picture")
            << Change::PageFileReplaced << false << true << true << true;
        QTest::newRow("page file deleted") << Change::PageFileDeleted << false << false << false << false;
        QTest::newRow("picture found through a mapping, nothing changed")
            << Change::None << true << false << true << true;
        QTest::newRow("picture appears where the page names it")
            << Change::PictureAppearsWhereNamed << true << true << true << true;
    }

private slots:
    void editorShowsWhatAFreshDecodeShows_data() { changes(); }

    // Page 2 is prepared while page 1 shows; it changes, and "次ページへ" shows it.
    void editorShowsWhatAFreshDecodeShows()
    {
        QFETCH(Change, change);
        QFETCH(bool, mapped);
        QFETCH(bool, changedShown);
        QFETCH(bool, pictureShown);
        QFETCH(bool, pageReadable);
        AheadProgram program;
        QVERIFY(program.build(mapped ? 2 : 0));
        const FileReads reads(program.pictureFile(2, mapped));
        QVERIFY(reads.watching());
        note1* editor = program.openEditor();
        QVERIFY(editor);
        QTRY_VERIFY2_WITH_TIMEOUT(reads.readWithin(10),
                                  "page 2's picture was not prepared while page 1 showed", 10'000);
        QVERIFY(program.change(change, 2));
        QVERIFY(click(editor->Command5));
        if (!pageReadable) {
            // The page that cannot be read is reported, and page 1 is shown again.
            const Message told{u"2 ページ目のファイルを読めません。\n%1"_qs.arg(program.pageFile(2)),
                               u"ページ"_qs, platform::MessageButtons::Ok};
            QCOMPARE(program.desktop.messages.shown, QList<Message>{told});
            QCOMPARE(program.state.currentPage, 1);
            const QString problem = pictureProblem(editor->Image1.picture(), pageColours[0]);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            return;
        }
        QVERIFY(program.desktop.messages.shown.isEmpty());
        QCOMPARE(program.state.currentPage, 2);
        QCOMPARE(editor->Text1.text(), change == Change::PageFileReplaced ? QString() : u"page 2"_qs);
        const QColor expected = !pictureShown ? QColor() : changedShown ? changedColour : pageColours[1];
        const QString problem = pictureProblem(editor->Image1.picture(), expected);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void listShowsWhatAFreshDecodeShows_data() { changes(); }

    // Page 7, the first of the second screen, is prepared while the first screen shows; it changes, and
    // "次ページ" shows the second screen.
    void listShowsWhatAFreshDecodeShows()
    {
        QFETCH(Change, change);
        QFETCH(bool, mapped);
        QFETCH(bool, changedShown);
        QFETCH(bool, pictureShown);
        AheadProgram program;
        QVERIFY(program.build(mapped ? 7 : 0));
        const FileReads reads(program.pictureFile(7, mapped));
        QVERIFY(reads.watching());
        ichiran* list = program.openList();
        QVERIFY(list);
        QTRY_VERIFY2_WITH_TIMEOUT(reads.readWithin(10),
                                  "page 7's picture was not prepared while the first screen showed", 10'000);
        QVERIFY(program.change(change, 7));
        QVERIFY(click(list->Command1));
        QCOMPARE(list->shownScreenIndex(), 1);
        QVERIFY(program.desktop.messages.shown.isEmpty());
        const auto frames = list->slotFrames();
        for (int k = 1; k <= ichiran::slotCount; ++k) {
            const int n = 6 + k;
            const QColor expected = k > 1           ? pageColours[n - 1]
                                    : !pictureShown ? QColor()
                                    : changedShown  ? changedColour
                                                    : pageColours[n - 1];
            const QString problem = pictureProblem(frames[size_t(k - 1)]->picture(), expected);
            QVERIFY2(problem.isEmpty(), qPrintable(u"slot %1: %2"_qs.arg(k).arg(problem)));
        }
    }

    void pictureShownBeforeIsShownAsItIsNow_data()
    {
        QTest::addColumn<bool>("inEditor");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("editor, page 1 unchanged") << true << false;
        QTest::newRow("editor, page 1's picture rewritten") << true << true;
        QTest::newRow("list, page 1 unchanged") << false << false;
        QTest::newRow("list, page 1's picture rewritten") << false << true;
    }

    // The pictures shown are kept for the way back: forward one page or screen, page 1's picture changes
    // or not, and back again.
    void pictureShownBeforeIsShownAsItIsNow()
    {
        QFETCH(bool, inEditor);
        QFETCH(bool, rewritten);
        AheadProgram program;
        QVERIFY(program.build());
        note1* editor = inEditor ? program.openEditor() : nullptr;
        ichiran* list = inEditor ? nullptr : program.openList();
        QVERIFY(editor || list);
        QVERIFY(click(editor ? editor->Command5 : list->Command1));
        QVERIFY(!rewritten || program.change(Change::PictureRewritten, 1));
        QVERIFY(click(editor ? editor->Command4 : list->Command2));
        QVERIFY(program.desktop.messages.shown.isEmpty());
        const QImage shown = editor ? editor->Image1.picture() : list->Image1.picture();
        const QString problem = pictureProblem(shown, rewritten ? changedColour : pageColours[0]);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void closingEndsThePreparing_data()
    {
        QTest::addColumn<bool>("inEditor");
        QTest::newRow("editor") << true;
        QTest::newRow("list") << false;
    }

    // The next page's picture is a metafile that keeps its helper drawing for most of a second; the window
    // closes while it draws, and no helper is left running.
    void closingEndsThePreparing()
    {
        QFETCH(bool, inEditor);
        const int next = inEditor ? 2 : 7;
        AheadProgram program;
        QVERIFY(program.build());
        const QByteArray metafile = spinningMetafile();
        QVERIFY(!metafile.isEmpty());
        QFile picture(program.dataFile(u"spinning.wmf"_qs));
        QVERIFY(picture.open(QIODevice::WriteOnly) && picture.write(metafile) == metafile.size());
        picture.close();
        QVERIFY(program.putPage(next, picture.fileName()));
        note1* editor = inEditor ? program.openEditor() : nullptr;
        ichiran* list = inEditor ? nullptr : program.openList();
        QVERIFY(editor || list);
        QTRY_VERIFY_WITH_TIMEOUT(helperRunning(), 10'000);
        QVERIFY(click(editor ? editor->Command3 : list->Command3));
        QVERIFY(editor ? !editor->isOpen() : !list->isOpen());
        QVERIFY(!helperRunning());
        QVERIFY(program.desktop.messages.shown.isEmpty());
    }
};

POKOPERI_TEST_MAIN(TestPicturesAhead)
#include "test_pictures_ahead.moc"
