// How windows meet: a window opened over another leaves it without input until the window closes, whichever
// way it closes; and the album dialogs reach the main window only through its interface.
#include "tests/support/program.h"
#include "tests/support/screenshots.h"

#include "album/fhiraku.h"
#include "album/fsakujo.h"
#include "album/hphoto.h"
#include "album/koumoku.h"
#include "album/shinkif.h"
#include "album/shiyoush.h"
#include "album/taitoru.h"
#include "app/bar.h"
#include "app/deta.h"
#include "app/pass2.h"
#include "common/main_window.h"
#include "common/page_file.h"
#include "pages/ichiran.h"
#include "pages/note1.h"
#include "pages/pphoto.h"
#include "platform/testing/test_application.h"

#include <QAction>

#include <functional>

using namespace pokoperi;
using namespace pokoperi::testing;

namespace {

// The fixtures write this record to disk, and the expectations are spelled out by hand from its
// fields: openAlbumShowsTheAlbumItRead expects "title 家族" and "owner 山田 花子", then compares the
// whole record after its trip through the file. A change to those two fields has to be carried
// into that list.
const AlbumRecord family{u"family"_qs, u"天気"_qs, u"同行者"_qs, u"場所"_qs,      u"メモ"_qs,
                         u"その他"_qs, u"家族"_qs, u""_qs,       u"山田 花子"_qs, 1};

// The program with family.alb open: one page, and a picture beside the album.
struct FamilyProgram : Program
{
    // The default argument is evaluated where the fixture is constructed, so a failure while
    // setting up is reported at the test's own line. It has to be passed on by hand to each
    // helper, since a helper's own default would name this constructor instead.
    explicit FamilyProgram(const std::source_location& where = std::source_location::current())
        : Program(where)
    {
        // The photo passages pick this file by its name in the dialog's list, so the name here and
        // in the rows must agree.
        putPicture(dataFile(u"blue.bmp"_qs), Qt::blue, {40, 30}, where);
        // A failure has failed the test at the fixture's line.
        std::ignore = openWith(family, {pageWith(u"一ページ目"_qs)}, where);
    }
};

// One way into a window and one way out of it.
struct Passage
{
    // Opens the window; the window, or null when it did not open.
    std::function<platform::Form*(FamilyProgram&)> open;
    // The window it was opened over.
    std::function<platform::Form*(FamilyProgram&)> opener;
    // Leaves the window as a user would; false when the user could not.
    std::function<bool(FamilyProgram&, platform::Form&)> leave;
};

platform::Form* mainWindow(FamilyProgram& program)
{
    return program.window.get();
}

// Looks the editor up at the moment of the call, so it gives null unless an editor is open over
// the main window. A passage's opener may therefore be asked for only after its open step has run.
platform::Form* editor(FamilyProgram& program)
{
    return shownOver<note1>(*program.window);
}

// The window opened by a menu item of the main window.
template <class Window> std::function<platform::Form*(FamilyProgram&)> byMenu(platform::MenuItem main::*item)
{
    // Rows are built before any program exists, so the row keeps a pointer to member and applies
    // it to the window of whichever program the test makes later.
    return [item](FamilyProgram& program) {
        // The smart pointer has no ->* operator of its own, hence the get().
        return program.open<Window>(program.window.get()->*item);
    };
}

// A way the user leaves a window.
using Leaving = std::function<bool(FamilyProgram&, platform::Form&)>;

// A button of the window, clicked.
template <class Window>
std::function<bool(FamilyProgram&, platform::Form&)> clicking(platform::Button Window::*button)
{
    // The cast is unchecked: the Window named here must be the class that the same row's open step
    // produces. The compiler does not notice a row that pairs two different dialogs.
    return [button](FamilyProgram&, platform::Form& form) {
        return click(static_cast<Window&>(form).*button);
    };
}

// A file of a file dialog clicked, then "決定" or a double-click on it.
template <class Window>
std::function<bool(FamilyProgram&, platform::Form&)> choosingFile(const QString& name, bool doubleClick)
{
    return [name, doubleClick](FamilyProgram&, platform::Form& form) {
        auto& dialog = static_cast<Window&>(form);
        // The double-click has to close the dialog by itself, so "決定" is not pressed afterwards;
        // pressing it would hide a double-click that does nothing.
        if (doubleClick)
            return doubleClickFile(dialog.File1, name);
        // When the file cannot be clicked the button is left alone and false goes back to the
        // test, which fails at its leave step.
        return clickFile(dialog.File1, name) && click(dialog.Command1);
    };
}

// The page photo dialog, opened from the editor showing page 1.
platform::Form* pagePhotoDialog(FamilyProgram& program)
{
    note1* shown = program.open<note1>(program.window->sagyou32);
    // The dialog is looked for over the editor, not over the main window, because the editor is
    // its opener. A failure at either step gives null, which the test reports as a window that did
    // not open.
    return shown && click(shown->Command1) ? shownOver<pphoto>(*shown) : nullptr;
}

// Opens a dialog over the main window by its menu and leaves it by its return button; false when the dialog
// did not open or did not close.
using DialogVisit = std::function<bool(Program&)>;

template <class Window> DialogVisit visit(platform::MenuItem main::*item, platform::Button Window::*back)
{
    // Captures by value because the returned function outlives this call; references to the two
    // parameters would dangle by the time a test runs it.
    return [=](Program& program) {
        Window* dialog = program.open<Window>(program.window.get()->*item);
        // The order matters: the null check comes before any use of the dialog, and the main
        // window's disabled state and the screenshot are taken while the dialog is still open. The
        // picture is named after the current data row, so this is meant to run inside a
        // data-driven test.
        return dialog && dialog->isOpen() && !program.window->isEnabled() &&
               saveScreenshot(*dialog, QString::fromLatin1(QTest::currentDataTag())) &&
               click(dialog->*back) && !dialog->isOpen();
    };
}

// The main window as the album dialogs see it, noting each request.
class RecordingMainWindow : public MainWindow
{
public:
    // The flag is written as a number, so true is noted as "album menus 1" and false as "album
    // menus 0"; the expected lists use that form.
    void setAlbumMenus(bool enabled) override { requests.append(u"album menus %1"_qs.arg(enabled)); }
    void setPageMenus(bool enabled) override { requests.append(u"page menus %1"_qs.arg(enabled)); }
    void showAlbumCaption() override { requests.append(u"caption"_qs); }
    void showAlbumTitle(const QString& title) override { requests.append(u"title "_qs + title); }
    void showOwnerName(const QString& ownerName) override { requests.append(u"owner "_qs + ownerName); }
    // Being const, this leaves no note in the requests. A test sees the loading only through the
    // picture that is later handed to showCover.
    platform::Picture loadCover(const QString& path) const override
    {
        return path.isEmpty() ? platform::Picture{} : platform::loadPicture(path, {20, 10});
    }
    void showCover(const platform::Picture& cover) override
    {
        // A null image has no pixel to read, so it is told apart first. Otherwise the colour at
        // (5, 5) stands for the whole picture: the blue test file, loaded for a size of 20 by 10,
        // is noted as "cover #0000ff".
        requests.append(cover.image.isNull() ? u"no cover"_qs
                                             : u"cover %1"_qs.arg(cover.image.pixelColor(5, 5).name()));
    }
    void closeAlbum() override { requests.append(u"close album"_qs); }

