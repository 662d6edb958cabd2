// Start-up over every state of deta.dat and album.com, the password prompt, and the main window's menus,
// captions, help and version window, driven as a user would through the real widgets (offscreen).
#include "album/shinkif.h"
#include "app/bar.h"
#include "app/deta.h"
#include "app/main.h"
#include "app/pass1.h"
#include "app/password_entry.h"
#include "app/start_up.h"
#include "common/settings.h"
#include "platform/system/paths.h"
#include "platform/testing/scripted_services.h"
#include "platform/testing/shown_windows.h"
#include "platform/testing/test_application.h"
#include "platform/testing/user_input.h"
#include "tests/support/checked_files.h"
#include "tests/support/disk_faults.h"
#include "tests/support/lock_files.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

using namespace pokoperi;
using namespace platform::testing;
using platform::Message;
using pokoperi::testing::fileBytes;
using pokoperi::testing::putFile;

namespace {

// Stands in for album.com wherever no stored password could be read. The rows below expect it in
// state.password even when no prompt appears.
const QString defaultPassword = u"5297"_qs;

// A program folder of its own for each test, with the settings and password files the test gives it.
struct ProgramFolder
{
    // Removed with its contents when the struct goes, so a window working in this folder has to be
    // destroyed before it.
    QTemporaryDir dir;
    // QTemporaryDir gives its path without a final separator; the helpers below append bare file
    // names, so one is added here.
    QString path() const { return platform::withTrailingSeparator(dir.path()); }
    // Both folders are the same temporary one, so deta.dat, album.com and the lock lie side by
    // side. The empty last value gives no first data folder, and start-up then falls back to the
    // program folder.
    Installation installation() const { return {path(), path(), defaultPassword, {}}; }
    void settings(const QByteArray& bytes) const { putFile(path() + u"deta.dat"_qs, bytes); }
    void password(const QByteArray& bytes) const { putFile(path() + u"album.com"_qs, bytes); }
};

// The program started on a program folder with the given deta.dat and album.com ("-" for none), main window
// shown or guarded by the prompt.
struct Started
{
    // The order of these members matters twice. They are destroyed from the last to the first, so
    // the window goes before the state and services it was given and before its folder is removed.
    // The tests also unpack them by position, as folder, desktop, state and started; adding or
    // moving a member breaks each of those bindings.
    ProgramFolder folder;
    ScriptedServices desktop;
    AppState state;
    std::unique_ptr<main> window;

    // The files are put in place before the window is made, because start-up may read them as soon
    // as it exists. A test that needs to interfere between these steps, such as holding the lock
    // first, builds the parts by hand instead.
    explicit Started(const QByteArray& settings = "-", const QByteArray& password = "-")
    {
        // "-" rather than an empty text means no file, so that an empty file can be asked for as
        // well.
        if (settings != "-")
            folder.settings(settings);
        if (password != "-")
            folder.password(password);
        window = std::make_unique<main>(desktop.services, state, folder.installation());
        window->show();
    }
};

// The number of a process that has ended.
pid_t deadProcess()
{
    // The child leaves through _exit, so it runs none of the exit handlers and flushes none of the
    // buffers it inherited from the test program.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // Waiting first is what makes the number count as ended: a child that has exited but was not
    // waited for still has its entry in the process table and would look alive to a check by
    // number.
    return child;
}

// The whole message is compared: text, title and buttons. A changed caption fails the prompt tests
// just as a changed text does.
Message wrongEntry()
{
    return {u"もう一度、入力を！"_qs, u"残念"_qs, platform::MessageButtons::Ok};
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The tests share no fields: each makes its own folder, services and state,
// so they can run alone or in any order. Note that main is the program's window class here, not
// the entry point.
class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    // The rows fix three rules. deta.dat counts as a whole or not at all, a mark that is not empty
    // brings the prompt, and a password file that cannot be read still leaves the prompt, with the
    // default password and the data folder set back to the program folder.
    void startUpReadsTheSettings_data()
    {
        QTest::addColumn<QByteArray>("settings"); // "-" for no file
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QString>("dataFolder"); // "(program)" for the program folder
        // The second text of deta.dat, kept as read. What it says is not looked at, just whether
        // it is empty.
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("inForce");
        QTest::addColumn<bool>("prompt");
        const QByteArray none = "-";
        const QString program = u"(program)"_qs;
        QTest::newRow("no settings file") << none << none << program << QString() << defaultPassword << false;
        QTest::newRow("folder, no mark") << QByteArray("\"/srv/album\",\"\"\r\n") << none << u"/srv/album"_qs
                                         << QString() << defaultPassword << false;
        // One text where two are expected makes the record unusable, so even the readable folder
        // is dropped and the program folder is used.
        QTest::newRow("only the folder")
            << QByteArray("\"/srv/album\"\r\n") << none << program << QString() << defaultPassword << false;
        // The files hold Shift-JIS, here two bytes for each kanji. The space at the end of the
        // stored password is kept in state.password; it is ignored later, when an entry is
        // compared.
        QTest::newRow("password set")
            << QByteArray("\"/srv/album\",\"*\"\r\n") << QByteArray("\"\x94\xE9\x96\xA7 1 \"\r\n")
            << u"/srv/album"_qs << u"*"_qs << u"秘密 1 "_qs << true;
        QTest::newRow("any mark counts") << QByteArray("\"/srv/album\",\"x\"\r\n") << QByteArray("\"pw\"\r\n")
                                         << u"/srv/album"_qs << u"x"_qs << u"pw"_qs << true;
        // The mark survives although the password cannot be read, so the prompt still appears and
        // takes the default password. The folder does not survive: /srv/album gives way to the
        // program folder.
        QTest::newRow("mark but no password file") << QByteArray("\"/srv/album\",\"*\"\r\n") << none
                                                   << program << u"*"_qs << defaultPassword << true;
        // The closing quotation mark is missing, which has the same outcome as having no password
        // file.
        QTest::newRow("mark, damaged password file")
            << QByteArray("\"/srv/album\",\"*\"\r\n") << QByteArray("\"pw\r\n") << program << u"*"_qs
            << defaultPassword << true;
        // The byte 80 is no valid Shift-JIS character, so deta.dat is rejected. Without a mark
        // album.com plays no part: its readable password is not put in force.
        QTest::newRow("damaged folder") << QByteArray("\"\x80\",\"*\"\r\n") << QByteArray("\"pw\"\r\n")
                                        << program << QString() << defaultPassword << false;
        // Damage in the second text costs the first one too. A good folder is never combined with
        // a missing mark.
        QTest::newRow("damaged mark") << QByteArray("\"/srv/album\",\"\x80\"\r\n") << QByteArray("\"pw\"\r\n")
                                      << program << QString() << defaultPassword << false;
        // A default QByteArray differs from "-", so a file of zero bytes is really written here.
        QTest::newRow("empty settings file")
            << QByteArray() << none << program << QString() << defaultPassword << false;
    }

    void startUpReadsTheSettings()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, password);
        QFETCH(QString, dataFolder);
        QFETCH(QString, mark);
        QFETCH(QString, inForce);
        QFETCH(bool, prompt);
        ProgramFolder folder;
        if (settings != "-")
            folder.settings(settings);
        if (password != "-")
            folder.password(password);

