// The keyboard in every dialog with "決定" and "もどる": where the focus starts, Esc as "もどる" and Enter as
// "決定" wherever the focus is not on a control with an Enter of its own, keys sent as the keyboard sends
// them to the control with the focus.
#include "tests/support/program_windows.h"

#include "platform/testing/on_screen.h"
#include "platform/testing/test_application.h"

#include <QDirIterator>

using namespace pokoperi;
using namespace pokoperi::testing;
using platform::MessageAnswer;

namespace {

// The window each dialog is opened over, and the dialog itself with the control the user starts in.
struct Opened
{
    platform::Form* opener = nullptr;
    platform::Form* dialog = nullptr;
    platform::Control* start = nullptr;
};

// The control the user starts in: the file list of a dialog that chooses a file, the drive list of the data
// folder dialog, the first box of the others.
platform::Control* startOf(platform::Form& dialog)
{
    if (auto* files = dynamic_cast<FileBrowserDialog*>(&dialog))
        return &files->File1;
    if (auto* folder = dynamic_cast<deta*>(&dialog))
        return &folder->Drive1;
    if (auto* album = dynamic_cast<shinkif*>(&dialog))
        return &album->Text1;
    if (auto* password = dynamic_cast<pass2*>(&dialog))
        return &password->Text1;
    if (auto* labels = dynamic_cast<koumoku*>(&dialog))
        return &labels->Text1;
    if (auto* text = dynamic_cast<AlbumTextDialog*>(&dialog))
        return &text->Text1;
    return nullptr;
}

// A program with family.alb (one page) open.
struct DialogsProgram : Program
{
    explicit DialogsProgram(const std::source_location& where = std::source_location::current())
        : Program(where)
    {
        AlbumRecord family;
        family.albumName = u"family"_qs;
        family.title = u"家族"_qs;
        family.pageCount = 1;
        std::ignore = openWith(family, {PageRecord{}}, where); // a failure has failed the test here
    }

    Opened openDialog(WindowKind dialog)
    {
        const OpenedWindow opened = openWindow(*this, dialog);
        return {opened.opener, opened.window, opened.window ? startOf(*opened.window) : nullptr};
    }
};

// Every file under the folders, with its bytes.
QMap<QString, QByteArray> filesUnder(const QStringList& folders)
{
    QMap<QString, QByteArray> files;
    for (const QString& folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith(u".lock"_qs))
                files.insert(path, fileBytes(path));
        }
    }
    return files;
}

void everyDialog()
{
    QTest::addColumn<WindowKind>("dialog");
    QTest::newRow("新規作成") << WindowKind::NewAlbum;
    QTest::newRow("開く") << WindowKind::OpenAlbum;
    QTest::newRow("ファイルの削除") << WindowKind::DeleteAlbum;
    QTest::newRow("データ・ドライブ設定") << WindowKind::DataFolder;
    QTest::newRow("パスワード設定") << WindowKind::Password;
    QTest::newRow("アルバム内容項目設定") << WindowKind::ItemLabels;
    QTest::newRow("タイトル入力") << WindowKind::Title;
    QTest::newRow("表紙写真登録") << WindowKind::CoverPhoto;
    QTest::newRow("使用者名登録") << WindowKind::Owner;
    QTest::newRow("写真選択") << WindowKind::PagePhoto;
}

// The four dialogs that choose a file from a list.
const QList<std::pair<WindowKind, QString>> fileDialogs{{WindowKind::OpenAlbum, u"開く"_qs},
                                                        {WindowKind::DeleteAlbum, u"ファイルの削除"_qs},
                                                        {WindowKind::CoverPhoto, u"表紙写真選択"_qs},
                                                        {WindowKind::PagePhoto, u"写真選択"_qs}};

// The columns of a table of keys pressed in a file list: the dialog, whether it lists three files rather
// than one, the keys, and the file they come to.
void keysInAFileList()
{
    QTest::addColumn<WindowKind>("dialog");
    QTest::addColumn<bool>("several");
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QString>("chosen");
}

bool listsPictures(WindowKind dialog)
{
    return dialog == WindowKind::CoverPhoto || dialog == WindowKind::PagePhoto;
}

// The data folder holds family.alb and family.bmp, and with `several` garden and holiday beside them: the
// file list shows them in that order, albums or pictures as the dialog lists.
bool putListedFiles(DialogsProgram& program, bool several,
                    const std::source_location& where = std::source_location::current())
{
    QStringList names{u"family"_qs};
    if (several)
        names << u"garden"_qs << u"holiday"_qs;
    for (const QString& name : std::as_const(names)) {
        if (putPicture(program.dataFile(name + u".bmp"_qs), Qt::darkGreen, {40, 30}, where).isEmpty())
            return false;
        AlbumRecord album;
        album.albumName = name;
        if (name != u"family"_qs && !putAlbum(program.dataFolder(), album, {}, where))
            return false;
    }
    return true;
}

