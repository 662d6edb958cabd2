// The data folder and password settings, across restarts of the program, with real settings files.
#include "tests/support/program.h"

#include "app/deta.h"
#include "app/pass1.h"
#include "app/pass2.h"
#include "common/settings.h"
#include "platform/testing/test_application.h"

using namespace pokoperi;
using namespace pokoperi::testing;
using platform::Message;

namespace {

// The password file's one text; an unreadable file fails the test.
QString storedPassword(const Program& program,
                       const std::source_location& where = std::source_location::current())
{
    // The default argument is evaluated at the place of the call, so a failure is reported at the
    // line of the test and not in this helper. File names are appended to programFolder()
    // directly, since that path ends with its separator.
    QString password;
    if (const auto failure = record::readRecord(program.programFolder() + u"album.com"_qs, {password}))
        failAt(u"cannot read album.com: %1"_qs.arg(failure->detail), where);
    return password;
}

// The program started again on the same program folder, as after a restart: the copy that ran before has
// ended, or the new one would find it still running.
std::unique_ptr<main> restart(Program& program, AppState& state)
{
    // This ends the window Program holds, and program.window is null from here on: tests go on
    // with the returned one. A test that restarts again has to reset its own window first, because
    // assigning the result would destroy the old window only after the new one had started.
    program.window.reset();
    auto window = std::make_unique<main>(
        program.desktop.services, state,
        Installation{program.programFolder(), program.programFolder(), u"5297"_qs, {}});
    window->show();
    return window;
}

// The password setting, or nothing when it could not be opened: check it before use.
pass2* openPasswordSetting(main& window)
{
    // A null result covers both cases: the menu entry could not be chosen, or no dialog came up
    // over the window.
    return choose(window.sagyou18) ? shownOver<pass2>(window) : nullptr;
}

// Types the text into the emptied box and presses Enter; false when the user could not.
[[nodiscard]] bool enter(platform::TextBox& box, const QString& text)
{
    // Emptying the box first keeps a rejected entry from being joined with the next one.
    box.setText({});
    return type(box, text) && pressEnter(box);
}

// Enters the password in the start-up prompt and goes on to the album; false when the user could not.
[[nodiscard]] bool passPrompt(const QString& password)
{
    // The button to the album is shown only after the right password, so a wrong one makes this
    // fail at the click.
    pass1* prompt = openWindow<pass1>();
    return prompt && enter(prompt->Text1, password) && click(prompt->Command2);
}

// Enters the password in force and a new one in the password setting, and presses "決定": the dialog, or
// nothing when the user could not.
pass2* submitPassword(main& window, const QString& current, const QString& next)
{
    // The order is forced by the dialog: the box for the new password and the button stay hidden
    // until the password in force has been entered.
    pass2* dialog = openPasswordSetting(window);
    if (!dialog || !enter(dialog->Text1, current) || !enter(dialog->Text2, next) || !click(dialog->Command1))
        return nullptr;
    // The dialog comes back whether or not it accepted the entries. A caller that expects a failed
    // write uses this function and looks at isOpen() itself.
    return dialog;
}

// Sets a new password through the password setting; false when it stayed open.
[[nodiscard]] bool setPassword(main& window, const QString& current, const QString& next)
{
    // The dialog closes itself once the password is stored and stays open when writing fails, so
    // being closed is the sign of success.
    pass2* dialog = submitPassword(window, current, next);
    return dialog && !dialog->isOpen();
}

// Tests compare whole messages with this one, so the text, the title and the buttons all have to
// match.
const Message wrongPassword{u"もう一度、パスワードを！"_qs, u"残念"_qs, platform::MessageButtons::Ok};

} // namespace

