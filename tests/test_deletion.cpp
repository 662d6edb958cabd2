// Deleting pages from the page editor and whole albums from File > "ファイル削除(&D)", with real files in
// temporary folders and with a fault injected at each file step. What is deleted goes to a trash of the
// test's own (its XDG_DATA_HOME), from where it is restored as a file manager restores it.
#include "tests/support/program.h"
#include "tests/support/raw_records.h"
#include "tests/support/temporary_mount.h"
#include "tests/support/trash_contents.h"

#include "album/fsakujo.h"
#include "common/page_file.h"
#include "pages/note1.h"
#include "platform/testing/test_application.h"

using namespace pokoperi;
using namespace pokoperi::testing;
using platform::Message;
using platform::MessageAnswer;
using platform::MessageButtons;

namespace {

// Drives the deletion of pages and of whole albums through the program's own windows and compares
// what is left on disk, in memory and on the screen. PagesProgram starts with an open album and
// brings the editor to a page; AlbumsProgram starts without one and opens the deletion dialog. A
// test puts its files in place, queues the answers to the questions and sets a failing file step
// if it needs one, and then operates the controls. That order matters, because the click or key
// runs the whole deletion before it returns. Message boxes and file steps are recorded by
// program.desktop, where the tests read them back.
AlbumRecord albumNamed(const QString& albumName, int pageCount, const QString& title = u"旅行"_qs)
{
    AlbumRecord album;
    album.albumName = albumName;
    album.itemLabel1 = u"天気"_qs;
    album.itemLabel5 = u"メモ"_qs;
    album.title = title;
    album.ownerName = u"山田 花子"_qs;
    album.pageCount = qint16(pageCount);
    return album;
}

// The title is the one field that differs between pages. The fixed item text holds a line break,
// and pageDeletion looks for it in the editor to see that more than the title was loaded.
PageRecord pageTitled(const QString& title)
{
    PageRecord page;
    page.pageTitle = title;
    page.shotDate = u"97.10.10"_qs;
    page.shotPlace = u"校庭"_qs;
    page.itemText1 = u"一行目\r\n二行目"_qs;
    return page;
}

// Pages 1 to n titled "page 1", "page 2", ..., their other fields filled in.
QList<PageRecord> filledPages(int n)
{
    // The title keeps the number a page had at the start. After a renumbering, the file name tells
    // the new number and the title the old one, so a page in the wrong place shows.
    QList<PageRecord> pages;
    for (int i = 1; i <= n; ++i)
        pages.append(pageTitled(u"page %1"_qs.arg(i)));
    return pages;
}

// A file that is not an album file.
bool putOtherFile(const QString& path)
{
    return putFile(path, "not an album file\r\n");
}

// Hidden files are listed too, so a leftover whose name starts with a dot would be noticed;
// sub-folders are not. The names come sorted, and expected lists must be in the same order.
QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Puts a folder where the file was: the path still exists, but can be neither read nor written as
// a file. Returns false when there was no file to remove.
bool replaceByFolder(const QString& path)
{
    return QFile::remove(path) && QDir().mkdir(path);
}

// Tests compare the whole message, so text, title and buttons must all agree.
const Message pageQuestion{u"表示中のページを削除しますか？"_qs, u"確認"_qs, MessageButtons::YesNo};

// Takes the name held in the album's record, not that of the clicked file: in
// recordNamingAnotherAlbum the click is on copy.alb and the question names trip.alb.
Message albumQuestion(const QString& albumName)
{
    return {albumName + u".alb を削除しますか？"_qs, u"確認"_qs, MessageButtons::YesNo};
}

// A program with family.alb open, its pages titled "page 1", "page 2", ...
struct PagesProgram : Program
{
    // The default argument is evaluated where the constructor is called, so a failure while the
    // album is set up can be reported at the line of the test instead of in this helper.
    explicit PagesProgram(int pages, const std::source_location& where = std::source_location::current())
        : Program(where)
    {
        std::ignore =
            openWith(albumNamed(u"family"_qs, pages), filledPages(pages), where); // fails the test here
    }
    QString pageFile(int n) const { return dataFile(pageFileName(u"family"_qs, n)); }
    qint16 pageCountOnDisk(const std::source_location& where = std::source_location::current()) const
    {
        // Reads the count from the file each time. Tests compare it apart from
        // state.album.pageCount, because the file and the memory can differ, as in
        // albumFileThatFailsAtTheEndIsReported.
        return albumOnDisk(dataFile(u"family.alb"_qs), where).pageCount;
    }
    // Each file of the album's pages as "family.NNN title".
    QStringList pagesOnDisk(const std::source_location& where = std::source_location::current()) const
    {
        // An entry such as "family.002 page 3" says that the former page 3 now has number 2. With
        // three digits in each number, the order by name is also the order by page.
        QStringList pages;
        for (const QString& name : namesIn(dataFolder())) {
            if (isPageFileName(u"family"_qs, name))
                pages.append(name + u' ' + pageOnDisk(dataFile(name), where).pageTitle);
        }
        return pages;
    }
    // The editor on page 1, moved on to page n with "次ページへ".
    note1* editorOnPage(int n)
    {
        choose(window->sagyou32);
        note1* editor = shownOver<note1>(*window);
        // The editor starts on page 1, so page n takes n - 1 clicks: two for page 3.
        for (int shown = 1; editor && shown < n; ++shown) {
            if (!click(editor->Command5))
                return nullptr;
        }
        // The clicks alone do not prove that the pages were turned, so the program's own page
        // number is checked as well. Callers get a null pointer when the editor did not open or is
        // on another page, and must check for it.
        return editor && state.currentPage == n ? editor : nullptr;
    }
};

// "family.001 page 1", ...: the page files after page `deleted` of `pages` has gone and the rest moved down.
QStringList renumbered(int pages, int deleted)
{
    // Pages before the deleted one keep their number and those behind it move down by one. For 5
    // pages with page 2 deleted this gives family.001 page 1, family.002 page 3, family.003 page 4
    // and family.004 page 5; for a single page the list is empty.
    QStringList files;
    for (int n = 1; n < pages; ++n)
        files.append(pageFileName(u"family"_qs, n) + u" page %1"_qs.arg(n < deleted ? n : n + 1));
    return files;
}

// A started program for album deletion: the albums it needs are put in the data folder by each test.
struct AlbumsProgram : Program
{
    // With pageCount left at -1 the album counts the pages that are written. Another value makes
    // count and files disagree: 4 pages with a count of 2 leave two page files above the count.
    [[nodiscard]] bool putAlbumWithPages(const QString& folder, const QString& albumName, int pages,
                                         int pageCount = -1,
                                         const std::source_location& where = std::source_location::current())
    {
        return putAlbum(folder, albumNamed(albumName, pageCount < 0 ? pages : pageCount), filledPages(pages),
                        where);
    }
    fsakujo* openDeletion()
    {
        // Opening goes through the menu entry, so whatever the program does before it shows the
        // dialog happens here too, such as finishing an interrupted deletion. Callers check the
        // pointer before they use the dialog.
        choose(window->sagyou16);
        return shownOver<fsakujo>(*window);
    }
    // The main window as it shows no album.
    bool showsNoAlbum() const
    {
        // Window and state are checked together, since either could be cleared without the other.
        // The page count is left out on purpose: the record read for the question keeps its count
        // in memory after the album has closed.
        return window->caption() == u"ぽ・こ・ぺ・り => no file"_qs && window->Label1.caption().isEmpty() &&
               window->Label2.caption().isEmpty() && window->Image3.picture().isNull() &&
               !window->sagyou13.isEnabled() && !window->sagyou19.isEnabled() &&
               !window->sagyou20.isEnabled() && !window->sagyou30.isEnabled() &&
               state.albumFileName.isEmpty() && state.album.albumName.isEmpty();
    }
};

} // namespace

