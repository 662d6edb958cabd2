// Paths, file patterns, volumes and fonts: the rules the windows build on, with either separator; the
// versions of the program's parts.
#include "tests/support/part_versions.h"

#include "platform/layout/fonts.h"
#include "platform/system/file_patterns.h"
#include "platform/system/paths.h"
#include "platform/system/program_parts.h"
#include "platform/system/reasons_in_japanese.h"
#include "platform/system/volumes.h"

#include <QDir>
#include <QTemporaryDir>

#include <QFontInfo>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>
#include <cerrno>

using namespace platform;

// Calls the platform functions directly, without opening a window, mostly from tables: a _data
// slot fills the rows and the slot of the same name fetches them by column name. Separators,
// patterns and volume lists are passed in as arguments, so Windows rules can be checked on Linux.
// The tests of program parts work on files in temporary folders, and the font test depends on the
// fonts installed on the machine.
class TestPlatformSystem : public QObject
{
    Q_OBJECT

private slots:
    // The reasons the platform gives, as the user reads them: in Japanese, with the numbers they carry,
    // a system error inside a reason put in Japanese too; what is already Japanese stays as it is.
    void reasonsAreShownInJapanese_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown"); // a part of what the user reads
        // The system's own text is fetched at run time instead of being written out here, so the
        // row follows the wording of the C library in use.
        QTest::newRow("a system error") << qt_error_string(ENOENT) << u"ありません"_qs;
        QTest::newRow("a full disk") << qt_error_string(ENOSPC) << u"空きがありません"_qs;
        QTest::newRow("no right") << qt_error_string(EACCES) << u"権限がありません"_qs;
        QTest::newRow("not a regular file") << u"not a regular file"_qs << u"通常のファイルではありません"_qs;
        QTest::newRow("a file too large") << u"file too large: 268435457 bytes"_qs << u"268435457 バイト"_qs;
        QTest::newRow("a picture too large") << u"picture too large: 8193 x 8193"_qs << u"8193 × 8193"_qs;
        QTest::newRow("a looping metafile")
            << u"the metafile takes longer than 900 ms to draw"_qs << u"900 ミリ秒で止めました"_qs;
        QTest::newRow("a crashed helper")
            << u"drawing the metafile crashed (signal 11)"_qs << u"シグナル 11"_qs;
        // A reason inside a reason: the part after the colon is translated by itself and set in
        // full-width brackets after the outer message. Translating just the beginning would leave
        // English at the end.
        QTest::newRow("a helper that cannot start, with the system's reason")
            << u"the metafile helper cannot be started: "_qs + qt_error_string(EACCES)
            << u"起動できません（読み書きする権限がありません）"_qs;
        QTest::newRow("a damaged metafile")
            << u"the metafile is damaged (a record is too short or malformed)"_qs << u"壊れています"_qs;
        QTest::newRow("libjpeg's words") << u"Premature end of JPEG file"_qs << u"JPEG ファイル"_qs;
        QTest::newRow("Qt's words") << u"Unsupported image format"_qs << u"読めません"_qs;
        QTest::newRow("a part that cannot be loaded")
            << u"Cannot load library /opt/pokoperi-printer.so: (/opt/pokoperi-printer.so: file too short)"_qs
            << u"部品のファイルが壊れている"_qs;
        // The folder name puts Japanese characters into an English message. A rule that took any
        // Japanese character as a sign of an already translated text would let this one through
        // unchanged.
        QTest::newRow("a part in a folder of a Japanese name")
            << u"Cannot load library /home/hanako/ダウンロード/pokoperi-printer.so: "
               u"(/home/hanako/ダウンロード/pokoperi-printer.so: file too short)"_qs
            << u"部品のファイルが壊れている"_qs;
        QTest::newRow("already Japanese, naming JPEG")
            << u"JPEG ファイルが途中で切れています"_qs << u"JPEG ファイルが途中で切れています"_qs;
        QTest::newRow("already Japanese") << u"メタファイルを描くのに必要なフォントが入っていません"_qs
                                          << u"メタファイルを描くのに必要なフォントが入っていません"_qs;
        // An unknown text still gives a Japanese message with エラー in it; the English original must
        // not be passed on to the user.
        QTest::newRow("words nobody listed") << u"something else went wrong"_qs << u"エラー"_qs;
    }

    void reasonsAreShownInJapanese()
    {
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        const QString japanese = platform::reasonInJapanese(reason);
        // Looks for a part of the message and not the whole, so the wording around it can change
        // without touching the table.
        QVERIFY2(japanese.contains(shown), qPrintable(japanese));
        // Two small Latin letters in a row count as an English word. JPEG passes because it is in
        // capitals, while a leftover "ms" or a library path such as /opt/pokoperi-printer.so would
        // fail.
        QVERIFY2(!japanese.contains(QRegularExpression(u"[a-z]{2,}"_qs)), // no English words
                 qPrintable(japanese));
    }

    void trailingSeparator_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("without");
        const QChar backslash(u'\\');
        const QChar slash(u'/');
        QTest::newRow("folder without")
            << u"D:\\ALBUM"_qs << backslash << u"D:\\ALBUM\\"_qs << u"D:\\ALBUM"_qs;
        QTest::newRow("folder with") << u"D:\\ALBUM\\"_qs << backslash << u"D:\\ALBUM\\"_qs
                                     << u"D:\\ALBUM"_qs;
        // The root keeps its separator in both directions: C: without the backslash means the
        // current folder of that drive, which is another place. The unix root has the same rule,
        // as removing its slash would leave nothing.
        QTest::newRow("drive root") << u"C:\\"_qs << backslash << u"C:\\"_qs << u"C:\\"_qs;
        // The two functions are not inverses for an empty path: adding gives a lone separator,
        // which then counts as a root and would not be removed again.
        QTest::newRow("empty, backslash") << QString() << backslash << u"\\"_qs << QString();
        // The second byte of 表 in code page 932 is 5C, the code of the backslash. Code that looked
        // at bytes would think that the separator was already there, or cut the character in half
        // when removing it.
        QTest::newRow("ends in 表 (95 5C)")
            << u"C:\\写真表"_qs << backslash << u"C:\\写真表\\"_qs << u"C:\\写真表"_qs;
        QTest::newRow("ends in ソ (83 5C)") << u"C:\\ソ"_qs << backslash << u"C:\\ソ\\"_qs << u"C:\\ソ"_qs;
        QTest::newRow("unix folder") << u"/home/a/写真表"_qs << slash << u"/home/a/写真表/"_qs
                                     << u"/home/a/写真表"_qs;
        QTest::newRow("unix folder with") << u"/home/a/"_qs << slash << u"/home/a/"_qs << u"/home/a"_qs;
        QTest::newRow("unix root") << u"/"_qs << slash << u"/"_qs << u"/"_qs;
        QTest::newRow("empty, slash") << QString() << slash << u"/"_qs << QString();
        // With / as the separator, a backslash at the end belongs to the name, so it is neither
        // taken as the separator nor removed.
        QTest::newRow("backslash is a name character on unix")
            << u"/a\\"_qs << slash << u"/a\\/"_qs << u"/a\\"_qs;
    }

    void trailingSeparator()
    {
        QFETCH(QString, path);
        QFETCH(QChar, separator);
        QFETCH(QString, with);
        QFETCH(QString, without);
        QCOMPARE(withTrailingSeparator(path, separator), with);
        QCOMPARE(withoutTrailingSeparator(path, separator), without);
        // Checked on the expected text and not on the result, so a mistake in
        // withTrailingSeparator() cannot hide one in endsWithSeparator().
        QCOMPARE(endsWithSeparator(with, separator), true);
    }

    // A part of the version the program was built as is used; one of another version, or one whose note
    // names none, is refused with a message that tells the user to start the program again; a file that is
    // no program at all is left to fail where it is used, as a damaged part.
    void partsOfAnotherVersionAreRefused_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("refused");
        const QString helper = QStringLiteral(POKOPERI_WMF_HELPER);
        const QString module = QStringLiteral(POKOPERI_PRINTER_MODULE);
        QTest::newRow("the helper as built") << helper << QByteArray(POKOPERI_VERSION) << false;
        QTest::newRow("the helper of another version") << helper << QByteArray("0.9.9") << true;
        QTest::newRow("the helper of an older, shorter version") << helper << QByteArray("0.9") << true;
        // An empty version gives a part whose note names none. It is refused like a wrong version,
        // unlike a file that is no program, which is let through.
        QTest::newRow("the helper with no version") << helper << QByteArray() << true;
        QTest::newRow("the module as built") << module << QByteArray(POKOPERI_VERSION) << false;
        QTest::newRow("the module of another version") << module << QByteArray("2.0.0") << true;
        QTest::newRow("the module with no version") << module << QByteArray() << true;
    }

    void partsOfAnotherVersionAreRefused()
    {
        QFETCH(QString, part);
        QFETCH(QByteArray, version);
        QFETCH(bool, refused);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString copy = folder.filePath(u"part"_qs);
        // Works on a copy, so the helper and the module in the build folder keep their version for
        // the other tests.
        QVERIFY(pokoperi::testing::copyAsVersion(part, copy, version));
        // No value means that the part may be used; otherwise the value is the message for the
        // user. The expected message is built from the path of the copy, so the refusal has to
        // concern that file.
        const std::optional<QString> refusal = partOfAnotherVersion(copy);
        if (!refused) {
            QCOMPARE(refusal, std::nullopt);
            return;
        }
        QCOMPARE(refusal, pokoperi::testing::partOfAnotherVersionMessage(copy));
    }

    void filesThatAreNoProgramAreLeftToTheirUse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a script") << QByteArray("#!/bin/sh\nexit 0\n");
        QTest::newRow("empty") << QByteArray();
        // The literal is split after \x7f because a hex escape takes in as many hex digits as
        // follow, and the E of ELF is one. The length 7 is given outright: one byte, three letters
        // and three more bytes, far short of a full header.
        QTest::newRow("an ELF header cut short") << QByteArray("\x7f"
                                                               "ELF\x02\x01\x01",
                                                               7);
    }

    void filesThatAreNoProgramAreLeftToTheirUse()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile file(folder.filePath(u"part"_qs));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        // Closed before the check so that the bytes are on disk and not still in the file's buffer
        // when the function reads them by name.
        file.close();
        QCOMPARE(partOfAnotherVersion(file.fileName()), std::nullopt);
    }

    // The parts are looked for from the folder the program file was in when it started (the tests' parts
    // are in the build folder, one up).
    void partsAreFoundFromTheProgramsFolder()
    {
        QCOMPARE(programFileFolderAtStart(), QFileInfo(QCoreApplication::applicationFilePath()).path());
        // The expected path is made canonical, with links and .. resolved, so the function has to
        // return that form and not the path as it was put together.
        QCOMPARE(programPartPath(u"pokoperi-wmf"_qs, u"libexec/pokoperi"_qs),
                 QFileInfo(QStringLiteral(POKOPERI_WMF_HELPER)).canonicalFilePath());
        // A part that is not found gives an empty string, not the path where it would have been,
        // so callers can test for that.
        QCOMPARE(programPartPath(u"no-such-part"_qs, u"libexec/pokoperi"_qs), QString());
    }

    void programFolderEndsInTheSeparator()
    {
        const QString folder = programFolder();
        QVERIFY(folder.endsWith(pathSeparator()));
        // A doubled separator would also pass the check above, so it is ruled out here; file names
        // can then be appended directly.
        QVERIFY(!folder.endsWith(QString(pathSeparator()) + pathSeparator()));
    }

    // Where the program folder cannot be written (a system-wide install), a per-user folder takes its place.
    void programFolderFallsBackToTheUserFolder()
    {
        QCOMPARE(chooseProgramFolder(u"/opt/pokoperi/"_qs, true, u"/home/a/.local/share/pokoperi"_qs),
                 u"/opt/pokoperi/"_qs);
        // The user folder is passed without a slash and comes back with one, so both choices keep
        // the same rule for the ending. The bool says whether the first folder can be written.
        QCOMPARE(chooseProgramFolder(u"/opt/pokoperi/"_qs, false, u"/home/a/.local/share/pokoperi"_qs),
                 u"/home/a/.local/share/pokoperi/"_qs);
    }

    void patterns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("patterns");
        QTest::addColumn<bool>("matches");
        const QString pictures = u"*.bmp;*.wmf;*.gif;*.jpg"_qs;
        QTest::newRow("upper case") << u"A01.JPG"_qs << pictures << true;
        QTest::newRow("mixed case") << u"Cover.Gif"_qs << pictures << true;
        QTest::newRow("four-letter jpeg") << u"x.jpeg"_qs << pictures << false;
        QTest::newRow("png") << u"x.png"_qs << pictures << false;
        QTest::newRow("tif") << u"x.tif"_qs << pictures << false;
        // The pattern has to cover the name to its end: .jpg in the middle is not enough, just as
        // *.jpg does not take x.jpeg.
        QTest::newRow("extension inside the name") << u"x.jpg.txt"_qs << pictures << false;
        QTest::newRow("album") << u"旅行.alb"_qs << u"*.alb"_qs << true;
        QTest::newRow("album upper case") << u"TRIP.ALB"_qs << u"*.alb"_qs << true;
        QTest::newRow("page file") << u"trip.001"_qs << u"*.alb"_qs << false;
        QTest::newRow("no extension") << u"alb"_qs << u"*.alb"_qs << false;
        // The ? stands for exactly one character, so *.j?g takes .JPG with P in its place; in the
        // next row, .jpeg has two characters between j and g and fails.
        QTest::newRow("a wildcard inside") << u"X.JPG"_qs << u"*.bmp;*.j?g"_qs << true;
        QTest::newRow("a wildcard inside, not matched") << u"x.jpeg"_qs << u"*.bmp;*.j?g"_qs << false;
        QTest::newRow("a name pattern") << u"trip.001"_qs << u"trip.*"_qs << true;
    }

    void patterns()
    {
        QFETCH(QString, name);
        QFETCH(QString, patterns);
        QFETCH(bool, matches);
        QCOMPARE(platform::FilePatterns(patterns).matches(name), matches);
    }

    void volumeHoldingAPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("root");
        QTest::newRow("root itself") << u"/"_qs << u"/"_qs;
        QTest::newRow("system folder") << u"/usr/share"_qs << u"/"_qs;
        QTest::newRow("home") << u"/home/hanako"_qs << u"/home/hanako"_qs;
        QTest::newRow("in home") << u"/home/hanako/写真"_qs << u"/home/hanako"_qs;
        // Begins with the same letters as /home/hanako but is a different folder. The match must
        // end at a separator, or this path would be put on the wrong volume.
        QTest::newRow("another home") << u"/home/hanakox"_qs << u"/"_qs;
        QTest::newRow("stick") << u"/media/usb/DCIM"_qs << u"/media/usb"_qs;
        QTest::newRow("windows path") << u"D:\\A"_qs << QString();
        QTest::newRow("network path") << u"\\\\server\\share"_qs << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void volumeHoldingAPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, root);
        // The root / also holds the paths in /home/hanako and /media/usb, and it comes first in
        // the list. Taking the first match would give / for those rows, so the longest root that
        // fits has to win.
        const QList<Volume> volumes{{u"/"_qs, u"/"_qs},
                                    {u"/home/hanako"_qs, u"/home/hanako"_qs},
                                    {u"/media/usb"_qs, u"/media/usb [USB]"_qs}};
        const auto volume = volumeHolding(path, volumes);
        // No volume is turned into an empty string so that the Windows, network and empty rows can
        // be compared in the same way as the others.
        QCOMPARE(volume ? volume->root : QString(), root);
    }

    // Japanese text must show in a Mincho face that has its glyphs, never as boxes.
    void japaneseFontsResolveToAnInstalledMincho_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("MS Mincho") << u"ＭＳ 明朝"_qs;
        QTest::newRow("Times New Roman") << u"Times New Roman"_qs;
    }

    void japaneseFontsResolveToAnInstalledMincho()
    {
        QFETCH(QString, family);
        const QFont font = toQFont({family, 10.5, true});
        // 10.5 points at 96 dots per inch are 10.5 × 96 / 72 = 14 pixels. The size is set in
        // pixels, so it does not vary with the resolution of the screen.
        QCOMPARE(font.pixelSize(), 14);
        QVERIFY(font.bold());
        const QStringList families = fallbackFamilies(family);
        QVERIFY(families.contains(u"IPAMincho"_qs));
        // The requested family stays first, so it is used where it is installed and the
        // substitutes come in just where it is not.
        QCOMPARE(families.first(), family);

        // platform:: is needed here: the variable mincho is already in scope in its own
        // initialiser and hides the function of that name.
        QFont mincho = toQFont(platform::mincho(12));
        // Clears the fallback list that toQFont() may have set, so that each candidate is tried
        // alone and a glyph from another family is not credited to it.
        mincho.setFamilies({});
        bool found = false;
        for (const QString& candidate : families) {
            mincho.setFamily(candidate);
            const QRawFont raw = QRawFont::fromFont(mincho);
            if (QFontInfo(mincho).family() == candidate && raw.supportsCharacter(U'ぽ') &&
                raw.supportsCharacter(U'表'))
                found = true;
        }
        QVERIFY2(found, "no installed font of the fallback list has Japanese glyphs");
    }
};

// Creates the application object before the tests run; the fonts and the path of the program file
// cannot be asked for without it.
QTEST_MAIN(TestPlatformSystem)
#include "test_platform_system.moc"