    // Kept in the order of the calls and compared as a whole list, so a missing, repeated, extra
    // or reordered request fails the test.
    QStringList requests;
};

// An album dialog opened over a window of its own, with a stand-in for the main window: the program folder
// names the data folder, which holds family.alb and a blue picture.
struct StandInDesk
{
    // Members are destroyed in reverse order, so the two folders, declared first, are removed only
    // after the state, the services and the opener are gone. The tests declare their dialogs after
    // the desk for the same reason: a dialog is built from the desk's members and must go before
    // them.
    QTemporaryDir programDir;
    QTemporaryDir dataDir;
    ScriptedServices desktop;
    AppState state;
    RecordingMainWindow mainWindow;
    // The recording main window is only an interface with no form behind it, so the dialogs need
    // this separate form to be shown over and to disable.
    platform::Form opener{u"opener"_qs, 3000, 3000};

    explicit StandInDesk(const std::source_location& where = std::source_location::current())
    {
        // File names are appended to this folder by plain concatenation, as with deta.dat below.
        // Without the trailing separator the file would land beside the temporary folder instead
        // of in it.
        state.programFolder = platform::withTrailingSeparator(programDir.path());
        state.dataFolder = dataDir.path();
        // The call returns a value only on failure, so entering the branch means that the record
        // was not written.
        if (const auto failure =
                record::writeRecord(state.programFolder + u"deta.dat"_qs, {state.dataFolder, QString()}))
            failAt(u"cannot write deta.dat: %1"_qs.arg(failure->detail), where);
        putPicture(dataDir.filePath(u"blue.bmp"_qs), Qt::blue, {40, 30}, where);
        std::ignore = putAlbum(state.dataFolder, family, {}, where); // a failure has failed the test here
        opener.show();
    }
    // Puts the album straight into the state instead of going through the open dialog. The list of
    // requests therefore starts empty, and a test can compare it with just what its own dialog
    // asked for.
    void openFamily()
    {
        state.albumFileName = u"family.alb"_qs;
        state.album = family;
    }
};

} // namespace