QString listedName(WindowKind dialog, const QString& base)
{
    return base + (listsPictures(dialog) ? u".bmp"_qs : u".alb"_qs);
}

// A row of a table of keys in a file list (keysInAFileList), named by the dialog's caption and what the row
// shows; base names the file the keys come to.
void keysRow(const std::pair<WindowKind, QString>& dialog, const char* what, bool several,
             const QList<Qt::Key>& keys, const QString& base)
{
    QTest::addRow("%s: %s", qPrintable(dialog.second), what)
        << dialog.first << several << keys << listedName(dialog.first, base);
}

// What the dialog acted on, as the user learns it: the album opened, the album the question names, the
// picture stored as the cover or the page's picture.
QString actedOn(const DialogsProgram& program, WindowKind dialog)
{
    switch (dialog) {
    case WindowKind::OpenAlbum:
        return program.state.albumFileName;
    case WindowKind::DeleteAlbum:
        return program.desktop.messages.shown.isEmpty() ? QString()
                                                        : program.desktop.messages.shown.first().text;
    case WindowKind::CoverPhoto:
        return program.state.album.coverPhotoPath;
    case WindowKind::PagePhoto:
        return program.state.page.photoPath;
    default:
        return {};
    }
}

QString expectedAction(const DialogsProgram& program, WindowKind dialog, const QString& name)
{
    switch (dialog) {
    case WindowKind::OpenAlbum:
        return name;
    case WindowKind::DeleteAlbum:
        return name + u" を削除しますか？"_qs;
    default:
        return platform::withTrailingSeparator(program.dataFolder()) + name;
    }
}

} // namespace

class TestDialogKeys : public QObject
{
    Q_OBJECT

private slots:
    void eachDialogStartsWhereTheUserStarts_data() { everyDialog(); }

    void eachDialogStartsWhereTheUserStarts()
    {
        QFETCH(WindowKind, dialog);
        DialogsProgram program;
        const Opened opened = program.openDialog(dialog);
        QVERIFY(opened.dialog && opened.start);
        QVERIFY(opened.start->hasFocus());
    }

    // The control with the focus is marked clearly: the mark is a line two pixels wide all round (the
    // desktop style's own, one pixel of a pale colour, was hard to see), whatever the kind of control.
    void theControlWithTheFocusIsMarked_data()
    {
        QTest::addColumn<int>("control");
        QTest::newRow("the file list") << 0;
        QTest::newRow("the folder list") << 1;
        QTest::newRow("the drive list") << 2;
        QTest::newRow("a button") << 3;
        QTest::newRow("a box") << 4;
    }

