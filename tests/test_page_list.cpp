// The page list: six pages a screen, stepping between screens, and what the slots show when a page or its
// picture cannot be read. That the main window takes no input while the list is open is tested with every
// other window in test_window_plumbing.
#include "tests/support/program.h"

#include "common/page_file.h"
#include "pages/ichiran.h"
#include "platform/testing/paintings.h"
#include "platform/testing/test_application.h"
#include "tests/support/forged_jpeg.h"
#include "tests/support/spinning_metafile.h"

using namespace pokoperi;
using namespace pokoperi::testing;
using platform::Message;

namespace {

// The colour of page n's picture: page 1 red, page 2 green, and so on, one colour to a page.
const QList<QColor> pageColours{
    {255, 0, 0},   {0, 160, 0},   {0, 0, 255},  {255, 255, 0}, {0, 255, 255}, {255, 0, 255},   {128, 0, 0},
    {0, 128, 128}, {128, 128, 0}, {64, 0, 128}, {255, 128, 0}, {0, 64, 0},    {200, 200, 200},
};

const Message lastScreen{u"最終ページです！"_qs, u"確認"_qs, platform::MessageButtons::Ok};
const Message firstScreen{u"これ以上はありません！"_qs, u"確認"_qs, platform::MessageButtons::Ok};

AlbumRecord tripWith(int pages)
{
    AlbumRecord album;
    album.albumName = u"trip"_qs;
    album.title = u"旅行"_qs;
    album.pageCount = qint16(pages);
    return album;
}

// A program with trip.alb open: its pages titled "page 1", "page 2", ..., each with a BMP picture of its own
// colour.
struct ListProgram : Program
{
    explicit ListProgram(int pages, const std::source_location& where = std::source_location::current())
        : Program(where)
    {
        QList<PageRecord> files;
        for (int n = 1; n <= std::max(pages, 1); ++n)
            files.append(pageWithPicture(n, colouredPicture(n, where)));
        made = openWith(tripWith(std::max(pages, 1)), files, where);
        // An album without pages is reached by a list opened on an album that has lost its pages on disk.
        if (made && pages == 0)
            made = putAlbum(dataFolder(), tripWith(0), {}, where);
    }
    bool made = true; // every page file and picture of the album written, and the album opened
    QString pageFile(int n) const { return dataFile(pageFileName(u"trip"_qs, n)); }
    [[nodiscard]] bool putPage(int n, const PageRecord& page,
                               const std::source_location& where = std::source_location::current()) const
    {
        return testing::putPage(dataFolder(), u"trip"_qs, n, page, where);
    }
    static PageRecord pageWithPicture(int n, const QString& photo)
    {
        PageRecord page;
        page.pageTitle = u"page %1"_qs.arg(n);
        page.photoPath = photo;
        return page;
    }
    QString colouredPicture(int n, const std::source_location& where) const
    {
        return putPicture(dataFile(u"photo%1.bmp"_qs.arg(n)), pageColours[n - 1], {40, 30}, where);
    }
    // The pages n given show the file of that name holding those bytes; false when a file was not written.
    bool putHarmful(const QList<int>& pages, const QString& name, const QByteArray& bytes) const
    {
        bool put = !bytes.isEmpty() && putFile(name, bytes);
        for (const int n : pages)
            put = put && putPage(n, pageWithPicture(n, dataFile(name)));
        return put;
    }
    bool putFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(dataFile(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    // Page > List; the list, or null when the album's files were not all written or the list did not open.
    ichiran* openList()
    {
        if (!made || !choose(window->sagyou33))
            return nullptr;
        return shownOver<ichiran>(*window);
    }
};

QColor centreColour(const QImage& picture)
{
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

// What is wrong with the slots of the list for a screen whose slot k should show page firstPage + k - 1 in
// its colour, or be empty where filled says so; empty when nothing is.
QString slotProblem(ichiran& list, int firstPage, const QList<bool>& filled)
{
    const auto frames = list.slotFrames();
    for (int k = 1; k <= ichiran::slotCount; ++k) {
        const QImage picture = frames[size_t(k - 1)]->picture();
        const bool expected = filled[k - 1];
        if (picture.isNull() == expected)
            return u"slot %1 is %2"_qs.arg(k).arg(expected ? u"empty"_qs : u"filled"_qs);
        if (!expected)
            continue;
        if (picture.size() != frames[size_t(k - 1)]->pixelSize())
            return u"slot %1 is not stretched to the slot"_qs.arg(k);
        const QColor shown = centreColour(picture);
        const QColor wanted = pageColours[firstPage + k - 2];
        if (shown != wanted)
            return u"slot %1 shows %2, page %3 is %4"_qs.arg(k)
                .arg(shown.name())
                .arg(firstPage + k - 1)
                .arg(wanted.name());
    }
    return {};
}

// The slots of screen s of an album with the given number of pages, all pictures readable.
QString screenProblem(ichiran& list, int screen, int pages)
{
    if (list.shownScreenIndex() != screen)
        return u"screen %1 shown instead of %2"_qs.arg(list.shownScreenIndex()).arg(screen);
    QList<bool> filled;
    for (int k = 1; k <= ichiran::slotCount; ++k)
        filled.append(screen * ichiran::slotCount + k <= pages);
    return slotProblem(list, screen * ichiran::slotCount + 1, filled);
}

} // namespace

class TestPageList : public QObject
{
    Q_OBJECT

private slots:
    void stepsThroughTheScreens_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("screens");
        QTest::newRow("no pages") << 0 << 1;
        QTest::newRow("1 page") << 1 << 1;
        QTest::newRow("6 pages") << 6 << 1;
        QTest::newRow("7 pages") << 7 << 2;
        QTest::newRow("12 pages") << 12 << 2;
        QTest::newRow("13 pages") << 13 << 3;
    }

    // Forward to the last screen and past it, then back to the first and past it; each screen shows its
    // pages, in slot order, and the last page read stays in the state.
    void stepsThroughTheScreens()
    {
        QFETCH(int, pages);
        QFETCH(int, screens);
        ListProgram program(pages);
        ichiran* list = program.openList();
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->caption(), u"trip.alb の一覧"_qs);
        QCOMPARE(program.state.album.pageCount, qint16(pages));
        const auto lastRead = [&](int screen) {
            return u"page %1"_qs.arg(std::min(screen * ichiran::slotCount + ichiran::slotCount, pages));
        };
        for (int screen = 0; screen < screens; ++screen) {
            if (screen > 0)
                QVERIFY(click(list->Command1));
            const QString problem = screenProblem(*list, screen, pages);
            QVERIFY2(problem.isEmpty(), qPrintable(u"forward: "_qs + problem));
            if (pages > 0)
                QCOMPARE(program.state.page.pageTitle, lastRead(screen));
        }
        QVERIFY(program.desktop.messages.shown.isEmpty());
        QVERIFY(click(list->Command1));
        QCOMPARE(program.desktop.messages.shown, QList<Message>{lastScreen});
        QString problem = screenProblem(*list, screens - 1, pages);
        QVERIFY2(problem.isEmpty(), qPrintable(u"after the last: "_qs + problem));

        for (int screen = screens - 2; screen >= 0; --screen) {
            QVERIFY(click(list->Command2));
            problem = screenProblem(*list, screen, pages);
            QVERIFY2(problem.isEmpty(), qPrintable(u"back: "_qs + problem));
            QCOMPARE(program.state.page.pageTitle, lastRead(screen));
        }
        QVERIFY(click(list->Command2));
        QCOMPARE(program.desktop.messages.shown, (QList<Message>{lastScreen, firstScreen}));
        problem = screenProblem(*list, 0, pages);
        QVERIFY2(problem.isEmpty(), qPrintable(u"before the first: "_qs + problem));
    }

