// The three dialogs that choose a file with a drive, a folder and a file list (open album, cover photo, page
// photo) share one base; its rules, over each of them: where the lists start when the data folder cannot be
// used, that a click followed by "もどる" keeps the choice made before, and that a folder that cannot be
// opened is told.
#include "tests/support/program.h"

#include "album/fhiraku.h"
#include "album/hphoto.h"
#include "common/file_browser_dialog.h"
#include "common/page_file.h"
#include "pages/note1.h"
#include "pages/pphoto.h"
#include "platform/testing/test_application.h"

#include <functional>

using namespace pokoperi;
using namespace pokoperi::testing;

namespace {

const AlbumRecord family{u"family"_qs, u"天気"_qs, u"同行者"_qs, u"場所"_qs,      u"メモ"_qs,
                         u"その他"_qs, u"家族"_qs, u""_qs,       u"山田 花子"_qs, 1};

// The program with family.alb open (one page), another album and a picture in the data folder, and an album
// and a picture in the program folder.
struct Desk : Program
{
    explicit Desk(const std::source_location& where = std::source_location::current()) : Program(where)
    {
        AlbumRecord other;
        other.albumName = u"other"_qs;
        other.title = u"ほかのアルバム"_qs;
        AlbumRecord here = other;
        here.albumName = u"here"_qs;
        copyTestFile(u"bmp/rgb24.bmp"_qs, dataFile(u"picture.bmp"_qs), where);
        copyTestFile(u"bmp/rgb24.bmp"_qs, programFolder() + u"here.bmp"_qs, where);
        // A failure has failed the test at the fixture's line.
        std::ignore = putAlbum(dataFolder(), other, {}, where) &&
                      putAlbum(programFolder(), here, {}, where) &&
                      openWith(family, {pageWith(u"一ページ目"_qs)}, where);
    }
};

// One of the dialogs: how a user opens it, the file of the data folder to click in it and the file of the
// program folder it lists, and what the program holds of its choice (the state, the file, what is shown).
struct Chooser
{
    std::function<FileBrowserDialog*(Desk&)> open;
    QString dataFolderFile;
    QString programFolderFile;
    std::function<QString(Desk&)> choice;
};

const Chooser openAlbum{[](Desk& desk) { return desk.openOpenAlbum(); }, u"other.alb"_qs, u"here.alb"_qs,
                        [](Desk& desk) {
                            return desk.state.albumFileName + u" | "_qs + desk.state.album.title + u" | "_qs +
                                   desk.window->Label1.caption();
                        }};

const Chooser coverPhoto{
    [](Desk& desk) { return desk.open<hphoto>(desk.window->sagyou22); }, u"picture.bmp"_qs, u"here.bmp"_qs,
    [](Desk& desk) {
        return desk.state.album.coverPhotoPath + u" | "_qs +
               albumOnDisk(desk.dataFile(u"family.alb"_qs)).coverPhotoPath + u" | "_qs +
               (desk.window->Image3.picture().isNull() ? u"no cover shown"_qs : u"cover shown"_qs);
    }};

const Chooser pagePhoto{[](Desk& desk) -> FileBrowserDialog* {
                            note1* editor = desk.open<note1>(desk.window->sagyou32);
                            return editor && click(editor->Command1) ? shownOver<pphoto>(*editor) : nullptr;
                        },
                        u"picture.bmp"_qs, u"here.bmp"_qs,
                        [](Desk& desk) {
                            const note1* editor = shownOver<note1>(*desk.window);
                            return desk.state.page.photoPath + u" | "_qs +
                                   (editor && !editor->Image1.picture().isNull() ? u"picture shown"_qs
                                                                                 : u"no picture shown"_qs);
                        }};

} // namespace

Q_DECLARE_METATYPE(Chooser)

class TestFileBrowserDialogs : public QObject
{
    Q_OBJECT

private slots:
    void listsFallBackToTheProgramFolder_data()
    {
        QTest::addColumn<Chooser>("chooser");
        QTest::addColumn<bool>("settingsFile");
        for (const auto& [name, chooser] :
             {std::pair{"open album", openAlbum}, std::pair{"cover photo", coverPhoto},
              std::pair{"page photo", pagePhoto}}) {
            QTest::addRow("%s, no settings file", name) << chooser << false;
            QTest::addRow("%s, data folder gone", name) << chooser << true;
        }
    }

    void listsFallBackToTheProgramFolder()
    {
        QFETCH(Chooser, chooser);
        QFETCH(bool, settingsFile);
        Desk desk;
        const QString gone = desk.dataFile(u"gone"_qs);
        if (settingsFile)
            desk.settings(gone);
        else
            QVERIFY(QFile::remove(desk.programFolder() + u"deta.dat"_qs));
        FileBrowserDialog* dialog = chooser.open(desk);
        QVERIFY(dialog);
        QCOMPARE(dialog->Dir1.path(), platform::withoutTrailingSeparator(desk.programFolder()));
        QCOMPARE(dialog->File1.names(), QStringList{chooser.programFolderFile});
        if (settingsFile)
            QCOMPARE(desk.state.dataFolder, gone); // until the data folder is set again
        QVERIFY(desk.desktop.messages.shown.isEmpty());
    }

    void clickThenReturnKeepsTheChoice_data()
    {
        QTest::addColumn<Chooser>("chooser");
        QTest::newRow("open album") << openAlbum;
        QTest::newRow("cover photo") << coverPhoto;
        QTest::newRow("page photo") << pagePhoto;
    }

    void clickThenReturnKeepsTheChoice()
    {
        QFETCH(Chooser, chooser);
        Desk desk;
        const QString before = chooser.choice(desk);
        FileBrowserDialog* dialog = chooser.open(desk);
        QVERIFY(dialog);
        QVERIFY(clickFile(dialog->File1, chooser.dataFolderFile));
        QCOMPARE(dialog->chosenPath(), desk.dataFile(chooser.dataFolderFile));
        QVERIFY(click(dialog->Command2));
        QVERIFY(!dialog->isOpen());
        QCOMPARE(chooser.choice(desk), before);
        QVERIFY(desk.desktop.messages.shown.isEmpty());
    }

    // A folder that went away after it was listed (a card taken out) is told when the user opens it, and the
    // lists stay where they were.
    void aFolderThatCannotBeOpenedIsTold()
    {
        QFETCH(Chooser, chooser);
        Desk desk;
        QVERIFY(QDir(desk.dataFolder()).mkdir(u"夏"_qs));
        FileBrowserDialog* dialog = chooser.open(desk);
        QVERIFY(dialog);
        const QString data = dialog->Dir1.path();
        const QString summer = QDir::toNativeSeparators(desk.dataFile(u"夏"_qs));
        QVERIFY(QDir(desk.dataFolder()).rmdir(u"夏"_qs));
        QVERIFY(openFolder(dialog->Dir1, summer));
        const platform::Message told{u"フォルダ「%1」の中を読めません。"_qs.arg(summer), u"フォルダ"_qs};
        QCOMPARE(desk.desktop.messages.shown, QList<platform::Message>{told});
        QCOMPARE(dialog->Dir1.path(), data);
        QVERIFY(dialog->File1.names().contains(chooser.dataFolderFile));
    }
    void aFolderThatCannotBeOpenedIsTold_data() { clickThenReturnKeepsTheChoice_data(); }
};

POKOPERI_TEST_MAIN(TestFileBrowserDialogs)
#include "test_file_browser_dialogs.moc"