// Qt Test runs the tests on one object, so dataHome and the trash in it are shared by them. What
// separates one test from the next is init(), which runs before each test function and each of its
// data rows.
class TestDeletion : public QObject
{
    Q_OBJECT

    QTemporaryDir dataHome;

    QString trash() const { return homeTrashOf(dataHome.path()); }

private slots:
    void init()
    {
        QVERIFY(dataHome.isValid());
        // Must be set before a program is started, so that its deletions go to the test's folder
        // and not to the trash of the user who runs the tests.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
        // Empties the trash of the previous test, since later tests compare its full contents.
        // removeRecursively() also returns true for a folder that does not exist, so the first run
        // passes here.
        QVERIFY(QDir(trash()).removeRecursively());
    }

    void pageFileNames_data()
    {
        // The rows fix the rule: the album's name in the same letter case, a dot, and exactly
        // three ASCII digits from 001 to 999. Album deletion relies on it to leave the neighbours
        // of an album alone.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pageFile");
        QTest::newRow("first page") << u"trip.001"_qs << true;
        QTest::newRow("last page") << u"trip.999"_qs << true;
        QTest::newRow("page 100") << u"trip.100"_qs << true;
        QTest::newRow("album file") << u"trip.alb"_qs << false;
        QTest::newRow("photo") << u"trip.jpg"_qs << false;
        QTest::newRow("note") << u"trip.txt"_qs << false;
        QTest::newRow("no page 0") << u"trip.000"_qs << false;
        QTest::newRow("four digits") << u"trip.1000"_qs << false;
        QTest::newRow("two digits") << u"trip.01"_qs << false;
        QTest::newRow("letter in the number") << u"trip.00a"_qs << false;
        // QChar::isDigit() is true for full-width digits, so a check built on it would wrongly
        // accept this name.
        QTest::newRow("full-width digits") << u"trip.００１"_qs << false;
        QTest::newRow("backup of a page") << u"trip.001.bak"_qs << false;
        QTest::newRow("longer album name") << u"trips.001"_qs << false;
        QTest::newRow("shorter album name") << u"tri.001"_qs << false;
        QTest::newRow("other letter case") << u"Trip.001"_qs << false;
        QTest::newRow("no dot") << u"trip0001"_qs << false;
    }