    void slotOfAPageThatCannotBeShownStaysEmpty_data()
    {
        QTest::addColumn<int>("broken");
        QTest::addColumn<QString>("photo");            // the broken page's picture path, in the data folder
        QTest::addColumn<QByteArray>("bytes");         // what that file holds; nothing written when empty
        QTest::addColumn<QByteArray>("pageFileBytes"); // the broken page's file instead of a good one
        QTest::addColumn<QString>("lastRead");

        QTest::newRow("no picture") << 3 << QString() << QByteArray() << QByteArray() << u"page 6"_qs;
        QTest::newRow("picture missing")
            << 3 << u"gone.bmp"_qs << QByteArray() << QByteArray() << u"page 6"_qs;
        QTest::newRow("not a picture") << 3 << u"notes.jpg"_qs << QByteArray("just some text, no picture")
                                       << QByteArray() << u"page 6"_qs;
        QTest::newRow("JPEG cut off in its header")
            << 3 << u"cut.jpg"_qs << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 11) << QByteArray()
            << u"page 6"_qs;
        QTest::newRow("page file missing")
            << 3 << QString() << QByteArray() << QByteArray("-") << u"page 6"_qs;
        QTest::newRow("page file short")
            << 3 << QString() << QByteArray() << QByteArray("\"x.bmp\",\"title\"\r\n") << u"page 6"_qs;
        QTest::newRow("page file not code page 932")
            << 3 << QString() << QByteArray()
            << QByteArray("\"\x80\x80\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n") << u"page 6"_qs;
        QTest::newRow("last page file missing")
            << 6 << QString() << QByteArray() << QByteArray("-") << u"page 5"_qs;
    }

