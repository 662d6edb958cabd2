// Albums brought from another computer, whose picture paths (Windows paths, mostly) name nothing here: the
// pictures are found through the user's folder mappings, a mapping is learnt from one picture chosen in place
// of a missing one, and no stored file ever changes for it.
#include "tests/support/disk_faults.h"
#include "tests/support/file_times.h"
#include "tests/support/printed_sheet.h"
#include "tests/support/program.h"

#include "common/picture_folder_paths.h"
#include "common/picture_folders.h"
#include "pages/ichiran.h"
#include "pages/note1.h"
#include "pages/pphoto.h"
#include "platform/pictures/picture_loader.h"
#include "platform/system/reasons_in_japanese.h"
#include "platform/testing/on_screen.h"
#include "platform/testing/test_application.h"

#include <QDir>

using namespace pokoperi;
using namespace pokoperi::testing;
using platform::Message;
using platform::MessageAnswer;

namespace {

const QString legacy = QStringLiteral(POKOPERI_TESTDATA "/legacy/");
const QStringList legacyFiles{u"family.alb"_qs, u"family.001"_qs, u"family.002"_qs};

// The folder list moved to the folder, from the root down, as a user double-clicks through it.
bool openFolders(platform::FolderList& list, const QString& folder)
{
    if (!openFolder(list, u"/"_qs))
        return false;
    QString path;
    for (const QString& name : folder.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + name;
        if (!openFolder(list, path))
            return false;
    }
    return true;
}

// The file's bytes, or none when there is no file.
QByteArray bytesIfThere(const QString& path)
{
    return QFile::exists(path) ? fileBytes(path) : QByteArray();
}

Message lookInQuestion(const QString& folder)
{
    return {u"ほかの見つからない写真も「%1」から探しますか？"_qs.arg(folder), u"写真の場所"_qs,
            platform::MessageButtons::YesNo};
}

// Twenty mappings as the user's file holds them, one a line, none of them of the drive C:.
QList<QByteArray> twentyMappingLines()
{
    QList<QByteArray> lines;
    for (int i = 1; i <= 20; ++i)
        lines.append(QByteArray("\"D:\\pictures") + QByteArray::number(i) + "\\\",\"/mnt/old" +
                     QByteArray::number(i) + "/\"\r\n");
    return lines;
}

// The mappings of those lines.
QList<FolderMapping> twentyMappings()
{
    QList<FolderMapping> mappings;
    for (int i = 1; i <= 20; ++i)
        mappings.append({u"D:\\pictures%1\\"_qs.arg(i), u"/mnt/old%1/"_qs.arg(i)});
    return mappings;
}

// The line that the mapping of C: to the folder adds.
QByteArray driveCLine(const QString& folder)
{
    return "\"C:\\\",\"" + QFile::encodeName(folder) + "\"\r\n";
}

// The pictures of the legacy album as a user copied them from the old computer, once copied: other folders
// above them, and the names in other letter case.
struct CopiedPictures
{
    QTemporaryDir home;
    QString folder() const { return home.path() + u'/'; }
    QString path(const QString& name) const { return home.filePath(name); }
    // Where the pages' pictures were copied to.
    QString yearFolder() const { return path(u"写真/2001"_qs); }

    // Copies the pictures; false, and the test failed at the caller's line, when they could not be.
    [[nodiscard]] bool copy(const std::source_location& where = std::source_location::current())
    {
        if (!QDir(home.path()).mkpath(u"写真/2001"_qs)) {
            failAt(u"cannot make the folders of the copied pictures"_qs, where);
            return false;
        }
        return !copyTestFile(u"gif/hopper.gif"_qs, path(u"写真/表紙.gif"_qs), where).isEmpty() &&
               !copyTestFile(u"jpeg/hopper.jpg"_qs, path(u"写真/2001/運動会.jpg"_qs), where).isEmpty() &&
               !copyTestFile(u"jpeg/flower.jpg"_qs, path(u"写真/2001/遠足.JPG"_qs), where).isEmpty();
    }
};

// A program, with the legacy album family.alb in its data folder and open once openLegacyAlbum has run.
struct LegacyProgram : Program
{
    // Copies the album into the data folder and opens it; false, and the test failed at the caller's line,
    // when that could not be done.
    [[nodiscard]] bool openLegacyAlbum(const std::source_location& where = std::source_location::current())
    {
        for (const QString& name : legacyFiles) {
            if (copyTestFile(u"legacy/"_qs + name, dataFile(name), where).isEmpty())
                return false;
        }
        if (!openAlbum(u"family.alb"_qs)) {
            failAt(u"cannot open family.alb"_qs, where);
            return false;
        }
        return true;
    }
    // Whether every file of the album is still byte for byte the one from the old computer.
    bool albumAsItCame(const std::source_location& where = std::source_location::current()) const
    {
        for (const QString& name : legacyFiles) {
            if (fileBytes(dataFile(name), where) != fileBytes(legacy + name, where))
                return false;
        }
        return true;
    }
    QString foldersFile() const { return programFolder() + u"folders.dat"_qs; }
    note1* editor()
    {
        choose(window->sagyou32);
        return shownOver<note1>(*window);
    }
    // The page photo dialog opened by the editor's "写真選択".
    static pphoto* photoDialog(note1& editor)
    {
        return click(editor.Command1) ? shownOver<pphoto>(editor) : nullptr;
    }
    // Page 1's picture chosen in the page photo dialog, the question answered as given.
    bool choosePicture(note1& editor, const QString& folder, const QString& name,
                       std::initializer_list<MessageAnswer> answers)
    {
        pphoto* dialog = photoDialog(editor);
        if (!dialog)
            return false;
        desktop.messages.answer(answers);
        return openFolders(dialog->Dir1, folder) && clickFile(dialog->File1, name) && click(dialog->Command1);
    }
};

} // namespace