    void pageFileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, pageFile);
        QCOMPARE(isPageFileName(u"trip"_qs, name), pageFile);
    }

    void pageDeletion_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QStringList>("spotChecks"); // page files the renaming must have produced
        QTest::addColumn<QString>("shownTitle");     // empty: the editor has closed
        QTest::addColumn<int>("shownPage");
        QTest::newRow("page 1 of 3") << 3 << 1 << false
                                     << QStringList{u"family.001 page 2"_qs, u"family.002 page 3"_qs}
                                     << u"page 2"_qs << 1;
        // Crosses from two digits to one: page 10 takes number 009, which fails if the numbers are
        // not padded with zeros. This row and the one for the only page use the key, the others
        // the menu.
        QTest::newRow("page 9 of 12, with the Del key")
            << 12 << 9 << true
            << QStringList{u"family.009 page 10"_qs, u"family.010 page 11"_qs, u"family.011 page 12"_qs}
            << u"page 10"_qs << 9;
        // The same crossing at three digits: page 100 becomes 099 and page 101 becomes 100.
        QTest::newRow("page 99 of 101")
            << 101 << 99 << false << QStringList{u"family.099 page 100"_qs, u"family.100 page 101"_qs}
            << u"page 100"_qs << 99;
        // Nothing lies behind the last page, so no file is renamed and the editor steps back to
        // page 2.
        QTest::newRow("page 3 of 3") << 3 << 3 << false << QStringList{u"family.002 page 2"_qs}
                                     << u"page 2"_qs << 2;
        // No page is left: the count drops to 0 and the editor closes. The test returns before it
        // reads shownPage, so the 1 has no effect.
        QTest::newRow("the only page") << 1 << 1 << true << QStringList{} << QString() << 1;
    }

    void pageDeletion()
    {
        QFETCH(int, pages);
        QFETCH(int, deleted);
        QFETCH(bool, byKey);
        QFETCH(QStringList, spotChecks);
        QFETCH(QString, shownTitle);
        QFETCH(int, shownPage);
        PagesProgram program(pages);
        note1* editor = program.editorOnPage(deleted);
        QVERIFY(editor);
        // The answer is queued first because the question appears, and is answered, while the key
        // or menu entry below is being handled.
        program.desktop.messages.answer({MessageAnswer::Yes});
        if (byKey) {
            editor->Text5.setFocus(); // the key deletes the page while a text box has the focus
            QVERIFY(pressKeys(*editor, QKeySequence(Qt::Key_Delete)));
        } else {
            QVERIFY(choose(editor->pge5));
        }
        QCOMPARE(program.desktop.messages.shown, QList<Message>{pageQuestion});

        const QStringList onDisk = program.pagesOnDisk();
        QCOMPARE(onDisk, renumbered(pages, deleted));
        // These names are written out by hand, so they catch a mistake that renumbered() might
        // share with the program.
        for (const QString& page : spotChecks)
            QVERIFY2(onDisk.contains(page), qPrintable(page));
        // After the pages have moved down, the highest number must be free, whichever page was
        // deleted: of 12 pages, family.012 goes.
        QVERIFY(!QFile::exists(program.pageFile(pages)));
        QCOMPARE(program.pageCountOnDisk(), qint16(pages - 1));
        QCOMPARE(program.state.album.pageCount, qint16(pages - 1));
        QVERIFY(program.window->sagyou31.isAvailable());
        // Without pages the menu entries for existing pages disappear, while sagyou31, checked
        // above for both outcomes, stays available. The album itself remains open.
        if (shownTitle.isEmpty()) {
            QCOMPARE(shownOver<note1>(*program.window), nullptr);
            QVERIFY(program.window->isEnabled());
            QVERIFY(!program.window->sagyou32.isAvailable());
            QVERIFY(!program.window->sagyou33.isAvailable());
            QCOMPARE(program.window->caption(),
                     u"ぽ・こ・ぺ・り\u3000=> family.alb"_qs); // the album stays open
            return;
        }
        // The same editor object must still be shown: it loads the page that took the number, and
        // is not closed and opened again.
        QCOMPARE(shownOver<note1>(*program.window), editor);
        // The number stays when a page follows and drops by one when the last page was deleted:
        // page 1 of 3 leaves 1, page 3 of 3 leaves 2.
        QCOMPARE(program.state.currentPage, qint16(shownPage));
        QCOMPARE(editor->Text1.text(), shownTitle);
        QCOMPARE(editor->Text4.text(), u"一行目\r\n二行目"_qs);
        QCOMPARE(editor->caption(), u"family.alb"_qs);
        QVERIFY(!program.window->isEnabled());
        QVERIFY(program.window->sagyou32.isEnabled());
        QVERIFY(program.window->sagyou33.isEnabled());
    }

    void noLeavesThePageAsItWas()
    {
        PagesProgram program(3);
        note1* editor = program.editorOnPage(2);
        QVERIFY(editor);
        // This text exists only in the editor. If the refused deletion loaded the page again, it
        // would be replaced by "page 2".
        editor->Text1.setText(u"書きかけ"_qs);
        const auto before = filesUnder(program.dataFolder());
        program.desktop.messages.answer({MessageAnswer::No});
        QVERIFY(choose(editor->pge5));
        QCOMPARE(program.desktop.messages.shown, QList<Message>{pageQuestion});
        QCOMPARE(filesUnder(program.dataFolder()), before);
        // An empty list shows that no file step was even tried, which unchanged files alone would
        // not prove.
        QVERIFY(program.desktop.files.asked.isEmpty());
        QCOMPARE(program.state.currentPage, qint16(2));
        QCOMPARE(program.state.album.pageCount, qint16(3));
        QCOMPARE(editor->Text1.text(), u"書きかけ"_qs);
        QVERIFY(editor->isOpen());
    }

    void aFailedStepLeavesTheAlbumCountingThePagesWithoutGaps_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("deleted");
        // Steps count from 1 in the order in which the file service is asked: the move to the
        // trash is step 1 and the renames follow. The failing step is itself part of the asked
        // list.
        QTest::addColumn<int>("failingStep");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("pagesAfter");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<QString>("shownTitle"); // empty: the editor has closed
        QTest::addColumn<QString>("named");      // the file the message names
        // Nothing has changed yet when the first step fails, so the change's record is withdrawn,
        // the count stays at 5 and the unsaved text stays in the editor.
        QTest::newRow("deleting the page")
            << 5 << 2 << 1 << QStringList{u"trash family.002"_qs, u"delete family.pokoperi-change"_qs}
            << QStringList{u"family.001 page 1"_qs, u"family.002 page 2"_qs, u"family.003 page 3"_qs,
                           u"family.004 page 4"_qs, u"family.005 page 5"_qs}
            << 5 << u"書きかけ"_qs << u"family.002"_qs;
        // Page 2 is gone and number 2 is still empty, so page 1 is the only one before the gap.
        // The count drops to 1 and the editor goes back to page 1, though four page files remain.
        QTest::newRow("first rename")
            << 5 << 2 << 2 << QStringList{u"trash family.002"_qs, u"rename family.003 family.002"_qs}
            << QStringList{u"family.001 page 1"_qs, u"family.003 page 3"_qs, u"family.004 page 4"_qs,
                           u"family.005 page 5"_qs}
            << 1 << u"page 1"_qs << u"family.003"_qs;
        // One rename was done, so the gap is now at number 3 and the album counts 2 pages. The
        // editor stays on number 2, which holds the former page 3.
        QTest::newRow("second rename")
            << 5 << 2 << 3
            << QStringList{u"trash family.002"_qs, u"rename family.003 family.002"_qs,
                           u"rename family.004 family.003"_qs}
            << QStringList{u"family.001 page 1"_qs, u"family.002 page 3"_qs, u"family.004 page 4"_qs,
                           u"family.005 page 5"_qs}
            << 2 << u"page 3"_qs << u"family.004"_qs;
        QTest::newRow("last rename") << 5 << 2 << 4
                                     << QStringList{u"trash family.002"_qs,
                                                    u"rename family.003 family.002"_qs,
                                                    u"rename family.004 family.003"_qs,
                                                    u"rename family.005 family.004"_qs}
                                     << QStringList{u"family.001 page 1"_qs, u"family.002 page 3"_qs,
                                                    u"family.003 page 4"_qs, u"family.005 page 5"_qs}
                                     << 3 << u"page 3"_qs << u"family.005"_qs;
        // With number 1 empty no page can be counted, so the count is 0 and the editor closes
        // although two page files remain.
        QTest::newRow("first rename after page 1")
            << 3 << 1 << 2 << QStringList{u"trash family.001"_qs, u"rename family.002 family.001"_qs}
            << QStringList{u"family.002 page 2"_qs, u"family.003 page 3"_qs} << 0 << QString()
            << u"family.002"_qs;
    }

    void aFailedStepLeavesTheAlbumCountingThePagesWithoutGaps()
    {
        QFETCH(int, pages);
        QFETCH(int, deleted);
        QFETCH(int, failingStep);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, pagesAfter);
        QFETCH(int, pageCount);
        QFETCH(QString, shownTitle);
        QFETCH(QString, named);
        PagesProgram program(pages);
        note1* editor = program.editorOnPage(deleted);
        QVERIFY(editor);
        // Tells whether the editor loaded a page again: the text must survive where nothing was
        // deleted and give way to a page's title in the other rows.
        editor->Text1.setText(u"書きかけ"_qs);
        program.desktop.files.failAt(failingStep);
        program.desktop.messages.answer({MessageAnswer::Yes});
        QVERIFY(choose(editor->pge5));
        // Comparing the whole list also shows that the renaming stops at the first failure. Going
        // on would move later pages down past the gap.
        QCOMPARE(program.desktop.files.asked, asked);
        // The question comes first, and one report of the problem follows it.
        QCOMPARE(program.desktop.messages.shown.size(), 2);
        const Message problem = program.desktop.messages.shown.last();
        QVERIFY2(problem.text.contains(named), qPrintable(problem.text));
        QCOMPARE(problem.buttons, MessageButtons::Ok);

        // The album counts exactly the pages numbered from 1 without gaps; the files behind the gap are kept.
        QCOMPARE(program.pagesOnDisk(), pagesAfter);
        QCOMPARE(program.pageCountOnDisk(), qint16(pageCount));
        QCOMPARE(program.state.album.pageCount, qint16(pageCount));
        if (shownTitle.isEmpty()) {
            QCOMPARE(shownOver<note1>(*program.window), nullptr);
            QVERIFY(program.window->isEnabled());
            QVERIFY(!program.window->sagyou32.isAvailable());
            return;
        }
        QVERIFY(editor->isOpen());
        // The editor must not be left on a number above the reduced count, where no counted page
        // exists.
        QVERIFY(program.state.currentPage >= 1 && program.state.currentPage <= pageCount);
        QCOMPARE(editor->Text1.text(), shownTitle);
    }

    // Once the page is gone, the change stays announced: the next opening renumbers the pages behind the
    // gap and the album counts them again. An album opened from a file of another name (a copy, a file
    // renamed in a file manager) records its change under that file and is completed there alike.
    void theNextOpeningFinishesWhatAFailedRenameLeft_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("failingStep");
        QTest::addColumn<QString>("albumFile");
        QTest::newRow("first rename") << 2 << 2 << u"family.alb"_qs;
        QTest::newRow("last rename") << 2 << 4 << u"family.alb"_qs;
        QTest::newRow("first rename after page 1") << 1 << 2 << u"family.alb"_qs;
        QTest::newRow("an album file of another name") << 2 << 2 << u"copy.alb"_qs;
    }

    void theNextOpeningFinishesWhatAFailedRenameLeft()
    {
        QFETCH(int, deleted);
        QFETCH(int, failingStep);
        QFETCH(QString, albumFile);
        PagesProgram program(5);
        if (albumFile != u"family.alb"_qs) {
            // The file gets a new name while the record in it still says family. The pages
            // therefore stay family.NNN and the change's record is family.pokoperi-change, but the
            // count must be written to copy.alb.
            QVERIFY(QFile::rename(program.dataFile(u"family.alb"_qs), program.dataFile(albumFile)));
            QVERIFY(program.openAlbum(albumFile));
        }
        note1* editor = program.editorOnPage(deleted);
        QVERIFY(editor);
        program.desktop.files.failAt(failingStep);
        program.desktop.messages.answer({MessageAnswer::Yes});
        QVERIFY(choose(editor->pge5));
        QVERIFY(QFileInfo::exists(program.dataFile(u"family.pokoperi-change"_qs)));
        // After a failure behind page 1 the editor has closed by itself; in the other rows it is
        // still open over the main window and is closed before the album is opened again.
        if (editor->isOpen())
            QVERIFY(click(editor->Command3));
        // The question and the failure report are dropped here, so that the count below covers the
        // messages of the next opening alone.
        program.desktop.messages.shown.clear();

        QVERIFY(program.openAlbum(albumFile));
        // The finished result must equal that of a deletion without a failure: four files,
        // numbered 1 to 4 without a gap.
        QCOMPARE(program.pagesOnDisk(), renumbered(5, deleted));
        // Read through albumFile, because pageCountOnDisk() looks at family.alb, which does not
        // exist in the last row.
        QCOMPARE(albumOnDisk(program.dataFile(albumFile)).pageCount, qint16(4));
        QCOMPARE(program.state.album.pageCount, qint16(4));
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        const Message report = program.desktop.messages.shown.first();
        QVERIFY2(report.text.contains(u"「%1」"_qs.arg(albumFile)) && report.text.contains(u"4 ページ"_qs),
                 qPrintable(report.text));
        QCOMPARE(report.buttons, MessageButtons::Ok);
        QVERIFY(!QFileInfo::exists(program.dataFile(u"family.pokoperi-change"_qs)));
        QCOMPARE(namesIn(program.dataFolder()).filter(u".set-aside"_qs), QStringList());

        // Told once: the next opening finds nothing left to do.
        program.desktop.messages.shown.clear();
        QVERIFY(program.openAlbum(albumFile));
        QVERIFY(program.desktop.messages.shown.isEmpty());
    }

    // The change's record is deleted as its last step, through the same service: when that fails, the page
    // is deleted all the same and nothing more is said; the record stays, and the next opening finds the
    // change made, changes no file and tells it once.
    void aChangeRecordThatCannotBeDeletedIsToldAtTheNextOpening()
    {
        PagesProgram program(3);
        note1* editor = program.editorOnPage(2);
        QVERIFY(editor);
        // For page 2 of 3 the steps are the trash, one rename and the deletion of the change's
        // record, so step 3 hits the record after the pages are already in order.
        program.desktop.files.failAt(3);
        program.desktop.messages.answer({MessageAnswer::Yes});
        QVERIFY(choose(editor->pge5));
        QCOMPARE(program.desktop.files.asked,
                 (QStringList{u"trash family.002"_qs, u"rename family.003 family.002"_qs,
                              u"delete family.pokoperi-change"_qs}));
        QCOMPARE(program.desktop.messages.shown, QList<Message>{pageQuestion});
        QCOMPARE(program.pagesOnDisk(), renumbered(3, 2));
        QCOMPARE(program.pageCountOnDisk(), qint16(2));
        QVERIFY(editor->isOpen());
        QCOMPARE(editor->Text1.text(), u"page 3"_qs);
        QVERIFY(QFileInfo::exists(program.dataFile(u"family.pokoperi-change"_qs)));
        QVERIFY(click(editor->Command3));

        program.desktop.messages.shown.clear();
        // The list of steps goes on growing over the life of the program, so it is emptied to show
        // the steps of the next opening alone.
        program.desktop.files.asked.clear();
        QVERIFY(program.openAlbum(u"family.alb"_qs));
        // The single step is the deletion of the record. A rename here would mean that the
        // finished change was carried out a second time.
        QCOMPARE(program.desktop.files.asked, QStringList{u"delete family.pokoperi-change"_qs});
        QCOMPARE(program.pagesOnDisk(), renumbered(3, 2));
        QCOMPARE(program.pageCountOnDisk(), qint16(2));
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        const Message report = program.desktop.messages.shown.first();
        QVERIFY2(report.text.contains(u"「family.alb」"_qs) && report.text.contains(u"2 ページ"_qs),
                 qPrintable(report.text));
        QVERIFY(!QFileInfo::exists(program.dataFile(u"family.pokoperi-change"_qs)));
    }

    void whatCanBeFoundEarlyStopsTheDeletionBeforeAnyFileChanges_data()
    {
        QTest::addColumn<QString>("spoiled");
        QTest::addColumn<bool>("byFolder"); // replaced by a folder of that name, or removed
        // Page 4 would be reached last, after page 2 had gone and page 3 had moved. The check must
        // therefore cover all the pages before the first step, or the album would be left with a
        // gap.
        QTest::newRow("a later page file is missing") << u"family.004"_qs << false;
        QTest::newRow("a later page file is a folder") << u"family.003"_qs << true;
        QTest::newRow("the shown page's file is missing") << u"family.002"_qs << false;
        QTest::newRow("the album file cannot be written") << u"family.alb"_qs << true;
    }

    void whatCanBeFoundEarlyStopsTheDeletionBeforeAnyFileChanges()
    {
        QFETCH(QString, spoiled);
        QFETCH(bool, byFolder);
        PagesProgram program(4);
        note1* editor = program.editorOnPage(2);
        QVERIFY(editor);
        editor->Text1.setText(u"書きかけ"_qs);
        const QString path = program.dataFile(spoiled);
        // The file is spoiled after the editor has opened on page 2, so the program has already
        // loaded the album and learns of the damage when it deletes.
        QVERIFY(byFolder ? replaceByFolder(path) : QFile::remove(path));
        // Taken after the file was spoiled, so the comparison below shows the deletion's own
        // effect and nothing else.
        const auto before = filesUnder(program.dataFolder());
        program.desktop.messages.answer({MessageAnswer::Yes});
        QVERIFY(choose(editor->pge5));
        QVERIFY(program.desktop.files.asked.isEmpty());
        QCOMPARE(filesUnder(program.dataFolder()), before);
        // The question is still asked; the second message gives the reason and must name the
        // spoiled file.
        QCOMPARE(program.desktop.messages.shown.size(), 2);
        QVERIFY2(program.desktop.messages.shown.last().text.contains(spoiled),
                 qPrintable(program.desktop.messages.shown.last().text));
        QCOMPARE(program.state.album.pageCount, qint16(4));
        QCOMPARE(program.state.currentPage, qint16(2));
        QCOMPARE(editor->Text1.text(), u"書きかけ"_qs);
        QVERIFY(editor->isOpen());
    }

    void albumFileThatFailsAtTheEndIsReported()
    {
        PagesProgram program(3);
        note1* editor = program.editorOnPage(1);
        QVERIFY(editor);
        // After the check and before the last rename, the album file stops taking writes.
        program.desktop.files.beforeStep(
            3, [&] { QVERIFY(replaceByFolder(program.dataFile(u"family.alb"_qs))); });
        program.desktop.messages.answer({MessageAnswer::Yes});
        QVERIFY(choose(editor->pge5));
        // One move to the trash and two renames: the pages are completely renumbered before the
        // album file turns out not to take the new count.
        QCOMPARE(program.desktop.files.asked.size(), 3);
        QCOMPARE(program.pagesOnDisk(), (QStringList{u"family.001 page 2"_qs, u"family.002 page 3"_qs}));
        QCOMPARE(program.desktop.messages.shown.size(), 2);
        const QString problem = program.desktop.messages.shown.last().text;
        QVERIFY2(problem.contains(u"family.alb"_qs) && problem.contains(u"前のページ数 3"_qs),
                 qPrintable(problem));
        // The memory follows the page files with a count of 2. The message tells the previous
        // count, 3, along with the name of the file that could not be written.
        QCOMPARE(program.state.album.pageCount, qint16(2));
        QCOMPARE(editor->Text1.text(), u"page 2"_qs);
    }

    void deletionDialogOpensOverTheMainWindowOnTheDataFolder()
    {
        AlbumsProgram program;
        QVERIFY(program.putAlbumWithPages(program.dataFolder(), u"family"_qs, 1));
        QVERIFY(putOtherFile(program.dataFile(u"note.txt"_qs)));
        QVERIFY(program.openAlbum(u"family.alb"_qs));
        fsakujo* dialog = program.openDeletion();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->caption(), u"ファイルの削除"_qs);
        QCOMPARE(dialog->Command1.caption(), u"決定"_qs);
        QCOMPARE(dialog->Command2.caption(), u"もどる"_qs);
        QCOMPARE(dialog->Dir1.path(), program.dataFolder());
        // The dialog lists album files alone: note.txt lies in the same folder and must not
        // appear.
        QCOMPARE(dialog->File1.names(), QStringList{u"family.alb"_qs});
        QVERIFY(!program.window->isEnabled());

        // A click and "もどる" change nothing; the album stays open.
        const auto before = filesUnder(program.dataFolder());
        // A single click merely chooses the file. The deletion starts with Command1 or a
        // double-click, so leaving through Command2 must have no effect on files, album or
        // messages.
        QVERIFY(clickFile(dialog->File1, u"family.alb"_qs));
        QVERIFY(click(dialog->Command2));
        QVERIFY(!dialog->isOpen());
        QVERIFY(program.window->isEnabled());
        QCOMPARE(filesUnder(program.dataFolder()), before);
        QCOMPARE(program.state.albumFileName, u"family.alb"_qs);
        QVERIFY(program.window->sagyou30.isEnabled());
        QVERIFY(program.desktop.messages.shown.isEmpty());
    }

    void deletingAnAlbumRemovesOnlyItsOwnFiles_data()
    {
        QTest::addColumn<QString>("openAlbum"); // the album open when the dialog opens, or none
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("the open album, with 決定") << u"family.alb"_qs << false;
        QTest::newRow("the open album, with a double-click") << u"family.alb"_qs << true;
        // The open album is not the deleted one in this row, yet the test expects the program to
        // show no album afterwards here too.
        QTest::newRow("another album") << u"other.alb"_qs << false;
        QTest::newRow("no album open") << QString() << true;
    }

    void deletingAnAlbumRemovesOnlyItsOwnFiles()
    {
        QFETCH(QString, openAlbum);
        QFETCH(bool, doubleClick);
        AlbumsProgram program;
        QVERIFY(program.putAlbumWithPages(program.dataFolder(), u"family"_qs, 3));
        QVERIFY(program.putAlbumWithPages(program.dataFolder(), u"other"_qs, 2));
        // The album counts 3 pages, but a file with number 7 fits its naming and must go as well.
        // A deletion that ran from 1 to the page count would leave it behind.
        QVERIFY(putPage(program.dataFolder(), u"family"_qs, 7,
                        pageTitled(u"left behind"_qs))); // beyond the page count
        // Near misses that must survive: number 000, two and four digits, other extensions, a
        // further suffix, another letter case, a longer album name and no extension at all. A
        // loose pattern such as "family*" would take most of them.
        const QStringList neighbours{u"family.000"_qs, u"family.01"_qs,   u"family.1000"_qs,
                                     u"family.jpg"_qs, u"family.txt"_qs,  u"family.001.bak"_qs,
                                     u"Family.001"_qs, u"familyx.001"_qs, u"family"_qs};
        for (const QString& name : neighbours)
            QVERIFY(putOtherFile(program.dataFile(name)));
        if (!openAlbum.isEmpty())
            QVERIFY(program.openAlbum(openAlbum));

        fsakujo* dialog = program.openDeletion();
        QVERIFY(dialog);
        program.desktop.messages.answer({MessageAnswer::Yes});
        if (doubleClick) {
            QVERIFY(doubleClickFile(dialog->File1, u"family.alb"_qs));
        } else {
            QVERIFY(clickFile(dialog->File1, u"family.alb"_qs));
            QVERIFY(click(dialog->Command1));
        }
        QCOMPARE(program.desktop.messages.shown, QList<Message>{albumQuestion(u"family"_qs)});

        // Sorted because namesIn() returns sorted names. Both put capitals before small letters,
        // so Family.001 comes first.
        QStringList remaining = neighbours + QStringList{u"other.001"_qs, u"other.002"_qs, u"other.alb"_qs};
        remaining.sort();
        QCOMPARE(namesIn(program.dataFolder()), remaining);
        QVERIFY(!dialog->isOpen());
        QVERIFY(program.window->isEnabled());
        // Expected whether the deleted album, another one or none was open: finishing the dialog
        // closes the open album in each case.
        QVERIFY(program.showsNoAlbum());
        QVERIFY(program.window->sagyou10.isEnabled());
        QCOMPARE(program.state.album.pageCount,
                 qint16(3)); // the record read for the question stays in memory
    }

    void noDeletesNothingAndClosesTheOpenAlbum_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("決定") << false;
        QTest::newRow("double-click") << true;
    }

    void noDeletesNothingAndClosesTheOpenAlbum()
    {
        QFETCH(bool, doubleClick);
        AlbumsProgram program;
        QVERIFY(program.putAlbumWithPages(program.dataFolder(), u"family"_qs, 2));
        QVERIFY(program.openAlbum(u"family.alb"_qs));
        const auto before = filesUnder(program.dataFolder());
        fsakujo* dialog = program.openDeletion();
        QVERIFY(dialog);
        program.desktop.messages.answer({MessageAnswer::No});
        if (doubleClick) {
            QVERIFY(doubleClickFile(dialog->File1, u"family.alb"_qs));
        } else {
            QVERIFY(clickFile(dialog->File1, u"family.alb"_qs));
            QVERIFY(click(dialog->Command1));
        }
        QCOMPARE(program.desktop.messages.shown, QList<Message>{albumQuestion(u"family"_qs)});
        QCOMPARE(filesUnder(program.dataFolder()), before);
        QVERIFY(program.desktop.files.asked.isEmpty());
        // Answering No still ends the dialog and closes the open album, unlike Command2, which
        // keeps it open. The files are what stays the same.
        QVERIFY(!dialog->isOpen());
        QVERIFY(program.window->isEnabled());
        QVERIFY(program.showsNoAlbum());
    }

    // A new page cut short before its file was written: the next opening says that the page was not added
    // and how many pages the album keeps.
    void aNewPageCutShortBeforeItsFileIsToldNotAdded()
    {
        Program program;
        QVERIFY(putAlbum(program.dataFolder(), albumNamed(u"family"_qs, 3), filledPages(3)));
        // The change's record is put there by hand instead of interrupting a program. Only pages 1
        // to 3 exist, so the opening finds the announced page without its file.
        QVERIFY(
            putFile(program.dataFile(u"family.pokoperi-change"_qs), "2,\"family.alb\",\"family\",4,3\r\n"));
        QVERIFY(program.openAlbum(u"family.alb"_qs));
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        const Message report = program.desktop.messages.shown.first();
        QCOMPARE(report.title, u"開く"_qs);
        QVERIFY2(report.text.contains(u"「family.alb」"_qs) && report.text.contains(u"加えていません"_qs) &&
                     report.text.contains(u"3 ページのままです"_qs),
                 qPrintable(report.text));
        // The record must be gone once it has been reported, or the next opening would find it
        // again. The count stays at 3.
        QVERIFY(!QFileInfo::exists(program.dataFile(u"family.pokoperi-change"_qs)));
        QCOMPARE(program.state.album.pageCount, qint16(3));
    }

    // A failed renumbering or an interrupted new page can leave page files above the album's count: they are
    // the album's own and go with it, also when it counts no page at all.
    void pageFilesAboveThePageCountGoWithTheAlbum_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("pageCount");
        QTest::newRow("no page counted") << 1 << 0;
        QTest::newRow("two of four counted") << 4 << 2;
    }

    void pageFilesAboveThePageCountGoWithTheAlbum()
    {
        QFETCH(int, pages);
        QFETCH(int, pageCount);
        AlbumsProgram program;
        // Files and count are given separately: 4 pages with a count of 2 leave trip.003 and
        // trip.004 above the count.
        QVERIFY(program.putAlbumWithPages(program.dataFolder(), u"trip"_qs, pages, pageCount));
        QVERIFY(putOtherFile(program.dataFile(u"trip.txt"_qs)));
        fsakujo* dialog = program.openDeletion();
        QVERIFY(dialog);
        program.desktop.messages.answer({MessageAnswer::Yes});
        QVERIFY(doubleClickFile(dialog->File1, u"trip.alb"_qs));
        QCOMPARE(namesIn(program.dataFolder()), QStringList{u"trip.txt"_qs});
        // Each file to the trash, then the change's record deleted.
        QCOMPARE(program.desktop.files.asked.size(), pages + 2);
        // The album file goes first: if that fails, the page files are still untouched. The
        // change's record goes last, so it is there for the next opening if a step in between
        // fails. With 4 page files that makes 6 steps.
        QCOMPARE(program.desktop.files.asked.first(), u"trash trip.alb"_qs);
        QCOMPARE(program.desktop.files.asked.last(), u"delete trip.pokoperi-change"_qs);
        QVERIFY(program.showsNoAlbum());
    }

    void recordNamingAnotherAlbum_data()
    {
        QTest::addColumn<bool>("tripThere");
        QTest::newRow("trip.alb in the folder") << true;
        QTest::newRow("no trip.alb in the folder") << false;
    }

    void recordNamingAnotherAlbum()
    {
        QFETCH(bool, tripThere);
        AlbumsProgram program;
        QVERIFY(program.putAlbumWithPages(program.dataFolder(), u"trip"_qs, 2));
        // The clicked file is copy.alb, but its record names trip. The deletion follows the
        // record.
        QVERIFY(putAlbumFile(program.dataFile(u"copy.alb"_qs),
                             albumNamed(u"trip"_qs, 2))); // a copy under another name
        if (!tripThere)
            QVERIFY(QFile::remove(program.dataFile(u"trip.alb"_qs)));
        fsakujo* dialog = program.openDeletion();
        QVERIFY(dialog);
        program.desktop.messages.answer({MessageAnswer::Yes});
        QVERIFY(clickFile(dialog->File1, u"copy.alb"_qs));
        QVERIFY(click(dialog->Command1));
        QCOMPARE(program.desktop.messages.shown.first(), albumQuestion(u"trip"_qs));
        if (tripThere) {
            QCOMPARE(program.desktop.messages.shown.size(), 1);
            // The files of trip are gone and the clicked copy.alb stays, because the record
            // decides which files are deleted.
            QCOMPARE(namesIn(program.dataFolder()), QStringList{u"copy.alb"_qs});
        } else {
            // Nothing is deleted, and the message says which file could not be.
            QCOMPARE(program.desktop.messages.shown.size(), 2);
            // Without trip.alb the deletion stops at its first file, so the two page files stay
            // although they would match the name.
            QVERIFY(program.desktop.messages.shown.last().text.contains(u"trip.alb"_qs));
            QCOMPARE(namesIn(program.dataFolder()),
                     (QStringList{u"copy.alb"_qs, u"trip.001"_qs, u"trip.002"_qs}));
        }
        QVERIFY(!dialog->isOpen());
        QVERIFY(program.showsNoAlbum());
    }

    void theClickedFileStaysChosenInItsFolder()
    {
        AlbumsProgram program;
        const QString elsewhere = program.dataFile(u"elsewhere"_qs);
        QVERIFY(QDir().mkdir(elsewhere));
        QVERIFY(program.putAlbumWithPages(elsewhere, u"trip"_qs, 2));
        // With equal names in both folders, a deletion that used the folder shown last instead of
        // the one where the click was made would remove the wrong album.
        QVERIFY(
            program.putAlbumWithPages(program.dataFolder(), u"trip"_qs, 2)); // same names in the data folder
        fsakujo* dialog = program.openDeletion();
        QVERIFY(dialog);
        QVERIFY(openFolder(dialog->Dir1, elsewhere));
        QVERIFY(clickFile(dialog->File1, u"trip.alb"_qs));
        QVERIFY(openFolder(dialog->Dir1, program.dataFolder()));
        // The folder is remembered at the click, so opening another folder afterwards does not
        // change it. It is kept with a trailing separator, hence the conversion before the
        // comparison.
        QCOMPARE(dialog->chosenFolder(), platform::withTrailingSeparator(elsewhere));
        program.desktop.messages.answer({MessageAnswer::Yes});
        QVERIFY(click(dialog->Command1));
        QCOMPARE(namesIn(elsewhere), QStringList{});
        QCOMPARE(namesIn(program.dataFolder()),
                 (QStringList{u"trip.001"_qs, u"trip.002"_qs, u"trip.alb"_qs}));
        QVERIFY(program.showsNoAlbum());
    }

    void okBeforeAnyClickDoesNothing()
    {
        AlbumsProgram program;
        QVERIFY(program.putAlbumWithPages(program.dataFolder(), u"family"_qs, 1));
        QVERIFY(program.openAlbum(u"family.alb"_qs));
        const auto before = filesUnder(program.dataFolder());
        fsakujo* dialog = program.openDeletion();
        QVERIFY(dialog);
        QVERIFY(click(dialog->Command1));
        // With nothing chosen the button has no effect: no question appears, the dialog stays open
        // and, unlike after a No, the album stays open too.
        QVERIFY(dialog->isOpen());
        QVERIFY(!program.window->isEnabled());
        QVERIFY(program.desktop.messages.shown.isEmpty());
        QCOMPARE(filesUnder(program.dataFolder()), before);
        QCOMPARE(program.state.albumFileName, u"family.alb"_qs);
        QCOMPARE(program.state.album.albumName, u"family"_qs);
    }

    void albumNamesThatLeaveTheFolderDeleteNothing_data()
    {
        // Each name would lead a path built from it out of the album's folder, or could match more
        // than one file if it were used as a pattern.
        QTest::addColumn<QString>("albumName");
        QTest::newRow("parent folder") << u"../outside"_qs;
        QTest::newRow("sub-folder") << u"inner/trip"_qs;
        QTest::newRow("backslash") << u"inner\\trip"_qs;
        QTest::newRow("drive") << u"C:trip"_qs;
        QTest::newRow("wildcard") << u"*"_qs;
        QTest::newRow("question mark") << u"tri?"_qs;
        QTest::newRow("dot dot") << u".."_qs;
        QTest::newRow("empty") << QString();
    }

    void albumNamesThatLeaveTheFolderDeleteNothing()
    {
        QFETCH(QString, albumName);
        AlbumsProgram program;
        const QString albums = program.dataFile(u"albums"_qs);
        QVERIFY(QDir().mkpath(albums + u"/inner"_qs));
        // The albums these names point to really exist: outside one level up, trip in the inner
        // folder, and tri? under just that name. A deletion that followed the name would find
        // files to remove, so the test cannot pass merely because nothing was there.
        QVERIFY(program.putAlbumWithPages(program.dataFolder(), u"outside"_qs, 2));
        QVERIFY(program.putAlbumWithPages(albums + u"/inner"_qs, u"trip"_qs, 2));
        QVERIFY(program.putAlbumWithPages(albums, u"tri?"_qs, 1));
        QVERIFY(putOtherFile(albums + u"/.alb"_qs));
        QVERIFY(putAlbumFile(albums + u"/evil.alb"_qs, albumNamed(albumName, 2)));
        const auto before = filesUnder(program.dataFolder());
        fsakujo* dialog = program.openDeletion();
        QVERIFY(dialog);
        QVERIFY(openFolder(dialog->Dir1, albums));
        program.desktop.messages.answer({MessageAnswer::Yes});
        QVERIFY(doubleClickFile(dialog->File1, u"evil.alb"_qs));
        QCOMPARE(filesUnder(program.dataFolder()), before);
        QVERIFY(program.desktop.files.asked.isEmpty());
        QCOMPARE(program.desktop.messages.shown.size(), 1); // no question: the reason instead
        QCOMPARE(program.desktop.messages.shown.first().buttons, MessageButtons::Ok);
        // The reason must quote the refused name. It has just the Ok button, since there is
        // nothing to decide.
        QVERIFY(program.desktop.messages.shown.first().text.contains(u"「%1」"_qs.arg(albumName)));
        QVERIFY(!dialog->isOpen());
        QVERIFY(program.showsNoAlbum());
    }

    void filesThatCannotBeDeletedAreNamed_data()
    {
        QTest::addColumn<int>("failingStep");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QStringList>("remaining");
        // Step 1 is the album file. When it fails, the deletion stops, the four files stay and no
        // record of the change is left.
        QTest::newRow("the album file")
            << 1 << u"trip.alb"_qs
            << QStringList{u"trip.001"_qs, u"trip.002"_qs, u"trip.003"_qs, u"trip.alb"_qs};
        // Step 3 is trip.002, after trip.alb and trip.001. Page 3 is gone as well, so the deletion
        // goes on past a page it could not remove and keeps the change's record for later.
        QTest::newRow("a page file") << 3 << u"trip.002"_qs
                                     << QStringList{u"trip.002"_qs, u"trip.pokoperi-change"_qs};
    }

    void filesThatCannotBeDeletedAreNamed()
    {
        QFETCH(int, failingStep);
        QFETCH(QString, named);
        QFETCH(QStringList, remaining);
        AlbumsProgram program;
        QVERIFY(program.putAlbumWithPages(program.dataFolder(), u"trip"_qs, 3));
        QVERIFY(program.openAlbum(u"trip.alb"_qs));
        fsakujo* dialog = program.openDeletion();
        QVERIFY(dialog);
        program.desktop.files.failAt(failingStep);
        program.desktop.messages.answer({MessageAnswer::Yes});
        QVERIFY(doubleClickFile(dialog->File1, u"trip.alb"_qs));
        QCOMPARE(namesIn(program.dataFolder()), remaining);
        QCOMPARE(program.desktop.messages.shown.size(), 2);
        const Message problem = program.desktop.messages.shown.last();
        QVERIFY2(problem.text.contains(named), qPrintable(problem.text));
        QCOMPARE(problem.title, u"ファイルの削除"_qs);
        QVERIFY(!dialog->isOpen());
        QVERIFY(program.showsNoAlbum()); // the closing steps still run

        // Once the album file is gone, the deletion stays announced and the dialog's next opening finishes
        // it.
        if (failingStep == 1)
            return;
        program.desktop.messages.shown.clear();
        // Opening the dialog is enough: the remaining page and the record are removed before
        // anything is chosen, and the single message names the album file.
        QVERIFY(program.openDeletion());
        QCOMPARE(namesIn(program.dataFolder()), QStringList());
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QVERIFY2(program.desktop.messages.shown.first().text.contains(u"「trip.alb」"_qs),
                 qPrintable(program.desktop.messages.shown.first().text));
    }

    void chosenFileThatCannotBeRead_data()
    {
        QTest::addColumn<bool>("damaged"); // damaged, or gone since it was listed
        QTest::newRow("damaged") << true;
        QTest::newRow("gone") << false;
    }

    void chosenFileThatCannotBeRead()
    {
        QFETCH(bool, damaged);
        AlbumsProgram program;
        QVERIFY(program.putAlbumWithPages(program.dataFolder(), u"family"_qs, 1));
        // A line with two fields is not a whole album record, so the file can be opened but not
        // read as an album.
        QVERIFY(putFile(program.dataFile(u"broken.alb"_qs), "\"broken\",\"only two\"\r\n"));
        QVERIFY(program.openAlbum(u"family.alb"_qs));
        fsakujo* dialog = program.openDeletion();
        QVERIFY(dialog);
        QVERIFY(clickFile(dialog->File1, u"broken.alb"_qs));
        // Removed after the click, so the dialog still has it chosen although it no longer exists.
        if (!damaged)
            QVERIFY(QFile::remove(program.dataFile(u"broken.alb"_qs)));
        const auto before = filesUnder(program.dataFolder());
        QVERIFY(click(dialog->Command1));
        QCOMPARE(filesUnder(program.dataFolder()), before);
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QVERIFY(program.desktop.messages.shown.first().text.contains(u"broken.alb"_qs));
        QCOMPARE(program.desktop.messages.shown.first().buttons, MessageButtons::Ok);
        // The two cases end differently: a file that opens but holds no valid record closes the
        // dialog and the open album, while one that cannot be opened leaves both as they were.
        if (damaged) {
            QVERIFY(!dialog->isOpen());
            QVERIFY(program.showsNoAlbum());
        } else {
            // A file that cannot be opened changes nothing: the dialog stays, the album stays open.
            QVERIFY(dialog->isOpen());
            QCOMPARE(program.state.albumFileName, u"family.alb"_qs);
            QCOMPARE(program.state.album.albumName, u"family"_qs);
        }
    }

    // The page leaves for the trash under the name it had, before the pages behind it take its number, so
    // that its texts and picture path can be found again there.
    void aDeletedPageGoesToTheTrashUnderItsName_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("deleted");
        QTest::newRow("page 2 of 5") << 5 << 2;
        QTest::newRow("the last page of 5") << 5 << 5;
        QTest::newRow("the only page") << 1 << 1;
    }

    void aDeletedPageGoesToTheTrashUnderItsName()
    {
        QFETCH(int, pages);
        QFETCH(int, deleted);
        PagesProgram program(pages);
        const QString name = pageFileName(u"family"_qs, deleted);
        // Read before the deletion, because the same name belongs to the next page afterwards:
        // with page 2 of 5 deleted, family.002 holds the former page 3.
        const QByteArray page = fileBytes(program.pageFile(deleted));
        note1* editor = program.editorOnPage(deleted);
        QVERIFY(editor);
        program.desktop.messages.answer({MessageAnswer::Yes});
        // The times taken just before and after the deletion are the limits between which the
        // recorded deletion time must lie.
        const QDateTime from = QDateTime::currentDateTime();
        QVERIFY(choose(editor->pge5));
        const QDateTime to = QDateTime::currentDateTime();
        QCOMPARE(program.desktop.messages.shown, QList<Message>{pageQuestion});
        QCOMPARE(program.desktop.files.asked.first(), u"trash "_qs + name);
        QCOMPARE(program.pagesOnDisk(), renumbered(pages, deleted));
        QCOMPARE(program.pageCountOnDisk(), qint16(pages - 1));

        const TrashContents trashed = trashContents(trash());
        QCOMPARE(trashed.problem, QString());
        // One entry, the deleted page: the pages that moved down are renamed and must not pass
        // through the trash.
        QCOMPARE(trashed.files.keys(), QStringList{name});
        const TrashedFile file = trashed.files.value(name);
        // The record holds the resolved path, so links in the path of the temporary folder are
        // resolved here before comparing.
        QCOMPARE(file.original, QDir(program.dataFolder()).canonicalPath() + u'/' + name);
        QCOMPARE(file.content, page);
        QVERIFY(deletedBetween(file.deleted, from, to));
    }

    // All 301 files in the trash, each with the record of its place and time; put back as a file manager
    // puts them back, the album opens as it was.
    void anAlbumOf300PagesGoesToTheTrashWhenceItComesBackWhole()
    {
        AlbumsProgram program;
        QVERIFY(program.putAlbumWithPages(program.dataFolder(), u"trip"_qs, 300));
        // A second album and a text file with the album's name must stay in the folder while the
        // 301 files leave it.
        QVERIFY(program.putAlbumWithPages(program.dataFolder(), u"other"_qs, 2));
        QVERIFY(putOtherFile(program.dataFile(u"trip.txt"_qs)));
        // Serves twice: for the content of each file in the trash and, after the restoring, for
        // the folder as a whole.
        const auto before = filesUnder(program.dataFolder());
        fsakujo* dialog = program.openDeletion();
        QVERIFY(dialog);
        program.desktop.messages.answer({MessageAnswer::Yes});
        const QDateTime from = QDateTime::currentDateTime();
        QVERIFY(doubleClickFile(dialog->File1, u"trip.alb"_qs));
        const QDateTime to = QDateTime::currentDateTime();
        QCOMPARE(program.desktop.messages.shown, QList<Message>{albumQuestion(u"trip"_qs)});
        QCOMPARE(namesIn(program.dataFolder()),
                 (QStringList{u"other.001"_qs, u"other.002"_qs, u"other.alb"_qs, u"trip.txt"_qs}));
        QVERIFY(program.showsNoAlbum());

        const TrashContents trashed = trashContents(trash());
        QCOMPARE(trashed.problem, QString());
        QStringList albumFiles{u"trip.alb"_qs};
        for (int n = 1; n <= 300; ++n)
            albumFiles.append(pageFileName(u"trip"_qs, n));
        // The names are compared as a list, so they must be in the order of the keys; sorting puts
        // trip.alb behind trip.300.
        albumFiles.sort();
        QCOMPARE(trashed.files.keys(), albumFiles);
        const QString folder = QDir(program.dataFolder()).canonicalPath() + u'/';
        for (const QString& name : albumFiles) {
            const TrashedFile file = trashed.files.value(name);
            QCOMPARE(file.original, folder + name);
            QCOMPARE(file.content, before.value(name));
            QVERIFY2(deletedBetween(file.deleted, from, to), qPrintable(file.deleted.toString(Qt::ISODate)));
        }

        QVERIFY(restoreAll(trash()));
        QCOMPARE(filesUnder(program.dataFolder()), before);
        QVERIFY(program.openAlbum(u"trip.alb"_qs));
        // Compares the whole record, not just the count, so a damaged label, title or owner would
        // show as well.
        QCOMPARE(program.state.album, albumNamed(u"trip"_qs, 300));
        note1* editor = program.open<note1>(program.window->sagyou32);
        QVERIFY(editor);
        QCOMPARE(editor->Text1.text(), u"page 1"_qs);
        QVERIFY(choose(editor->pge3));
        // Page 300 is the last of the album, so reaching it shows that the restored files are
        // numbered through to the end.
        QCOMPARE(editor->Text1.text(), u"page 300"_qs);
    }

    // A data folder on another file system: the album goes to the trash at that file system's top, whose
    // records name the files from there, and comes back whole from it; the home trash takes nothing.
    void anAlbumOnAnotherFileSystemGoesToItsOwnTrash()
    {
        // Mounting needs root, so for other users the test is skipped and not failed.
        if (::geteuid() != 0)
            QSKIP("mounting a tmpfs needs root, as the CI runs");
        TemporaryMount mount;
        if (!mount.isMounted())
            QSKIP("no tmpfs could be mounted here");
        AlbumsProgram program;
        const QString top = QDir(mount.path()).canonicalPath();
        const QString albums = top + u"/albums"_qs;
        QVERIFY(QDir().mkpath(albums));
        // Makes the mounted folder the data folder before the dialog opens, so the list starts
        // there, as the check of Dir1 confirms.
        QVERIFY(program.settings(albums));
        QVERIFY(program.putAlbumWithPages(albums, u"trip"_qs, 3));
        const auto before = filesUnder(albums);
        fsakujo* dialog = program.openDeletion();
        QVERIFY(dialog);
        QCOMPARE(dialog->Dir1.path(), albums);
        program.desktop.messages.answer({MessageAnswer::Yes});
        QVERIFY(doubleClickFile(dialog->File1, u"trip.alb"_qs));
        QCOMPARE(program.desktop.messages.shown, QList<Message>{albumQuestion(u"trip"_qs)});
        QCOMPARE(namesIn(albums), QStringList());
        // init() removed the home trash, so it must not even have been created by this deletion.
        QVERIFY(!QFileInfo::exists(trash()));

        // The name follows the freedesktop.org trash rules for a trash at the top of a file
        // system, with the user's number at its end; root gives .Trash-0.
        const QString ownTrash = top + u"/.Trash-"_qs + QString::number(::geteuid());
        const TrashContents trashed = trashContents(ownTrash, top);
        QCOMPARE(trashed.problem, QString());
        QCOMPARE(trashed.files.keys(),
                 (QStringList{u"trip.001"_qs, u"trip.002"_qs, u"trip.003"_qs, u"trip.alb"_qs}));
        // The trash is checked before the restoring below, which takes the files out of it again.
        for (auto file = trashed.files.begin(); file != trashed.files.end(); ++file) {
            QCOMPARE(file->original, albums + u'/' + file.key());
            QCOMPARE(file->content, before.value(file.key()));
        }
        QVERIFY(restoreAll(ownTrash, top));
        QCOMPARE(filesUnder(albums), before);
        QVERIFY(program.openAlbum(u"trip.alb"_qs));
        QCOMPARE(program.state.album, albumNamed(u"trip"_qs, 3));
    }

    void deletionListsFallBackToTheProgramFolder()
    {
        AlbumsProgram program;
        // Without deta.dat the program has no stored data folder, and the dialog must start in the
        // program folder instead of failing to open.
        QVERIFY(QFile::remove(program.programFolder() + u"deta.dat"_qs));
        fsakujo* dialog = program.openDeletion();
        QVERIFY(dialog);
        // Dir1 gives its path without a trailing separator, so the one at the end of
        // programFolder() is taken off first.
        QCOMPARE(dialog->Dir1.path(), platform::withoutTrailingSeparator(program.programFolder()));
    }
};

POKOPERI_TEST_MAIN(TestDeletion)
#include "test_deletion.moc"
