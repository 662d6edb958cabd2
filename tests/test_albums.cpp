// Album files and the new-album and open-album dialogs, with real files in temporary folders.
#include "tests/support/program.h"

#include "album/album_name.h"
#include "album/fhiraku.h"
#include "album/shinkif.h"
#include "app/main.h"
#include "common/album_file.h"
#include "common/album_files.h"
#include "common/settings.h"
#include "platform/system/paths.h"
#include "platform/testing/scripted_services.h"
#include "platform/testing/test_application.h"
#include "platform/testing/user_input.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace pokoperi;
using namespace platform::testing;
using namespace pokoperi::testing;

namespace {

// Sets the name and leaves the other fields at their defaults, so a test that starts from it adds
// just the fields it is about: the 999-page row adds a cover path and a count, and empty.alb in
// pageMenusFollowTheOpenedAlbum relies on having no pages.
AlbumRecord albumNamed(const QString& name)
{
    AlbumRecord album;
    album.albumName = name;
    return album;
}

// Values stand in declaration order: name, five item labels, title, cover path, owner, page count.
// The comma in "メモ, その他" would split the text in a reader that cut at commas without minding the
// quotes, the spaces around 五 would be lost in one that trimmed, and the third label is empty
// between filled ones. The three pages make the page menus available when this album is opened.
const AlbumRecord summer{u"summer"_qs, u"天気"_qs,        u"同行者"_qs, u""_qs,          u"メモ, その他"_qs,
                         u" 五 "_qs,   u"夏休み 2026"_qs, u""_qs,       u"山田 花子"_qs, 3};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot whose name it extends. The class sits in a .cpp file, so the moc output for Q_OBJECT is
// included after it, at the end; without that include the program would not link.
class TestAlbums : public QObject
{
    Q_OBJECT

private slots:
    void albumRecordRoundTrips_data()
    {
        QTest::addColumn<AlbumRecord>("album");
        QTest::newRow("commas and spaces") << summer;
        AlbumRecord big = albumNamed(u"big"_qs);
        big.coverPhotoPath = u"/p/写真表/a.jpg"_qs;
        big.pageCount = 999;
        QTest::newRow("999 pages") << big;
        QTest::newRow("all empty") << AlbumRecord{};
    }

    // Writer and reader both return std::nullopt on success and a problem otherwise. Equal records
    // show that the two agree with each other, not that the file has the right layout; the next
    // test pins the layout down in bytes.
    void albumRecordRoundTrips()
    {
        QFETCH(AlbumRecord, album);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"a.alb"_qs);
        QCOMPARE(writeAlbumFile(path, album), std::nullopt);
        AlbumRecord read;
        QCOMPARE(readAlbumFile(path, read), std::nullopt);
        QCOMPARE(read, album);
    }

    // Every field distinct and the bytes written out by hand, so that a reader and a writer that exchanged
    // two fields cannot agree with the file: albums written by the program before must open with their
    // fields.
    void albumFileHoldsItsFieldsInFileOrder()
    {
        const AlbumRecord album{
            u"trip"_qs,    u"天気"_qs, u"label 2"_qs,           u"label 3"_qs, u"label 4"_qs,
            u"label 5"_qs, u"夏"_qs,   u"C:\\写真表\\a.jpg"_qs, u"owner"_qs,   12};
        // The texts in code page 932, quoted and joined by commas, then the number without quotes
        // and CR LF. In the path, 表 is the bytes 95 5C, and its second byte equals the ASCII
        // backslash. The file therefore has 5C twice before a.jpg, once as half of 表 and once as
        // the separator, and code that went through the encoded bytes one at a time would take
        // both for separators.
        const QByteArray bytes(
            "\"trip\",\"\x93\x56\x8B\x43\",\"label 2\",\"label 3\",\"label 4\",\"label 5\","
            "\"\x89\xC4\",\"C:\\\x8E\xCA\x90\x5E\x95\x5C\\a.jpg\",\"owner\",12\r\n");
        QTemporaryDir folder;
        const QString written = folder.filePath(u"written.alb"_qs);
        QCOMPARE(writeAlbumFile(written, album), std::nullopt);
        QCOMPARE(fileBytes(written), bytes);

        const QString byHand = folder.filePath(u"by-hand.alb"_qs);
        QVERIFY(putFile(byHand, bytes));
        AlbumRecord read;
        QCOMPARE(readAlbumFile(byHand, read), std::nullopt);
        QCOMPARE(read, album);
    }