// These macros specialize a Qt template and so must stand outside any namespace, after the types
// they name. They let the types travel as columns of test data.
Q_DECLARE_METATYPE(Passage)
Q_DECLARE_METATYPE(DialogVisit)
Q_DECLARE_METATYPE(Leaving)

class TestWindowPlumbing : public QObject
{
    Q_OBJECT

private slots:
    void openerTakesNoInputUntilTheWindowCloses_data()
    {
        QTest::addColumn<Passage>("passage");
        const auto overMain = &mainWindow;
        // The button that only goes back is not the same member in each window: here it is
        // Command1, which in the dialogs with a "決定" is that button. Check the window's class
        // before copying a row.
        QTest::newRow("version, もどる")
            << Passage{byMenu<bar>(&main::ba), overMain, clicking(&bar::Command1)};
        QTest::newRow("new album, もどる")
            << Passage{byMenu<shinkif>(&main::sagyou10), overMain, clicking(&shinkif::Command2)};
        QTest::newRow("new album, 決定")
            << Passage{byMenu<shinkif>(&main::sagyou10), overMain, [](FamilyProgram&, platform::Form& form) {
                           auto& dialog = static_cast<shinkif&>(form);
                           // Emptied first so that the typed name is the whole text, whatever the
                           // dialog proposed when it opened.
                           dialog.Text1.setText({});
                           return type(dialog.Text1, u"trip.alb"_qs) && click(dialog.Command1);
                       }};
        QTest::newRow("open album, もどる")
            << Passage{byMenu<fhiraku>(&main::sagyou11), overMain, clicking(&fhiraku::Command2)};
        QTest::newRow("open album, 決定") << Passage{byMenu<fhiraku>(&main::sagyou11), overMain,
                                                     choosingFile<fhiraku>(u"family.alb"_qs, false)};
        QTest::newRow("open album, double-click") << Passage{byMenu<fhiraku>(&main::sagyou11), overMain,
                                                             choosingFile<fhiraku>(u"family.alb"_qs, true)};
        QTest::newRow("album deletion, もどる")
            << Passage{byMenu<fsakujo>(&main::sagyou16), overMain, clicking(&fsakujo::Command2)};
        QTest::newRow("title, もどる")
            << Passage{byMenu<taitoru>(&main::sagyou21), overMain, clicking(&taitoru::Command2)};
        QTest::newRow("title, 決定") << Passage{byMenu<taitoru>(&main::sagyou21), overMain,
                                                clicking(&taitoru::Command1)};
        QTest::newRow("owner, もどる")
            << Passage{byMenu<shiyoush>(&main::sagyou23), overMain, clicking(&shiyoush::Command2)};
        QTest::newRow("owner, 決定") << Passage{byMenu<shiyoush>(&main::sagyou23), overMain,
                                                clicking(&shiyoush::Command1)};
        QTest::newRow("item labels, もどる")
            << Passage{byMenu<koumoku>(&main::sagyou19), overMain, clicking(&koumoku::Command2)};
        QTest::newRow("item labels, 決定")
            << Passage{byMenu<koumoku>(&main::sagyou19), overMain, clicking(&koumoku::Command1)};
        QTest::newRow("cover photo, もどる")
            << Passage{byMenu<hphoto>(&main::sagyou22), overMain, clicking(&hphoto::Command2)};
        QTest::newRow("cover photo, 決定") << Passage{byMenu<hphoto>(&main::sagyou22), overMain,
                                                      choosingFile<hphoto>(u"blue.bmp"_qs, false)};
        QTest::newRow("cover photo, double-click")
            << Passage{byMenu<hphoto>(&main::sagyou22), overMain, choosingFile<hphoto>(u"blue.bmp"_qs, true)};
        QTest::newRow("data folder, もどる")
            << Passage{byMenu<deta>(&main::sagyou17), overMain, clicking(&deta::Command2)};
        QTest::newRow("data folder, 決定")
            << Passage{byMenu<deta>(&main::sagyou17), overMain, clicking(&deta::Command1)};
        QTest::newRow("password, もどる")
            << Passage{byMenu<pass2>(&main::sagyou18), overMain, clicking(&pass2::Command2)};
        QTest::newRow("password, 決定")
            << Passage{byMenu<pass2>(&main::sagyou18), overMain, [](FamilyProgram&, platform::Form& form) {
                           auto& dialog = static_cast<pass2&>(form);
                           // Each step runs only if the one before it worked, so a field that
                           // takes no typing ends the chain with false before the button is
                           // clicked.
                           return type(dialog.Text1, u"5297"_qs) && pressEnter(dialog.Text1) &&
                                  type(dialog.Text2, u"abc"_qs) && pressEnter(dialog.Text2) &&
                                  click(dialog.Command1);
                       }};
        QTest::newRow("editor, 書き込み・戻る")
            << Passage{byMenu<note1>(&main::sagyou32), overMain, clicking(&note1::Command2)};
        QTest::newRow("editor, 破棄・もどる")
            << Passage{byMenu<note1>(&main::sagyou32), overMain, clicking(&note1::Command3)};
        QTest::newRow("new page, 書き込み・戻る")
            << Passage{byMenu<note1>(&main::sagyou31), overMain, clicking(&note1::Command2)};
        QTest::newRow("new page, 破棄・もどる")
            << Passage{byMenu<note1>(&main::sagyou31), overMain, clicking(&note1::Command3)};
        QTest::newRow("page list, もどる")
            << Passage{byMenu<ichiran>(&main::sagyou33), overMain, clicking(&ichiran::Command3)};
        // The photo dialog lies over the editor, two windows deep, so these rows name the editor
        // as the opener and check its input rather than the main window's.
        QTest::newRow("page photo, もどる")
            << Passage{&pagePhotoDialog, &editor, clicking(&pphoto::Command2)};
        QTest::newRow("page photo, 決定")
            << Passage{&pagePhotoDialog, &editor, choosingFile<pphoto>(u"blue.bmp"_qs, false)};
        QTest::newRow("page photo, double-click")
            << Passage{&pagePhotoDialog, &editor, choosingFile<pphoto>(u"blue.bmp"_qs, true)};
    }

