// The title, user-name and item-label dialogs and the cover photo dialog, over real album files.
#include "tests/support/program.h"
#include "tests/support/spinning_metafile.h"

#include "album/hphoto.h"
#include "album/koumoku.h"
#include "album/shiyoush.h"
#include "album/taitoru.h"
#include "platform/testing/paintings.h"
#include "platform/testing/test_application.h"

using namespace pokoperi;
using namespace pokoperi::testing;

namespace {

// Labels, title and owner are different texts, so a dialog that stored into the wrong field is
// noticed when the record is compared. The cover path is empty, which lets the cover tests take an
// empty path on disk and in memory as proof that nothing was stored.
const AlbumRecord family{u"family"_qs, u"天気"_qs,     u"同行者"_qs, u"費用"_qs,      u"食事"_qs,
                         u"メモ"_qs,   u"家族旅行"_qs, u""_qs,       u"山田 花子"_qs, 2};

// A program with the album family.alb open.
struct FamilyProgram : Program
{
    // The default argument is evaluated where the constructor is called, so it holds the line of
    // the test that declares the fixture. Handing it on makes a failure count against that line
    // rather than one inside this struct.
    explicit FamilyProgram(const std::source_location& where = std::source_location::current())
        : Program(where)
    {
        std::ignore = openWith(family, {}, where); // a failure has failed the test at the fixture's line
    }
    // The album as its file holds it; an unreadable file fails the test.
    AlbumRecord onDisk(const std::source_location& where = std::source_location::current()) const
    {
        // Reads the file anew on each call and does not look at state.album, so a test can tell
        // what was stored from what is merely held in memory.
        return albumOnDisk(dataFile(u"family.alb"_qs), where);
    }
    // Edits the file behind the program: reads the record, lets the callback alter it and writes
    // it back. The album in memory and the main window keep their old values until the program
    // reads the file, so a test that needs them in step calls openAlbum afterwards. The result has
    // to be checked, since after a failed write the test would go on with the old file.
    [[nodiscard]] bool changeOnDisk(const std::function<void(AlbumRecord&)>& change,
                                    const std::source_location& where = std::source_location::current()) const
    {
        AlbumRecord changed = onDisk(where);
        change(changed);
        return putAlbum(dataFolder(), changed, {}, where);
    }
    // Copies a test photo into the data folder under its own name and returns the path of the
    // copy, ready to be stored as a cover path.
    QString picture(const QString& name,
                    const std::source_location& where = std::source_location::current()) const
    {
        return copyTestFile(u"jpeg/"_qs + name, dataFile(name), where);
    }
};

} // namespace

// A typical test opens a dialog from a menu item of the main window, works it with simulated input
// and leaves it by Command1, which stores, or Command2, which does not. Then it compares the file,
// the state and the window. Each test makes its own program and so starts from the family record.
class TestCover : public QObject
{
    Q_OBJECT

private slots:
    void titleDialogEditsTheStoredTitle()
    {
        FamilyProgram program;
        // Makes the file and the memory differ before the dialog opens. With the same title in
        // both, the check on Text1 could not tell which of them the dialog had read.
        QVERIFY(program.changeOnDisk([](AlbumRecord& album) { album.title = u"外で変えた題"_qs; }));
        taitoru* dialog = program.open<taitoru>(program.window->sagyou21);
        QVERIFY(dialog);
        QCOMPARE(dialog->caption(), u"ぽ・こ・ぺ・り タイトル名"_qs);
        QVERIFY(!program.window->isEnabled());
        QCOMPARE(dialog->Text1.text(), u"外で変えた題"_qs); // the file's value, not the label's
        QCOMPARE(program.window->Label1.caption(), family.title);

        dialog->Text1.setText({});
        // Twenty full-width digits and one character more, so 超 is dropped. The limit counts
        // characters and not bytes: the twenty that remain take forty bytes in code page 932.
        QVERIFY(type(dialog->Text1, u"１２３４５６７８９０１２３４５６７８９０超"_qs));
        QCOMPARE(dialog->Text1.text().size(), 20);
        QVERIFY(pressEnter(dialog->Text1));
        QVERIFY(dialog->Command1.hasFocus());
        QVERIFY(click(dialog->Command1));

        const AlbumRecord stored = program.onDisk();
        QCOMPARE(stored.title, u"１２３４５６７８９０１２３４５６７８９０"_qs);
        // The title shares one record with the other fields, so storing it must bring the owner
        // and the page count through unchanged.
        QCOMPARE(stored.ownerName, family.ownerName);
        QCOMPARE(stored.pageCount, family.pageCount);
        QCOMPARE(program.window->Label1.caption(), u"１２３４５６７８９０１２３４５６７８９０"_qs);
        QVERIFY(program.window->isEnabled());
        QVERIFY(!shownOver<taitoru>(*program.window));
    }