// The tests act through the windows as a user would and then look at two places: the files in the
// program folder and the AppState of the run. Tests that restart the program give the new run an
// empty AppState, so whatever it knows has come from the files.
class TestSettingsWindows : public QObject
{
    Q_OBJECT

private slots:
    void dataFolderWithoutSettingsFile()
    {
        Program program;
        // With no settings to read, the dialog starts in the program folder.
        QVERIFY(QFile::remove(program.programFolder() + u"deta.dat"_qs));
        deta* dialog = program.open<deta>(program.window->sagyou17);
        QVERIFY(dialog);
        QCOMPARE(dialog->caption(), u"データ・ドライブの設定"_qs);
        QVERIFY(!program.window->isEnabled());
        QCOMPARE(dialog->Dir1.path(), platform::withoutTrailingSeparator(program.programFolder()));
        // setPath hands back something to test only when it fails, so the negation means that the
        // folder was accepted.
        QVERIFY(!dialog->Dir1.setPath(program.dataFolder()));
        QVERIFY(click(dialog->Command1));
        // The password field is written although no password is set: the file gets both fields,
        // the second one empty.
        QCOMPARE(settingsBytes(program), "\"" + QFile::encodeName(program.dataFolder()) + "\",\"\"\r\n");
        // The running program takes the new folder at once, without a restart.
        QCOMPARE(program.state.dataFolder, program.dataFolder());
        QVERIFY(program.window->isEnabled());
        QVERIFY(!dialog->isOpen());
    }

    void storedFolderThatIsGone()
    {
        Program program;
        // The path is stored in the settings, but the folder is not created.
        const QString gone = program.dataFile(u"gone"_qs);
        program.settings(gone);
        deta* dialog = program.open<deta>(program.window->sagyou17);
        QVERIFY(dialog);
        QCOMPARE(dialog->Dir1.path(), platform::withoutTrailingSeparator(program.programFolder()));
        // The fallback concerns what the dialog shows. The stored folder stays in the state, both
        // now and after leaving with Command2, so a folder that is absent for a while is not
        // forgotten just by looking at the setting.
        QCOMPARE(program.state.dataFolder, gone);
        QVERIFY(click(dialog->Command2));
        QCOMPARE(program.state.dataFolder, gone);
        QVERIFY(program.desktop.messages.shown.isEmpty());
    }

    void settingsWithOnlyTheFolderGetBothFields()
    {
        Program program;
        // Writes a record of a single field. The folder in it exists and is in force, yet the
        // dialog opens on the program folder, as it does without a settings file.
        QVERIFY(record::writeRecord(program.programFolder() + u"deta.dat"_qs, {program.dataFolder()}) ==
                std::nullopt);
        deta* dialog = program.open<deta>(program.window->sagyou17);
        QVERIFY(dialog);
        QCOMPARE(program.state.dataFolder, program.dataFolder());
        QCOMPARE(dialog->Dir1.path(), platform::withoutTrailingSeparator(program.programFolder()));
        // The root is the one folder whose path consists of its separator. Cutting that off would
        // store an empty text, and adding another would turn the work folder into "//".
        QVERIFY(!dialog->Dir1.setPath(u"/"_qs));
        QVERIFY(click(dialog->Command1));
        QCOMPARE(settingsBytes(program), QByteArray("\"/\",\"\"\r\n"));
        refreshWorkFolder(program.state);
        QCOMPARE(program.state.workFolder, u"/"_qs);
    }

    void dataFolderKeepsThePasswordMark()
    {
        Program program;
        // Setting a password puts the mark "*" into the second field of deta.dat, the file the
        // folder dialog is about to rewrite.
        QVERIFY(setPassword(*program.window, u"5297"_qs, u"secret"_qs));
        deta* dialog = program.open<deta>(program.window->sagyou17);
        QVERIFY(dialog);
        QCOMPARE(dialog->Dir1.path(), program.dataFolder());
        // The folder is confirmed unchanged. Both fields are still written anew, and losing the
        // mark here would mean that the next start asks for no password, which the restart below
        // checks.
        QVERIFY(click(dialog->Command1));
        QVERIFY(settingsBytes(program).endsWith(",\"*\"\r\n"));
        AppState after;
        const auto window = restart(program, after);
        QVERIFY(openWindow<pass1>());
    }

    void returnFromTheDataFolderChangesNothing()
    {
        Program program;
        const QByteArray before = settingsBytes(program);
        deta* dialog = program.open<deta>(program.window->sagyou17);
        QVERIFY(dialog);
        // A different folder is picked before leaving, so the test would notice if the choice took
        // effect before it was confirmed.
        QVERIFY(!dialog->Dir1.setPath(u"/"_qs));
        QVERIFY(click(dialog->Command2));
        QCOMPARE(settingsBytes(program), before);
        QCOMPARE(program.state.dataFolder, program.dataFolder());
        QVERIFY(program.window->isEnabled());
    }