    void openerTakesNoInputUntilTheWindowCloses()
    {
        QFETCH(Passage, passage);
        FamilyProgram program;
        platform::Form* window = passage.open(program);
        QVERIFY(window);
        QVERIFY(window->isOpen());
        // Asked for only now because the editor, as an opener, does not exist until the passage
        // has been opened.
        platform::Form* opener = passage.opener(program);
        QVERIFY(opener);
        QVERIFY(opener != window);
        QCOMPARE(shownOver<platform::Form>(*opener), window);
        QVERIFY(!opener->isEnabled());
        QVERIFY(window->isEnabled());
        // A click on the opener, or a window manager's choice, activates it: the window takes the keyboard
        // back.
        QVERIFY(activateByWindowSystem(*opener));
        // Activation arrives through the event loop, so the check is repeated until it holds or
        // times out; a plain check could run too early.
        QTRY_VERIFY(isActive(*window));

        QVERIFY(passage.leave(program, *window));
        // The pointer is still read after the window has closed, so closing a window must not
        // delete its form while this test holds it.
        QVERIFY(!window->isOpen());
        QCOMPARE(shownOver<platform::Form>(*opener), nullptr);
        QVERIFY(opener->isEnabled());
        QTRY_VERIFY(isActive(*opener));
        // A window may not buy its closing with a message: an error shown on the way out fails the
        // row even though the opener has its input back.
        QCOMPARE(program.desktop.messages.shown, QList<platform::Message>());
    }

