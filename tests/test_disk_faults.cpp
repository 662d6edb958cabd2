// Every window that writes, against a folder that cannot be written (for root too), a folder removed while it
// is open and a full disk: each tells the user, stays open with what was typed, and leaves the files as they
// were.
#include "tests/support/disk_faults.h"
#include "tests/support/program.h"

#include "album/hphoto.h"
#include "album/koumoku.h"
#include "album/shiyoush.h"
#include "album/taitoru.h"
#include "app/deta.h"
#include "app/pass2.h"
#include "common/page_file.h"
#include "pages/note1.h"
#include "platform/testing/test_application.h"

#include <QDir>
#include <functional>

using namespace pokoperi;
using namespace pokoperi::testing;

namespace {

enum class Fault
{
    ReadOnly,
    ReadOnlyWithRootsRights, // the folder made read-only and root's rights to pass over it kept
    Removed,
    Full,
};

const AlbumRecord family{u"family"_qs, u"天気"_qs,     u""_qs, u""_qs,     u""_qs,
                         u"メモ"_qs,   u"家族旅行"_qs, u""_qs, u"花子"_qs, 1};

// What a folder holds, file by file; a folder that is gone holds nothing at all.
QMap<QString, QByteArray> contents(const QString& folder)
{
    QMap<QString, QByteArray> files;
    if (!QDir(folder).exists())
        return {{u"(no folder)"_qs, {}}};
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(name, fileBytes(QDir(folder).filePath(name)));
    return files;
}

struct Opened
{
    std::function<bool()> confirm; // clicks the button that writes
    std::function<bool()> isOpen;
};

// Opens a window and fills it in as a user would, up to the click that writes; nothing when the user could
// not. The second argument is a folder that holds flower.jpg.
using Opening = std::function<std::optional<Opened>(Program&, const QString&)>;

bool typed(platform::TextBox& box, const QString& text)
{
    box.setText({});
    return type(box, text);
}

// The window that the menu item of the main window opens, filled in; its button 決定 (Command1) writes.
template <class Window>
Opening filling(platform::MenuItem main::*item, std::function<bool(Window&, const QString&)> fill)
{
    return [=](Program& program, const QString& pictures) -> std::optional<Opened> {
        Window* window = program.open<Window>(program.window.get()->*item);
        if (!window || !fill(*window, pictures))
            return std::nullopt;
        return Opened{[=] { return click(window->Command1); },
                      [=] {
                          return window->isOpen();
                      }};
    };
}

// The editor on a new page or on page 1, with a text typed; 書き込み・戻る (Command2) writes.
Opening editing(platform::MenuItem main::*item)
{
    return [=](Program& program, const QString&) -> std::optional<Opened> {
        note1* editor = program.open<note1>(program.window.get()->*item);
        if (!editor || !typed(editor->Text1, u"大事な文章"_qs))
            return std::nullopt;
        return Opened{[=] { return click(editor->Command2); },
                      [=] {
                          return editor->isOpen();
                      }};
    };
}

// What keeps the album file from taking a new page count, while the folder and the disk take the page file.
enum class AlbumFault
{
    ReadOnlyFile,       // the album file 0444
    LinkIntoReadOnly,   // a link to an album file in a read-only folder
    NoRoomForTemporary, // room for the page file, not for the album file's temporary file
};

} // namespace

Q_DECLARE_METATYPE(AlbumFault)
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Opening)