        AppState state;
        // Set to something other than the expected 0, so the check below shows that startUp resets
        // it and does not merely leave it alone.
        state.editorMode = 2;
        startUp(state, folder.installation());
        QCOMPARE(passwordIsSet(state), prompt);
        QCOMPARE(state.programFolder, folder.path());
        // The rows are made before the temporary folder exists, so they hold a placeholder that is
        // replaced here by the real path.
        QCOMPARE(state.dataFolder, dataFolder == u"(program)" ? folder.path() : dataFolder);
        QCOMPARE(state.passwordMark, mark);
        QCOMPARE(state.password, inForce);
        QCOMPARE(state.editorMode, qint16(0));
        QVERIFY(state.albumFileName.isEmpty());
    }

    // Uses a deta.dat that is rejected, the case where defaults are put in force and might be
    // written back. The listing also shows that startUp itself makes no lock file.
    void startUpWritesNothing()
    {
        ProgramFolder folder;
        folder.settings("\"/srv/album\"\r\n");
        AppState state;
        startUp(state, folder.installation());
        QCOMPARE(QDir(folder.dir.path()).entryList(QDir::Files), QStringList{u"deta.dat"_qs});
    }

    // A folder may be given with or without its final separator. The root is the edge case: it
    // already is a separator and must not become two.
    void programFolderGetsOneSeparator()
    {
        AppState state;
        startUp(state, {u"/"_qs, u"/"_qs, defaultPassword, {}});
        QCOMPARE(state.programFolder, u"/"_qs);
        // Runs on the state the first call left, so the earlier folder must be replaced as well.
        startUp(state, {u"/opt/pokoperi"_qs, u"/opt/pokoperi/"_qs, defaultPassword, {}});
        QCOMPARE(state.programFolder, u"/opt/pokoperi/"_qs);
    }

    void workFolderEndsInOneSeparator_data()
    {
        QTest::addColumn<QString>("dataFolder");
        QTest::addColumn<QString>("workFolder");
        QTest::newRow("without") << u"/srv/album"_qs << u"/srv/album/"_qs;
        QTest::newRow("with") << u"/srv/album/"_qs << u"/srv/album/"_qs;
        // An empty data folder gives the root, since the separator is added to nothing.
        QTest::newRow("empty") << QString() << u"/"_qs;
        // In Shift-JIS the second byte of 表 is 5C, the code of the backslash. A check on encoded
        // bytes would take the name as already ending in a separator and add none; the check has
        // to work on characters.
        QTest::newRow("ends in 表") << u"/srv/写真表"_qs << u"/srv/写真表/"_qs;
    }

    void workFolderEndsInOneSeparator()
    {
        QFETCH(QString, dataFolder);
        QFETCH(QString, workFolder);
        AppState state;
        // The work folder is derived from the data folder and does not follow it by itself, so
        // refreshWorkFolder has to be called after the data folder changes.
        state.dataFolder = dataFolder;
        refreshWorkFolder(state);
        QCOMPARE(state.workFolder, workFolder);
    }

    void settingsAreWrittenAsTwoTexts()
    {
        ProgramFolder folder;
        AppState state;
        state.programFolder = folder.path();
        state.dataFolder = u"/srv/写真表"_qs;
        state.passwordMark = u"*"_qs;
        // The file functions return an optional error, so std::nullopt is success.
        QCOMPARE(writeSettings(state), std::nullopt);
        QFile file(folder.path() + u"deta.dat"_qs);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The exact bytes are fixed: both texts quoted, a comma between, CR LF at the end. The
        // folder again ends in 表, whose last byte 5C stands right before the closing quotation
        // mark and must be neither doubled nor read as an escape.
        QCOMPARE(file.readAll(), QByteArray("\"/srv/\x8E\xCA\x90\x5E\x95\x5C\",\"*\"\r\n"));
        // Reads into a fresh state that knows just the program folder, so the values compared
        // below can have come from nowhere but the file.
        AppState read;
        read.programFolder = folder.path();
        QCOMPARE(readSettings(read), std::nullopt);
        QCOMPARE(read.dataFolder, state.dataFolder);
        QCOMPARE(read.passwordMark, state.passwordMark);
    }

    // Spaces at either end are ignored on both sides, the ideographic space included; inside the
    // text they count, and so does case.
    void passwordComparison_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("right");
        QTest::newRow("same") << u"abc"_qs << u"abc"_qs << true;
        QTest::newRow("stored with a trailing space") << u"abc"_qs << u"abc "_qs << true;
        QTest::newRow("typed with spaces") << u"  abc "_qs << u"abc"_qs << true;
        QTest::newRow("ideographic spaces") << u"\u3000abc"_qs << u"abc\u3000"_qs << true;
        QTest::newRow("inner space counts") << u"a bc"_qs << u"abc"_qs << false;
        QTest::newRow("case counts") << u"ABC"_qs << u"abc"_qs << false;
        // The comparison alone accepts blank against blank. It is the prompt that keeps this from
        // letting anyone in, by ignoring blank entries before they are compared;
        // blankStoredPasswordCannotBeMatched covers that.
        QTest::newRow("blank stored, blank typed") << u" "_qs << u""_qs << true;
    }

    void passwordComparison()
    {
        QFETCH(QString, entry);
        QFETCH(QString, password);
        QFETCH(bool, right);
        QCOMPARE(isRightPassword(entry, password), right);
    }

    void mainWindowOpensAtOnceWithoutAPassword()
    {
        Started program;
        // Names the members of program by position and by reference, so what the window changes in
        // state and desktop is seen through these names.
        auto& [folder, desktop, state, started] = program;
        main& window = *started;
        QVERIFY(window.isVisible());
        QCOMPARE(openWindow<pass1>(), nullptr);
        QCOMPARE(window.caption(), u"ぽ・こ・ぺ・り => no file"_qs);
        QCOMPARE(state.password, defaultPassword);

        // The album menus are off; New, Open, Delete, the two settings, Exit and Help are on.
        for (platform::MenuItem* item :
             {&window.sagyou13, &window.sagyou19, &window.sagyou20, &window.sagyou30})
            QVERIFY(!item->isEnabled());
        // These items lie inside the two menus switched off above. isAvailable also takes the menu
        // around an item into account, which isEnabled on the item alone would not tell.
        for (platform::MenuItem* item : {&window.sagyou21, &window.sagyou22, &window.sagyou23,
                                         &window.sagyou31, &window.sagyou32, &window.sagyou33})
            QVERIFY(!item->isAvailable());
        for (platform::MenuItem* item :
             {&window.sagyou10, &window.sagyou11, &window.sagyou16, &window.sagyou17, &window.sagyou18,
              &window.owari, &window.mokuji, &window.keyw, &window.ba})
            QVERIFY(item->isAvailable());
    }

    void menusCarryTheirCaptionsInOrder()
    {
        ProgramFolder folder;
        ScriptedServices desktop;
        AppState state;
        // Not shown: captions and shortcuts are there as soon as the window is made.
        main window(desktop.services, state, folder.installation());
        // Gives the menu's own caption first, then its items in order with "-" for a separator, so
        // one comparison covers the texts, their order and the grouping.
        const auto captions = [](const platform::MenuItem& menu) {
            QStringList all{menu.caption()};
            for (const platform::MenuItem* item : menu.items())
                all.append(item->isSeparator() ? u"-"_qs : item->caption());
            return all;
        };
        QCOMPARE(captions(window.sagyou1),
                 (QStringList{u"ﾌｧｲﾙ(&F)"_qs, u"新規作成(&N)"_qs, u"開く(&O)"_qs, u"閉じる(&C)"_qs,
                              u"ファイル削除(&D)"_qs, u"-"_qs, u"データ・ドライブ設定(&D)"_qs,
                              u"パスワード設定(&P)"_qs, u"アルバム内容項目設定(&K)"_qs, u"-"_qs,
                              u"おわり(&Q)"_qs}));
        QCOMPARE(captions(window.sagyou20), (QStringList{u"表紙(&O)"_qs, u"タイトル入力(&T)"_qs,
                                                         u"表紙写真登録(&P)"_qs, u"使用者名登録(&U)"_qs}));
        QCOMPARE(captions(window.sagyou30),
                 (QStringList{u"ページ(&P)"_qs, u"新規作成(&N)"_qs, u"編集(&H)"_qs, u"一覧(&I)"_qs}));
        QCOMPARE(captions(window.hlp), (QStringList{u"ﾍﾙﾌﾟ(&H)"_qs, u"目次(&C)"_qs, u"ｷｰﾜｰﾄﾞ検索(&S)"_qs,
                                                    u"-"_qs, u"ﾊﾞｰｼﾞｮﾝ情報(&A)"_qs}));
        QCOMPARE(window.sagyou10.shortcut(), QKeySequence(u"Ctrl+N"_qs));
        QCOMPARE(window.sagyou11.shortcut(), QKeySequence(u"Ctrl+O"_qs));
        QCOMPARE(window.sagyou17.shortcut(), QKeySequence(u"Ctrl+D"_qs));
        QCOMPARE(window.sagyou19.shortcut(), QKeySequence(u"Ctrl+K"_qs));
        QCOMPARE(window.owari.shortcut(), QKeySequence(u"Ctrl+Q"_qs));
        QCOMPARE(window.sagyou21.shortcut(), QKeySequence(u"Ctrl+T"_qs));
        QCOMPARE(window.sagyou23.shortcut(), QKeySequence(u"Ctrl+U"_qs));
        QCOMPARE(window.mokuji.shortcut(), QKeySequence(u"Ctrl+C"_qs));
        QCOMPARE(window.keyw.shortcut(), QKeySequence(u"Ctrl+S"_qs));
        QCOMPARE(window.ba.shortcut(), QKeySequence(u"Ctrl+A"_qs));
        // Items without a shortcut are checked too, so that one added by accident, perhaps
        // clashing with a key above, is noticed.
        for (platform::MenuItem* item :
             {&window.sagyou13, &window.sagyou16, &window.sagyou18, &window.sagyou22, &window.sagyou31,
              &window.sagyou32, &window.sagyou33})
            QVERIFY(item->shortcut().isEmpty());
    }

    void albumAndPageMenusFollowTheAlbum()
    {
        Started program;
        auto& [folder, desktop, state, started] = program;
        main& window = *started;

        // Sets up an open album by hand, without any file: the state is filled first, then the
        // window is told to show it. The window's captions and picture do not follow the state by
        // themselves, hence the separate calls.
        state.albumFileName = u"trip.alb"_qs;
        state.album = {u"trip"_qs, u"l1"_qs, {}, {}, {}, {}, u"夏の旅"_qs, u"/p/a.jpg"_qs, u"花子"_qs, 3};
        // Album menus on and page menus off: sagyou31 can then be used, while sagyou32 and
        // sagyou33 wait for setPageMenus(true).
        window.setAlbumMenus(true);
        window.setPageMenus(false);
        window.showAlbumCaption();
        window.Label1.setCaption(state.album.title);
        window.Label2.setCaption(state.album.ownerName);
        // The pixels are never set or looked at; the picture just has to be there, so that its
        // removal on closing can be seen.
        window.Image3.setPicture(QImage(4, 4, QImage::Format_RGB32));
        // With an album open an ideographic space stands before the arrow; with none open it is an
        // ordinary space. The two look much alike but compare as different.
        QCOMPARE(window.caption(), u"ぽ・こ・ぺ・り\u3000=> trip.alb"_qs);
        QVERIFY(window.sagyou31.isAvailable());
        QVERIFY(!window.sagyou32.isAvailable());
        QVERIFY(!window.sagyou33.isAvailable());
        window.setPageMenus(true);
        QVERIFY(window.sagyou32.isAvailable());
        QVERIFY(window.sagyou33.isAvailable());

        // choose answers whether the item could be chosen, so this also shows that closing became
        // possible with setAlbumMenus(true).
        QVERIFY(choose(window.sagyou13));
        QCOMPARE(window.caption(), u"ぽ・こ・ぺ・り => no file"_qs);
        QVERIFY(window.Label1.caption().isEmpty());
        QVERIFY(window.Label2.caption().isEmpty());
        QVERIFY(window.Image3.picture().isNull());
        QVERIFY(!window.sagyou20.isEnabled());
        QVERIFY(!window.sagyou30.isEnabled());
        QVERIFY(!window.sagyou13.isEnabled());
        QVERIFY(!window.sagyou19.isEnabled());
        QVERIFY(!window.sagyou32.isAvailable()); // out of reach with the Page menu
        QVERIFY(state.albumFileName.isEmpty());
        QVERIFY(state.album.albumName.isEmpty());
        // The rest of the closed album stays for the next new album.
        QCOMPARE(state.album.title, u"夏の旅"_qs);
        // Closing clears the file name and the album name alone, so code that asks whether an
        // album is open cannot go by the title, cover or page count.
        QCOMPARE(state.album.coverPhotoPath, u"/p/a.jpg"_qs);
        QCOMPARE(state.album.pageCount, qint16(3));
    }

    void helpCommandsReachTheViewer()
    {
        Started program;
        auto& [folder, desktop, state, started] = program;
        main& window = *started;
        // Asked for before the contents, this request goes out without a file name. The contents
        // command sets the window's help file, so the same item chosen again below sends the name
        // along. The order of these calls is what the expected list checks.
        QVERIFY(choose(window.keyw));
        QVERIFY(pressKeys(window, QKeySequence(u"Ctrl+C"_qs)));
        QVERIFY(choose(window.keyw));
        const QString helpFile = folder.path() + u"ぽこぺり.hlp"_qs;
        QCOMPARE(window.helpFile(), helpFile);
        // Leaving through the menu shortcut first tells the viewer to quit, then ends the program.
        QVERIFY(pressKeys(window, QKeySequence(u"Ctrl+Q"_qs)));
        QCOMPARE(desktop.help.requests,
                 (QStringList{u"help on help "_qs, u"contents "_qs + helpFile, u"help on help "_qs + helpFile,
                              u"quit "_qs + helpFile}));
        // The scripted services count endings instead of ending the process, so the test can go on
        // and look at the outcome.
        QCOMPARE(desktop.programExit.endings, 1);
        QVERIFY(desktop.messages.shown.isEmpty());
    }

    void closeBoxEndsTheProgramWithoutTheHelpViewer()
    {
        Started program;
        auto& [folder, desktop, state, started] = program;
        main& window = *started;
        QVERIFY(pressCloseBox(window));
        QCOMPARE(desktop.programExit.endings, 1);
        // No help command was given before, and closing the window sends none of its own.
        QVERIFY(desktop.help.requests.isEmpty());
    }

    void versionWindowHoldsTheMainWindowUntilReturn()
    {
        Started program;
        auto& [folder, desktop, state, started] = program;
        main& window = *started;
        QVERIFY(pressKeys(window, QKeySequence(u"Ctrl+A"_qs)));
        // Looks for the window of this type shown over the main window, and gives null if there is
        // none.
        bar* version = shownOver<bar>(window);
        QVERIFY(version);
        QVERIFY(version->isVisible());
        QVERIFY(!window.isEnabled());
        QCOMPARE(version->caption(), u"ﾊﾞｰｼﾞｮﾝ情報"_qs);
        // A disabled main window takes no shortcut, whichever window has the keyboard.
        QVERIFY(!pressKeys(window, QKeySequence(u"Ctrl+Q"_qs)));
        // The key reaches the version window, which has no such command: the press succeeds and
        // yet nothing ends.
        QVERIFY(pressKeys(*version, QKeySequence(u"Ctrl+Q"_qs)));
        QCOMPARE(desktop.programExit.endings, 0);
        // The close box is pressed but ignored. The window can be left through its button, as
        // below.
        QVERIFY(pressCloseBox(*version));
        QVERIFY(version->isVisible());

        QVERIFY(click(version->Command1));
        // The pointer is still used after the click, so the test relies on the version window
        // being hidden and not deleted at once.
        QVERIFY(!version->isVisible());
        QCOMPARE(shownOver<bar>(window), nullptr);
        QVERIFY(window.isEnabled());
    }

    void promptGuardsTheMainWindow()
    {
        // The stored password ends in a space, which the entries below do not type.
        Started program("\"/srv/album\",\"*\"\r\n", "\"Hanako \"\r\n");
        auto& [folder, desktop, state, started] = program;
        main& window = *started;
        pass1* prompt = openWindow<pass1>();
        QVERIFY(prompt);
        QVERIFY(prompt->isVisible());
        // show() was called on the main window as well, but it must stay hidden until the password
        // has been given.
        QVERIFY(!window.isVisible());
        QCOMPARE(prompt->caption(), u"確認"_qs);
        QVERIFY(!prompt->Command2.isShown());
        QVERIFY(prompt->Text1.isMasked());
        QVERIFY(prompt->Text1.hasFocus());

        // Blank entries do nothing and are not counted.
        QVERIFY(pressEnter(prompt->Text1));
        QVERIFY(type(prompt->Text1, u"   "_qs));
        QVERIFY(pressEnter(prompt->Text1));
        QCOMPARE(prompt->wrongEntryCount(), qint16(0));
        QVERIFY(desktop.messages.shown.isEmpty());

        // Takes out the spaces typed above, so that the next entry stands alone.
        prompt->Text1.setText({});
        QVERIFY(type(prompt->Text1, u"hanako"_qs)); // case counts
        QVERIFY(pressEnter(prompt->Text1));
        QCOMPARE(desktop.messages.shown, QList<Message>{wrongEntry()});
        // A wrong entry empties the box, so the next one can be typed without clearing it.
        QVERIFY(prompt->Text1.text().isEmpty());

        // A leading space typed here and a trailing one in the file: both are ignored, and the
        // entry is right.
        QVERIFY(type(prompt->Text1, u" Hanako"_qs));
        QVERIFY(pressEnter(prompt->Text1));
        QVERIFY(prompt->Command2.isShown());
        QVERIFY(prompt->Command2.hasFocus());
        QVERIFY(!click(prompt->Command1)); // covered by "アルバムへ"
        QCOMPARE(desktop.messages.shown.size(), 1);

        // The right entry alone does not open the main window; it brings up this button, and the
        // click goes on to the album.
        QVERIFY(click(prompt->Command2));
        QVERIFY(window.isVisible());
        QVERIFY(!prompt->isVisible());
        QCOMPARE(openWindow<pass1>(), nullptr);
        QCOMPARE(desktop.programExit.endings, 0);
    }

    // The count runs over the whole life of the prompt: one and two make 2, the right entry
    // between leaves it at 2, three makes 3, and four makes 4 and ends the program.
    void fourthWrongEntryEndsTheProgram()
    {
        Started program("\"/srv/album\",\"*\"\r\n", "\"right\"\r\n");
        auto& [folder, desktop, state, started] = program;
        main& window = *started;
        pass1* prompt = openWindow<pass1>();
        QVERIFY(prompt);
        for (const QString& entry : {u"one"_qs, u"two"_qs}) {
            QVERIFY(type(prompt->Text1, entry));
            QVERIFY(pressEnter(prompt->Text1));
        }
        // A right entry shows "アルバムへ" but does not reset the count.
        QVERIFY(type(prompt->Text1, u"right"_qs));
        QVERIFY(pressEnter(prompt->Text1));
        QVERIFY(prompt->Command2.isShown());
        // Unlike a wrong entry, the right one is not followed by an emptied box that the test
        // could count on, so it is cleared by hand.
        prompt->Text1.setText({});
        QVERIFY(type(prompt->Text1, u"three"_qs));
        QVERIFY(pressEnter(prompt->Text1));
        QCOMPARE(desktop.programExit.endings, 0);
        // The button stays after a later wrong entry: a right entry is not taken back.
        QVERIFY(prompt->Command2.isShown());
        QVERIFY(type(prompt->Text1, u"four"_qs));
        QVERIFY(pressEnter(prompt->Text1));

        // Replaces the usual message at the fourth wrong entry, so the list holds three of the
        // usual and then this one, not four and a farewell.
        const Message farewell{u"残念！ またね・・！"_qs, u"残念"_qs, platform::MessageButtons::Ok};
        QCOMPARE(desktop.messages.shown,
                 (QList<Message>{wrongEntry(), wrongEntry(), wrongEntry(), farewell}));
        QCOMPARE(desktop.programExit.endings, 1);
        QVERIFY(!window.isVisible());
    }

    // There is a mark but no album.com, so the prompt appears with the default password in force.
    void quitInThePromptEndsTheProgram()
    {
        Started program("\"/srv/album\",\"*\"\r\n");
        auto& [folder, desktop, state, started] = program;
        pass1* prompt = openWindow<pass1>();
        QVERIFY(prompt);
        QCOMPARE(state.password, defaultPassword);
        // As in the version window, the close box is ignored; Command1 is the way out.
        QVERIFY(pressCloseBox(*prompt));
        QVERIFY(prompt->isVisible());
        QVERIFY(click(prompt->Command1));
        QCOMPARE(desktop.programExit.endings, 1);
        QVERIFY(desktop.messages.shown.isEmpty());
    }

    void blankStoredPasswordCannotBeMatched()
    {
        Started program("\"/srv/album\",\"*\"\r\n", "\"  \"\r\n");
        auto& [folder, desktop, state, started] = program;
        pass1* prompt = openWindow<pass1>();
        QVERIFY(prompt);
        QVERIFY(type(prompt->Text1, u"  "_qs));
        QVERIFY(pressEnter(prompt->Text1));
        QVERIFY(type(prompt->Text1, u"x"_qs));
        QVERIFY(pressEnter(prompt->Text1));
        // Two entries but one message: the blank one was ignored, and x was counted as wrong.
        QCOMPARE(desktop.messages.shown, QList<Message>{wrongEntry()});
        QVERIFY(!prompt->Command2.isShown());
    }

    // Two copies would race on the same albums: the second is told and ends before it reads or writes a
    // file, even the temporary files it would otherwise clear.
    void aSecondCopyEndsBeforeItTouchesAnyFile()
    {
        ProgramFolder folder;
        QTemporaryDir data;
        // A mark and a password are set, so a start that went on past the lock would show itself
        // by opening the prompt.
        folder.settings("\"" + QFile::encodeName(data.path()) + "\",\"*\"\r\n");
        folder.password("\"secret\"\r\n");
        // A temporary file carries the number of the process writing it. With the number of an
        // ended process, this is just what a normal start would clear, so its survival shows that
        // the second copy stopped before that step.
        const QString left = data.filePath(u"trip.alb.%1.pokoperi-tmp"_qs.arg(deadProcess()));
        QVERIFY(putFile(left, "half"));
        // QLockFile refuses a second lock on the same file even within one process, so the test
        // itself can play the running copy. A wait of 0 makes tryLock answer at once.
        QLockFile running(folder.path() + u"pokoperi.lock"_qs);
        QVERIFY(running.tryLock(0));

        ScriptedServices desktop;
        AppState state;
        main window(desktop.services, state, folder.installation());
        window.show();
        QCOMPARE(desktop.messages.shown, (QList<Message>{{u"ぽこぺりはすでに起動しています。"_qs,
                                                          u"ぽこぺり"_qs, platform::MessageButtons::Ok}}));
        QCOMPARE(desktop.programExit.endings, 1);
        QVERIFY(state.dataFolder.isEmpty() && state.passwordMark.isEmpty()); // deta.dat was not read
        QCOMPARE(openWindow<pass1>(), nullptr);
        QVERIFY(QFile::exists(left));
    }

    // Whatever lies under the lock's name, the user is never locked out and the start never hangs: a lock
    // no running copy holds is taken over, and anything that is not a file is moved aside, kept as it was;
    // a lock naming another computer asks whether the copy there still runs.
    void lockFilesAtStart_data()
    {
        using pokoperi::testing::LockEntry;
        // Carried as an int and turned back into a LockEntry in the test, which spares registering
        // the enum with Qt's type system.
        QTest::addColumn<int>("entry");
        // Empty means that no question is expected, and no answer is prepared.
        QTest::addColumn<QString>("answer"); // to the question whether the other computer's copy still runs
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("setAside"); // the kind of what was moved aside: "folder", "link", "pipe"
        const QString none;
        QTest::newRow("empty, as a kill right after its making leaves it")
            << int(LockEntry::Empty) << none << true << QString();
        QTest::newRow("garbage") << int(LockEntry::Garbage) << none << true << QString();
        QTest::newRow("a folder") << int(LockEntry::Folder) << none << true << u"folder"_qs;
        QTest::newRow("a link that leads nowhere")
            << int(LockEntry::DanglingLink) << none << true << u"link"_qs;
        QTest::newRow("a link to a file of the user's")
            << int(LockEntry::LinkToAFile) << none << true << u"link"_qs;
        QTest::newRow("a named pipe") << int(LockEntry::Pipe) << none << true << u"pipe"_qs;
        // What counts is the button: No ends this start and leaves the lock alone, Yes takes the
        // lock over and goes on.
        QTest::newRow("another computer's, that copy still running")
            << int(LockEntry::OtherComputer) << u"No"_qs << false << QString();
        QTest::newRow("another computer's, that copy gone")
            << int(LockEntry::OtherComputer) << u"Yes"_qs << true << QString();
        QTest::newRow("held by a running copy") << int(LockEntry::LiveHolder) << none << false << QString();
        // Nothing is asked here, although the lock names another computer: it is really held, so
        // the user is told with a plain Ok and the start ends.
        QTest::newRow("held by a running copy on another computer")
            << int(LockEntry::LiveHolderAbroad) << none << false << QString();
    }

    void lockFilesAtStart()
    {
        using pokoperi::testing::LockEntry;
        QFETCH(int, entry);
        QFETCH(QString, answer);
        QFETCH(bool, starts);
        QFETCH(QString, setAside);
        ProgramFolder folder;
        QTemporaryDir data;
        folder.settings("\"" + QFile::encodeName(data.path()) + "\",\"\"\r\n");
        const QString lock = folder.path() + u"pokoperi.lock"_qs;
        // Made before the window and so destroyed after it, which keeps the entry in place for the
        // window's whole life.
        pokoperi::testing::PutLock put(lock, LockEntry(entry));
        QVERIFY(put.isPut());
        // Read just when the lock is an ordinary file. Opening a named pipe that nobody writes to
        // would hang the test, and a folder has no bytes to read.
        const QByteArray before =
            QFileInfo(lock).isFile() && !QFileInfo(lock).isSymLink() ? fileBytes(lock) : "";

        ScriptedServices desktop;
        // The answer has to be waiting before the window is made, because the question comes up
        // during the start.
        if (!answer.isEmpty())
            desktop.messages.answer(
                {answer == u"Yes"_qs ? platform::MessageAnswer::Yes : platform::MessageAnswer::No});
        AppState state;
        main window(desktop.services, state, folder.installation());
        window.show();
        QCOMPARE(desktop.programExit.endings, starts ? 0 : 1);
        const QList<Message>& shown = desktop.messages.shown;
        if (LockEntry(entry) == LockEntry::OtherComputer) {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().buttons, platform::MessageButtons::YesNo);
            // The question must name both the other computer and the path of the lock, so the user
            // can tell which copy and which file are meant.
            QVERIFY2(shown.first().text.contains(u"「taro-no-pc」"_qs) && shown.first().text.contains(lock),
                     qPrintable(shown.first().text));
        } else if (LockEntry(entry) == LockEntry::LiveHolder) {
            QCOMPARE(shown, (QList<Message>{{u"ぽこぺりはすでに起動しています。"_qs, u"ぽこぺり"_qs,
                                             platform::MessageButtons::Ok}}));
        } else if (LockEntry(entry) == LockEntry::LiveHolderAbroad) {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().buttons, platform::MessageButtons::Ok);
            QVERIFY2(shown.first().text.contains(u"「taro-no-pc」"_qs), qPrintable(shown.first().text));
        } else {
            QVERIFY(shown.isEmpty());
        }

        if (starts) {
            // Held now by this copy, and naming this computer.
            QVERIFY(window.isVisible());
            // isFile follows links, so a link to an ordinary file would pass it; the second check
            // rules that out.
            QVERIFY(QFileInfo(lock).isFile() && !QFileInfo(lock).isSymLink());
            QVERIFY(pokoperi::testing::isLockedByAnyone(lock));
            // QLockFile writes the process number on the first line and the host name on the
            // third. Other starts judge the lock by these two, so both must be this copy's own.
            const QList<QByteArray> lines = fileBytes(lock).split('\n');
            QVERIFY(lines.size() >= 3);
            QCOMPARE(lines[0], QByteArray::number(QCoreApplication::applicationPid()));
            QCOMPARE(QString::fromUtf8(lines[2]), QSysInfo::machineHostName());
        } else {
            QCOMPARE(fileBytes(lock), before); // left as the other copy wrote it
            QVERIFY(state.dataFolder.isEmpty());
        }
        // The name under which a folder, link or pipe is kept after it has been moved out of the
        // lock's way.
        const QString aside = lock + u".set-aside"_qs;
        // The file inside must have come along unchanged: the folder is renamed, not emptied.
        if (setAside == u"folder"_qs)
            QCOMPARE(fileBytes(aside + u"/inside.txt"_qs), QByteArray("kept\n"));
        else if (setAside == u"link"_qs)
            QVERIFY(QFileInfo(aside).isSymLink());
        else if (setAside == u"pipe"_qs)
            QVERIFY(QFileInfo(aside).exists() && !QFileInfo(aside).isFile() && !QFileInfo(aside).isDir());
        else
            QVERIFY(!QFileInfo(aside).exists() && !QFileInfo(aside).isSymLink());
        // The link was moved, not followed: had the lock been written through it, the user's own
        // file would have been overwritten.
        if (LockEntry(entry) == LockEntry::LinkToAFile)
            QCOMPARE(fileBytes(lock + u".target"_qs), QByteArray("the user's own\n"));
    }

    // An installed program keeps its settings in a hidden folder; the albums made before a data folder is
    // chosen go to a folder the user sees and backs up, made when the first album is written, and the data
    // folder window opens there.
    void anInstalledProgramsFirstAlbumsGoWhereTheUserSeesThem()
    {
        ProgramFolder folder;
        QTemporaryDir pictures;
        const QString first = pictures.filePath(u"ぽこぺり"_qs) + u'/';
        // A copy with just the first data folder changed; the settings still lie in the temporary
        // program folder, as for an installed program.
        Installation installed = folder.installation();
        installed.firstDataFolder = first;
        ScriptedServices desktop;
        AppState state;
        main window(desktop.services, state, installed);
        window.show();
        QCOMPARE(state.dataFolder, first);
        // Making the folder waits for the first write, so a user who looks around and leaves finds
        // no empty folder in the pictures.
        QVERIFY(!QFileInfo::exists(first)); // nothing is made at start

        // Checked for null here, because the next line uses the window without asking again.
        QVERIFY(choose(window.sagyou10) && shownOver<shinkif>(window));
        shinkif* dialog = shownOver<shinkif>(window);
        dialog->Text1.setText({});
        QVERIFY(type(dialog->Text1, u"trip.alb"_qs) && click(dialog->Command1));
        // The folder did not exist a moment ago, so writing the album must have made it as well.
        QVERIFY(QFileInfo(first + u"trip.alb"_qs).isFile());
        QCOMPARE(state.albumFileName, u"trip.alb"_qs);
        QVERIFY(desktop.messages.shown.isEmpty());

        QVERIFY(choose(window.sagyou17) && shownOver<deta>(window));
        // The folder list gives its path without the final separator, so that is cut from the
        // expected one.
        QCOMPARE(shownOver<deta>(window)->Dir1.path(), first.chopped(1));
        // Neither an album nor a deta.dat has gone to the program folder: using the first data
        // folder does not save it as the chosen one.
        QCOMPARE(QDir(folder.dir.path()).entryList(QDir::Files), QStringList{u"pokoperi.lock"_qs});
    }

    // The installed program, run from the folders it is installed in (bin/ beside share/pokoperi/ with its
    // manual), keeps its settings in the user's hidden folder and its first albums in a folder ぽこぺり of
    // the user's Pictures folder: not in the Pictures folder itself, among the user's other pictures.
    void anInstalledProgramsFirstDataFolderIsItsOwnFolderInPictures()
    {
        QTemporaryDir installed;
        QTemporaryDir home;
        const QDir root(installed.path());
        // Rebuilds the layout of an installation, since the program under test is to recognise it
        // from the place it runs from.
        QVERIFY(root.mkpath(u"bin"_qs) && root.mkpath(u"share/pokoperi"_qs));
        const QString program = root.filePath(u"bin/pokoperi"_qs);
        // The copy keeps the permissions of the original, so it can be started.
        QVERIFY(QFile::copy(QStringLiteral(POKOPERI_INSTALLATION_PROBE), program));
        QVERIFY(putFile(root.filePath(u"share/pokoperi/ぽこぺり.hlp"_qs), "manual"));
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // All three are redirected, so the result does not depend on the folders of the user
        // running the tests. XDG_CONFIG_HOME matters for the pictures: Qt reads a user's own
        // choice of Pictures folder from a file there, and without one takes Pictures under HOME.
        environment.insert(u"HOME"_qs, home.path());
        environment.insert(u"XDG_CONFIG_HOME"_qs, home.filePath(u".config"_qs));
        environment.insert(u"XDG_DATA_HOME"_qs, home.filePath(u".local/share"_qs));
        probe.setProcessEnvironment(environment);
        probe.start(program, QStringList());
        QVERIFY(probe.waitForFinished(30000));
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        const QStringList lines =
            QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines, (QStringList{u"settings "_qs + home.filePath(u".local/share/pokoperi/"_qs),
                                     u"albums "_qs + home.filePath(u"Pictures/ぽこぺり/"_qs)}));
    }

    // A settings folder that cannot be written (a copy on a read-only medium) takes no lock file; the program
    // starts all the same, as there is nothing to race on.
    void aSettingsFolderWithoutRoomForTheLockStillStarts()
    {
        ProgramFolder folder;
        folder.settings("\"/srv/album\",\"\"\r\n");
        ScriptedServices desktop;
        AppState state;
        // Applied after deta.dat is written, since nothing can be added afterwards. Declared after
        // the folder, it is also undone before the folder is removed.
        pokoperi::testing::ReadOnlyFolder readOnly(folder.dir.path());
        // Without this check the test could pass on a folder that was still writable, and so prove
        // nothing.
        QVERIFY(readOnly.isApplied());
        main window(desktop.services, state, folder.installation());
        window.show();
        QVERIFY(desktop.messages.shown.isEmpty());
        QCOMPARE(desktop.programExit.endings, 0);
        QVERIFY(window.isVisible());
        // Reading still works: the settings come from deta.dat and not from the defaults.
        QCOMPARE(state.dataFolder, u"/srv/album"_qs);
    }

    // A copy killed while it ran left its lock: the next start takes it over and holds it, and clears what
    // writers killed in the middle of a write left in the program and data folders.
    void aKilledCopysLockIsTakenOver()
    {
        ProgramFolder folder;
        QTemporaryDir data;
        folder.settings("\"" + QFile::encodeName(data.path()) + "\",\"\"\r\n");
        const QString lock = folder.path() + u"pokoperi.lock"_qs;
        {
            // The lock as a running copy writes it, then given the number of a process that has ended.
            QLockFile killed(lock);
            // Lets QLockFile write the content itself, so the test has the real format with this
            // computer's name in it. That name matters: a lock naming another computer would bring
            // up the question instead.
            QVERIFY(killed.tryLock(0));
            QByteArray content = fileBytes(lock);
            // Unlocking deletes the file, so the content is read before this and written back
            // below.
            killed.unlock();
            // Replaces just the first line, the process number; the lines after it stay as they
            // were.
            content.replace(0, content.indexOf('\n'), QByteArray::number(deadProcess()));
            QVERIFY(putFile(lock, content));
        }
        const pid_t gone = deadProcess();
        // One unfinished write in each folder, because start-up has to clear both the program
        // folder and the data folder.
        const QStringList killedWrites{folder.path() + u"deta.dat.%1.pokoperi-tmp"_qs.arg(gone),
                                       data.filePath(u"trip.001.%1.pokoperi-tmp"_qs.arg(gone))};
        const QString stillWriting = data.filePath(u"trip.alb.1.pokoperi-tmp"_qs); // process 1 runs
        for (const QString& path : killedWrites + QStringList{stillWriting})
            QVERIFY(putFile(path, "half"));

        ScriptedServices desktop;
        AppState state;
        main window(desktop.services, state, folder.installation());
        window.show();
        QVERIFY(desktop.messages.shown.isEmpty());
        QCOMPARE(desktop.programExit.endings, 0);
        QVERIFY(window.isVisible());
        for (const QString& path : killedWrites)
            QVERIFY2(!QFile::exists(path), qPrintable(path));
        // The name has the same form, but its process is running, so the file may still be in use
        // and must stay.
        QVERIFY(QFile::exists(stillWriting));
        // A further lock attempt fails, so the window holds the lock itself and did not merely
        // delete the old one.
        QLockFile second(lock);
        QVERIFY(!second.tryLock(0));
    }

    // Start-up runs once: what it read stays in force after the prompt, even when deta.dat changed meanwhile.
    void startUpRunsOnceWithAPassword()
    {
        QTemporaryDir programDir;
        const QString programFolder = platform::withTrailingSeparator(programDir.path());
        // Written with the program's own record function, as these files are to be valid; the
        // tests with damaged files put raw bytes instead.
        QCOMPARE(record::writeRecord(programFolder + u"deta.dat"_qs, {u"/srv/album"_qs, u"*"_qs}),
                 std::nullopt);
        QCOMPARE(record::writeRecord(programFolder + u"album.com"_qs, {u"secret"_qs}), std::nullopt);
        ScriptedServices desktop;
        AppState state;
        main window(desktop.services, state, Installation{programFolder, programFolder, u"5297"_qs, {}});
        window.show();
        pass1* prompt = openWindow<pass1>();
        QVERIFY(prompt);
        QVERIFY(!window.isVisible());

        // Another folder and no mark, while the prompt is open. If start-up ran again after the
        // prompt, the data folder would become /srv/other and the mark empty, and the checks below
        // would fail.
        QCOMPARE(record::writeRecord(programFolder + u"deta.dat"_qs, {u"/srv/other"_qs, QString()}),
                 std::nullopt);
        QVERIFY(type(prompt->Text1, u"secret"_qs));
        QVERIFY(pressEnter(prompt->Text1));
        QVERIFY(click(prompt->Command2));

        QVERIFY(window.isVisible());
        QVERIFY(!prompt->isOpen());
        QCOMPARE(openWindow<pass1>(), nullptr);
        QCOMPARE(state.dataFolder, u"/srv/album"_qs);
        QCOMPARE(state.passwordMark, u"*"_qs);
        QCOMPARE(state.password, u"secret"_qs);
        // Passing the prompt opens the main window in its usual first state, with no album and so
        // without the album menus.
        QVERIFY(!window.sagyou20.action()->isEnabled());
        QVERIFY(desktop.messages.shown.isEmpty());
    }
};

// Supplies the entry point that runs the class. The moc file has to be included after it because a
// class with Q_OBJECT declared in a source file, not a header, gets its generated code this way.
POKOPERI_TEST_MAIN(TestStartUp)
#include "test_start_up.moc"
