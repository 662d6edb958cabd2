// Page files, the page editor in both modes, moving between pages and the page photo dialog.
#include "tests/support/part_versions.h"
#include "tests/support/program.h"
#include "tests/support/spinning_metafile.h"

#include "common/album_files.h"
#include "common/page_file.h"
#include "pages/note1.h"
#include "pages/pphoto.h"
#include "platform/pictures/wmf_renderer.h"
#include "platform/testing/paintings.h"
#include "platform/testing/test_application.h"

#include <QAction>

using namespace pokoperi;
using namespace pokoperi::testing;
using platform::Message;

namespace {

// Pages built here differ in title and photo only, so tests tell them apart by the title. The
// date, place and first item text are fixed values that several tests look for again in the
// editor's boxes.
PageRecord pageTitled(const QString& title, const QString& photo = {})
{
    PageRecord page;
    page.pageTitle = title;
    page.photoPath = photo;
    page.shotDate = u"97.10.10"_qs;
    page.shotPlace = u"校庭"_qs;
    // The line break and the comma lie inside one field, so neither may end it when the page file
    // is read back; editingShowsPageOneAndRewritesOnlyTheShownPage expects this text unchanged in
    // Text4.
    page.itemText1 = u"一行目\r\n二行目, 続き"_qs;
    return page;
}

// Only the first and the fifth item label are filled; newPageIsAppended finds them in Label2 and
// Label6, one number higher. The page count is taken as given, so handEditedPageCountIsRefused can
// pass -3 or 1200.
AlbumRecord familyWith(qint16 pages)
{
    AlbumRecord album;
    album.albumName = u"family"_qs;
    album.itemLabel1 = u"天気"_qs;
    album.itemLabel5 = u"メモ"_qs;
    album.title = u"家族"_qs;
    album.pageCount = pages;
    return album;
}

// A program with family.alb open, holding the given number of pages titled "page 1", "page 2", ...; of
// those, the first pageFiles are on disk.
struct PagesProgram : Program
{
    // Here every counted page also has its file. The default for where is evaluated at the caller,
    // so a failure during set-up is reported at the line of the test that built the program.
    explicit PagesProgram(qint16 pages, const std::source_location& where = std::source_location::current())
        : PagesProgram(pages, pages, where)
    {}
    // pageFiles may be smaller than pages: PagesProgram(998, 0) gives an album that counts 998
    // pages with none of them on disk, which saves writing files that a test does not read.
    PagesProgram(qint16 pages, qint16 pageFiles,
                 const std::source_location& where = std::source_location::current())
        : Program(where)
    {
        QList<PageRecord> files;
        for (int n = 1; n <= pageFiles; ++n)
            files.append(pageTitled(u"page %1"_qs.arg(n)));
        std::ignore = openWith(familyWith(pages), files, where); // a failure has failed the test here
    }
    QString pageFile(int n) const { return dataFile(pageFileName(u"family"_qs, n)); }
    // Changes the page's file on disk, not the page held in the program's state, so tests call it
    // before the editor reads that page.
    [[nodiscard]] bool putPage(int n, const PageRecord& page,
                               const std::source_location& where = std::source_location::current()) const
    {
        return testing::putPage(dataFolder(), u"family"_qs, n, page, where);
    }
    // The page and the page count as the files hold them; an unreadable file fails the test.
    PageRecord pageOnDisk(int n, const std::source_location& where = std::source_location::current()) const
    {
        return testing::pageOnDisk(pageFile(n), where);
    }
    // Reads the album file and not program.state.album, so a count that was raised in memory but
    // not saved does not pass for a saved one.
    qint16 pageCountOnDisk(const std::source_location& where = std::source_location::current()) const
    {
        return albumOnDisk(dataFile(u"family.alb"_qs), where).pageCount;
    }
    // The editor, or nothing when the menu command could not be chosen or opened none: check it before use.
    note1* newPage() { return open<note1>(window->sagyou31); }
    // The command behind this is not available while the album has no pages, so it needs a program
    // with at least one.
    note1* editPages() { return open<note1>(window->sagyou32); }
    // The path returned goes straight into a page's photoPath, and is later compared with what the
    // editor shows as the file's name.
    QString picture(const QString& testFile, const QString& name,
                    const std::source_location& where = std::source_location::current()) const
    {
        return copyTestFile(testFile, dataFile(name), where);
    }
};

const Message firstPage{u"これ以上はありません！"_qs, u"残念"_qs, platform::MessageButtons::Ok};
const Message lastPage{u"最終ページです！"_qs, u"残念"_qs, platform::MessageButtons::Ok};

} // namespace