    void emptyTitleEmptiesTheLabel()
    {
        FamilyProgram program;
        taitoru* dialog = program.open<taitoru>(program.window->sagyou21);
        QVERIFY(dialog);
        dialog->Text1.setText({});
        // An empty box counts as a title: it is stored as it is and not taken to mean that nothing
        // was changed.
        QVERIFY(click(dialog->Command1));
        QCOMPARE(program.onDisk().title, QString());
        QCOMPARE(program.window->Label1.caption(), QString());
    }

    void ownerNameHasNoLimit()
    {
        FamilyProgram program;
        shiyoush* dialog = program.open<shiyoush>(program.window->sagyou23);
        QVERIFY(dialog);
        QCOMPARE(dialog->caption(), u"使用者名登録"_qs);
        QCOMPARE(dialog->Text1.text(), family.ownerName);
        // Thirty characters with a space among them, ten more than the title box takes. The whole
        // name must reach both the file and Label2.
        const QString longName = u"寿限無寿限無五劫の擦り切れ海砂利水魚の水行末雲来末風来末 様"_qs;
        dialog->Text1.setText({});
        QVERIFY(type(dialog->Text1, longName));
        QVERIFY(click(dialog->Command1));
        QCOMPARE(program.onDisk().ownerName, longName);
        QCOMPARE(program.window->Label2.caption(), longName);
        QCOMPARE(program.onDisk().title, family.title);
    }