    // The user back from a window goes on where they were: the control that had the focus when the window
    // opened over its opener has it again, whichever way the window closed.
    void theFocusComesBackWhereItWas_data()
    {
        using Leave = Leaving;
        QTest::addColumn<Leaving>("leave");
        QTest::newRow("もどる") << Leave(clicking(&pphoto::Command2));
        QTest::newRow("決定") << Leave(choosingFile<pphoto>(u"blue.bmp"_qs, false));
        QTest::newRow("double-click") << Leave(choosingFile<pphoto>(u"blue.bmp"_qs, true));
        // The column holds a Leaving, and QTest insists that each value has exactly the column's
        // type. A bare lambda has a type of its own, so it is wrapped.
        QTest::newRow("Esc") << Leave([](FamilyProgram&, platform::Form& form) {
            return pressKey(static_cast<pphoto&>(form).File1, Qt::Key_Escape);
        });
        QTest::newRow("Enter on a file") << Leave([](FamilyProgram&, platform::Form& form) {
            auto& dialog = static_cast<pphoto&>(form);
            // End moves to the last file in the list first, so that Return has a file to act on.
            return pressKey(dialog.File1, Qt::Key_End) && pressKey(dialog.File1, Qt::Key_Return);
        });
    }

    void theFocusComesBackWhereItWas()
    {
        QFETCH(Leaving, leave);
        FamilyProgram program;
        note1* shown = program.open<note1>(program.window->sagyou32);
        QVERIFY(shown);
        QVERIFY(giveFocus(shown->Command1));
        // Opened by the keyboard rather than by a click, so the button certainly has the focus at
        // the moment the dialog appears.
        QVERIFY(pressKey(shown->Command1, Qt::Key_Space));
        auto* photo = shownOver<pphoto>(*shown);
        QVERIFY(photo);
        // Shows that the focus really left the button. Without this the last focus check could
        // pass although nothing had been restored.
        QVERIFY(!shown->Command1.hasFocus());
        QVERIFY(leave(program, *photo));
        QVERIFY(!photo->isOpen());
        // Waited for before the focus is checked, since a Qt widget reports the focus only while
        // its window is active.
        QTRY_VERIFY(isActive(*shown));
        QVERIFY(shown->Command1.hasFocus());
        QCOMPARE(program.desktop.messages.shown, QList<platform::Message>());
    }

    // A window that gives up in its load step gives its opener back its input too.
    void editorThatCannotOpenLeavesTheMainWindowEnabled()
    {
        FamilyProgram program;
        // Removed after the fixture has opened the album, so the menu item can still be chosen and
        // the failure comes only when the editor tries to load the page.
        QVERIFY(QFile::remove(program.dataFile(u"family.001"_qs)));
        QVERIFY(choose(program.window->sagyou32));
        QVERIFY(!shownOver<note1>(*program.window));
        // Here one message is expected, in contrast to the passages above: the user has to be told
        // why no editor appeared.
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QVERIFY(program.window->isEnabled());
    }

    void openAlbumShowsTheAlbumItRead()
    {
        StandInDesk desk;
        fhiraku dialog(desk.desktop.services, desk.state, desk.mainWindow);
        dialog.showOver(desk.opener);
        QVERIFY(clickFile(dialog.File1, u"family.alb"_qs));
        QVERIFY(click(dialog.Command1));
        // The title and the owner come from the album file, not from the state, which was never
        // given the album in this test. The page menus come on last, after everything on the cover
        // has been shown.
        QCOMPARE(desk.mainWindow.requests,
                 QStringList({u"album menus 1"_qs, u"caption"_qs, u"title 家族"_qs, u"owner 山田 花子"_qs,
                              u"no cover"_qs, u"page menus 1"_qs}));
        QCOMPARE(desk.state.albumFileName, u"family.alb"_qs);
        QCOMPARE(desk.state.album, family);
        QVERIFY(!dialog.isOpen());
        QVERIFY(desk.opener.isEnabled());
    }

