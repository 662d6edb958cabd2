// The platform controls driven as a user drives them: what a window's code can rely on.
#include "platform/testing/shown_windows.h"
#include "platform/testing/test_application.h"
#include "platform/testing/user_input.h"
#include "platform/windows/button.h"
#include "platform/windows/drive_list.h"
#include "platform/windows/file_list.h"
#include "platform/windows/folder_list.h"
#include "platform/windows/form.h"
#include "platform/windows/label.h"
#include "platform/windows/menu_item.h"
#include "platform/windows/single_window.h"
#include "platform/windows/text_box.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace platform;
using namespace platform::testing;

namespace {

// A window with one control of each kind, in the way the program's windows are written.
class sample : public Form
{
    Q_OBJECT

public:
    // The parts below are members built with `*this`, so they attach to the form in declaration
    // order and go before the form itself does. A new part has to stand after whatever it is
    // attached to.
    sample() : Form(u"見本"_qs, 6000, 4000) {}

    // The limit of 5 is what maxLengthCountsCharacters types against. Text2 and Text3 give no
    // limit, so text missing from them in boxesRefuseWhatCannotBeStored was refused for its
    // characters and not for its length.
    TextBox Text1{*this, {120, 120, 2000, 300}, mincho(10.5), {.maxLength = 5}};
    TextBox Text2{*this, {120, 480, 2000, 900}, mincho(10.5), {.multiLine = true}};
    TextBox Text3{*this, {120, 1500, 2000, 300}, mincho(10.5), {.masked = true, .ime = ImeMode::Disabled}};
    // Command1 and Command2 share one rectangle on purpose: laterShownButtonCoversTheOther needs
    // two buttons on the same spot. Moving either one would leave that test nothing to check.
    Button Command1{*this, {120, 2000, 1500, 375}, u"やめる"_qs, mincho(9)};
    Button Command2{*this, {120, 2000, 1500, 375}, u"アルバムへ"_qs, mincho(12)};
    Label Label1{*this, {2400, 120, 2000, 300}, u"パスワードは？"_qs, mincho(10.5, true)};
    // pge must be declared before pge1, pnashi and pge5, because their constructors take it as the
    // menu they belong to and members are initialised in declaration order.
    MenuItem pge{*this, u"Work(&W)"_qs};
    MenuItem pge1{pge, u"次ページ(&N)"_qs, QKeySequence(Qt::CTRL | Qt::Key_N)};
    MenuItem pnashi{pge, u"-"_qs};
    // Delete is also an editing key of a text box. The shortcut tests use that clash: with the
    // menu on, the key reaches this item, and with the menu off, it edits the focused box.
    MenuItem pge5{pge, u"削除(&D)"_qs, QKeySequence(Qt::Key_Delete)};

    // Gains one "load" for each run of Form_Load, so comparing the whole list with a single "load"
    // proves both that the step ran and that it did not run twice.
    QStringList events;
    // Counted apart from events because the order matters: 1 after show() means that the load step
    // ran while the window was not yet visible.
    int loadsWhileHidden = 0;

protected:
    void Form_Load() override
    {
        events.append(u"load"_qs);
        if (!isVisible())
            ++loadsWhileHidden;
        // Leaves Command1 uncovered at the start. It also serves as a trace of a repeated load: a
        // test that shows Command2 and later finds it hidden would know that this step ran again.
        Command2.hide();
    }
};

// Text boxes captioned the ways the program's windows caption them, for their accessible names.
class captioned : public Form
{
    Q_OBJECT

public:
    // The form's own caption is the name expected for Text4, which has no label near it, so it
    // must differ from the label texts.
    captioned() : Form(u"見本"_qs, 12000, 5000) {}