    void itemLabelsWalkWithEnterAndChangeNothingOnTheMainWindow()
    {
        FamilyProgram program;
        koumoku* dialog = program.open<koumoku>(program.window->sagyou19);
        QVERIFY(dialog);
        QCOMPARE(dialog->caption(), u"ぽこぺり内容項目設定"_qs);
        QCOMPARE(dialog->Label1[4].caption(), u"項目５"_qs);
        QCOMPARE(dialog->Text3.text(), family.itemLabel3);
        // The boxes are separate members; the array gives them an order to loop over. Enter in one
        // box must move to the next, and in the fifth to Command1. The texts are numbered from 1,
        // so "見出し1" belongs in itemLabel1 and "見出し5" in itemLabel5, and boxes stored one place off
        // would be noticed.
        const std::array boxes{&dialog->Text1, &dialog->Text2, &dialog->Text3, &dialog->Text4,
                               &dialog->Text5};
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i]->setText({});
            QVERIFY(type(*boxes[i], u"見出し"_qs + QString::number(i + 1)));
            QVERIFY(pressEnter(*boxes[i]));
            if (i + 1 < boxes.size())
                QVERIFY(boxes[i + 1]->hasFocus());
        }
        QVERIFY(dialog->Command1.hasFocus());
        QCOMPARE(program.onDisk(), family); // nothing stored before OK
        QVERIFY(click(dialog->Command1));
        const AlbumRecord stored = program.onDisk();
        QCOMPARE(stored.itemLabel1, u"見出し1"_qs);
        QCOMPARE(stored.itemLabel5, u"見出し5"_qs);
        QCOMPARE(stored.title, family.title);
        QCOMPARE(program.window->Label1.caption(), family.title);
    }

    void returnWritesNothing()
    {
        FamilyProgram program;
        taitoru* dialog = program.open<taitoru>(program.window->sagyou21);
        QVERIFY(dialog);
        dialog->Text1.setText(u"書きかけ"_qs);
        QVERIFY(click(dialog->Command2));
        QCOMPARE(program.onDisk(), family);
        QCOMPARE(program.window->Label1.caption(), family.title);
        QVERIFY(program.window->isEnabled());
    }

    void unreadableAlbumOpensTheDialogsEmpty()
    {
        FamilyProgram program;
        // The album is still open in memory with its owner's name, but the dialog fills its box
        // from the file. With the file gone the box must be empty, not show the remembered name,
        // and no message appears.
        QVERIFY(QFile::remove(program.dataFile(u"family.alb"_qs)));
        shiyoush* dialog = program.open<shiyoush>(program.window->sagyou23);
        QVERIFY(dialog);
        QCOMPARE(dialog->Text1.text(), QString());
        QVERIFY(program.desktop.messages.shown.isEmpty());
    }

    void failedWriteKeepsTheDialogOpen()
    {
        FamilyProgram program;
        taitoru* dialog = program.open<taitoru>(program.window->sagyou21);
        QVERIFY(dialog);
        // The folder is removed after the dialog has opened, so the title could still be loaded
        // and it is the write that fails. The typed text must stay in the box for another try,
        // while memory and label keep the old title because the file never received the new one.
        QVERIFY(QDir(program.dataFolder()).removeRecursively());
        dialog->Text1.setText(u"新しい題"_qs);
        QVERIFY(click(dialog->Command1));
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QVERIFY(program.desktop.messages.shown.first().text.contains(u"書き込めませんでした"_qs));
        QVERIFY(dialog->isOpen());
        QCOMPARE(dialog->Text1.text(), u"新しい題"_qs);
        QVERIFY(!program.window->isEnabled());
        QCOMPARE(program.state.album.title, family.title);
        QCOMPARE(program.window->Label1.caption(), family.title);
    }

    void coverPhotoIsChosenAnywhereAndShown()
    {
        FamilyProgram program;
        QTemporaryDir elsewhere;
        copyTestFile(u"jpeg/flower.jpg"_qs, elsewhere.filePath(u"flower.jpg"_qs));
        // The same photo with the extension .jpeg, which the list leaves out. CLIP.WMF does
        // appear, so the case of the extension does not matter.
        copyTestFile(u"jpeg/flower.jpg"_qs, elsewhere.filePath(u"flower.jpeg"_qs));
        copyTestFile(u"wmf/drawing.wmf"_qs, elsewhere.filePath(u"CLIP.WMF"_qs));
        hphoto* dialog = program.open<hphoto>(program.window->sagyou22);
        QVERIFY(dialog);
        QCOMPARE(dialog->Dir1.path(), program.dataFolder());
        QVERIFY(!dialog->Dir1.setPath(elsewhere.path()));
        QCOMPARE(dialog->File1.names(), (QStringList{u"CLIP.WMF"_qs, u"flower.jpg"_qs}));

        // A double click chooses and accepts in one step, without Command1. The full path is
        // stored, since the photo lies outside the data folder and its name alone would not find
        // it.
        QVERIFY(doubleClickFile(dialog->File1, u"flower.jpg"_qs));
        const QString path = elsewhere.path() + u"/flower.jpg"_qs;
        QCOMPARE(program.onDisk().coverPhotoPath, path);
        QCOMPARE(program.state.album.coverPhotoPath, path);
        QVERIFY(!program.window->Image3.picture().isNull());
        QVERIFY(program.window->isEnabled());

        // Opening the album again shows the same picture.
        program.window->Image3.clear();
        QVERIFY(program.openAlbum(u"family.alb"_qs));
        QVERIFY(!program.window->Image3.picture().isNull());
    }

    // The choice a click made and "もどる" cancelled is not stored by a later write of the album either.
    void cancelledCoverIsNotWrittenLater()
    {
        FamilyProgram program;
        program.picture(u"flower.jpg"_qs);
        hphoto* dialog = program.open<hphoto>(program.window->sagyou22);
        QVERIFY(dialog);
        QVERIFY(clickFile(dialog->File1, u"flower.jpg"_qs));
        QVERIFY(click(dialog->Command2));
        // A new album takes over the fields held in memory, so next.alb would carry the photo's
        // path if the click had left it in state.album. Checking family.alb alone would not show
        // that.
        QVERIFY(program.createAlbum(u"next.alb"_qs));
        QCOMPARE(albumOnDisk(program.dataFile(u"next.alb"_qs)).coverPhotoPath, QString());
    }

    void okWithoutAClickRewritesThePresentCover()
    {
        FamilyProgram program;
        const QString flower = program.picture(u"flower.jpg"_qs);
        QVERIFY(program.changeOnDisk([&](AlbumRecord& album) { album.coverPhotoPath = flower; }));
        QVERIFY(program.openAlbum(u"family.alb"_qs));
        // The frame is emptied so that a picture found in it afterwards must have come from OK.
        // The second half does the reverse: a picture is put in, and OK with an empty path must
        // take it out.
        program.window->Image3.clear();
        hphoto* dialog = program.open<hphoto>(program.window->sagyou22);
        QVERIFY(dialog);
        QVERIFY(click(dialog->Command1));
        QCOMPARE(program.onDisk().coverPhotoPath, flower);
        QVERIFY(!program.window->Image3.picture().isNull());

        // An empty cover path clears the frame.
        QVERIFY(program.changeOnDisk([](AlbumRecord& album) { album.coverPhotoPath.clear(); }));
        QVERIFY(program.openAlbum(u"family.alb"_qs));
        program.window->Image3.setPicture(solidPicture());
        dialog = program.open<hphoto>(program.window->sagyou22);
        QVERIFY(dialog);
        QVERIFY(click(dialog->Command1));
        QVERIFY(program.window->Image3.picture().isNull());
    }

    void pictureThatCannotBeShownIsNotStored()
    {
        FamilyProgram program;
        copyTestFile(u"broken/truncated_jpeg.jpg"_qs, program.dataFile(u"broken.jpg"_qs));
        hphoto* dialog = program.open<hphoto>(program.window->sagyou22);
        QVERIFY(dialog);
        // A file that cannot be drawn must not become the cover: the message names it, the path
        // stays empty on disk and in memory, and the dialog remains open for another choice.
        QVERIFY(doubleClickFile(dialog->File1, u"broken.jpg"_qs));
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QCOMPARE(program.desktop.messages.shown.first().title, u"表紙写真選択"_qs);
        QVERIFY(program.desktop.messages.shown.first().text.contains(u"broken.jpg"_qs));
        QVERIFY(dialog->isOpen());
        QCOMPARE(program.onDisk().coverPhotoPath, QString());
        QCOMPARE(program.state.album.coverPhotoPath, QString());
        QVERIFY(!program.window->isEnabled());
    }

    // The album file holds its texts in code page 932: a path with a character it lacks could never be
    // written, and is refused when chosen, with the character named.
    void pathTheAlbumCannotHoldIsRefused_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<QString>("character");
        QTest::newRow("e acute") << u"Café"_qs << u"é"_qs;
        // The emoji lies beyond 16 bits and takes two QChar units, hence fromUcs4. The message
        // must name both units together, as one alone is half a character.
        QTest::newRow("emoji") << QString::fromUcs4(U"旅\U0001F600") << QString::fromUcs4(U"\U0001F600");
        // Code page 932 does have the double quote, but the album file uses it to mark where a
        // text begins and ends.
        QTest::newRow("double quote") << u"say \"cheese\""_qs << u"\""_qs;
    }

    void pathTheAlbumCannotHoldIsRefused()
    {
        QFETCH(QString, folderName);
        QFETCH(QString, character);
        FamilyProgram program;
        QTemporaryDir elsewhere;
        QVERIFY(QDir(elsewhere.path()).mkdir(folderName));
        const QString folder = elsewhere.filePath(folderName);
        copyTestFile(u"jpeg/flower.jpg"_qs, folder + u"/flower.jpg"_qs);
        // Keeping the raw bytes is stricter than comparing records: a rewrite that held the same
        // fields in other bytes would be noticed too.
        const QByteArray before = fileBytes(program.dataFile(u"family.alb"_qs));
        hphoto* dialog = program.open<hphoto>(program.window->sagyou22);
        QVERIFY(dialog);
        QVERIFY(!dialog->Dir1.setPath(folder));
        QVERIFY(doubleClickFile(dialog->File1, u"flower.jpg"_qs));
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        const platform::Message& message = program.desktop.messages.shown.first();
        QCOMPARE(message.title, u"表紙写真選択"_qs);
        // The character is looked for inside its brackets because the message also contains the
        // folder, which has the character in its name. A bare search would pass even if the
        // character had not been pointed out.
        QVERIFY2(message.text.contains(u"「%1」"_qs.arg(character)), qPrintable(message.text));
        QVERIFY(message.text.contains(folder));
        QVERIFY(dialog->isOpen());
        QCOMPARE(fileBytes(program.dataFile(u"family.alb"_qs)), before);
        QCOMPARE(program.state.album.coverPhotoPath, QString());
        QVERIFY(program.window->Image3.picture().isNull());
    }

    // An album whose cover is a metafile that crashes libwmf opens, without its cover, every time.
    void coverThatCrashesTheDrawingDoesNotEndTheProgram()
    {
        FamilyProgram program;
        const QString cover = program.dataFile(u"cover.wmf"_qs);
        QVERIFY(QFile::copy(QStringLiteral(POKOPERI_FAULTS "/wmf-pattern-brush-zero-high.wmf"), cover));
        QVERIFY(program.changeOnDisk([&](AlbumRecord& album) { album.coverPhotoPath = cover; }));
        for (int time = 0; time < 2; ++time) {
            QVERIFY(program.openAlbum(u"family.alb"_qs));
            // The path stays in the album although nothing could be drawn, so the record does not
            // lose its cover just because it could not be shown.
            QCOMPARE(program.state.album.coverPhotoPath, cover);
            QVERIFY(program.window->Image3.picture().isNull());
            QVERIFY(program.window->isEnabled());
        }
    }

    // An album whose cover is a metafile that makes libwmf loop opens without its cover once the helper's
    // time is up, and the main window goes on painting meanwhile.
    void coverThatNeverFinishesDrawingLetsTheWindowPaint()
    {
        FamilyProgram program;
        const QString cover = program.dataFile(u"cover.wmf"_qs);
        QVERIFY(QFile::copy(spinningMetafilePath(), cover));
        QVERIFY(program.changeOnDisk([&](AlbumRecord& album) { album.coverPhotoPath = cover; }));
        // paintingsDuring returns the number of paintings, so the result of openAlbum leaves the
        // lambda through this variable. The second lambda asks whether pokoperi-wmf is running,
        // which ties the count to the time the cover is being drawn.
        bool opened = false;
        const int painted = paintingsDuring(
            *program.window, [&] { opened = program.openAlbum(u"family.alb"_qs); },
            [] { return childProgramRunning(u"pokoperi-wmf"_qs); });
        QVERIFY(opened);
        QCOMPARE(program.state.album.coverPhotoPath, cover);
        QVERIFY(program.window->Image3.picture().isNull());
        // One painting is enough, as the exact number depends on timing. Zero would mean that the
        // window stood still while it waited for the helper.
        QVERIFY2(painted > 0, "the main window did not paint while the cover was drawn");
        QVERIFY(program.window->isEnabled());
    }
};

POKOPERI_TEST_MAIN(TestCover)
#include "test_cover.moc"