    void failedReadKeepsTheAlbumInMemory()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"short.alb"_qs);
        QVERIFY(putFile(path, "\"other\",\"x\",\"y\"\r\n"));
        AlbumRecord album = summer;
        // Passes when a problem is returned: the file has three texts where a record has nine and
        // a page count. A reader that filled the caller's record field by field would already have
        // put "other" into albumName by then, which the comparison with summer would show.
        QVERIFY(readAlbumFile(path, album));
        QCOMPARE(album, summer);
    }

    void plainAlbumNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain") << u"family"_qs << true;
        QTest::newRow("Japanese") << u"家族旅行"_qs << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("dot") << u"."_qs << false;
        QTest::newRow("dot dot") << u".."_qs << false;
        QTest::newRow("slash") << u"../etc/passwd"_qs << false;
        QTest::newRow("backslash") << u"..\\windows"_qs << false;
        QTest::newRow("drive") << u"C:x"_qs << false;
        // The length is given because fromUtf16 without it stops at the first NUL and would yield
        // "fam", a plain name. With 7 the NUL stays in the text between "fam" and "ily".
        QTest::newRow("NUL inside") << QString::fromUtf16(u"fam\0ily", 7) << false;
        QTest::newRow("line break") << u"fam\nily"_qs << false;
        QTest::newRow("delete character") << u"family\x7F"_qs << false;
    }

    void plainAlbumNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(isPlainAlbumName(name), plain);
    }

    // The names here are what the box holds, usually with the extension, unlike the bare names
    // isPlainAlbumName gets. The shortest accepted one is "a.alb" with five characters, while
    // "abcd" and ".alb" with four are refused. "trip2026" shows that the extension may be left
    // out.
    void refusedNewAlbumNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("eight characters") << u"abcdefgh.alb"_qs << false;
        QTest::newRow("Japanese") << u"家族旅行.alb"_qs << false;
        QTest::newRow("without .alb") << u"trip2026"_qs << false;
        QTest::newRow("one character") << u"a.alb"_qs << false;
        QTest::newRow("only .alb") << u".alb"_qs << true;
        QTest::newRow("four characters") << u"abcd"_qs << true;
        QTest::newRow("shorter than four") << u"abc"_qs << true;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("slash") << u"a/b.alb"_qs << true;
        QTest::newRow("backslash") << u"a\\b.alb"_qs << true;
        QTest::newRow("drive colon") << u"C:ab.alb"_qs << true;
        QTest::newRow("dot dot") << u"..ab.alb"_qs << true;
        QTest::newRow("typed after .alb") << u".albabc"_qs << true;
        QTest::newRow("hidden name") << u".x.alb"_qs << true;
        QTest::newRow("control character") << u"a\tb.alb"_qs << true;
        QTest::newRow("asterisk") << u"a*b.alb"_qs << true;
        QTest::newRow("double quote") << u"a\"b.alb"_qs << true;
        QTest::newRow("device name") << u"con.alb"_qs << true;
        QTest::newRow("trailing dot") << u"trip.alb."_qs << true;
        QTest::newRow("existing file") << u"taken.alb"_qs << true;
        QTest::newRow("existing page file") << u"taken.001"_qs << true;
    }

    void refusedNewAlbumNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        QTemporaryDir folder;
        // Opening for writing creates the file, and the temporary QFile closes it at the end of
        // the statement. Both files are present for every row, so the accepted names also show
        // that unrelated files in the folder do not matter.
        for (const char* taken : {"taken.alb", "taken.001"})
            QVERIFY(QFile(folder.filePath(QString::fromLatin1(taken))).open(QIODevice::WriteOnly));
        const auto problem = newAlbumNameProblem(name, AlbumFolder(folder.path()));
        QCOMPARE(problem.has_value(), refused);
    }

    void newAlbumWritesTheExactRecord()
    {
        Program program;
        shinkif* dialog = program.openNewAlbum();
        QVERIFY(dialog);
        QVERIFY(!program.window->isEnabled());
        QCOMPARE(dialog->Text1.text(), u".alb"_qs);
        QVERIFY(!dialog->File1.isEnabled());
        // The ".alb" already in the box would count toward its limit of twelve characters. Once
        // emptied, the box takes the whole of "abcdefgh.alb", which is exactly twelve.
        dialog->Text1.setText({});
        QVERIFY(type(dialog->Text1, u"abcdefgh.alb"_qs));
        QVERIFY(click(dialog->Command1));

        // The name field drops the extension. The other eight texts are empty because no album was
        // held in memory before; a held one would pass its fields on, as the next test shows. The
        // final 0 is the page count, written without quotes.
        QCOMPARE(fileBytes(program.dataFile(u"abcdefgh.alb"_qs)),
                 QByteArray("\"abcdefgh\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",0\r\n"));
        QCOMPARE(program.state.albumFileName, u"abcdefgh.alb"_qs);
        QCOMPARE(program.state.album.albumName, u"abcdefgh"_qs);
        QVERIFY(!dialog->isOpen());
        QVERIFY(program.window->isEnabled());
        // Once an album is named, the space before => is U+3000, the ideographic space, while the
        // "no file" caption has an ordinary one. They are easily confused in an editor, but the
        // comparison tells them apart.
        QCOMPARE(program.window->caption(), u"ぽ・こ・ぺ・り\u3000=> abcdefgh.alb"_qs);
        QVERIFY(program.window->sagyou20.isEnabled());
        // A new album has no pages, so sagyou31 is offered while sagyou32 and sagyou33 are not.
        // Those two come with an album that has pages, such as full.alb with three in
        // pageMenusFollowTheOpenedAlbum.
        QVERIFY(program.window->sagyou31.isAvailable());
        QVERIFY(!program.window->sagyou32.isAvailable());
        QVERIFY(!program.window->sagyou33.isAvailable());
        QVERIFY(program.desktop.messages.shown.isEmpty());
    }

    void newAlbumTakesOverTheAlbumHeldInMemory()
    {
        Program program;
        QVERIFY(putAlbumFile(QDir(program.dataFolder()).filePath(u"summer.alb"_qs), summer));
        copyTestFile(u"jpeg/hopper.jpg"_qs, program.dataFile(u"cover.jpg"_qs));
        AlbumRecord withCover = summer;
        withCover.coverPhotoPath = program.dataFile(u"cover.jpg"_qs);
        // Writes summer.alb again, now with the cover path, so this is the record that gets opened
        // and held in memory. The photo has to be in place before the album is opened, or Image3
        // would stay empty.
        QVERIFY(putAlbumFile(QDir(program.dataFolder()).filePath(u"summer.alb"_qs), withCover));
        QVERIFY(program.openAlbum(u"summer.alb"_qs));
        QCOMPARE(program.window->Label1.caption(), summer.title);
        QVERIFY(!program.window->Image3.picture().isNull());
        QVERIFY(program.window->sagyou32.isAvailable());

        QVERIFY(program.createAlbum(u"autumn.alb"_qs));
        // Two fields differ from the album held before: the name follows the new file, and the
        // count goes from 3 to 0 because the new album has no pages yet. Item labels, title, cover
        // path and owner are carried over.
        AlbumRecord expected = withCover;
        expected.albumName = u"autumn"_qs;
        expected.pageCount = 0;
        QCOMPARE(albumOnDisk(program.dataFile(u"autumn.alb"_qs)), expected);
        // The main window still shows the album before, while the caption names the new file.
        QCOMPARE(program.window->caption(), u"ぽ・こ・ぺ・り\u3000=> autumn.alb"_qs);
        QCOMPARE(program.window->Label1.caption(), summer.title);
        QCOMPARE(program.window->Label2.caption(), summer.ownerName);
        QVERIFY(!program.window->Image3.picture().isNull());
        QVERIFY(!program.window->sagyou32.isAvailable());

        // After Close the held fields still flow into the next album.
        QVERIFY(choose(program.window->sagyou13));
        QVERIFY(program.createAlbum(u"winter.alb"_qs));
        expected.albumName = u"winter"_qs;
        QCOMPARE(albumOnDisk(program.dataFile(u"winter.alb"_qs)), expected);
    }

    void enterInTheNameBox()
    {
        Program program;
        shinkif* dialog = program.openNewAlbum();
        QVERIFY(dialog);
        QVERIFY(dialog->Text1.hasFocus());
        // The four characters of ".alb" are too short for a name, so Enter leaves the text as it
        // is and keeps the focus in the box instead of moving on to Command1.
        QVERIFY(pressEnter(dialog->Text1));
        QCOMPARE(dialog->Text1.text(), u".alb"_qs);
        QVERIFY(dialog->Text1.hasFocus());

        // Five characters, as many as the accepted "a.alb" below, but two of them are outer
        // spaces. What remains, "alb", is too short, and the box goes back to ".alb".
        dialog->Text1.setText(u" alb "_qs);
        QVERIFY(pressEnter(dialog->Text1));
        QCOMPARE(dialog->Text1.text(), u".alb"_qs);

        dialog->Text1.setText(u"a.alb"_qs);
        QVERIFY(pressEnter(dialog->Text1));
        QVERIFY(dialog->Command1.hasFocus());

        dialog->Text1.setText({});
        // Thirteen characters for a box of twelve: the final c is dropped.
        QVERIFY(type(dialog->Text1, u"1234567890abc"_qs));
        QCOMPARE(dialog->Text1.text(), u"1234567890ab"_qs);
        QCOMPARE(dialog->Text1.maxLength(), 12);
    }

    void refusedNameChangesNothing()
    {
        Program program;
        QVERIFY(putAlbumFile(QDir(program.dataFolder()).filePath(u"taken.alb"_qs), summer));
        // createAlbum reports that the dialog was worked through, not that an album came of it: it
        // returns true here although the name is refused. Whether an album was made has to be read
        // from the dialog, the messages and the program's state.
        QVERIFY(program.createAlbum(u"taken.alb"_qs));
        shinkif* dialog = shownOver<shinkif>(*program.window);
        QVERIFY(dialog && dialog->isOpen());
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QCOMPARE(program.desktop.messages.shown.first().title, u"新規作成"_qs);
        QVERIFY(program.desktop.messages.shown.first().text.contains(u"taken.alb"_qs));
        QCOMPARE(albumOnDisk(program.dataFile(u"taken.alb"_qs)), summer);
        QVERIFY(program.state.albumFileName.isEmpty());
        QVERIFY(!program.window->isEnabled());
        QCOMPARE(program.window->caption(), u"ぽ・こ・ぺ・り => no file"_qs);
        QVERIFY(!program.window->sagyou20.isEnabled());

        dialog->Text1.setText(u".alb"_qs);
        QVERIFY(click(dialog->Command1));
        QCOMPARE(program.desktop.messages.shown.size(), 2);
        QVERIFY(dialog->isOpen());
        QVERIFY(click(dialog->Command2));
        QVERIFY(program.window->isEnabled());
        // This listing would also include pokoperi-albums.lock, which lies beside an open album.
        // Finding taken.alb alone shows that the two refusals left neither an album nor a lock
        // behind.
        QCOMPARE(QDir(program.dataFolder()).entryList(QDir::Files), QStringList{u"taken.alb"_qs});
    }

    void failedWriteChangesNothing()
    {
        Program program;
        program.settings(program.dataFile(u"gone"_qs));
        // The folder "gone" is not created, so "trip.alb" passes as a name and it is the write
        // that fails. The dialog must stay open and the state empty, or the caption and menus
        // would stand for an album that has no file.
        program.state.dataFolder = program.dataFile(u"gone"_qs);
        QVERIFY(program.createAlbum(u"trip.alb"_qs));
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QVERIFY(program.desktop.messages.shown.first().text.contains(u"作れませんでした"_qs));
        QVERIFY(shownOver<shinkif>(*program.window) && shownOver<shinkif>(*program.window)->isOpen());
        QVERIFY(program.state.albumFileName.isEmpty());
        QVERIFY(!program.window->isEnabled());
        QCOMPARE(program.window->caption(), u"ぽ・こ・ぺ・り => no file"_qs);
    }

    void openListsTheDataFolder()
    {
        Program program;
        QVERIFY(putAlbumFile(QDir(program.dataFolder()).filePath(u"b.alb"_qs), summer));
        QVERIFY(putAlbumFile(QDir(program.dataFolder()).filePath(u"A.ALB"_qs), summer));
        // A page file of b.alb, which the list must leave out. A.ALB on the other hand must
        // appear: the extension is matched without regard to case.
        QVERIFY(QFile(program.dataFile(u"b.001"_qs)).open(QIODevice::WriteOnly));
        fhiraku* dialog = program.openOpenAlbum();
        QVERIFY(dialog);
        QVERIFY(!program.window->isEnabled());
        QCOMPARE(dialog->Dir1.path(), program.dataFolder());
        QCOMPARE(dialog->File1.names(), (QStringList{u"A.ALB"_qs, u"b.alb"_qs}));
        QCOMPARE(program.state.dataFolder, program.dataFolder());
        QVERIFY(click(dialog->Command2));
        QVERIFY(program.window->isEnabled());
    }

    void openReadsFromTheDataFolderOnly()
    {
        Program program;
        QTemporaryDir elsewhere;
        AlbumRecord other = summer;
        other.title = u"よそのアルバム"_qs;
        QVERIFY(putAlbumFile(QDir(elsewhere.path()).filePath(u"summer.alb"_qs), other));
        QVERIFY(putAlbumFile(QDir(elsewhere.path()).filePath(u"lonely.alb"_qs), other));
        QVERIFY(putAlbumFile(QDir(program.dataFolder()).filePath(u"summer.alb"_qs), summer));

        fhiraku* dialog = program.openOpenAlbum();
        QVERIFY(dialog);
        // The returned value tells of a problem, so the negation means that the folder was
        // changed. From here the list shows the other folder, while opening takes just the chosen
        // name and looks for it in the data folder. lonely.alb is not there; summer.alb is in both
        // folders with different titles, so the label checked at the end tells which of the two
        // was read.
        QVERIFY(!dialog->Dir1.setPath(elsewhere.path()));
        QCOMPARE(dialog->File1.names(), (QStringList{u"lonely.alb"_qs, u"summer.alb"_qs}));
        QVERIFY(clickFile(dialog->File1, u"lonely.alb"_qs));
        QVERIFY(click(dialog->Command1));
        QVERIFY(dialog->isOpen());
        QVERIFY(program.state.albumFileName.isEmpty());
        QCOMPARE(program.window->caption(), u"ぽ・こ・ぺ・り => no file"_qs);
        // Said, not silent: the name is looked for in the data folder.
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        const QString said = program.desktop.messages.shown.first().text;
        QVERIFY2(said.contains(program.dataFile(u"lonely.alb"_qs)) && said.contains(u"データフォルダ"_qs),
                 qPrintable(said));

        QVERIFY(doubleClickFile(dialog->File1, u"summer.alb"_qs));
        QVERIFY(!dialog->isOpen());
        QCOMPARE(program.state.albumFileName, u"summer.alb"_qs);
        QCOMPARE(program.window->Label1.caption(), summer.title);
        QCOMPARE(program.window->caption(), u"ぽ・こ・ぺ・り\u3000=> summer.alb"_qs);
        QCOMPARE(program.desktop.messages.shown.size(), 1);
    }

    // An album file the open dialog cannot take, or takes with a page count no page can have: a message
    // each time, never a dialog that does nothing. An album of 999 pages opens without one (said: empty).
    void albumsThatCannotBeOpenedAsTheyAreAreSaidSo_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("said");
        // The nine texts of a record up to the comma before the page count, so that a row adds the
        // number and the line end.
        const QByteArray texts = "\"summer\",\"\",\"\",\"\",\"\",\"\",\"t\",\"\",\"o\",";
        // A count that does not fit 16 bits makes the read fail, and the dialog stays open. 1000,
        // 5000 and -1 do fit, so those albums open, with a message that contains the number.
        QTest::newRow("a page count beyond 16 bits") << texts + "99999999\r\n" << false << u"ページ数"_qs;
        QTest::newRow("999 pages, the most an album has") << texts + "999\r\n" << true << QString();
        QTest::newRow("1000 pages, one more than an album has") << texts + "1000\r\n" << true << u"1000"_qs;
        QTest::newRow("a page count above 999") << texts + "5000\r\n" << true << u"5000"_qs;
        QTest::newRow("a negative page count") << texts + "-1\r\n" << true << u"-1"_qs;
        QTest::newRow("a file that is no album") << QByteArray("\"summer\"\r\n") << false << u"読めない"_qs;
    }

    void albumsThatCannotBeOpenedAsTheyAreAreSaidSo()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opens);
        QFETCH(QString, said);
        Program program;
        QVERIFY(putFile(program.dataFile(u"summer.alb"_qs), bytes));
        fhiraku* dialog = program.openOpenAlbum();
        QVERIFY(dialog);
        QVERIFY(doubleClickFile(dialog->File1, u"summer.alb"_qs));
        // The dialog closes exactly when the album was taken, and the file name in the state goes
        // with it. Rows without an expected text return early, because first() must not be called
        // on an empty message list.
        QCOMPARE(dialog->isOpen(), !opens);
        QCOMPARE(program.state.albumFileName, opens ? u"summer.alb"_qs : QString());
        if (said.isEmpty()) {
            QCOMPARE(program.desktop.messages.shown, QList<platform::Message>());
            return;
        }
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QVERIFY2(program.desktop.messages.shown.first().text.contains(said),
                 qPrintable(program.desktop.messages.shown.first().text));
        QCOMPARE(program.desktop.messages.shown.first().buttons, platform::MessageButtons::Ok);
    }

    void okWithoutAChoiceReopensTheOpenAlbum()
    {
        Program program;
        fhiraku* first = program.openOpenAlbum();
        QVERIFY(first);
        QVERIFY(click(first->Command1));
        QVERIFY(first->isOpen()); // no album open yet: nothing to read
        QVERIFY(click(first->Command2));

        QVERIFY(putAlbumFile(QDir(program.dataFolder()).filePath(u"summer.alb"_qs), summer));
        QVERIFY(program.openAlbum(u"summer.alb"_qs));
        // The file is changed behind the program while the old record stays in memory. OK without
        // a click reads the open album's file again, so the label must show the new title rather
        // than the remembered one.
        AlbumRecord changed = summer;
        changed.title = u"書き換えた"_qs;
        QVERIFY(putAlbumFile(QDir(program.dataFolder()).filePath(u"summer.alb"_qs), changed));
        fhiraku* again = program.openOpenAlbum();
        QVERIFY(again);
        QVERIFY(click(again->Command1));
        QVERIFY(!again->isOpen());
        QCOMPARE(program.window->Label1.caption(), changed.title);
    }

    void pageMenusFollowTheOpenedAlbum()
    {
        Program program;
        QVERIFY(putAlbumFile(QDir(program.dataFolder()).filePath(u"full.alb"_qs), summer));
        QVERIFY(putAlbumFile(QDir(program.dataFolder()).filePath(u"empty.alb"_qs), albumNamed(u"empty"_qs)));
        // A new album has no pages, so the walk goes through 0, 3, 0 and 3 pages. That shows the
        // menus appearing as well as disappearing; starting with full.alb would not show that they
        // come back after an album without pages.
        QVERIFY(program.createAlbum(u"new.alb"_qs));
        QVERIFY(program.openAlbum(u"full.alb"_qs));
        QVERIFY(program.window->sagyou32.isAvailable());
        QVERIFY(program.window->sagyou33.isAvailable());
        QVERIFY(program.openAlbum(u"empty.alb"_qs));
        QVERIFY(!program.window->sagyou32.isAvailable());
        QVERIFY(!program.window->sagyou33.isAvailable());
        QVERIFY(program.window->sagyou31.isAvailable());
        // empty.alb has neither title nor owner, so the texts of full.alb, shown just before, must
        // be taken away and not left standing.
        QVERIFY(program.window->Label1.caption().isEmpty());
        QVERIFY(program.window->Label2.caption().isEmpty());
        QVERIFY(program.openAlbum(u"full.alb"_qs));
        QVERIFY(program.window->sagyou32.isAvailable());
    }

    void coverThatCannotBeShownLeavesTheFrameEmpty_data()
    {
        // The rows fail at different points: no path, a path of spaces, no file, a file that is no
        // picture and a JPEG that breaks off. The outcome has to be the same for all five.
        QTest::addColumn<QString>("cover");
        QTest::newRow("empty path") << QString();
        QTest::newRow("blank path") << u"   "_qs;
        QTest::newRow("missing file") << u"/nowhere/photo.jpg"_qs;
        QTest::newRow("not a picture") << QStringLiteral(POKOPERI_TESTDATA "/CP932.TXT");
        QTest::newRow("truncated picture") << QStringLiteral(POKOPERI_TESTDATA "/broken/truncated_jpeg.jpg");
    }

    void coverThatCannotBeShownLeavesTheFrameEmpty()
    {
        QFETCH(QString, cover);
        Program program;
        // A picture is put into the frame first. The null picture after opening then shows that
        // the album cleared the frame, not that the frame had been empty from the start.
        program.window->Image3.setPicture(solidPicture());
        AlbumRecord album = summer;
        album.coverPhotoPath = cover;
        QVERIFY(putAlbumFile(QDir(program.dataFolder()).filePath(u"summer.alb"_qs), album));
        QVERIFY(program.openAlbum(u"summer.alb"_qs));
        QVERIFY(!shownOver<fhiraku>(*program.window));
        QVERIFY(program.window->Image3.picture().isNull());
        QCOMPARE(program.window->Label1.caption(), summer.title);
        QVERIFY(program.window->sagyou32.isAvailable());
        QVERIFY(program.desktop.messages.shown.isEmpty());
    }

    // The box opens with ".alb" and the caret before it, so what the user types at once is the album's name.
    void nameTypedIntoTheFreshBoxGoesBeforeTheExtension()
    {
        Program program;
        shinkif* dialog = program.openNewAlbum();
        QVERIFY(dialog);
        QVERIFY(dialog->Text1.hasFocus());
        QVERIFY(type(dialog->Text1, u"abc"_qs));
        QCOMPARE(dialog->Text1.text(), u"abc.alb"_qs);
        QVERIFY(pressEnter(dialog->Text1));
        QVERIFY(dialog->Command1.hasFocus());
        // Enter in the box moved the focus to Command1 without making the album; this second key
        // press is what presses the button.
        QVERIFY(pressKeys(*dialog, QKeySequence(Qt::Key_Return)));

        QVERIFY(!dialog->isOpen());
        QCOMPARE(program.state.albumFileName, u"abc.alb"_qs);
        QCOMPARE(program.state.album.albumName, u"abc"_qs);
        // Beside the album, the lock that keeps other copies of the program out while it is open.
        QCOMPARE(QDir(program.dataFolder()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"abc.alb"_qs, u"pokoperi-albums.lock"_qs}));
        QVERIFY(program.desktop.messages.shown.isEmpty());
    }

    // A short entry puts ".alb" back with the caret before it again.
    void nameTypedAfterAShortEntryGoesBeforeTheExtension()
    {
        Program program;
        shinkif* dialog = program.openNewAlbum();
        QVERIFY(dialog);
        dialog->Text1.setText(u"ab"_qs);
        QVERIFY(pressEnter(dialog->Text1));
        QCOMPARE(dialog->Text1.text(), u".alb"_qs);
        // With the caret at the end the box would read ".albxyz", the kind of name
        // hiddenAlbumNameIsRefused shows to be refused.
        QVERIFY(type(dialog->Text1, u"xyz"_qs));
        QCOMPARE(dialog->Text1.text(), u"xyz.alb"_qs);
    }

    // A name typed after ".alb" would make a hidden file that no list shows: it is refused.
    void hiddenAlbumNameIsRefused()
    {
        Program program;
        shinkif* dialog = program.openNewAlbum();
        QVERIFY(dialog);
        dialog->Text1.setText(u".albabc"_qs);
        QVERIFY(click(dialog->Command1));
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QCOMPARE(program.desktop.messages.shown.first().title, u"新規作成"_qs);
        QVERIFY(dialog->isOpen());
        QVERIFY(program.state.albumFileName.isEmpty());
        // QDir::Hidden matters here: where a leading dot hides a file, a plain listing would skip
        // ".albabc", and the check would pass even if the file had been made.
        QVERIFY(QDir(program.dataFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

POKOPERI_TEST_MAIN(TestAlbums)
#include "test_albums.moc"