// The tests share no program: those that need windows build their own PagesProgram, and those
// about files fill an AppState of their own, mostly over a temporary folder. After driving the
// editor they look in up to three places that can disagree: the boxes on screen, the program's
// state and the files on disk.
class TestPages : public QObject
{
    Q_OBJECT

private slots:
    void pageSuffixes_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("suffix");
        // The numbers stand on both sides of each change in digit count, 9 and 10, 99 and 100, and
        // at the two ends, 1 and 999. The expected suffix also serves as the row's name.
        for (const auto& [page, suffix] : std::initializer_list<std::pair<int, const char*>>{
                 {1, "001"}, {9, "009"}, {10, "010"}, {99, "099"}, {100, "100"}, {999, "999"}})
            QTest::newRow(suffix) << page << QString::fromLatin1(suffix);
    }

    void pageSuffixes()
    {
        QFETCH(int, page);
        QFETCH(QString, suffix);
        QCOMPARE(pageSuffix(page), suffix);
    }

    void pageFilesAreNamedByTheAlbumNameInside()
    {
        AppState state;
        // Captures the state by reference, so each call sees the folder and names set just before
        // it. When there are no files for the album it gives an empty path, which fails the
        // comparison instead of reading an empty optional.
        const auto pageFile = [&state](int n) {
            const auto album = AlbumFiles::ofOpenAlbum(state);
            return album ? album->pageFilePath(n) : QString();
        };
        state.workFolder = u"D:\\ALBUM\\"_qs;
        state.album.albumName = u"family"_qs;
        QCOMPARE(pageFile(7), u"D:\\ALBUM\\family.007"_qs);
        // The album's file name and the name stored inside it now differ. Page 1 must become
        // travel.001 and not trip.001, because the page files follow the name inside.
        state.albumFileName = u"trip.alb"_qs;
        state.album.albumName = u"travel"_qs;
        state.workFolder = u"/srv/album/"_qs;
        QCOMPARE(pageFile(1), u"/srv/album/travel.001"_qs);
    }

    void pageRecordsRoundTrip_data()
    {
        QTest::addColumn<PageRecord>("page");
        QTest::newRow("texts with line breaks and commas")
            << pageTitled(u"運動会, 秋"_qs, u"C:\\PHOTO\\A01.JPG"_qs);
        QTest::newRow("all empty") << PageRecord{};
        PageRecord spaces;
        // Spaces at both ends and an empty last line must survive: a reader or writer that trimmed
        // the field would fail this row.
        spaces.itemText5 = u"  前後に空白  \r\n\r\n"_qs;
        QTest::newRow("spaces and empty lines") << spaces;
    }

    void pageRecordsRoundTrip()
    {
        QFETCH(PageRecord, page);
        QTemporaryDir folder;
        AppState state;
        // The page's file name is joined directly to the work folder, as the expected paths in
        // pageFilesAreNamedByTheAlbumNameInside show, so the folder has to end with its separator.
        state.workFolder = platform::withTrailingSeparator(folder.path());
        state.album.albumName = u"family"_qs;
        state.page = page;
        // No value means success; a failure comes back as a value. Hence the comparisons with
        // std::nullopt here and the bare QVERIFY where a refusal is expected.
        QCOMPARE(writePage(state, 3), std::nullopt);
        QCOMPARE(writePage(state, 3), std::nullopt); // the second write replaces the first
        // Puts other content in the state first, so the last comparison can pass only if readPage
        // really replaced all the fields.
        state.page = pageTitled(u"other"_qs);
        QCOMPARE(readPage(state, 3), std::nullopt);
        QCOMPARE(state.page, page);
    }

    // Every field distinct and the bytes written out by hand, as for the album file.
    void pageFileHoldsItsFieldsInFileOrder()
    {
        PageRecord page;
        page.photoPath = u"C:\\写真表\\a.jpg"_qs;
        page.pageTitle = u"夏"_qs;
        page.shotDate = u"97.10.10"_qs;
        page.shotPlace = u"天気"_qs;
        page.itemText1 = u"text 1\r\nline 2"_qs;
        page.itemText2 = u"text 2"_qs;
        page.itemText3 = u"text 3"_qs;
        page.itemText4 = u"text 4"_qs;
        page.itemText5 = u"text 5"_qs;
        // In code page 932 the last character of the folder's name ends in the byte 5C, the same
        // as a backslash, so the path breaks if bytes are taken one at a time. The line break of
        // the first item text stays raw between its quotes, while the CR LF after the last quote
        // ends the record.
        const QByteArray bytes(
            "\"C:\\\x8E\xCA\x90\x5E\x95\x5C\\a.jpg\",\"\x89\xC4\",\"97.10.10\",\"\x93\x56\x8B\x43\","
            "\"text 1\r\nline 2\",\"text 2\",\"text 3\",\"text 4\",\"text 5\"\r\n");
        QTemporaryDir folder;
        AppState state;
        state.workFolder = platform::withTrailingSeparator(folder.path());
        state.album.albumName = u"family"_qs;
        state.page = page;
        QCOMPARE(writePage(state, 4), std::nullopt);
        QCOMPARE(fileBytes(folder.filePath(u"family.004"_qs)), bytes);

        // Reading starts from the handwritten bytes under another page number, not from the file
        // just written. A mistake made alike in writePage and readPage would otherwise cancel
        // itself out.
        QVERIFY(putFile(folder.filePath(u"family.005"_qs), bytes));
        state.page = PageRecord{};
        QCOMPARE(readPage(state, 5), std::nullopt);
        QCOMPARE(state.page, page);
    }

    void albumNamesThatLeaveTheFolderTouchNoFile()
    {
        QTemporaryDir folder;
        AppState state;
        // The work folder lies one level down so that the album name can climb out of it: data/
        // joined with ../escaped.001 means escaped.001 in the temporary folder, which is where the
        // test looks for a stray file.
        state.workFolder = platform::withTrailingSeparator(folder.path() + u"/data"_qs);
        state.album.albumName = u"../escaped"_qs;
        state.page = pageTitled(u"x"_qs);
        // Both calls have to return a problem; an empty result would mean that the page had been
        // written or read.
        QVERIFY(writePage(state, 1));
        QVERIFY(!QFile::exists(folder.filePath(u"escaped.001"_qs)));
        QVERIFY(readPage(state, 1));
        QVERIFY(albumPagesProblem(state.album));
    }

    void newPageIsAppended()
    {
        // With no pages there is nothing to edit, so that command is off until the first page is
        // saved. The new page's number is the count plus one, here 0 + 1 = 1.
        PagesProgram program(0);
        QVERIFY(!program.window->sagyou32.isAvailable());
        note1* editor = program.newPage();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->caption(), u"family.alb"_qs);
        QVERIFY(!program.window->isEnabled());
        QCOMPARE(program.state.currentPage, qint16(1));
        QCOMPARE(editor->Label2.caption(), u"天気"_qs);
        QCOMPARE(editor->Label6.caption(), u"メモ"_qs);
        QVERIFY(!editor->Command4.isEnabled());
        QVERIFY(!editor->Command5.isEnabled());
        QVERIFY(!editor->pge.isEnabled());

        // The Work menu's shortcuts do nothing in mode 1; Del deletes in the box.
        QVERIFY(type(editor->Text1, u"abc"_qs));
        // Home puts the cursor before the "a", so Del takes that letter and leaves "bc". This
        // shows that the key reached the text box and was not caught by a menu shortcut.
        QVERIFY(pressKeys(*editor, QKeySequence(u"Home"_qs)));
        for (const char* keys : {"Ctrl+N", "Ctrl+B", "Ctrl+L", "Ctrl+P", "Del"})
            QVERIFY(pressKeys(*editor, QKeySequence(QString::fromLatin1(keys))));
        QCOMPARE(editor->Text1.text(), u"bc"_qs);
        QVERIFY(program.desktop.messages.shown.isEmpty());

        QVERIFY(type(editor->Text4, u"一行目"_qs));
        // Enter in this box adds CR LF to the text, so the two typed parts are saved as one field
        // with a line break between them.
        QVERIFY(pressEnter(editor->Text4));
        QVERIFY(type(editor->Text4, u"二行目"_qs));
        QVERIFY(click(editor->Command2));
        QVERIFY(!editor->isOpen());
        QCOMPARE(program.pageCountOnDisk(), qint16(1));
        const PageRecord written = program.pageOnDisk(1);
        QCOMPARE(written.pageTitle, u"bc"_qs);
        QCOMPARE(written.itemText1, u"一行目\r\n二行目"_qs);
        QCOMPARE(written.photoPath, QString());
        // The mode is 1 while a new page is being edited and goes back to 0 when the editor
        // closes. The count has risen from 0 to 1, so the edit and list commands are now
        // available.
        QCOMPARE(program.state.editorMode, qint16(0));
        QVERIFY(program.window->isEnabled());
        QVERIFY(program.window->sagyou32.isAvailable());
        QVERIFY(program.window->sagyou33.isAvailable());
    }

    void pageNineHundredNinetyNineIsTheLast()
    {
        PagesProgram program(998, 0); // Page > New reads only the album: no page file is needed
        note1* editor = program.newPage();
        QVERIFY(editor);
        // 998 + 1 = 999, the highest number that three digits can hold.
        QCOMPARE(program.state.currentPage, qint16(999));
        QVERIFY(click(editor->Command2));
        QVERIFY(QFile::exists(program.pageFile(999)));
        QCOMPARE(program.pageCountOnDisk(), qint16(999));

        // At the limit the command answers with a message and opens no editor. The main window
        // must take input again, and the count on disk must stay as it was.
        QCOMPARE(program.newPage(), nullptr);
        const Message full{u"９９９ページ以上の追加はできません！"_qs, u"すみません"_qs,
                           platform::MessageButtons::Ok};
        QCOMPARE(program.desktop.messages.shown, QList<Message>{full});
        QVERIFY(program.window->isEnabled());
        QCOMPARE(program.pageCountOnDisk(), qint16(999));
    }

    void discardWritesNothing()
    {
        PagesProgram program(2);
        note1* editor = program.newPage();
        QVERIFY(editor);
        QVERIFY(type(editor->Text1, u"消える"_qs));
        QVERIFY(click(editor->Command3));
        // The new page would have been number 3, one past the count of 2, so this is the file a
        // wrongly saved page would leave behind.
        QVERIFY(!QFile::exists(program.pageFile(3)));
        QCOMPARE(program.pageCountOnDisk(), qint16(2));
        QVERIFY(program.window->isEnabled());
    }

    void newPageStartsWithoutAPicture()
    {
        PagesProgram program(1);
        // Page 1 gets a picture and is shown once before the new page is opened, so that a picture
        // or path left over from it would be noticed.
        QVERIFY(program.putPage(
            1, pageTitled(u"with picture"_qs, program.picture(u"jpeg/flower.jpg"_qs, u"flower.jpg"_qs))));
        note1* editor = program.editPages();
        QVERIFY(editor);
        QVERIFY(!editor->Image1.picture().isNull());
        QVERIFY(click(editor->Command3));
        editor = program.newPage();
        QVERIFY(editor);
        QVERIFY(editor->Image1.picture().isNull());
        QVERIFY(click(editor->Command2));
        // The empty picture on screen is not enough: the path of page 1 could still sit in the
        // state and be saved with page 2, so the written file is checked as well.
        QCOMPARE(program.pageOnDisk(2).photoPath, QString());
    }

    void editingShowsPageOneAndRewritesOnlyTheShownPage()
    {
        PagesProgram program(3);
        const QString flower = program.picture(u"jpeg/flower.jpg"_qs, u"flower.jpg"_qs);
        QVERIFY(program.putPage(1, pageTitled(u"page 1"_qs, flower)));
        // Both files are kept as bytes from before the editor opens. Compared with them at the
        // end, even a rewrite that reads back the same but is laid out differently would show.
        const QByteArray albumBefore = fileBytes(program.dataFile(u"family.alb"_qs));
        const QByteArray page2Before = fileBytes(program.pageFile(2));
        note1* editor = program.editPages();
        QVERIFY(editor);
        QCOMPARE(editor->Text1.text(), u"page 1"_qs);
        QCOMPARE(editor->Text2.text(), u"97.10.10"_qs);
        QCOMPARE(editor->Text4.text(), u"一行目\r\n二行目, 続き"_qs);
        QCOMPARE(editor->Label7.caption(), flower);
        QVERIFY(!editor->Image1.picture().isNull());
        QCOMPARE(editor->Picture1.pictureFile(), flower);
        QCOMPARE(editor->Picture1.image().width(),
                 480); // decoded when printing needs it, at its own size here
        QVERIFY(editor->pge.isEnabled());

        // One step by button and one by shortcut lead from page 1 over page 2 to page 3. Page 2 is
        // shown on the way but must not be rewritten.
        QVERIFY(click(editor->Command5));
        QVERIFY(pressKeys(*editor, QKeySequence(u"Ctrl+N"_qs)));
        QCOMPARE(program.state.currentPage, qint16(3));
        // Typing adds to what the box holds, so it is emptied first; otherwise the old place would
        // remain in the saved field.
        editor->Text3.setText({});
        QVERIFY(type(editor->Text3, u"公園"_qs));
        QVERIFY(click(editor->Command2));
        QCOMPARE(program.pageOnDisk(3).shotPlace, u"公園"_qs);
        QCOMPARE(fileBytes(program.pageFile(2)), page2Before);
        QCOMPARE(fileBytes(program.dataFile(u"family.alb"_qs)), albumBefore);
    }

    void movesKeepOrDropTypedChanges()
    {
        // A move that is refused at the first or last page reads nothing and leaves the typed text
        // alone. A move that does read a page replaces the boxes from its file, and the typed text
        // is gone without a question.
        PagesProgram program(3);
        note1* editor = program.editPages();
        QVERIFY(editor);
        editor->Text1.setText(u"typed on 1"_qs);
        // The button and the shortcut must both be refused on page 1, which gives the same message
        // twice.
        QVERIFY(click(editor->Command4));
        QVERIFY(pressKeys(*editor, QKeySequence(u"Ctrl+B"_qs)));
        QCOMPARE(program.desktop.messages.shown, (QList<Message>{firstPage, firstPage}));
        QCOMPARE(editor->Text1.text(), u"typed on 1"_qs);
        QCOMPARE(program.state.currentPage, qint16(1));

        QVERIFY(click(editor->Command5));
        QCOMPARE(editor->Text1.text(), u"page 2"_qs);
        QVERIFY(click(editor->Command4));
        QCOMPARE(editor->Text1.text(), u"page 1"_qs); // the change was dropped

        // Jumps to the last page, here from 1 straight to 3.
        QVERIFY(choose(editor->pge3));
        QCOMPARE(program.state.currentPage, qint16(3));
        editor->Text1.setText(u"typed on 3"_qs);
        QVERIFY(click(editor->Command5));
        QCOMPARE(program.desktop.messages.shown.last(), lastPage);
        QCOMPARE(editor->Text1.text(), u"typed on 3"_qs);
        // Going to the last page while already on it still reads the file, unlike the refused step
        // forward just before, so "typed on 3" gives way to the saved title.
        QVERIFY(pressKeys(*editor, QKeySequence(u"Ctrl+L"_qs)));
        QCOMPARE(editor->Text1.text(), u"page 3"_qs); // read again from its file
    }

    void onePageAlbumHasBothBoundaries()
    {
        PagesProgram program(1);
        note1* editor = program.editPages();
        QVERIFY(editor);
        QVERIFY(click(editor->Command4));
        QVERIFY(click(editor->Command5));
        QCOMPARE(program.desktop.messages.shown, (QList<Message>{firstPage, lastPage}));
        editor->Text2.setText(u"typed"_qs);
        // With a single page the jump to the last one lands where it started, but reads the file
        // again and brings back the date that pageTitled gave it.
        QVERIFY(choose(editor->pge3));
        QCOMPARE(editor->Text2.text(), u"97.10.10"_qs);
    }

    void enterWalksTheSingleLineBoxes()
    {
        PagesProgram program(0);
        note1* editor = program.newPage();
        QVERIFY(editor);
        QVERIFY(editor->Text1.hasFocus());
        QVERIFY(pressEnter(editor->Text1));
        QVERIFY(editor->Text2.hasFocus());
        QVERIFY(pressEnter(editor->Text2));
        QVERIFY(editor->Text3.hasFocus());
        QVERIFY(pressEnter(editor->Text3));
        QVERIFY(editor->Text4.hasFocus());
        // The fourth box takes several lines, so Enter stays in it and adds a line break, where
        // the three boxes before it pass the focus on.
        QVERIFY(pressEnter(editor->Text4));
        QVERIFY(editor->Text4.hasFocus());
        QCOMPARE(editor->Text4.text(), u"\r\n"_qs);
        // Of 41 characters one is refused. The limit of 40 counts characters and not bytes: each
        // of these takes two bytes in code page 932.
        QVERIFY(type(editor->Text1, QString(41, u'字')));
        QCOMPARE(editor->Text1.text().size(), 40);
    }

    void editorThatCannotOpenDoesNotStayOpen_data()
    {
        QTest::addColumn<bool>("editMode");
        QTest::addColumn<QString>("removed");
        // The album file is read in both modes, so its loss stops either command. A lost page file
        // matters only for editing, which begins by showing page 1.
        QTest::newRow("album file gone, new page") << false << u"family.alb"_qs;
        QTest::newRow("album file gone, edit") << true << u"family.alb"_qs;
        QTest::newRow("page 1 gone, edit") << true << u"family.001"_qs;
    }

    void editorThatCannotOpenDoesNotStayOpen()
    {
        QFETCH(bool, editMode);
        QFETCH(QString, removed);
        PagesProgram program(2);
        QVERIFY(QFile::remove(program.dataFile(removed)));
        const note1* editor = editMode ? program.editPages() : program.newPage();
        QCOMPARE(editor, nullptr);
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QVERIFY(program.desktop.messages.shown.first().text.contains(removed));
        // The main window is disabled while an editor is open. When opening fails no editor closes
        // later to enable it, so the failure itself must leave it usable.
        QVERIFY(program.window->isEnabled());
    }

    void handEditedPageCountIsRefused_data()
    {
        QTest::addColumn<int>("pageCount");
        QTest::newRow("negative") << -3;
        QTest::newRow("above 999") << 1200;
    }

    void handEditedPageCountIsRefused()
    {
        QFETCH(int, pageCount);
        PagesProgram program(1);
        // The count is changed on disk after the album was opened, so the program still remembers
        // 1. The refusals show that both commands read the album file again rather than trust the
        // state.
        QVERIFY(putAlbum(program.dataFolder(), familyWith(qint16(pageCount))));
        QCOMPARE(program.newPage(), nullptr);
        QCOMPARE(program.editPages(), nullptr);
        QCOMPARE(program.desktop.messages.shown.size(), 2);
        QVERIFY(program.window->isEnabled());
        // A new page after a count of 1200 would be number 1201; its file must not appear.
        QVERIFY(!QFile::exists(program.pageFile(1201)));
    }

    void missingPageReturnsToTheShownOne()
    {
        PagesProgram program(3);
        QVERIFY(QFile::remove(program.pageFile(2)));
        note1* editor = program.editPages();
        QVERIFY(editor);
        editor->Text1.setText(u"typed"_qs);
        QVERIFY(click(editor->Command5));
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QVERIFY(program.desktop.messages.shown.first().text.contains(u"family.002"_qs));
        // The failed step must not leave the state pointing at page 2, or a later save would go to
        // the wrong file. The boxes show page 1 as it was saved, so the typed text is lost here
        // too.
        QCOMPARE(program.state.currentPage, qint16(1));
        QCOMPARE(editor->Text1.text(), u"page 1"_qs);
        QVERIFY(editor->isOpen());
    }

    // A page whose picture is a metafile that makes libwmf loop opens in the editor without its picture once
    // the helper's time is up, and the main window goes on painting meanwhile.
    void pictureThatNeverFinishesDrawingLetsTheWindowsPaint()
    {
        PagesProgram program(1);
        const QString spinning = program.dataFile(u"spinning.wmf"_qs);
        QVERIFY(QFile::copy(spinningMetafilePath(), spinning));
        QVERIFY(program.putPage(1, pageTitled(u"page 1"_qs, spinning)));
        note1* editor = nullptr;
        // The editor is opened inside the first callback and kept through the captured pointer, so
        // that the main window's paintings can be counted while that call is still under way. The
        // second callback tells whether the helper program is running.
        const int painted = paintingsDuring(
            *program.window, [&] { editor = program.editPages(); },
            [] { return childProgramRunning(u"pokoperi-wmf"_qs); });
        QVERIFY(editor);
        QVERIFY(editor->Image1.picture().isNull());
        QCOMPARE(editor->Label7.caption(), spinning);
        QCOMPARE(editor->Text1.text(), u"page 1"_qs);
        QVERIFY2(painted > 0, "the main window did not paint while the page's picture was drawn");
    }

    void pictureThatCannotBeShownStillNamesItsFile()
    {
        PagesProgram program(1);
        QVERIFY(program.putPage(1, pageTitled(u"page 1"_qs, u"/moved/away.jpg"_qs)));
        note1* editor = program.editPages();
        QVERIFY(editor);
        QVERIFY(editor->Image1.picture().isNull());
        QCOMPARE(editor->Label7.caption(), u"/moved/away.jpg"_qs);
        QCOMPARE(editor->Text1.text(), u"page 1"_qs);
        // When a page is opened, a picture that cannot be shown is no reason for a message: the
        // empty frame and the path are all the user sees. In the photo dialog the same failure is
        // reported, as pictureThatCannotBeLoadedIsNotTaken checks.
        QVERIFY(program.desktop.messages.shown.isEmpty());
    }

    void failedPageWriteKeepsEverything()
    {
        PagesProgram program(1);
        // A folder that already has the page file's name blocks the write whatever rights the user
        // running the test has, which a write-protected file would not do.
        QVERIFY(QDir(program.dataFolder()).mkdir(u"family.002"_qs)); // page 2 cannot be written
        note1* editor = program.newPage();
        QVERIFY(editor);
        QVERIFY(type(editor->Text1, u"大事な文章"_qs));
        QVERIFY(click(editor->Command2));
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QVERIFY(program.desktop.messages.shown.first().text.contains(u"family.002"_qs));
        QVERIFY(editor->isOpen());
        QCOMPARE(editor->Text1.text(), u"大事な文章"_qs);
        QCOMPARE(program.pageCountOnDisk(), qint16(1)); // the album does not count a page that is not there
        // The editor is still in new-page mode and still holds the main window, so the user can
        // try to save the same text again.
        QCOMPARE(program.state.editorMode, qint16(1));
        QVERIFY(!program.window->isEnabled());
    }

    void photoIsChosenForThePage()
    {
        PagesProgram program(1);
        const QString flower = program.picture(u"jpeg/flower.jpg"_qs, u"flower.jpg"_qs);
        // This copy is there to be left out: the list shows .jpg and .gif files, the latter also
        // in capitals, but not the extension .jpeg.
        program.picture(u"jpeg/flower.jpg"_qs, u"flower.jpeg"_qs);
        program.picture(u"gif/hopper.gif"_qs, u"HOPPER.GIF"_qs);
        note1* editor = program.editPages();
        QVERIFY(editor);
        QVERIFY(click(editor->Command1));
        pphoto* dialog = shownOver<pphoto>(*editor);
        QVERIFY(dialog);
        QCOMPARE(dialog->caption(), u"写真選択"_qs);
        QVERIFY(!editor->isEnabled());
        QCOMPARE(dialog->Dir1.path(), program.dataFolder());
        QCOMPARE(dialog->File1.names(), (QStringList{u"flower.jpg"_qs, u"HOPPER.GIF"_qs}));

        // A click and "決定" is a double-click.
        QVERIFY(clickFile(dialog->File1, u"flower.jpg"_qs));
        QVERIFY(click(dialog->Command1));
        // The choice goes into the state and onto the screen at once, while the page's file
        // changes only when the editor saves, a few lines below.
        QCOMPARE(program.state.page.photoPath, flower);
        QCOMPARE(editor->Label7.caption(), flower);
        QVERIFY(!editor->Image1.picture().isNull());
        QCOMPARE(editor->Picture1.pictureFile(), QString()); // printing keeps the page as it was shown

        QVERIFY(click(editor->Command2));
        QCOMPARE(program.pageOnDisk(1).photoPath, flower);
    }

    void okWithoutAClickShowsThePagePictureAgain()
    {
        PagesProgram program(1);
        const QString hopper = program.picture(u"gif/hopper.gif"_qs, u"hopper.gif"_qs);
        QVERIFY(program.putPage(1, pageTitled(u"page 1"_qs, hopper)));
        note1* editor = program.editPages();
        QVERIFY(editor);
        // Empties the frame so that a picture found there afterwards must have been loaded by the
        // dialog's button. As no file was clicked, the path has to come from the page.
        editor->Image1.clear();
        QVERIFY(click(editor->Command1));
        pphoto* dialog = shownOver<pphoto>(*editor);
        QVERIFY(dialog);
        QVERIFY(click(dialog->Command1));
        QVERIFY(!editor->Image1.picture().isNull());
        QCOMPARE(program.state.page.photoPath, hopper);
    }

    void pictureThatCannotBeLoadedIsNotTaken()
    {
        PagesProgram program(1);
        program.picture(u"broken/shortfile.bmp"_qs, u"short.bmp"_qs);
        note1* editor = program.editPages();
        QVERIFY(editor);
        QVERIFY(click(editor->Command1));
        pphoto* dialog = shownOver<pphoto>(*editor);
        QVERIFY(dialog);
        QVERIFY(doubleClickFile(dialog->File1, u"short.bmp"_qs));
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QCOMPARE(program.desktop.messages.shown.first().title, u"写真選択"_qs);
        // After a failed load the dialog stays open for another choice, and the page keeps the
        // empty path it had.
        QVERIFY(dialog->isOpen());
        QCOMPARE(program.state.page.photoPath, QString());
    }

    // Once an update has put a metafile helper of another version in place, the editor tells the user, once
    // and not at every page, to start the program again; choosing a metafile tells that alone, not that the
    // picture is at fault.
    void helperOfAnotherVersionIsToldOnce()
    {
        // Two pages with the same metafile are needed: with one page, a message repeated at every
        // page would look the same as a message given once.
        PagesProgram program(2);
        const QString metafile = program.picture(u"wmf/drawing.wmf"_qs, u"drawing.wmf"_qs);
        for (int n = 1; n <= 2; ++n) {
            PageRecord page = pageTitled(u"page %1"_qs.arg(n));
            page.photoPath = metafile;
            QVERIFY(program.putPage(n, page));
        }
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString helper = folder.filePath(u"pokoperi-wmf"_qs);
        QVERIFY(testing::copyAsVersion(QStringLiteral(POKOPERI_WMF_HELPER), helper, "0.9.9"));
        const QString restart = testing::partOfAnotherVersionMessage(helper);
        // This setting outlives the test. A failed QVERIFY returns at once, so the steps up to the
        // reset are gathered in bools and checked only after the helper has been put back.
        platform::setWmfHelperForTests(helper);
        note1* editor = program.editPages();
        // The chain stops at the first step that fails: show page 2, then open the photo dialog.
        // Without an editor neither click is tried.
        const bool opened = editor && click(editor->Command5) && click(editor->Command1);
        pphoto* dialog = opened ? shownOver<pphoto>(*editor) : nullptr;
        const bool chosen = dialog && doubleClickFile(dialog->File1, u"drawing.wmf"_qs);
        platform::setWmfHelperForTests({});
        QVERIFY(chosen);
        QCOMPARE(editor->Text1.text(), u"page 2"_qs);
        QVERIFY(editor->Image1.picture().isNull());
        // Two messages for three attempts to draw: the editor speaks at page 1 and keeps quiet at
        // page 2, and the dialog then speaks under its own title.
        QCOMPARE(program.desktop.messages.shown,
                 (QList<Message>{{restart, u"ページ"_qs, platform::MessageButtons::Ok},
                                 {restart, u"写真選択"_qs, platform::MessageButtons::Ok}}));
        QVERIFY(dialog->isOpen());
    }

    void photoPathThePageCannotHoldIsRefused()
    {
        PagesProgram program(1);
        // The accented letter has no place in code page 932, in which page files are written, so a
        // path through this folder could not be saved.
        QVERIFY(QDir(program.dataFolder()).mkdir(u"Café"_qs));
        const QString folder = program.dataFile(u"Café"_qs);
        copyTestFile(u"jpeg/flower.jpg"_qs, folder + u"/flower.jpg"_qs);
        note1* editor = program.editPages();
        QVERIFY(editor);
        QVERIFY(click(editor->Command1));
        pphoto* dialog = shownOver<pphoto>(*editor);
        QVERIFY(dialog);
        QVERIFY(!dialog->Dir1.setPath(folder));
        QVERIFY(doubleClickFile(dialog->File1, u"flower.jpg"_qs));
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        const platform::Message& message = program.desktop.messages.shown.first();
        QCOMPARE(message.title, u"写真選択"_qs);
        // The message has to name the character at fault, so the user knows what to rename.
        // Nothing of the refused choice may reach the state, the frame or the caption.
        QVERIFY2(message.text.contains(u"「é」"_qs), qPrintable(message.text));
        QVERIFY(message.text.contains(u"シフトJIS"_qs));
        QVERIFY(dialog->isOpen());
        QCOMPARE(program.state.page.photoPath, QString());
        QVERIFY(editor->Image1.picture().isNull());
        QCOMPARE(editor->Label7.caption(), QString());
    }

    void editorMenuFollowsItsModeAfterThePhotoDialog_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("new page") << 1;
        QTest::newRow("existing pages") << 2;
    }

    // The Work menu is off for a new page and on for existing pages, before and after the page photo dialog
    // has held the editor; the main window's album menus are on again once the editor returns.
    void editorMenuFollowsItsModeAfterThePhotoDialog()
    {
        QFETCH(int, mode);
        PagesProgram program(1);
        main& window = *program.window;
        QVERIFY(choose(mode == 1 ? window.sagyou31 : window.sagyou32));
        note1* editor = shownOver<note1>(window);
        QVERIFY(editor);
        const bool workMenu = mode == 2;
        // The QAction itself is asked, as it decides whether the menu entry and its shortcut
        // respond.
        QCOMPARE(editor->pge.action()->isEnabled(), workMenu);

        QVERIFY(click(editor->Command1));
        pphoto* photo = shownOver<pphoto>(*editor);
        QVERIFY(photo);
        QVERIFY(!editor->isEnabled());
        QVERIFY(click(photo->Command2));
        QVERIFY(editor->isEnabled());
        // Enabling the editor again after the dialog must not switch the menu on along with it:
        // for a new page it has to stay off, and an entry inside the menu is checked as well as
        // its head.
        QCOMPARE(editor->pge.action()->isEnabled(), workMenu);
        QCOMPARE(editor->pge1.action()->isEnabled(), workMenu);

        QVERIFY(click(editor->Command3));
        QVERIFY(window.isEnabled());
        QVERIFY(window.sagyou20.action()->isEnabled());
        QVERIFY(window.sagyou30.action()->isEnabled());
    }
};

POKOPERI_TEST_MAIN(TestPages)
#include "test_pages.moc"