    void theControlWithTheFocusIsMarked()
    {
        QFETCH(int, control);
        DialogsProgram program;
        const Opened opened = program.openDialog(WindowKind::CoverPhoto);
        QVERIFY(opened.dialog);
        auto* dialog = static_cast<hphoto*>(opened.dialog);
        const std::array<platform::Control*, 4> controls{&dialog->File1, &dialog->Dir1, &dialog->Drive1,
                                                         &dialog->Command2};
        std::unique_ptr<DialogsProgram> boxProgram;
        platform::Control* marked = nullptr;
        platform::Control* elsewhere = nullptr;
        if (control < 4) {
            marked = controls[size_t(control)];
            elsewhere = control == 3 ? &dialog->Command1 : &dialog->Command2;
        } else {
            // The file dialogs have no box: the new album dialog's name box.
            QVERIFY(click(dialog->Command2));
            const Opened box = program.openDialog(WindowKind::NewAlbum);
            QVERIFY(box.dialog);
            marked = &static_cast<shinkif*>(box.dialog)->Text1;
            elsewhere = &static_cast<shinkif*>(box.dialog)->Command2;
        }
        QVERIFY(giveFocus(*elsewhere));
        const QImage without = rendered(*marked);
        QVERIFY(giveFocus(*marked));
        const QImage with = rendered(*marked);
        QVERIFY(!without.isNull() && with.size() == without.size());
        int changed = 0;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x)
                changed += with.pixel(x, y) != without.pixel(x, y);
        }
        const int perimeter = 2 * (with.width() + with.height());
        QVERIFY2(changed >= perimeter * 18 / 10,
                 qPrintable(u"%1 pixels changed, the edge is %2 long"_qs.arg(changed).arg(perimeter)));
    }

    // Esc returns as "もどる" does, from whichever control has the focus: nothing is written.
    void escReturnsWithoutWriting_data() { everyDialog(); }

    void escReturnsWithoutWriting()
    {
        QFETCH(WindowKind, dialog);
        DialogsProgram program;
        const Opened opened = program.openDialog(dialog);
        QVERIFY(opened.dialog && opened.start);
        const auto before = filesUnder({program.dataFolder(), program.programFolder()});
        QVERIFY(pressKey(*opened.start, Qt::Key_Escape));
        QVERIFY(!opened.dialog->isOpen());
        QVERIFY(opened.opener->isEnabled());
        QCOMPARE(filesUnder({program.dataFolder(), program.programFolder()}), before);
        QVERIFY(program.desktop.messages.shown.isEmpty());
    }

    // Enter where no control has an Enter of its own acts as "決定": the data folder dialog keeps the folder
    // shown, the open dialog reads the open album again.
    void enterOutsideTheBoxesActsAsOk()
    {
        DialogsProgram program;
        const Opened folder = program.openDialog(WindowKind::DataFolder);
        QVERIFY(folder.dialog);
        QVERIFY(pressKey(static_cast<deta*>(folder.dialog)->Drive1, Qt::Key_Return));
        QVERIFY(!folder.dialog->isOpen());
        QCOMPARE(fileBytes(program.programFolder() + u"deta.dat"_qs),
                 "\"" + QFile::encodeName(program.dataFolder()) + "\",\"\"\r\n");

        const Opened opening = program.openDialog(WindowKind::OpenAlbum);
        QVERIFY(opening.dialog);
        QVERIFY(pressKey(static_cast<fhiraku*>(opening.dialog)->Drive1, Qt::Key_Enter));
        QVERIFY(!opening.dialog->isOpen());
        QCOMPARE(program.state.albumFileName, u"family.alb"_qs);
    }

    // Enter on a file picked in the list opens it as a double-click does; in the deletion dialog that is the
    // question, here answered No.
    void enterOnAPickedFileActsAsItsDoubleClick()
    {
        DialogsProgram program;
        const Opened opened = program.openDialog(WindowKind::DeleteAlbum);
        QVERIFY(opened.dialog);
        auto* dialog = static_cast<fsakujo*>(opened.dialog);
        QVERIFY(clickFile(dialog->File1, u"family.alb"_qs));
        program.desktop.messages.answer({MessageAnswer::No});
        QVERIFY(pressKey(dialog->File1, Qt::Key_Return));
        QCOMPARE(program.desktop.messages.shown.size(), 1);
        QCOMPARE(program.desktop.messages.shown.first().text, u"family.alb を削除しますか？"_qs);
        QVERIFY(!dialog->isOpen());
        QVERIFY(QFile::exists(program.dataFile(u"family.alb"_qs)));
    }

    // The keys choose in the file list as in a desktop list, from the item the list frames when it takes the
    // focus: the first arrow chooses that item itself, Home and End the first and the last; with one file in
    // the folder every one of them chooses it.
    void theKeysChooseInEachFileList_data()
    {
        keysInAFileList();
        for (const auto& dialog : fileDialogs) {
            keysRow(dialog, "one file, Down", false, {Qt::Key_Down}, u"family"_qs);
            keysRow(dialog, "one file, Up", false, {Qt::Key_Up}, u"family"_qs);
            keysRow(dialog, "one file, Home", false, {Qt::Key_Home}, u"family"_qs);
            keysRow(dialog, "one file, End", false, {Qt::Key_End}, u"family"_qs);
            keysRow(dialog, "three files, Down chooses the first", true, {Qt::Key_Down}, u"family"_qs);
            keysRow(dialog, "three files, Down Down", true, {Qt::Key_Down, Qt::Key_Down}, u"garden"_qs);
            keysRow(dialog, "three files, Up chooses the first", true, {Qt::Key_Up}, u"family"_qs);
            keysRow(dialog, "three files, End", true, {Qt::Key_End}, u"holiday"_qs);
            keysRow(dialog, "three files, End Up", true, {Qt::Key_End, Qt::Key_Up}, u"garden"_qs);
            keysRow(dialog, "three files, End Home", true, {Qt::Key_End, Qt::Key_Home}, u"family"_qs);
        }
    }

    void theKeysChooseInEachFileList()
    {
        QFETCH(WindowKind, dialog);
        QFETCH(bool, several);
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(QString, chosen);
        DialogsProgram program;
        QVERIFY(putListedFiles(program, several));
        const Opened opened = program.openDialog(dialog);
        QVERIFY(opened.dialog);
        auto* files = static_cast<FileBrowserDialog*>(opened.dialog);
        QVERIFY(files->File1.hasFocus());
        QCOMPARE(files->chosenName(), QString());
        for (const Qt::Key key : keys)
            QVERIFY(pressKey(files->File1, key));
        QCOMPARE(files->chosenName(), chosen);
        QCOMPARE(files->File1.selectedName(), chosen);
        QVERIFY(files->isOpen());
    }

    // Enter acts on the file the keys came to, as a double-click on it does, also on the one the list framed
    // when it took the focus.
    void enterActsOnTheCurrentFileAsItsDoubleClick_data()
    {
        keysInAFileList();
        for (const auto& dialog : fileDialogs) {
            keysRow(dialog, "one file, Enter on the framed one", false, {}, u"family"_qs);
            keysRow(dialog, "three files, Down Down Enter", true, {Qt::Key_Down, Qt::Key_Down}, u"garden"_qs);
            keysRow(dialog, "three files, End Enter", true, {Qt::Key_End}, u"holiday"_qs);
        }
    }

    void enterActsOnTheCurrentFileAsItsDoubleClick()
    {
        QFETCH(WindowKind, dialog);
        QFETCH(bool, several);
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(QString, chosen);
        DialogsProgram program;
        QVERIFY(putListedFiles(program, several));
        const Opened opened = program.openDialog(dialog);
        QVERIFY(opened.dialog);
        auto* files = static_cast<FileBrowserDialog*>(opened.dialog);
        for (const Qt::Key key : keys)
            QVERIFY(pressKey(files->File1, key));
        if (dialog == WindowKind::DeleteAlbum)
            program.desktop.messages.answer({MessageAnswer::No});
        QVERIFY(pressKey(files->File1, Qt::Key_Return));
        QCOMPARE(actedOn(program, dialog), expectedAction(program, dialog, chosen));
        QVERIFY(!files->isOpen());
        QVERIFY(opened.opener->isEnabled());
    }

    // The data folder window starts in the drive list; Enter on a folder of the folder list opens it, and on
    // the folder open already acts as "決定".
    void enterInTheFolderListOpensTheFolder()
    {
        DialogsProgram program;
        QVERIFY(QDir(program.dataFolder()).mkdir(u"trip"_qs));
        const QByteArray settings = settingsBytes(program);
        const Opened opened = program.openDialog(WindowKind::DataFolder);
        QVERIFY(opened.dialog);
        auto* dialog = static_cast<deta*>(opened.dialog);
        QVERIFY(dialog->Drive1.hasFocus());
        QCOMPARE(dialog->Dir1.path(), QDir::toNativeSeparators(program.dataFolder()));
        QVERIFY(pressKeys(*dialog, QKeySequence(Qt::Key_Tab)));
        QVERIFY(dialog->Dir1.hasFocus());
        QVERIFY(pressKey(dialog->Dir1, Qt::Key_Down));
        QVERIFY(pressKey(dialog->Dir1, Qt::Key_Return));
        const QString trip = QDir::toNativeSeparators(QDir(program.dataFolder()).filePath(u"trip"_qs));
        QTRY_COMPARE(dialog->Dir1.path(), trip);
        QVERIFY(dialog->isOpen());
        QCOMPARE(settingsBytes(program), settings); // opening a folder stores nothing yet
        QVERIFY(pressKey(dialog->Dir1, Qt::Key_Return));
        QVERIFY(!dialog->isOpen());
        QCOMPARE(fileBytes(program.programFolder() + u"deta.dat"_qs),
                 "\"" + QFile::encodeName(trip) + "\",\"\"\r\n");
        QVERIFY(program.desktop.messages.shown.isEmpty());
    }

    // A box keeps its own Enter: in the new album dialog Enter moves on to "決定" and writes nothing yet.
    void aBoxKeepsItsOwnEnter()
    {
        DialogsProgram program;
        const Opened opened = program.openDialog(WindowKind::NewAlbum);
        QVERIFY(opened.dialog);
        auto* dialog = static_cast<shinkif*>(opened.dialog);
        dialog->Text1.setText({});
        QVERIFY(type(dialog->Text1, u"trip.alb"_qs));
        QVERIFY(pressKey(dialog->Text1, Qt::Key_Return));
        QVERIFY(dialog->isOpen());
        QVERIFY(dialog->Command1.hasFocus());
        QVERIFY(!QFile::exists(program.dataFile(u"trip.alb"_qs)));
        QVERIFY(pressKey(dialog->Command1, Qt::Key_Return)); // the focused button presses itself
        QVERIFY(!dialog->isOpen());
        QVERIFY(QFile::exists(program.dataFile(u"trip.alb"_qs)));
    }
};

POKOPERI_TEST_MAIN(TestDialogKeys)
#include "test_dialog_keys.moc"