class TestDiskFaults : public QObject
{
    Q_OBJECT

private slots:
    void writesThatFailAreToldAndChangeNothing_data()
    {
        QTest::addColumn<Opening>("opening");
        QTest::addColumn<bool>("settingsWindow"); // writes into the program folder, not the data folder
        QTest::addColumn<Fault>("fault");
        struct Case
        {
            const char* name;
            Opening opening;
            bool settingsWindow;
        };
        const Case windows[] = {
            {"data folder setting",
             filling<deta>(
                 &main::sagyou17,
                 [](deta& dialog, const QString& pictures) { return !dialog.Dir1.setPath(pictures); }),
             true},
            {"password setting",
             filling<pass2>(&main::sagyou18,
                            [](pass2& dialog, const QString&) {
                                return typed(dialog.Text1, u"5297"_qs) && pressEnter(dialog.Text1) &&
                                       typed(dialog.Text2, u"secret"_qs) && pressEnter(dialog.Text2);
                            }),
             true},
            {"new album",
             filling<shinkif>(
                 &main::sagyou10,
                 [](shinkif& dialog, const QString&) { return typed(dialog.Text1, u"new.alb"_qs); }),
             false},
            {"title",
             filling<taitoru>(
                 &main::sagyou21,
                 [](taitoru& dialog, const QString&) { return typed(dialog.Text1, u"新しい題"_qs); }),
             false},
            {"owner name",
             filling<shiyoush>(
                 &main::sagyou23,
                 [](shiyoush& dialog, const QString&) { return typed(dialog.Text1, u"太郎"_qs); }),
             false},
            {"item labels",
             filling<koumoku>(
                 &main::sagyou19,
                 [](koumoku& dialog, const QString&) { return typed(dialog.Text2, u"同行者"_qs); }),
             false},
            {"cover photo",
             filling<hphoto>(&main::sagyou22,
                             [](hphoto& dialog, const QString& pictures) {
                                 return !dialog.Dir1.setPath(pictures) &&
                                        clickFile(dialog.File1, u"flower.jpg"_qs);
                             }),
             false},
            {"new page", editing(&main::sagyou31), false},
            {"edited page", editing(&main::sagyou32), false},
        };
        const std::pair<Fault, const char*> faults[] = {
            {Fault::ReadOnly, "read-only folder"},
            {Fault::ReadOnlyWithRootsRights, "read-only folder, root's rights kept"},
            {Fault::Removed, "folder removed"},
            {Fault::Full, "disk full"}};
        for (const Case& window : windows) {
            for (const auto& [fault, faultName] : faults)
                QTest::newRow(
                    qPrintable(u"%1, %2"_qs.arg(QLatin1String(window.name), QLatin1String(faultName))))
                    << window.opening << window.settingsWindow << fault;
        }
    }

    void writesThatFailAreToldAndChangeNothing()
    {
        QFETCH(Opening, opening);
        QFETCH(bool, settingsWindow);
        QFETCH(Fault, fault);
        Program program;
        QVERIFY(program.openWith(family, titledPages(1)));
        QTemporaryDir pictures;
        QVERIFY(QFile::copy(QStringLiteral(POKOPERI_TESTDATA "/jpeg/flower.jpg"),
                            pictures.filePath(u"flower.jpg"_qs)));

        const std::optional<Opened> opened = opening(program, pictures.path());
        QVERIFY(opened);
        const QString target = settingsWindow ? platform::withoutTrailingSeparator(program.programFolder())
                                              : program.dataFolder();
        const auto programBefore = contents(program.programFolder());
        const auto dataBefore = contents(program.dataFolder());
        const AppState stateBefore = program.state;
        program.desktop.messages.shown.clear();

        bool clicked = false;
        switch (fault) {
        case Fault::ReadOnly: {
            ReadOnlyFolder readOnly(target);
            QVERIFY(readOnly.isApplied());
            clicked = opened->confirm();
            break;
        }
        case Fault::ReadOnlyWithRootsRights: {
            const QByteArray folder = QFile::encodeName(target);
            QCOMPARE(::chmod(folder.constData(), 0555), 0);
            clicked = opened->confirm();
            QCOMPARE(::chmod(folder.constData(), 0700), 0);
            break;
        }
        case Fault::Removed:
            QVERIFY(QDir(target).removeRecursively());
            clicked = opened->confirm();
            break;
        case Fault::Full: {
            FullDisk full;
            QVERIFY(full.isApplied());
            clicked = opened->confirm();
            break;
        }
        }
        QVERIFY(clicked);

        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QVERIFY(!program.desktop.messages.shown.first().text.isEmpty());
        QVERIFY(opened->isOpen());
        const auto gone = contents(u"/no/such/folder"_qs);
        const bool removed = fault == Fault::Removed;
        QCOMPARE(contents(program.programFolder()), removed && settingsWindow ? gone : programBefore);
        QCOMPARE(contents(program.dataFolder()), removed && !settingsWindow ? gone : dataBefore);
        QCOMPARE(program.state.dataFolder, stateBefore.dataFolder);
        QCOMPARE(program.state.album, stateBefore.album);
        QCOMPARE(program.state.albumFileName, stateBefore.albumFileName);
        QCOMPARE(program.state.password, stateBefore.password);
        QCOMPARE(program.state.passwordMark, stateBefore.passwordMark);
    }