    void newAlbumShowsTheNewAlbumWithoutPages()
    {
        StandInDesk desk;
        shinkif dialog(desk.desktop.services, desk.state, desk.mainWindow);
        dialog.showOver(desk.opener);
        dialog.Text1.setText({});
        QVERIFY(type(dialog.Text1, u"trip.alb"_qs));
        QVERIFY(click(dialog.Command1));
        // Unlike opening an album, this turns the page menus off and asks for no title, owner or
        // cover.
        QCOMPARE(desk.mainWindow.requests,
                 QStringList({u"album menus 1"_qs, u"page menus 0"_qs, u"caption"_qs}));
        QCOMPARE(desk.state.albumFileName, u"trip.alb"_qs);
    }

    void coverPhotoShowsTheChosenPicture()
    {
        StandInDesk desk;
        desk.openFamily();
        hphoto dialog(desk.desktop.services, desk.state, desk.mainWindow);
        dialog.showOver(desk.opener);
        QVERIFY(clickFile(dialog.File1, u"blue.bmp"_qs));
        QVERIFY(click(dialog.Command1));
        QCOMPARE(desk.mainWindow.requests, QStringList({u"cover #0000ff"_qs}));
        // The album keeps the full path of the picture, not the bare name that was clicked in the
        // list.
        QCOMPARE(desk.state.album.coverPhotoPath, desk.dataDir.filePath(u"blue.bmp"_qs));
    }

    void textDialogsShowWhatTheyWrote()
    {
        StandInDesk desk;
        desk.openFamily();
        {
            // The inner scopes destroy each dialog before the next one is built over the same
            // opener, while the desk keeps collecting requests; the final list holds those of both
            // dialogs in order.
            taitoru title(desk.desktop.services, desk.state, desk.mainWindow);
            title.showOver(desk.opener);
            title.Text1.setText(u"夏"_qs);
            QVERIFY(click(title.Command1));
        }
        {
            shiyoush owner(desk.desktop.services, desk.state, desk.mainWindow);
            owner.showOver(desk.opener);
            owner.Text1.setText(u"花子"_qs);
            QVERIFY(click(owner.Command1));
        }
        QCOMPARE(desk.mainWindow.requests, QStringList({u"title 夏"_qs, u"owner 花子"_qs}));
    }

    void disabledMenusStayDisabledAfterADialogReturns_data()
    {
        // Only dialogs that can be reached with no album open belong here, because the test uses a
        // program without one.
        QTest::addColumn<DialogVisit>("dialog");
        QTest::newRow("new album") << visit(&main::sagyou10, &shinkif::Command2);
        QTest::newRow("open album") << visit(&main::sagyou11, &fhiraku::Command2);
        QTest::newRow("album deletion") << visit(&main::sagyou16, &fsakujo::Command2);
        QTest::newRow("data folder") << visit(&main::sagyou17, &deta::Command2);
        QTest::newRow("password setting") << visit(&main::sagyou18, &pass2::Command2);
        QTest::newRow("version") << visit(&main::ba, &bar::Command1);
    }

    // With no album open the Cover and Page menus themselves stay off, not only their items.
    void disabledMenusStayDisabledAfterADialogReturns()
    {
        QFETCH(DialogVisit, dialog);
        Program program;
        main& window = *program.window;
        // Checked before the visit too, so that the same check afterwards shows the dialog changed
        // nothing.
        QVERIFY(!window.sagyou20.action()->isEnabled());
        QVERIFY(dialog(program));
        QVERIFY(window.isEnabled());
        QVERIFY(!window.sagyou20.action()->isEnabled());
        QVERIFY(!window.sagyou30.action()->isEnabled());
        QVERIFY(!window.sagyou13.action()->isEnabled());
        // The counterpart of the checks above: the menus that need no album must still work, so a
        // window that came back with everything turned off would fail as well.
        QVERIFY(window.sagyou1.action()->isEnabled());
        QVERIFY(window.hlp.action()->isEnabled());
    }
};

// Supplies main for this test program. The moc include after it is needed because the class with
// Q_OBJECT is defined in a source file, not in a header.
POKOPERI_TEST_MAIN(TestWindowPlumbing)
#include "test_window_plumbing.moc"