    Label Label1{*this, {120, 120, 1500, 300}, u"パスワードは？"_qs, mincho(10.5)};
    TextBox Text1{*this, {1800, 120, 2000, 300}, mincho(10.5)};
    // Built without a caption and filled in Form_Load from item. Text2 can therefore get its
    // expected name only if names are worked out after the load step.
    Label Label2{*this, {120, 600, 3000, 255}, {}, mincho(10.5)};
    TextBox Text2{*this, {120, 900, 3000, 855}, mincho(10.5), {.multiLine = true}};
    Label Label3{*this, {4200, 120, 3000, 255}, u"遠い見出し"_qs, mincho(10.5)};
    Label Label4{*this, {4200, 1900, 3000, 255}, u"すぐ上の見出し"_qs, mincho(10.5)};
    // Two labels stand above this box in the same column. Label4 ends at 1900 + 255 = 2155, 45
    // units above the box, and Label3 at 120 + 255 = 375, 1825 units above, so the nearer Label4
    // must win.
    TextBox Text3{*this, {4200, 2200, 3000, 300}, mincho(10.5)};
    TextBox Text4{*this, {120, 4000, 3000, 300}, mincho(10.5)};
    // The next column's label on the left reaches a pixel into the box's height: it captions the box above
    // it.
    Label Label5{*this, {7500, 120, 1500, 255}, u"天気"_qs, mincho(10.5)};
    Label Label6{*this, {9200, 120, 2500, 255}, u"感想"_qs, mincho(10.5)};
    // Label5 and Label6 both end at 120 + 255 = 375, 15 units below this box's top at 360. Label5
    // stops at 7500 + 1500 = 9000, just left of the box, so counting that small overlap as
    // "beside" would wrongly name the box 天気 instead of 感想.
    TextBox Text5{*this, {9200, 360, 2500, 855}, mincho(10.5), {.multiLine = true}};

    // Public so that a test can change it between two showings; Form_Load reads it afresh when it
    // runs.
    QString item = u"撮影場所"_qs;

protected:
    void Form_Load() override { Label2.setCaption(item); }
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without the ending. Windows are local to the test that uses them, so no
// state passes between tests. The input helpers return whether the input was taken, which lets a
// test assert a refusal as well as a success, while a QSignalSpy counts what the control reported.
class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void loadStepRunsBeforeTheWindowShows()
    {
        sample window;
        window.show();
        QCOMPARE(window.events, QStringList{u"load"_qs});
        QCOMPARE(window.loadsWhileHidden, 1);
        QVERIFY(window.isVisible());
        QVERIFY(window.isOpen());
        QCOMPARE(window.caption(), u"見本"_qs);
        window.close();
        QVERIFY(!window.isVisible());
        QVERIFY(!window.isOpen());
    }

    void showingAnOpenWindowRunsNoSecondLoad()
    {
        sample window;
        window.show();
        // Hiding is not closing: the window stays open, so the next show() must bring it back as
        // it was. textBoxesAreNamedAfterTheirCaptions covers the other case, where close()
        // followed by show() loads again.
        window.hide();
        window.Command2.show();
        window.show();
        QCOMPARE(window.events, QStringList{u"load"_qs});
        QVERIFY(window.isVisible());
        // Command2 was shown while the window was hidden. A second load would have hidden it
        // again, so this catches a repeated load by its effect and not just by the event list.
        QVERIFY(window.Command2.isShown());
    }

    void disablingTheOpenerLeavesTheNewWindowEnabled()
    {
        sample opener;
        opener.show();
        opener.setEnabled(false);
        sample opened;
        opened.show();
        QVERIFY(opened.isEnabled());
        QVERIFY(click(opened.Command1));
        QVERIFY(!click(opener.Command1));
    }

    // The opener records the window shown over it only while that window is open: once it closes, the
    // activation of the opener passes on to nothing, and the opener takes input again.
    void closedWindowIsNoLongerShownOverItsOpener()
    {
        sample opener;
        opener.show();
        sample shown;
        shown.showOver(opener);
        QCOMPARE(shownOver<sample>(opener), &shown);
        QVERIFY(!click(opener.Command1));

        shown.close();
        // The window object still exists at this point, so the null pointer comes from close() and
        // not from its destruction.
        QCOMPARE(shownOver<sample>(opener), nullptr);
        QVERIFY(opener.isEnabled());
        QVERIFY(click(opener.Command1));
    }

