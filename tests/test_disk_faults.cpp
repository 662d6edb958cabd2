// Every window that writes, against a folder that cannot be written, a folder removed while it is open and a
// full disk: each tells the user, stays open with what was typed, and leaves the files as they were.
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
    Removed,
    Full,
};

enum class Window
{
    DataFolder,
    Password,
    NewAlbum,
    Title,
    Owner,
    ItemLabels,
    CoverPhoto,
    NewPage,
    EditedPage,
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

// Opens the window and fills it in as a user would, up to the click that writes.
std::optional<Opened> openAndFill(Program& program, Window window, const QString& pictures)
{
    main& hub = *program.window;
    auto typed = [](platform::TextBox& box, const QString& text) {
        box.setText({});
        return type(box, text);
    };
    switch (window) {
    case Window::DataFolder: {
        deta* dialog = program.open<deta>(hub.sagyou17);
        if (!dialog || !dialog->Dir1.setPath(pictures))
            return std::nullopt;
        return Opened{[=] { return click(dialog->Command1); },
                      [=] {
                          return dialog->isOpen();
                      }};
    }
    case Window::Password: {
        pass2* dialog = program.open<pass2>(hub.sagyou18);
        if (!dialog || !typed(dialog->Text1, u"5297"_qs) || !pressEnter(dialog->Text1) ||
            !typed(dialog->Text2, u"secret"_qs) || !pressEnter(dialog->Text2))
            return std::nullopt;
        return Opened{[=] { return click(dialog->Command1); },
                      [=] {
                          return dialog->isOpen();
                      }};
    }
    case Window::NewAlbum: {
        shinkif* dialog = program.open<shinkif>(hub.sagyou10);
        if (!dialog || !typed(dialog->Text1, u"new.alb"_qs))
            return std::nullopt;
        return Opened{[=] { return click(dialog->Command1); },
                      [=] {
                          return dialog->isOpen();
                      }};
    }
    case Window::Title: {
        taitoru* dialog = program.open<taitoru>(hub.sagyou21);
        if (!dialog || !typed(dialog->Text1, u"新しい題"_qs))
            return std::nullopt;
        return Opened{[=] { return click(dialog->Command1); },
                      [=] {
                          return dialog->isOpen();
                      }};
    }
    case Window::Owner: {
        shiyoush* dialog = program.open<shiyoush>(hub.sagyou23);
        if (!dialog || !typed(dialog->Text1, u"太郎"_qs))
            return std::nullopt;
        return Opened{[=] { return click(dialog->Command1); },
                      [=] {
                          return dialog->isOpen();
                      }};
    }
    case Window::ItemLabels: {
        koumoku* dialog = program.open<koumoku>(hub.sagyou19);
        if (!dialog || !typed(dialog->Text2, u"同行者"_qs))
            return std::nullopt;
        return Opened{[=] { return click(dialog->Command1); },
                      [=] {
                          return dialog->isOpen();
                      }};
    }
    case Window::CoverPhoto: {
        hphoto* dialog = program.open<hphoto>(hub.sagyou22);
        if (!dialog || !dialog->Dir1.setPath(pictures) || !clickFile(dialog->File1, u"flower.jpg"_qs))
            return std::nullopt;
        return Opened{[=] { return click(dialog->Command1); },
                      [=] {
                          return dialog->isOpen();
                      }};
    }
    case Window::NewPage:
    case Window::EditedPage: {
        note1* editor = program.open<note1>(window == Window::NewPage ? hub.sagyou31 : hub.sagyou32);
        if (!editor || !typed(editor->Text1, u"大事な文章"_qs))
            return std::nullopt;
        return Opened{[=] { return click(editor->Command2); },
                      [=] {
                          return editor->isOpen();
                      }};
    }
    }
    return std::nullopt;
}

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Window)

class TestDiskFaults : public QObject
{
    Q_OBJECT

private slots:
    void writesThatFailAreToldAndChangeNothing_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<Fault>("fault");
        const std::pair<Window, const char*> windows[] = {{Window::DataFolder, "data folder setting"},
                                                          {Window::Password, "password setting"},
                                                          {Window::NewAlbum, "new album"},
                                                          {Window::Title, "title"},
                                                          {Window::Owner, "owner name"},
                                                          {Window::ItemLabels, "item labels"},
                                                          {Window::CoverPhoto, "cover photo"},
                                                          {Window::NewPage, "new page"},
                                                          {Window::EditedPage, "edited page"}};
        const std::pair<Fault, const char*> faults[] = {{Fault::ReadOnly, "read-only folder"},
                                                        {Fault::Removed, "folder removed"},
                                                        {Fault::Full, "disk full"}};
        for (const auto& [window, windowName] : windows) {
            for (const auto& [fault, faultName] : faults)
                QTest::newRow(
                    qPrintable(u"%1, %2"_qs.arg(QLatin1String(windowName), QLatin1String(faultName))))
                    << window << fault;
        }
    }

    void writesThatFailAreToldAndChangeNothing()
    {
        QFETCH(Window, window);
        QFETCH(Fault, fault);
        Program program;
        program.album(program.dataFolder(), u"family.alb"_qs, family);
        PageRecord page;
        page.pageTitle = u"page 1"_qs;
        QCOMPARE(writePageFile(program.dataFile(u"family.001"_qs), page), std::nullopt);
        QVERIFY(program.openAlbum(u"family.alb"_qs));
        QTemporaryDir pictures;
        QVERIFY(QFile::copy(QStringLiteral(POKOPERI_TESTDATA "/jpeg/flower.jpg"),
                            pictures.filePath(u"flower.jpg"_qs)));

        const std::optional<Opened> opened = openAndFill(program, window, pictures.path());
        QVERIFY(opened);
        const bool settingsWindow = window == Window::DataFolder || window == Window::Password;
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
};

POKOPERI_TEST_MAIN(TestDiskFaults)
#include "test_disk_faults.moc"