    // The slot stays empty without a message and the slots after it are still filled; the state keeps the
    // last page that could be read.
    void slotOfAPageThatCannotBeShownStaysEmpty()
    {
        QFETCH(int, broken);
        QFETCH(QString, photo);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, pageFileBytes);
        QFETCH(QString, lastRead);
        ListProgram program(6);
        if (!bytes.isEmpty())
            QVERIFY(program.putFile(photo, bytes));
        if (pageFileBytes == "-")
            QVERIFY(QFile::remove(program.pageFile(broken)));
        else if (!pageFileBytes.isEmpty())
            QVERIFY(program.putFile(pageFileName(u"trip"_qs, broken), pageFileBytes));
        else
            QVERIFY(program.putPage(broken, ListProgram::pageWithPicture(
                                                broken, photo.isEmpty() ? photo : program.dataFile(photo))));

        ichiran* list = program.openList();
        QVERIFY(list);
        QList<bool> filled(ichiran::slotCount, true);
        filled[broken - 1] = false;
        const QString problem = slotProblem(*list, 1, filled);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(program.desktop.messages.shown.isEmpty());
        QCOMPARE(program.state.page.pageTitle, lastRead);
    }

    // Slots whose pictures are harmful: JPEG headers announcing gigabytes of coefficients or pixels (a
    // screen of six at once, each refused before anything is allocated for it), or a metafile that makes
    // libwmf loop. The list opens, the harmful slots stay empty and the others are filled.
    void harmfulPicturesLeaveTheirSlotsEmpty_data()
    {
        QTest::addColumn<QList<int>>("harmful");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("six progressive headers of 40000 x 40000")
            << QList<int>{1, 2, 3, 4, 5, 6} << forgedJpegHeader(true, 40000, 40000, 1) << u"giant.jpg"_qs;
        QTest::newRow("three progressive headers of 20000 x 20000 x 3")
            << QList<int>{2, 4, 6} << forgedJpegHeader(true, 20000, 20000, 3) << u"giant.jpg"_qs;
        QTest::newRow("three baseline headers of 65500 x 65500 x 3")
            << QList<int>{1, 3, 5} << forgedJpegHeader(false, 65500, 65500, 3) << u"giant.jpg"_qs;
        QTest::newRow("six baseline headers of 65500 x 65500 x 3 ending at an end marker")
            << QList<int>{1, 2, 3, 4, 5, 6}
            << pokoperi::testing::forgedJpeg(pokoperi::testing::ForgedCoding::Baseline, 65500, 65500, 3,
                                             pokoperi::testing::ForgedEnding::EndMarker)
            << u"giant.jpg"_qs;
        QTest::newRow("three arithmetic-coded headers of 65500 x 65500 x 3 of restart markers")
            << QList<int>{2, 4, 6}
            << pokoperi::testing::forgedJpeg(pokoperi::testing::ForgedCoding::Arithmetic, 65500, 65500, 3,
                                             pokoperi::testing::ForgedEnding::RestartMarkers)
            << u"giant.jpg"_qs;
        QTest::newRow("a metafile that makes libwmf loop")
            << QList<int>{3} << spinningMetafile() << u"spinning.wmf"_qs;
    }

    void harmfulPicturesLeaveTheirSlotsEmpty()
    {
        QFETCH(QList<int>, harmful);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        ListProgram program(6);
        QVERIFY(program.putHarmful(harmful, name, bytes));
        ichiran* list = program.openList();
        QVERIFY(list);
        QList<bool> filled(ichiran::slotCount, true);
        for (const int n : harmful)
            filled[n - 1] = false;
        const QString problem = slotProblem(*list, 1, filled);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(program.desktop.messages.shown.isEmpty());
    }

    // While a metafile of the screen makes libwmf loop, the main window goes on painting.
    void windowPaintsWhileAMetafileOfTheScreenDraws()
    {
        ListProgram program(6);
        QVERIFY(program.putHarmful({3}, u"spinning.wmf"_qs, spinningMetafile()));
        ichiran* list = nullptr;
        const int painted = paintingsDuring(
            *program.window, [&] { list = program.openList(); },
            [] { return childProgramRunning(u"pokoperi-wmf"_qs); });
        QVERIFY(list);
        QVERIFY(list->Image3.picture().isNull());
        QVERIFY(!list->Image4.picture().isNull());
        QVERIFY2(painted > 0, "the main window did not paint while the screen was loaded");
    }

    // Camera pictures come at the size of the slot, stretched: a wide JPEG fills the whole slot.
    void jpegPicturesFillTheirSlots()
    {
        ListProgram program(2);
        QImage wide(640, 160, QImage::Format_RGB32);
        wide.fill(pageColours[1]);
        const QString path = program.dataFile(u"wide.jpg"_qs);
        QVERIFY(wide.save(path, "JPEG", 95));
        QVERIFY(program.putPage(2, ListProgram::pageWithPicture(2, path)));
        ichiran* list = program.openList();
        QVERIFY(list);
        const QImage shown = list->Image2.picture();
        QCOMPARE(shown.size(), list->Image2.pixelSize());
        const QColor centre = centreColour(shown);
        const QColor wanted = pageColours[1];
        QVERIFY2(std::abs(centre.red() - wanted.red()) <= 4 &&
                     std::abs(centre.green() - wanted.green()) <= 4 &&
                     std::abs(centre.blue() - wanted.blue()) <= 4,
                 qPrintable(centre.name()));
        QCOMPARE(centreColour(list->Image1.picture()), pageColours[0]);
    }

    // Every opening starts on screen 0 and counts the screens from the album file as it is then.
    void reopeningStartsAfresh()
    {
        ListProgram program(13);
        ichiran* list = program.openList();
        QVERIFY(list);
        QVERIFY(click(list->Command1));
        QVERIFY(click(list->Command1));
        QCOMPARE(list->shownScreenIndex(), 2);
        QVERIFY(click(list->Command3));

        QVERIFY(putAlbum(program.dataFolder(), tripWith(7)));
        list = program.openList();
        QVERIFY(list);
        QString problem = screenProblem(*list, 0, 7);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(click(list->Command1));
        problem = screenProblem(*list, 1, 7);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(click(list->Command1));
        QCOMPARE(program.desktop.messages.shown, QList<Message>{lastScreen});
    }

    void albumFileThatCannotBeReadKeepsTheListClosed_data()
    {
        QTest::addColumn<QByteArray>("albumBytes"); // nothing: the file is gone
        QTest::newRow("album file gone") << QByteArray();
        QTest::newRow("album file cut short") << QByteArray("\"trip\",\"\",\"\"\r\n");
        QTest::newRow("page count above 999")
            << QByteArray("\"trip\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",1200\r\n");
    }

    void albumFileThatCannotBeReadKeepsTheListClosed()
    {
        QFETCH(QByteArray, albumBytes);
        ListProgram program(3);
        QVERIFY(QFile::remove(program.dataFile(u"trip.alb"_qs)));
        if (!albumBytes.isEmpty())
            QVERIFY(program.putFile(u"trip.alb"_qs, albumBytes));
        QCOMPARE(program.openList(), nullptr);
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QCOMPARE(program.desktop.messages.shown.first().title, u"一覧"_qs);
        QVERIFY(program.window->isEnabled());
    }
};

POKOPERI_TEST_MAIN(TestPageList)
#include "test_page_list.moc"