    void failedDataFolderWriteKeepsTheOldSetting()
    {
        Program program;
        deta* dialog = program.open<deta>(program.window->sagyou17);
        QVERIFY(dialog);
        // The settings file goes only after the dialog has opened, so that opening still finds
        // valid settings and the write alone fails.
        QVERIFY(QFile::remove(program.programFolder() + u"deta.dat"_qs));
        QVERIFY(QDir(program.programFolder()).mkdir(u"deta.dat"_qs)); // a name that cannot be written over
        QVERIFY(!dialog->Dir1.setPath(u"/"_qs));
        QVERIFY(click(dialog->Command1));
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QVERIFY(program.desktop.messages.shown.first().text.contains(u"deta.dat"_qs));
        // After a failed write the dialog stays open for another try, and the state still agrees
        // with the setting that was in force.
        QVERIFY(dialog->isOpen());
        QCOMPARE(program.state.dataFolder, program.dataFolder());
    }

    // A drive that cannot be read (a card reader without a card) is reported; the lists stay where they were.
    void driveThatCannotBeReadKeepsTheLists()
    {
        Program program;
        deta* dialog = program.open<deta>(program.window->sagyou17);
        QVERIFY(dialog);
        // The path of a drive whose folder does not exist, standing in for a reader without a
        // card.
        const QString missing = program.dataFile(u"no-medium"_qs);
        dialog->Drive1.setDrives({{u"/"_qs, u"/"_qs}, {missing, u"カード"_qs}});
        // The drive is given as a folder on it. Of the two entries the data folder belongs to "/",
        // which is the drive expected again at the end.
        QVERIFY(!dialog->Drive1.setDrive(program.dataFolder()));
        // The choice itself succeeds; the failure to read shows in the message and in both lists
        // going back.
        QVERIFY(chooseDrive(dialog->Drive1, missing));
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QVERIFY(program.desktop.messages.shown.first().text.contains(missing));
        QCOMPARE(dialog->Dir1.path(), program.dataFolder());
        QCOMPARE(dialog->Drive1.drive(), u"/"_qs);
    }

    void passwordSettingWantsTheDefaultWhenNoneIsSet()
    {
        Program program;
        pass2* dialog = openPasswordSetting(*program.window);
        QVERIFY(dialog);
        QCOMPARE(dialog->caption(), u"パスワードの設定"_qs);
        // Until the password in force has been entered there is nowhere to type a new one: the
        // box, its label and the button are hidden.
        QVERIFY(!dialog->Text2.isShown());
        QVERIFY(!dialog->Label1[1].isShown());
        QVERIFY(!dialog->Command1.isShown());
        QVERIFY(dialog->Text1.isMasked());
        QVERIFY(enter(dialog->Text1, QString())); // an empty entry is wrong
        QCOMPARE(program.desktop.messages.shown, QList<Message>{wrongPassword});
        QVERIFY(enter(dialog->Text1, u"5297"_qs));
        QVERIFY(dialog->Text2.isShown());
        QVERIFY(dialog->Label1[1].isShown());
        // The right entry reveals the second box and moves the focus there, so typing can go on
        // without the mouse.
        QVERIFY(dialog->Text2.hasFocus());
        QVERIFY(click(dialog->Command2));
        QVERIFY(program.window->isEnabled());
        // Entering the password and leaving again must not create a password file.
        QVERIFY(!QFile::exists(program.programFolder() + u"album.com"_qs));
    }

    void fourthWrongEntryEndsTheProgram()
    {
        Program program;
        QVERIFY(setPassword(*program.window, u"5297"_qs, u"abc"_qs));
        AppState state;
        const auto window = restart(program, state);
        QVERIFY(passPrompt(u"abc"_qs));
        // Messages are counted from here, so anything shown while the password was set or the
        // program started does not disturb the exact list below.
        program.desktop.messages.shown.clear();

        pass2* dialog = openPasswordSetting(*window);
        QVERIFY(dialog);
        // Three wrong entries bring the same message and leave the program running; the next one
        // brings the farewell instead and ends it.
        for (int entry = 0; entry < 3; ++entry)
            QVERIFY(enter(dialog->Text1, u"x"_qs));
        QCOMPARE(program.desktop.programExit.endings, 0);
        QVERIFY(enter(dialog->Text1, u"y"_qs));
        const Message farewell{u"残念でした。またね・・！"_qs, u"残念"_qs, platform::MessageButtons::Ok};
        QCOMPARE(program.desktop.messages.shown,
                 (QList<Message>{wrongPassword, wrongPassword, wrongPassword, farewell}));
        QCOMPARE(program.desktop.programExit.endings, 1);
        QVERIFY(dialog->Text1.text().isEmpty());
    }