    void laterShownButtonCoversTheOther()
    {
        sample window;
        window.show();
        QSignalSpy quit(&window.Command1, &Button::clicked);
        QSignalSpy album(&window.Command2, &Button::clicked);
        QVERIFY(!window.Command2.isShown());
        // Has to come before Command2 is shown, while nothing covers Command1. This is the one
        // click that quit counts; the refused click further down must leave that count at 1.
        QVERIFY(click(window.Command1));
        window.Command2.show();
        window.Command2.setFocus();
        QVERIFY(window.Command2.hasFocus());
        QVERIFY(!click(window.Command1));
        QVERIFY(click(window.Command2));
        QCOMPARE(quit.count(), 1);
        QCOMPARE(album.count(), 1);
        // Enter clicks the button that has the focus.
        QVERIFY(pressKeys(window, QKeySequence(Qt::Key_Return)));
        QCOMPARE(album.count(), 2);
    }

    void enterIsReportedBeforeTheBoxTakesIt()
    {
        sample window;
        window.show();
        QStringList seen;
        // The handler copies the box's text at the moment of the signal. If the box inserted the
        // line break first, the copy would be "一行目\r\n" and not "一行目".
        connect(&window.Text2, &TextBox::keyPress, &window, [&](int keyAscii) {
            if (keyAscii == 13)
                seen.append(window.Text2.text());
        });
        QVERIFY(type(window.Text2, u"一行目"_qs));
        QVERIFY(pressEnter(window.Text2));
        QVERIFY(type(window.Text2, u"二行目"_qs));
        QCOMPARE(seen, QStringList{u"一行目"_qs});
        QCOMPARE(window.Text2.text(), u"一行目\r\n二行目"_qs);
        // Text that already has \r\n must come back unchanged: a setter or getter that expanded \n
        // blindly would give \r\r\n.
        window.Text2.setText(u"a\r\nb"_qs);
        QCOMPARE(window.Text2.text(), u"a\r\nb"_qs);
    }

    void maxLengthCountsCharacters()
    {
        sample window;
        window.show();
        // Six characters are typed and the sixth, と, is dropped. They take two bytes apiece in
        // code page 932, so a limit counted in bytes would have stopped after the second
        // character. type() still reports success, since the box did take input.
        QVERIFY(type(window.Text1, u"表ソ能写真と"_qs));
        QCOMPARE(window.Text1.text(), u"表ソ能写真"_qs);
    }

    // The record format cannot carry a double quote or a character without a code page 932 code.
    void boxesRefuseWhatCannotBeStored_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("double quote") << u"a\"b"_qs << u"ab"_qs;
        // The emoji lies outside the 16-bit range and takes two QChars in a QString. Both halves
        // must go; dropping one would leave a broken character between x and y.
        QTest::newRow("emoji") << QString::fromUcs4(U"x\U0001F600y") << u"xy"_qs;
        QTest::newRow("accented") << u"café"_qs << u"caf"_qs;
        // Guards against refusing too much: the circled digit and the half-width kana do have
        // codes in code page 932, although they lie outside plain kanji and kana.
        QTest::newRow("Japanese and symbols") << u"運動会①、ｶﾅ"_qs << u"運動会①、ｶﾅ"_qs;
    }

    void boxesRefuseWhatCannotBeStored()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        sample window;
        window.show();
        QVERIFY(type(window.Text2, typed));
        QCOMPARE(window.Text2.text(), kept);
        // Text3 is masked and has its input method disabled, yet it must filter by the same rule
        // as Text2, Japanese characters included.
        QVERIFY(type(window.Text3, typed));
        QCOMPARE(window.Text3.text(), kept);