    // A new page is added whole or not at all: checked first, the album file that cannot take the new count
    // stops the page before its file is written, and the user is told, the editor keeping what was typed.
    void aNewPageThatTheAlbumFileCannotCountIsNotWritten_data()
    {
        QTest::addColumn<AlbumFault>("fault");
        QTest::newRow("album file read-only") << AlbumFault::ReadOnlyFile;
        QTest::newRow("album file a link into a read-only folder") << AlbumFault::LinkIntoReadOnly;
        QTest::newRow("room for the page file, not for the album file's temporary file")
            << AlbumFault::NoRoomForTemporary;
    }

    void aNewPageThatTheAlbumFileCannotCountIsNotWritten()
    {
        QFETCH(AlbumFault, fault);
        Program program;
        QVERIFY(program.openWith(family, titledPages(1)));
        const QString album = program.dataFile(u"family.alb"_qs);
        QTemporaryDir elsewhere;
        if (fault == AlbumFault::LinkIntoReadOnly) {
            QVERIFY(QFile::rename(album, elsewhere.filePath(u"family.alb"_qs)));
            QVERIFY(QFile::link(elsewhere.filePath(u"family.alb"_qs), album));
        }
        note1* editor = program.open<note1>(program.window->sagyou31);
        QVERIFY(editor);
        QVERIFY(typed(editor->Text1, u"大事な文章"_qs));
        const auto dataBefore = contents(program.dataFolder());
        const auto elsewhereBefore = contents(elsewhere.path());
        const AppState stateBefore = program.state;

        bool clicked = false;
        switch (fault) {
        case AlbumFault::ReadOnlyFile: {
            QVERIFY(QFile::setPermissions(album, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            OrdinaryUserRights rights;
            QVERIFY(rights.isApplied());
            clicked = click(editor->Command2);
            break;
        }
        case AlbumFault::LinkIntoReadOnly: {
            ReadOnlyFolder readOnly(elsewhere.path());
            QVERIFY(readOnly.isApplied());
            clicked = click(editor->Command2);
            break;
        }
        case AlbumFault::NoRoomForTemporary: {
            // The page's nine fields, the title typed and eight empty, in code page 932, and the change
            // record are smaller than the album file, which its temporary file needs room for again.
            const qint64 page = QByteArray("\"\",\"").size() + 10 +
                                QByteArray("\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n").size();
            const qint64 albumSize = QFileInfo(album).size();
            QVERIFY(page < albumSize - 1);
            FullDisk full(rlim_t(albumSize - 1));
            QVERIFY(full.isApplied());
            clicked = click(editor->Command2);
            break;
        }
        }
        QVERIFY(clicked);

        QCOMPARE(program.desktop.messages.shown.size(), 1);
        const QString told = program.desktop.messages.shown.first().text;
        QVERIFY2(told.contains(u"アルバムファイルに書き込めない"_qs) && told.contains(u"family.alb"_qs) &&
                     told.contains(u"入力した内容はそのまま残っています"_qs),
                 qPrintable(told));
        QVERIFY(editor->isOpen());
        QCOMPARE(editor->Text1.text(), u"大事な文章"_qs);
        QCOMPARE(contents(program.dataFolder()), dataBefore);
        QCOMPARE(contents(elsewhere.path()), elsewhereBefore);
        QCOMPARE(program.state.album, stateBefore.album);
    }
};

POKOPERI_TEST_MAIN(TestDiskFaults)
#include "test_disk_faults.moc"