class TestMovedPictures : public QObject
{
    Q_OBJECT

private slots:
    void storedPathsAreFoundThroughTheMappings_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("mapped");
        QTest::addColumn<QString>("found"); // below the picture folder; empty: none
        QTest::newRow("a drive") << u"C:\\写真\\a.JPG"_qs << true << u"home/写真/a.jpg"_qs;
        QTest::newRow("a drive, not mapped") << u"C:\\写真\\a.JPG"_qs << false << QString();
        QTest::newRow("the drive and names in other case")
            << u"c:\\写真\\A.jpg"_qs << true << u"home/写真/a.jpg"_qs;
        QTest::newRow("forward slashes") << u"C:/写真/a.jpg"_qs << true << u"home/写真/a.jpg"_qs;
        QTest::newRow("the longest head wins")
            << u"C:\\写真\\2001\\運動会.JPG"_qs << true << u"other/運動会.jpg"_qs;
        QTest::newRow("a share") << u"\\\\nas\\share\\写真\\a.jpg"_qs << true << u"nas/写真/a.jpg"_qs;
        QTest::newRow("a share in other case")
            << u"\\\\NAS\\Share\\写真\\a.jpg"_qs << true << u"nas/写真/a.jpg"_qs;
        QTest::newRow("a share, not mapped") << u"\\\\nas\\share\\写真\\a.jpg"_qs << false << QString();
        QTest::newRow("a moved path of this system")
            << u"/media/old/写真/a.jpg"_qs << true << u"home/写真/a.jpg"_qs;
        QTest::newRow("a path of this system is matched exactly")
            << u"/MEDIA/old/写真/a.jpg"_qs << true << QString();
        QTest::newRow("the name exists exactly beside one in other case")
            << u"D:\\b.jpg"_qs << true << u"twins/b.jpg"_qs;
        QTest::newRow("two candidates differing only in case") << u"D:\\b.JPG"_qs << true << QString();
        QTest::newRow("a mapping to a folder that is gone") << u"E:\\写真\\a.jpg"_qs << true << QString();
        QTest::newRow("a picture that is not there") << u"C:\\写真\\b.jpg"_qs << true << QString();
        QTest::newRow("a folder, not a picture") << u"C:\\写真"_qs << true << QString();
        QTest::newRow("a relative path") << u"写真\\a.jpg"_qs << true << QString();
        QTest::newRow("dot-dot between the names, taken as Windows takes it")
            << u"C:\\写真\\2001\\..\\a.jpg"_qs << true << u"home/写真/a.jpg"_qs;
        QTest::newRow("dot-dot stops at the drive's root")
            << u"C:\\..\\..\\写真\\.\\a.jpg"_qs << true << u"home/写真/a.jpg"_qs;
        QTest::newRow("dot-dot never leads out of the folder the drive is mapped to")
            << u"C:\\..\\secret.jpg"_qs << true << QString();
        QTest::newRow("dot-dot never leads out of the folder of the longest head")
            << u"C:\\写真\\2001\\..\\secret.jpg"_qs << true << QString();
        QTest::newRow("dot-dot stops at a share's root")
            << u"\\\\nas\\share\\..\\secret.jpg"_qs << true << QString();
        QTest::newRow("the system's own files are never reached through dot-dot")
            << u"C:\\"_qs + u"..\\"_qs.repeated(40) + u"etc\\passwd"_qs << true << QString();
        QTest::newRow("dot-dot in a moved path of this system")
            << u"/media/old/2001/../写真/a.jpg"_qs << true << u"home/写真/a.jpg"_qs;
    }

    void storedPathsAreFoundThroughTheMappings()
    {
        QFETCH(QString, stored);
        QFETCH(bool, mapped);
        QFETCH(QString, found);
        QTemporaryDir pictures;
        const QDir here(pictures.path());
        for (const QString& folder : {u"home/写真/2001"_qs, u"nas/写真"_qs, u"twins"_qs, u"other"_qs})
            QVERIFY(here.mkpath(folder));
        for (const QString& file :
             {u"home/写真/a.jpg"_qs, u"home/写真/2001/運動会.jpg"_qs, u"nas/写真/a.jpg"_qs, u"twins/b.jpg"_qs,
              u"twins/B.jpg"_qs, u"other/運動会.jpg"_qs, u"secret.jpg"_qs})
            QVERIFY(putFile(here.filePath(file), "picture"));
        const QString base = pictures.path() + u'/';
        const QList<FolderMapping> mappings{
            {u"C:\\"_qs, base + u"home/"_qs},
            {u"C:\\写真\\2001\\"_qs, base + u"other/"_qs},
            {u"\\\\nas\\share\\"_qs, base + u"nas/"_qs},
            {u"/media/old/"_qs, base + u"home/"_qs},
            {u"D:\\"_qs, base + u"twins/"_qs},
            {u"E:\\"_qs, base + u"gone/"_qs},
        };
        platform::FolderListings listings;
        const auto result = findMappedPicture(stored, mapped ? mappings : QList<FolderMapping>(), listings);
        QCOMPARE(result.value_or(QString()), found.isEmpty() ? QString() : base + found);
    }

    void aChoiceTeachesTheHeadsBeforeTheSharedTail_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("storedHead"); // empty: no mapping
        QTest::addColumn<QString>("folder");
        QTest::newRow("the whole tail below the drive")
            << u"C:\\写真\\2001\\運動会.JPG"_qs << u"/home/taro/写真/2001/運動会.jpg"_qs << u"C:\\"_qs
            << u"/home/taro/"_qs;
        QTest::newRow("a tail of two names")
            << u"C:\\写真\\2001\\運動会.JPG"_qs << u"/home/taro/pictures/2001/運動会.jpg"_qs
            << u"C:\\写真\\"_qs << u"/home/taro/pictures/"_qs;
        QTest::newRow("a share") << u"\\\\nas\\share\\写真\\a.jpg"_qs << u"/mnt/nas/写真/a.jpg"_qs
                                 << u"\\\\nas\\share\\"_qs << u"/mnt/nas/"_qs;
        QTest::newRow("into the root") << u"C:\\写真\\a.jpg"_qs << u"/写真/a.jpg"_qs << u"C:\\"_qs << u"/"_qs;
        QTest::newRow("a moved path of this system")
            << u"/media/old/写真/a.jpg"_qs << u"/home/taro/写真/a.jpg"_qs << u"/media/old/"_qs
            << u"/home/taro/"_qs;
        QTest::newRow("no shared tail: other names")
            << u"C:\\写真\\a.jpg"_qs << u"/home/taro/写真/b.jpg"_qs << QString() << QString();
        QTest::newRow("the same head")
            << u"/home/taro/A.JPG"_qs << u"/home/taro/a.jpg"_qs << QString() << QString();
        QTest::newRow("a relative stored path")
            << u"写真\\a.jpg"_qs << u"/home/taro/写真/a.jpg"_qs << QString() << QString();
    }

    void aChoiceTeachesTheHeadsBeforeTheSharedTail()
    {
        QFETCH(QString, stored);
        QFETCH(QString, chosen);
        QFETCH(QString, storedHead);
        QFETCH(QString, folder);
        const auto mapping = mappingBetween(stored, chosen);
        QCOMPARE(mapping.has_value(), !storedHead.isEmpty());
        if (mapping)
            QCOMPARE(*mapping, (FolderMapping{storedHead, folder}));
    }

    // The mappings are one record each, in the record format, and a newer mapping of the same head (in any
    // letter case) replaces the older.
    void mappingsAreRecordsBesideTheSettings()
    {
        LegacyProgram program;
        const QString file = program.foldersFile();
        QCOMPARE(addPictureFolder(program.state, {u"C:\\"_qs, u"/home/taro/"_qs}), std::nullopt);
        QCOMPARE(addPictureFolder(program.state, {u"\\\\nas\\share\\"_qs, u"/mnt/nas/"_qs}), std::nullopt);
        QCOMPARE(addPictureFolder(program.state, {u"c:\\"_qs, u"/home/hanako/"_qs}), std::nullopt);
        QCOMPARE(fileBytes(file),
                 QByteArray("\"\\\\nas\\share\\\",\"/mnt/nas/\"\r\n\"c:\\\",\"/home/hanako/\"\r\n"));
        AppState started;
        started.programFolder = program.programFolder();
        QCOMPARE(readPictureFolders(started), std::nullopt);
        QCOMPARE(started.pictureFolders, program.state.pictureFolders);
        QCOMPARE(started.pictureFolders.size(), 2);
    }

    // One picture chosen for the missing one, and Yes: every picture of the album shows again on the cover,
    // in the editor, in the list and on a print, though not one stored file changed.
    void aMovedAlbumShowsItsPicturesAfterOneChoice()
    {
        CopiedPictures pictures;
        QVERIFY(pictures.copy());
        LegacyProgram program;
        QVERIFY(program.openLegacyAlbum());
        QVERIFY(program.window->Image3.picture().isNull());
        note1* editor = program.editor();
        QVERIFY(editor);
        QVERIFY(editor->Image1.picture().isNull());
        QVERIFY(
            program.choosePicture(*editor, pictures.yearFolder(), u"運動会.jpg"_qs, {MessageAnswer::Yes}));
        QCOMPARE(program.desktop.messages.shown, QList<Message>{lookInQuestion(pictures.folder())});
        QCOMPARE(fileBytes(program.foldersFile()),
                 "\"C:\\\",\"" + QFile::encodeName(pictures.folder()) + "\"\r\n");
        QVERIFY(!editor->Image1.picture().isNull()); // the choice itself, as always
        QVERIFY(click(editor->Command3));            // and then discarded
        QVERIFY(program.albumAsItCame());

        program.desktop.messages.shown.clear();
        program.desktop.printer.pdfPath = program.dataFile(u"page.pdf"_qs);
        QVERIFY(program.openAlbum(u"family.alb"_qs));
        QVERIFY(!program.window->Image3.picture().isNull());
        editor = program.editor();
        QVERIFY(editor);
        QVERIFY(!editor->Image1.picture().isNull());
        QCOMPARE(editor->Label7.caption(), u"C:\\写真\\2001\\運動会.JPG"_qs);
        QVERIFY(click(editor->Command5));
        QVERIFY(!editor->Image1.picture().isNull());
        program.desktop.messages.answer({MessageAnswer::Yes, MessageAnswer::Yes});
        QVERIFY(pressKeys(*editor, QKeySequence(u"Ctrl+P"_qs)));
        QCOMPARE(program.desktop.printer.pagesPrinted, 1);
        QCOMPARE(printedPictures(program.desktop.printer.pdfPath).size(), 1);
        QVERIFY(click(editor->Command3));

        QVERIFY(choose(program.window->sagyou33));
        ichiran* list = shownOver<ichiran>(*program.window);
        QVERIFY(list);
        const auto frames = list->slotFrames();
        QVERIFY(!frames[0]->picture().isNull() && !frames[1]->picture().isNull());
        QVERIFY(frames[2]->picture().isNull());
        QVERIFY(program.albumAsItCame());
        QCOMPARE(program.desktop.messages.shown.size(), 2); // the two questions of printing, nothing else
    }

    // The editor's label names the picture as the page stores it; its tooltip says where it was found.
    void theLabelKeepsTheStoredPathAndTellsWhereThePictureWasFound()
    {
        CopiedPictures pictures;
        QVERIFY(pictures.copy());
        LegacyProgram program;
        QVERIFY(program.openLegacyAlbum());
        QCOMPARE(addPictureFolder(program.state, {u"C:\\"_qs, pictures.folder()}), std::nullopt);
        note1* editor = program.editor();
        QVERIFY(editor);
        QCOMPARE(editor->Label7.caption(), u"C:\\写真\\2001\\運動会.JPG"_qs);
        const QString tip = toolTip(editor->Label7);
        QVERIFY2(tip.contains(pictures.path(u"写真/2001/運動会.jpg"_qs)), qPrintable(tip));
    }

    // A page whose picture is found through a mapping, edited and written: the page keeps the path it
    // stored (the old computer's), so that it still finds its picture there; only the texts change.
    void writingAPageFoundThroughAMappingKeepsItsStoredPath()
    {
        CopiedPictures pictures;
        QVERIFY(pictures.copy());
        LegacyProgram program;
        QVERIFY(program.openLegacyAlbum());
        const PageRecord before = pageOnDisk(program.dataFile(u"family.001"_qs));
        QCOMPARE(before.photoPath, u"C:\\写真\\2001\\運動会.JPG"_qs);
        QCOMPARE(addPictureFolder(program.state, {u"C:\\"_qs, pictures.folder()}), std::nullopt);
        note1* editor = program.editor();
        QVERIFY(editor);
        QVERIFY(!editor->Image1.picture().isNull());
        editor->Text1.setText({});
        QVERIFY(type(editor->Text1, u"運動会の朝"_qs));
        QVERIFY(click(editor->Command2));
        QVERIFY(!editor->isOpen());
        PageRecord expected = before;
        expected.pageTitle = u"運動会の朝"_qs;
        QCOMPARE(pageOnDisk(program.dataFile(u"family.001"_qs)), expected);
        QVERIFY(program.desktop.messages.shown.isEmpty());
    }

    void theQuestionComesOnlyForAMissingPictureOfTheSameName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("mappedBefore");
        QTest::addColumn<bool>("asked");
        QTest::newRow("missing, the same name in other case") << u"運動会.jpg"_qs << false << true;
        QTest::newRow("missing, another name") << u"遠足.JPG"_qs << false << false;
        QTest::newRow("found through a mapping") << u"運動会.jpg"_qs << true << false;
    }

    void theQuestionComesOnlyForAMissingPictureOfTheSameName()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, mappedBefore);
        QFETCH(bool, asked);
        CopiedPictures pictures;
        QVERIFY(pictures.copy());
        LegacyProgram program;
        QVERIFY(program.openLegacyAlbum());
        if (mappedBefore)
            QCOMPARE(addPictureFolder(program.state, {u"C:\\写真\\"_qs, pictures.path(u"写真/"_qs)}),
                     std::nullopt);
        const QByteArray folders = bytesIfThere(program.foldersFile());
        note1* editor = program.editor();
        QVERIFY(editor);
        QVERIFY(program.choosePicture(*editor, pictures.yearFolder(), chosen,
                                      asked ? std::initializer_list<MessageAnswer>{MessageAnswer::No}
                                            : std::initializer_list<MessageAnswer>{}));
        QCOMPARE(program.desktop.messages.shown,
                 asked ? QList<Message>{lookInQuestion(pictures.folder())} : QList<Message>());
        // No adds nothing; the choice is taken all the same.
        QCOMPARE(bytesIfThere(program.foldersFile()), folders);
        QCOMPARE(editor->Label7.caption(), pictures.path(u"写真/2001/"_qs) + chosen);
    }

    // A picture the page can still find as it is stored: choosing another of the same name elsewhere asks
    // nothing.
    void aPictureThatIsThereAsksNothing()
    {
        CopiedPictures pictures;
        QVERIFY(pictures.copy());
        LegacyProgram program;
        AlbumRecord family;
        family.albumName = u"family"_qs;
        family.pageCount = 1;
        QVERIFY(program.openWith(family, {pageWith({}, pictures.path(u"写真/2001/運動会.jpg"_qs))}));
        QVERIFY(QDir(pictures.home.path()).mkpath(u"copy"_qs));
        QVERIFY(!copyTestFile(u"jpeg/hopper.jpg"_qs, pictures.path(u"copy/運動会.jpg"_qs)).isEmpty());
        note1* editor = program.editor();
        QVERIFY(editor);
        pphoto* dialog = LegacyProgram::photoDialog(*editor);
        QVERIFY(dialog);
        QVERIFY(openFolders(dialog->Dir1, pictures.path(u"copy"_qs)));
        QVERIFY(clickFile(dialog->File1, u"運動会.jpg"_qs) && click(dialog->Command1));
        QVERIFY(program.desktop.messages.shown.isEmpty());
        QVERIFY(!QFile::exists(program.foldersFile()));
    }

    // A mapping is no way around the rule that pictures are read only from ordinary files: one that leads
    // into /proc, or to a picture's name linked to a file of the kernel or to a device, loads nothing, and
    // the file of the kernel is refused with its reason, as it is when stored as it is. A device is not even
    // found through the mapping (the stored path stays, naming no file), and handed to the loader itself it
    // is refused as no ordinary file. The file the mapping gives is checked first, as a mapping that went
    // unused would load nothing either.
    void aMappingNeverReadsAFileOfTheKernelOrADevice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("linkedTo"); // what kmsg.jpg in the mapped folder leads to; empty: no link
        QTest::addColumn<QString>("mapped");   // the file to load; %1 stands for the mapped folder
        QTest::addColumn<QString>("fileSystem"); // named in the reason; empty: not a file of the kernel
        QTest::addColumn<QString>(
            "shown"); // the reason for the link itself, as the user reads it; empty: none
        const QString notOrdinary = u"通常のファイルではありません（フォルダ、装置、パイプなど）"_qs;
        QTest::newRow("C:\\kmsg, C:\\ mapped to /proc/")
            << u"C:\\kmsg"_qs << QString() << u"/proc/kmsg"_qs << u"proc"_qs << QString();
        QTest::newRow("a picture's name linked to /proc/kmsg")
            << u"D:\\写真\\kmsg.jpg"_qs << u"/proc/kmsg"_qs << u"%1/kmsg.jpg"_qs << u"proc"_qs << QString();
        QTest::newRow("a picture's name linked to a /sys file")
            << u"D:\\写真\\kmsg.jpg"_qs << u"/sys/devices/system/cpu/online"_qs << u"%1/kmsg.jpg"_qs
            << u"sysfs"_qs << QString();
        QTest::newRow("a picture's name linked to /dev/zero")
            << u"D:\\写真\\kmsg.jpg"_qs << u"/dev/zero"_qs << u"D:\\写真\\kmsg.jpg"_qs << QString()
            << notOrdinary;
        QTest::newRow("a picture's name linked to /dev/null")
            << u"D:\\写真\\kmsg.jpg"_qs << u"/dev/null"_qs << u"D:\\写真\\kmsg.jpg"_qs << QString()
            << notOrdinary;
    }

    void aMappingNeverReadsAFileOfTheKernelOrADevice()
    {
        QFETCH(QString, stored);
        QFETCH(QString, linkedTo);
        QFETCH(QString, mapped);
        QFETCH(QString, fileSystem);
        QFETCH(QString, shown);
        QTemporaryDir pictures;
        const QString link = pictures.filePath(u"kmsg.jpg"_qs);
        if (!linkedTo.isEmpty())
            QVERIFY(QFile::link(linkedTo, link));
        AppState state;
        state.pictureFolders = {{u"C:\\"_qs, u"/proc/"_qs}, {u"D:\\写真\\"_qs, pictures.path() + u'/'}};

        const QString file = pictureFileOf(state, stored);
        QCOMPARE(file, mapped.contains(u"%1"_qs) ? mapped.arg(pictures.path()) : mapped);
        const platform::Picture picture = platform::loadPicture(file, {145, 113});
        QVERIFY(picture.failed());
        QVERIFY(picture.image.isNull());
        if (!fileSystem.isEmpty())
            QVERIFY2(picture.failure.value_or(QString()).contains(u"（%1）"_qs.arg(fileSystem)),
                     qPrintable(picture.failure.value_or(QString())));
        if (!shown.isEmpty()) {
            const platform::Picture device = platform::loadPicture(link, {145, 113});
            QVERIFY(device.failed());
            QVERIFY(device.image.isNull());
            QCOMPARE(platform::reasonInJapanese(device.failure.value_or(QString())), shown);
        }
    }

    void aLineThatHoldsNoMappingLosesOnlyItself_data()
    {
        QTest::addColumn<QByteArray>("odd"); // the line as the user's editor left it, eighth of the file
        QTest::addColumn<bool>("last");      // at the end of the file instead
        QTest::addColumn<bool>("mapping");   // whether it still holds the mapping of F: to /mnt/f/
        QTest::newRow("a record of one field") << QByteArray("\"E:\\\"\r\n") << false << false;
        QTest::newRow("a quote never closed") << QByteArray("\"E:\\,\"/mnt/e/\r\n") << false << false;
        QTest::newRow("bytes that are not code page 932")
            << QByteArray("\"E:\\\xFF\",\"/mnt/e/\"\r\n") << false << false;
        QTest::newRow("a blank line") << QByteArray("\r\n") << false << false;
        QTest::newRow("a mapping with the line end of Unix")
            << QByteArray("\"F:\\\",\"/mnt/f/\"\n") << false << true;
        QTest::newRow("a damaged last line without its line end") << QByteArray("\"E:\\") << true << false;
    }

    // Twenty mappings and a line of another kind: all twenty are used, and the Yes that adds a mapping
    // writes every line back as it was, the new one after them.
    void aLineThatHoldsNoMappingLosesOnlyItself()
    {
        QFETCH(QByteArray, odd);
        QFETCH(bool, last);
        QFETCH(bool, mapping);
        CopiedPictures pictures;
        QVERIFY(pictures.copy());
        LegacyProgram program;
        QVERIFY(program.openLegacyAlbum());
        QList<QByteArray> lines = twentyMappingLines();
        lines.insert(last ? lines.size() : 7, odd);
        const QByteArray before = lines.join();
        QList<FolderMapping> mappings = twentyMappings();
        if (mapping)
            mappings.insert(7, {u"F:\\"_qs, u"/mnt/f/"_qs});
        const QString file = program.foldersFile();
        QVERIFY(putFile(file, before));
        QCOMPARE(readPictureFolders(program.state), std::nullopt); // as start-up reads it
        QCOMPARE(program.state.pictureFolders, mappings);

        note1* editor = program.editor();
        QVERIFY(editor);
        QVERIFY(
            program.choosePicture(*editor, pictures.yearFolder(), u"運動会.jpg"_qs, {MessageAnswer::Yes}));
        QCOMPARE(program.desktop.messages.shown, QList<Message>{lookInQuestion(pictures.folder())});
        QCOMPARE(fileBytes(file),
                 before + (before.endsWith('\n') ? "" : "\r\n") + driveCLine(pictures.folder()));
        mappings.append({u"C:\\"_qs, pictures.folder()});
        QCOMPARE(program.state.pictureFolders, mappings);
    }

    void aMappingsFileThatCannotBeReadIsNeverOverwritten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("just over 1 MiB") << u"large"_qs;
        QTest::newRow("no right to read it") << u"unreadable"_qs;
        QTest::newRow("a folder in its place") << u"folder"_qs;
    }

    // The file keeps every byte, the user is told, and the picture chosen is taken all the same.
    void aMappingsFileThatCannotBeReadIsNeverOverwritten()
    {
        QFETCH(QString, kind);
        CopiedPictures pictures;
        QVERIFY(pictures.copy());
        LegacyProgram program;
        QVERIFY(program.openLegacyAlbum());
        const QString file = program.foldersFile();
        QByteArray before;
        while (before.size() <= 1024 * 1024)
            before += twentyMappingLines().join();
        before.truncate(1024 * 1024 + 1);
        if (kind == u"folder"_qs) {
            QVERIFY(QDir().mkdir(file));
            QVERIFY(putFile(file + u"/inside"_qs, "kept"));
        } else {
            QVERIFY(putFile(file, kind == u"large"_qs ? before : twentyMappingLines().join()));
        }
        const QList<FolderMapping> held = program.state.pictureFolders;
        note1* editor = program.editor();
        QVERIFY(editor);
        std::optional<OrdinaryUserRights> rights;
        if (kind == u"unreadable"_qs) {
            QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
            rights.emplace();
            if (!rights->isApplied())
                QSKIP("root's rights could not be dropped");
        }
        QVERIFY(
            program.choosePicture(*editor, pictures.yearFolder(), u"運動会.jpg"_qs, {MessageAnswer::Yes}));
        rights.reset();
        QCOMPARE(program.desktop.messages.shown,
                 (QList<Message>{
                     lookInQuestion(pictures.folder()),
                     {u"写真の場所を記録できませんでした。これまでの場所を記録したファイルを読めないため、"
                      u"ファイルは書き換えずにそのまま残しています。"
                      u"ほかの写真はこれまでどおり見つかりません。\n"_qs +
                          file,
                      u"写真選択"_qs}}));
        if (kind == u"folder"_qs) {
            QCOMPARE(fileBytes(file + u"/inside"_qs), QByteArray("kept"));
        } else {
            QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QCOMPARE(fileBytes(file), kind == u"large"_qs ? before : twentyMappingLines().join());
        }
        QCOMPARE(program.state.pictureFolders, held);
        QCOMPARE(editor->Label7.caption(), pictures.path(u"写真/2001/運動会.jpg"_qs));
    }

    // The file is read again before it is written: what the user changed in it meanwhile stays.
    void aLineRemovedWhileTheProgramRunsStaysRemoved()
    {
        CopiedPictures pictures;
        QVERIFY(pictures.copy());
        LegacyProgram program;
        QVERIFY(program.openLegacyAlbum());
        const QString file = program.foldersFile();
        const QList<QByteArray> lines = twentyMappingLines();
        QVERIFY(putFile(file, lines.join()));
        QCOMPARE(readPictureFolders(program.state), std::nullopt);
        QCOMPARE(program.state.pictureFolders, twentyMappings());
        const QByteArray edited = lines.mid(1).join();
        QVERIFY(putFile(file, edited));

        note1* editor = program.editor();
        QVERIFY(editor);
        QVERIFY(
            program.choosePicture(*editor, pictures.yearFolder(), u"運動会.jpg"_qs, {MessageAnswer::Yes}));
        QCOMPARE(program.desktop.messages.shown, QList<Message>{lookInQuestion(pictures.folder())});
        QCOMPARE(fileBytes(file), edited + driveCLine(pictures.folder()));
        QList<FolderMapping> mappings = twentyMappings().mid(1);
        mappings.append({u"C:\\"_qs, pictures.folder()});
        QCOMPARE(program.state.pictureFolders, mappings);
    }

    void noQuestionForAHeadMappedToTheChosenFolderAlready_data()
    {
        QTest::addColumn<QString>("head");   // mapped before the choice
        QTest::addColumn<QString>("folder"); // below the copied pictures' folder
        QTest::addColumn<bool>("asked");
        QTest::newRow("the drive, as the page stores it") << u"C:\\"_qs << QString() << false;
        QTest::newRow("the drive in other letter case") << u"c:\\"_qs << QString() << false;
        QTest::newRow("the drive, to another folder") << u"C:\\"_qs << u"写真/"_qs << true;
    }

    // The page's picture is there twice, in two letter cases, so that the mapping cannot find it: choosing
    // one asks nothing when the mapping the choice teaches is there already.
    void noQuestionForAHeadMappedToTheChosenFolderAlready()
    {
        QFETCH(QString, head);
        QFETCH(QString, folder);
        QFETCH(bool, asked);
        CopiedPictures pictures;
        QVERIFY(pictures.copy());
        QVERIFY(!copyTestFile(u"jpeg/hopper.jpg"_qs, pictures.path(u"写真/2001/運動会.Jpg"_qs)).isEmpty());
        LegacyProgram program;
        QVERIFY(program.openLegacyAlbum());
        const QString file = program.foldersFile();
        const QByteArray before =
            "\"" + head.toLatin1() + "\",\"" + QFile::encodeName(pictures.folder() + folder) + "\"\r\n";
        QVERIFY(putFile(file, before));
        QCOMPARE(readPictureFolders(program.state), std::nullopt);
        note1* editor = program.editor();
        QVERIFY(editor);
        QVERIFY(editor->Image1.picture().isNull());
        QVERIFY(program.choosePicture(*editor, pictures.yearFolder(), u"運動会.jpg"_qs,
                                      asked ? std::initializer_list<MessageAnswer>{MessageAnswer::No}
                                            : std::initializer_list<MessageAnswer>{}));
        QCOMPARE(program.desktop.messages.shown,
                 asked ? QList<Message>{lookInQuestion(pictures.folder())} : QList<Message>());
        QCOMPARE(fileBytes(file), before);
        QCOMPARE(editor->Label7.caption(), pictures.path(u"写真/2001/運動会.jpg"_qs));
    }

    void aMappingLearntInTheEditorShowsTheCover_data()
    {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("Yes: the cover shows at once") << MessageAnswer::Yes;
        QTest::newRow("No: the cover stays missing") << MessageAnswer::No;
    }

    void aMappingLearntInTheEditorShowsTheCover()
    {
        QFETCH(MessageAnswer, answer);
        CopiedPictures pictures;
        QVERIFY(pictures.copy());
        LegacyProgram program;
        QVERIFY(program.openLegacyAlbum());
        QVERIFY(program.window->Image3.picture().isNull());
        note1* editor = program.editor();
        QVERIFY(editor);
        QVERIFY(program.choosePicture(*editor, pictures.yearFolder(), u"運動会.jpg"_qs, {answer}));
        QCOMPARE(program.desktop.messages.shown, QList<Message>{lookInQuestion(pictures.folder())});
        QCOMPARE(!program.window->Image3.picture().isNull(), answer == MessageAnswer::Yes);
        QVERIFY(program.albumAsItCame());
    }

    void aFolderListingServesWhileTheFolderIsUnchanged_data()
    {
        QTest::addColumn<bool>("changedLongAgo"); // the folder's last change before the first finding
        QTest::addColumn<bool>("twinAdded");      // a name differing only in case added after it
        QTest::addColumn<bool>("unlistable");     // the folder's names unreadable for the second finding
        QTest::addColumn<bool>("foundAgain");
        QTest::newRow("unchanged for an hour: found without reading the folder")
            << true << false << true << true;
        QTest::newRow("changed just now: the listing is not kept") << false << false << true << false;
        QTest::newRow("a twin added since: read again, two names match") << true << true << false << false;
    }

    // A name found by letter case is found again from the folder's listing while the folder is unchanged: a
    // folder whose names can no longer be read shows that it was not read again.
    void aFolderListingServesWhileTheFolderIsUnchanged()
    {
        QFETCH(bool, changedLongAgo);
        QFETCH(bool, twinAdded);
        QFETCH(bool, unlistable);
        QFETCH(bool, foundAgain);
        QTemporaryDir pictures;
        const QString folder = pictures.filePath(u"写真"_qs);
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(putFile(folder + u"/A.JPG"_qs, "picture"));
        QVERIFY(putFile(folder + u"/other.jpg"_qs, "picture"));
        if (changedLongAgo)
            QVERIFY(changedAnHourAgo(folder));
        const QList<FolderMapping> mappings{{u"C:\\"_qs, pictures.path() + u'/'}};
        platform::FolderListings listings;
        QCOMPARE(findMappedPicture(u"C:\\写真\\a.jpg"_qs, mappings, listings), folder + u"/A.JPG"_qs);
        if (twinAdded)
            QVERIFY(putFile(folder + u"/A.jpg"_qs, "picture"));
        std::optional<UnlistableFolder> closed;
        if (unlistable) {
            closed.emplace(folder);
            if (!closed->isApplied())
                QSKIP("root's rights could not be dropped");
            platform::FolderListings none;
            QCOMPARE(findMappedPicture(u"C:\\写真\\a.jpg"_qs, mappings, none), std::nullopt);
        }
        QCOMPARE(findMappedPicture(u"C:\\写真\\a.jpg"_qs, mappings, listings),
                 foundAgain ? std::optional<QString>(folder + u"/A.JPG"_qs) : std::nullopt);
    }
};

POKOPERI_TEST_MAIN(TestMovedPictures)
#include "test_moved_pictures.moc"