        window.Text2.setText({});
        QVERIFY(paste(window.Text2, typed));
        // Typing is filtered character by character, but a paste is taken whole or not at all. For
        // a"b, typing leaves ab, while pasting into the emptied box leaves it empty.
        QCOMPARE(window.Text2.text(), isStorableText(typed) ? typed : QString());
        QVERIFY(paste(window.Text3, typed));
        // Text3 was not emptied, so an accepted paste lands after the typed text and the Japanese
        // row appears twice in a row; a refused one leaves just what typing had kept.
        QCOMPARE(window.Text3.text(), isStorableText(typed) ? kept + typed : kept);
    }

    void boxKeepsItsRequestedModes()
    {
        sample window;
        QVERIFY(window.Text3.isMasked());
        QCOMPARE(window.Text3.imeMode(), ImeMode::Disabled);
        QVERIFY(window.Text2.isMultiLine());
        QCOMPARE(window.Text1.maxLength(), 5);
    }

    void shortcutsActForTheWholeWindow()
    {
        sample window;
        window.show();
        QSignalSpy next(&window.pge1, &MenuItem::clicked);
        QSignalSpy remove(&window.pge5, &MenuItem::clicked);
        window.Text1.setText(u"abc"_qs);
        // The focus has to be in a box that holds text. Otherwise the unchanged "abc" at the end
        // would not show that Delete went to the menu item instead of the box.
        window.Text1.setFocus();
        QVERIFY(pressKeys(window, QKeySequence(Qt::CTRL | Qt::Key_N)));
        QVERIFY(pressKeys(window, QKeySequence(Qt::Key_Delete)));
        QCOMPARE(next.count(), 1);
        QCOMPARE(remove.count(), 1);
        QCOMPARE(window.Text1.text(), u"abc"_qs);
        QVERIFY(choose(window.pge1));
        QCOMPARE(next.count(), 2);
    }

    void disabledMenuDisablesItsItemsAndShortcuts()
    {
        sample window;
        window.show();
        QSignalSpy next(&window.pge1, &MenuItem::clicked);
        QSignalSpy remove(&window.pge5, &MenuItem::clicked);
        window.pge.setEnabled(false);
        // isEnabled() is the item's own setting and ignores its menu, while isAvailable() takes
        // the menu into account too. Keeping them apart lets the item return to its own state when
        // the menu is turned on again.
        QVERIFY(window.pge1.isEnabled());
        QVERIFY(!window.pge1.isAvailable());
        QVERIFY(!choose(window.pge1));
        window.Text1.setText(u"abc"_qs);
        window.Text1.setFocus();
        // Puts the cursor before the first character so that Delete has something to remove: "abc"
        // becomes "bc". With the cursor at the end, the key would change nothing even if it did
        // reach the box.
        QVERIFY(pressKeys(window, QKeySequence(Qt::Key_Home)));
        QVERIFY(pressKeys(window, QKeySequence(Qt::CTRL | Qt::Key_N)));
        QVERIFY(pressKeys(window, QKeySequence(Qt::Key_Delete)));
        QCOMPARE(next.count(), 0);
        QCOMPARE(remove.count(), 0);
        QCOMPARE(window.Text1.text(), u"bc"_qs); // Del went to the box

        window.pge.setEnabled(true);
        QVERIFY(pressKeys(window, QKeySequence(Qt::CTRL | Qt::Key_N)));
        QCOMPARE(next.count(), 1);
        window.pge1.setEnabled(false);
        QVERIFY(!choose(window.pge1));
        // Turning on a menu that is already on must not reach down and turn on an item that was
        // switched off by itself.
        window.pge.setEnabled(true);
        QVERIFY(!window.pge1.isAvailable());
    }

    // Qt turns a menu's caption on again with its window: a disabled menu must stay off all the same.
    void menuKeepsItsStateWhenItsWindowIsEnabledAgain()
    {
        sample window;
        window.show();
        window.pge.setEnabled(false);
        window.setEnabled(false);
        window.setEnabled(true);
        // Asks the QAction and not the MenuItem, because the action is what Qt itself switches;
        // the MenuItem could still report the right state while the menu on screen was wrong.
        QVERIFY(!window.pge.action()->isEnabled());
        QVERIFY(!window.pge1.action()->isEnabled());

        // The opposite order: a change made while the window is disabled must not be lost, and
        // takes effect once the window is enabled.
        window.setEnabled(false);
        window.pge.setEnabled(true);
        window.setEnabled(true);
        QVERIFY(window.pge.action()->isEnabled());
        QVERIFY(window.pge1.action()->isEnabled());
    }

    void disabledWindowTakesNoInput()
    {
        sample window;
        window.show();
        QSignalSpy next(&window.pge1, &MenuItem::clicked);
        window.setEnabled(false);
        QVERIFY(!choose(window.pge1));
        // A disabled window refuses the keys outright, so the helper returns false. With just the
        // menu disabled, as in disabledMenuDisablesItsItemsAndShortcuts, the same keys are taken
        // and simply trigger nothing.
        QVERIFY(!pressKeys(window, QKeySequence(Qt::CTRL | Qt::Key_N)));
        QVERIFY(!click(window.Command1));
        QVERIFY(!type(window.Text1, u"x"_qs));
        QCOMPARE(next.count(), 0);
        QVERIFY(window.isVisible());
    }

    void closeBoxIsOnlyARequest()
    {
        sample window;
        window.show();
        QSignalSpy pressed(&window, &Form::closeBoxPressed);
        QVERIFY(pressCloseBox(window));
        QCOMPARE(pressed.count(), 1);
        QVERIFY(window.isVisible());
        window.setEnabled(false);
        // The press itself goes through, but a disabled window does not pass it on, so the count
        // stays at 1. Closing from code must not raise the signal either, or a handler that calls
        // close() would be told again.
        QVERIFY(pressCloseBox(window));
        QCOMPARE(pressed.count(), 1);
        window.close();
        QCOMPARE(pressed.count(), 1);
    }

    void oneWindowOfAKindAtATime()
    {
        SingleWindow<sample> slot;
        sample& first = slot.open();
        QCOMPARE(first.events.size(), 1);
        sample& again = slot.open();
        QCOMPARE(&again, &first);
        QCOMPARE(first.events.size(), 1);
        first.close();
        QVERIFY(!first.isOpen());
        sample& fresh = slot.open();
        // A single "load" shows that this is a new object: reopening the old one would have added
        // a second entry to its list. Do not use first after this open().
        QCOMPARE(fresh.events, QStringList{u"load"_qs});
        QVERIFY(fresh.isOpen());
    }

    void fileListShowsMatchingNamesWithoutRegardToCase()
    {
        QTemporaryDir folder;
        for (const char* name : {"b.JPG", "a.jpg", "c.jpeg", "d.bmp", "e.png", "F.Wmf", "g.gif.txt", "h.alb"})
            QVERIFY(QFile(folder.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly));
        // A folder whose name fits *.jpg, to show that the list goes by the kind of entry as well
        // as by the pattern.
        QVERIFY(QDir(folder.path()).mkdir(u"sub.jpg"_qs));
        sample window;
        FileList File1{window, {2400, 600, 2000, 2000}, u"*.bmp;*.wmf;*.gif;*.jpg"_qs};
        window.show();
        // setFolder() returns a value that tests true on failure, hence the negation for success;
        // setPath() and setDrive() in the later tests work the same way.
        QVERIFY(!File1.setFolder(folder.path()));
        // The order ignores case too. Sorted by character code, F.Wmf and then a.jpg, b.JPG and
        // d.bmp would come out, because capitals precede small letters.
        QCOMPARE(File1.names(), (QStringList{u"a.jpg"_qs, u"b.JPG"_qs, u"d.bmp"_qs, u"F.Wmf"_qs}));
        QCOMPARE(File1.selectedName(), QString());

        QSignalSpy clicked(&File1, &FileList::clicked);
        QSignalSpy doubled(&File1, &FileList::doubleClicked);
        QVERIFY(clickFile(File1, u"b.JPG"_qs));
        QCOMPARE(File1.selectedName(), u"b.JPG"_qs);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(doubleClickFile(File1, u"d.bmp"_qs));
        QCOMPARE(File1.selectedName(), u"d.bmp"_qs);
        QCOMPARE(doubled.count(), 1);

        QVERIFY(File1.setFolder(folder.filePath(u"missing"_qs)));
        // A failed setFolder() keeps the folder shown before, so the list does not end up pointing
        // at a place that does not exist.
        QCOMPARE(File1.folder(), folder.path());
        File1.setEnabled(false);
        QVERIFY(!clickFile(File1, u"a.jpg"_qs));
    }

    void folderListOpensFoldersAboveAndInside()
    {
        QTemporaryDir folder;
        const QString root = QDir::toNativeSeparators(folder.path());
        QVERIFY(QDir(folder.path()).mkpath(u"写真表/夏"_qs));
        QVERIFY(QDir(folder.path()).mkdir(u"アルバム"_qs));
        QVERIFY(QDir(folder.path()).mkdir(u".hidden"_qs));
        sample window;
        FolderList Dir1{window, {2400, 600, 3000, 3000}};
        window.show();
        QSignalSpy changed(&Dir1, &FolderList::changed);
        QVERIFY(!Dir1.setPath(root));
        QCOMPARE(Dir1.path(), root);
        QCOMPARE(changed.count(), 1);
        const QStringList listed = listedFolders(Dir1);
        QCOMPARE(listed.first(), u"/"_qs);
        // The list starts at / and goes down through the folders above root, whose number depends
        // on where the temporary folder lies; so the last three entries are compared. 夏 is absent
        // because just one level below the current folder is listed.
        QCOMPARE(listed.mid(listed.size() - 3),
                 (QStringList{root, root + u"/アルバム"_qs, root + u"/写真表"_qs}));

        QVERIFY(openFolder(Dir1, root + u"/写真表"_qs));
        QCOMPARE(Dir1.path(), root + u"/写真表"_qs);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(listedFolders(Dir1).last(), root + u"/写真表/夏"_qs);
        QVERIFY(openFolder(Dir1, root));
        QCOMPARE(Dir1.path(), root);

        QVERIFY(Dir1.setPath(root + u"/missing"_qs));
        QVERIFY(Dir1.setPath(u"D:\\A"_qs));
        QCOMPARE(Dir1.path(), root);
        // Three successful moves so far: setPath(root), into 写真表 and back to root. The two refused
        // paths must add no signal.
        QCOMPARE(changed.count(), 3);
        QVERIFY(!Dir1.setPath(u"/"_qs));
        QCOMPARE(Dir1.path(), u"/"_qs);
    }

    // The lists read the folder as it is: a link counts as what it points to, and what is hidden, points
    // nowhere or is neither a file nor a folder is left out.
    void listsShowWhatLinksPointToAndLeaveOutTheRest()
    {
        QTemporaryDir folder;
        const QDir dir(folder.path());
        for (const char* name : {"plain.jpg", ".hidden.jpg"})
            QVERIFY(QFile(dir.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly));
        QVERIFY(dir.mkdir(u"sub"_qs) && dir.mkdir(u".hidden"_qs));
        QVERIFY(QFile::link(dir.filePath(u"plain.jpg"_qs), dir.filePath(u"linked.jpg"_qs)));
        // gone.jpg is not created, so this link points nowhere. Its name fits the pattern, which
        // leaves the missing target as the reason to drop it.
        QVERIFY(QFile::link(dir.filePath(u"gone.jpg"_qs), dir.filePath(u"dangling.jpg"_qs)));
        QVERIFY(QFile::link(dir.filePath(u"sub"_qs), dir.filePath(u"linked folder"_qs)));
        // A named pipe whose name fits *.jpg. It exists and is not a folder, so a check for those
        // two things alone would list it, and opening it to read could block.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(u"pipe.jpg"_qs)).constData(), 0600), 0);
        sample window;
        FolderList Dir1{window, {2400, 600, 3000, 3000}};
        FileList File1{window, {2400, 600, 2000, 2000}, u"*.jpg"_qs};
        window.show();
        QVERIFY(!File1.setFolder(folder.path()));
        QCOMPARE(File1.names(), (QStringList{u"linked.jpg"_qs, u"plain.jpg"_qs}));
        const QString root = QDir::toNativeSeparators(folder.path());
        QVERIFY(!Dir1.setPath(root));
        const QStringList listed = listedFolders(Dir1);
        // Compares everything after root, not just a few entries, so a hidden folder that slipped
        // in would fail the test.
        QCOMPARE(listed.mid(listed.indexOf(root) + 1),
                 (QStringList{root + u"/linked folder"_qs, root + u"/sub"_qs}));
    }

    void driveListFindsTheVolumeOfAPath()
    {
        sample window;
        DriveList Drive1{window, {2400, 120, 3000, 300}};
        window.show();
        QCOMPARE(Drive1.drives().first().root, u"/"_qs);
        QSignalSpy changed(&Drive1, &DriveList::changed);
        // The path need not exist: the test does not create 写真, and setDrive() looks for the
        // volume that holds the path. The home folder counts as a volume of its own here, ahead of
        // /.
        QVERIFY(!Drive1.setDrive(QDir::toNativeSeparators(QDir::homePath()) + u"/写真"_qs));
        QCOMPARE(Drive1.drive(), QDir::toNativeSeparators(QDir::homePath()));
        QVERIFY(!Drive1.setDrive(u"/usr/share"_qs));
        QCOMPARE(Drive1.drive(), u"/"_qs);
        // A lower bound, because the drive selected at the start is not checked: the first
        // setDrive() may or may not have been a change.
        QVERIFY(changed.count() >= 1);
        QVERIFY(Drive1.setDrive(u"\\\\server\\share"_qs));
        QVERIFY(Drive1.setDrive(QString()));
        QCOMPARE(Drive1.drive(), u"/"_qs);
    }

    // A Yes/No question that comes when the test scripted no answer fails that test, instead of quietly
    // taking No, and so does a message that shows the user English; the other tests of the executable still
    // run and pass, a message naming paths, files and packages among them.
    void questionNobodyScriptedOrAMessageInEnglishFailsTheTest()
    {
        // Runs as a separate program because its tests are meant to fail; inside this executable
        // those failures would count against this run.
        QProcess probe;
        probe.start(QStringLiteral(POKOPERI_UNSCRIPTED_QUESTION), QStringList());
        QVERIFY(probe.waitForFinished(60000));
        // Rules out a crash first, since exitCode() means something only after a normal exit.
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        const QString output = QString::fromUtf8(probe.readAllStandardOutput());
        QVERIFY2(
            output.contains(u"FAIL!  : UnscriptedQuestion::unscriptedQuestion() a question nobody scripted: "
                            u"\"ページを削除しますか？\" (削除)"_qs),
            qPrintable(output));
        QVERIFY2(
            output.contains(u"FAIL!  : UnscriptedQuestion::messageInEnglish() a message in English: "_qs),
            qPrintable(output));
        QVERIFY2(output.contains(u"PASS   : UnscriptedQuestion::scriptedQuestion()"_qs), qPrintable(output));
        QVERIFY2(output.contains(u"PASS   : UnscriptedQuestion::messageInJapaneseNamingFiles()"_qs),
                 qPrintable(output));
        QCOMPARE(probe.exitCode(), 2); // two failed tests
    }

    void textBoxesAreNamedAfterTheirCaptions()
    {
        captioned window;
        window.show();
        QCOMPARE(window.Text1.accessibleName(), u"パスワードは？"_qs); // on its left
        QCOMPARE(window.Text2.accessibleName(), u"撮影場所"_qs);       // above it, set when loading
        QCOMPARE(window.Text3.accessibleName(), u"すぐ上の見出し"_qs); // the nearest above
        QCOMPARE(window.Text4.accessibleName(), u"見本"_qs);           // no caption near it: the window's
        QCOMPARE(window.Text5.accessibleName(), u"感想"_qs);
        window.close();
        // Changed while the window is closed, so the new text reaches Label2 through the load step
        // of the next show(). The box's name must follow it and not stay as worked out the first
        // time.
        window.item = u"メモ"_qs;
        window.show();
        QCOMPARE(window.Text2.accessibleName(), u"メモ"_qs);
    }
};

POKOPERI_TEST_MAIN(TestPlatform)
#include "test_platform.moc"