    void setChangeAndRemoveAcrossRestarts()
    {
        Program program;
        // The spaces around the password are not part of it: the hash below is verified against
        // the text without them.
        QVERIFY(setPassword(*program.window, u"5297"_qs, u" Sakura9 "_qs));
        QVERIFY(settingsBytes(program).endsWith(",\"*\"\r\n"));
        const QString hash = storedPassword(program);
        // The file holds an Argon2id hash, which names its method at the start. The clear text
        // must not appear anywhere in the file.
        QVERIFY2(hash.startsWith(u"$argon2id$"_qs), qPrintable(hash));
        QVERIFY(!fileBytes(program.programFolder() + u"album.com"_qs).contains("Sakura"));
        QVERIFY(platform::verifyPassword(u"Sakura9"_qs, hash));

        // In force at once for the rest of the run, and asked for at the next start.
        AppState second;
        auto window = restart(program, second);
        pass1* prompt = openWindow<pass1>();
        QVERIFY(prompt);
        // Case counts: with a small s the entry is refused and the button stays hidden.
        QVERIFY(enter(prompt->Text1, u"sakura9"_qs));
        QVERIFY(!prompt->Command2.isShown());
        QVERIFY(enter(prompt->Text1, u"Sakura9"_qs));
        QVERIFY(prompt->Command2.isShown());
        QVERIFY(click(prompt->Command2));

        // Spaces after the password in force are ignored on entry as well, matching the way it was
        // stored.
        QVERIFY(setPassword(*window, u"Sakura9  "_qs, u"momo"_qs));
        AppState third;
        // The old window has to be gone before restart() makes the next one, or two copies would
        // run at the same time.
        window.reset();
        window = restart(program, third);
        QVERIFY(passPrompt(u"momo"_qs)); // "アルバムへ" is shown only for the right password

        // Removing: an empty new password; the password in force for this run is that empty text.
        QVERIFY(setPassword(*window, u"momo"_qs, QString()));
        // Removing clears the mark and leaves album.com in place with one empty text.
        QVERIFY(settingsBytes(program).endsWith(",\"\"\r\n"));
        QCOMPARE(fileBytes(program.programFolder() + u"album.com"_qs), QByteArray("\"\"\r\n"));
        pass2* dialog = openPasswordSetting(*window);
        QVERIFY(dialog);
        // In this run an empty entry is right, whereas with no password ever set it counts as
        // wrong.
        QVERIFY(enter(dialog->Text1, QString()));
        QVERIFY(dialog->Text2.isShown());
        QVERIFY(click(dialog->Command2));

        AppState fourth;
        window.reset();
        window = restart(program, fourth);
        // With the mark gone the new run does not ask, and the password in force is once more the
        // one handed over in Installation.
        QCOMPARE(openWindow<pass1>(), nullptr);
        QCOMPARE(fourth.password, u"5297"_qs);
    }

    void spacesOnlyRemoveThePassword()
    {
        Program program;
        // Spaces alone clear the mark like an empty text, but they are kept as typed, both in
        // album.com and as the password of this run. They are neither trimmed away nor hashed.
        QVERIFY(setPassword(*program.window, u"5297"_qs, u"   "_qs));
        QCOMPARE(fileBytes(program.programFolder() + u"album.com"_qs), QByteArray("\"   \"\r\n"));
        QVERIFY(settingsBytes(program).endsWith(",\"\"\r\n"));
        QCOMPARE(program.state.password, u"   "_qs);
    }

    void tenCharactersAtMost()
    {
        Program program;
        pass2* dialog = openPasswordSetting(*program.window);
        QVERIFY(dialog);
        // Eleven characters are typed and the last is dropped. The second box is still hidden at
        // this point, so its limit is read directly.
        QVERIFY(type(dialog->Text1, u"12345678901"_qs));
        QCOMPARE(dialog->Text1.text(), u"1234567890"_qs);
        QCOMPARE(dialog->Text2.maxLength(), 10);
    }

    void clearPasswordOfAnOlderVersionIsAcceptedAndReplaced()
    {
        Program program;
        // The program is closed before the files are written by hand, so the run under test finds
        // them at its start.
        program.window.reset();
        QCOMPARE(
            record::writeRecord(program.programFolder() + u"deta.dat"_qs, {program.dataFolder(), u"*"_qs}),
            std::nullopt);
        QCOMPARE(record::writeRecord(program.programFolder() + u"album.com"_qs, {u"old pw"_qs}),
                 std::nullopt);
        AppState state;
        auto window = restart(program, state);
        QCOMPARE(fileBytes(program.programFolder() + u"album.com"_qs),
                 QByteArray("\"old pw\"\r\n")); // nothing written at start
        QVERIFY(passPrompt(u"old pw"_qs));
        // The clear text is accepted as the password in force, and the change is what puts a hash
        // in its place.
        QVERIFY(setPassword(*window, u"old pw"_qs, u"new pw"_qs));
        QVERIFY(storedPassword(program).startsWith(u"$argon2id$"_qs));
    }

    void passwordFilesAreWrittenTogetherOrNotAtAll()
    {
        Program program;
        const QByteArray settingsBefore = settingsBytes(program);
        QVERIFY(QDir(program.programFolder()).mkdir(u"album.com"_qs)); // album.com cannot be written
        // Two files have to agree: the mark in deta.dat and the password in album.com. With
        // album.com blocked by a folder of that name, deta.dat must end up as it was, since a mark
        // without its password would leave the two contradicting each other.
        pass2* dialog = submitPassword(*program.window, u"5297"_qs, u"secret"_qs);
        QVERIFY(dialog && dialog->isOpen());
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QCOMPARE(program.desktop.messages.shown.first().title, u"パスワードの設定"_qs);
        QCOMPARE(settingsBytes(program), settingsBefore);
        QCOMPARE(program.state.passwordMark, QString());
        QCOMPARE(program.state.password, u"5297"_qs);

        // Without a settings file before, none is left behind.
        QVERIFY(QFile::remove(program.programFolder() + u"deta.dat"_qs));
        // The entries are still in the boxes and album.com is still blocked, so the same write
        // fails again. This time undoing it means that no deta.dat exists, not that old content is
        // put back.
        QVERIFY(click(dialog->Command1));
        QVERIFY(!QFile::exists(program.programFolder() + u"deta.dat"_qs));
    }

    // Opening on a stored folder whose drive is gone falls back to the program folder without a message; a
    // message comes only when the user picks that drive.
    void dataFolderWindowOpensWithoutAMessage()
    {
        Program program;
        QTemporaryDir drives;
        // The folder "usb" is not created, so both the drive and the albums folder stored on it
        // are missing.
        const QString gone = QDir::toNativeSeparators(drives.filePath(u"usb"_qs));
        program.settings(gone + u"/albums"_qs);
        // The dialog is built directly instead of through the menu, because its drives have to be
        // set before it is shown: opening is the step under test.
        deta window(program.desktop.services, program.state);
        const QString programRoot = platform::withoutTrailingSeparator(program.programFolder());
        window.Drive1.setDrives({{programRoot, u"program"_qs}, {gone, u"usb"_qs}});
        window.showOver(*program.window);

        QVERIFY(program.desktop.messages.shown.isEmpty());
        QCOMPARE(window.Drive1.drive(), programRoot);
        QCOMPARE(window.Dir1.path(), programRoot);
        // As with any missing folder, the fallback changes the lists and not the stored setting.
        QCOMPARE(program.state.dataFolder, gone + u"/albums"_qs);

        // The same drive that was passed over silently now brings one message, since the user
        // asked for it, and the list returns to the drive that works.
        QVERIFY(chooseDrive(window.Drive1, gone));
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QCOMPARE(window.Drive1.drive(), programRoot);
        QVERIFY(click(window.Command2));
    }
};

POKOPERI_TEST_MAIN(TestSettingsWindows)
#include "test_settings_windows.moc"
