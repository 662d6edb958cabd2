// An album's files in its folder: the value is made only for a plain album name, and then names exactly the
// files the album and page formats name, in its folder and nowhere else.
#include "common/album_files.h"
#include "platform/testing/test_application.h"

#include <QTest>

using namespace pokoperi;

class TestAlbumFiles : public QObject
{
    Q_OBJECT

private slots:
    void onlyAPlainNameMakesAnAlbumsFiles_data()
    {
        QTest::addColumn<QString>("name");
        // The album file, pages 1 and 999 and the change record; none for a name that makes no value.
        QTest::addColumn<QStringList>("files");
        QTest::newRow("parent folder") << u".."_qs << QStringList();
        QTest::newRow("this folder") << u"."_qs << QStringList();
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("slash") << u"a/b"_qs << QStringList();
        QTest::newRow("backslash") << u"a\\b"_qs << QStringList();
        QTest::newRow("drive colon") << u"C:x"_qs << QStringList();
        QTest::newRow("asterisk") << u"a*"_qs << QStringList();
        QTest::newRow("question mark") << u"a?"_qs << QStringList();
        QTest::newRow("tab") << u"a\tb"_qs << QStringList();
        QTest::newRow("line break") << u"a\nb"_qs << QStringList();
        QTest::newRow("plain Japanese name")
            << u"旅行"_qs
            << QStringList{u"旅行.alb"_qs, u"旅行.001"_qs, u"旅行.999"_qs, u"旅行.pokoperi-change"_qs};
    }

    void onlyAPlainNameMakesAnAlbumsFiles()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, files);
        // The folder's separator is added once, whether or not it was given.
        for (const QString& folder : {u"/srv/album"_qs, u"/srv/album/"_qs}) {
            const auto album = AlbumFiles::of(AlbumFolder(folder), name);
            QCOMPARE(album.has_value(), !files.isEmpty());
            if (!album)
                continue;
            QCOMPARE(album->folder().path(), u"/srv/album/"_qs);
            QCOMPARE(album->name(), name);
            QCOMPARE((QStringList{album->albumFileName(), album->pageFileName(1), album->pageFileName(999),
                                  album->changeRecordName()}),
                     files);
            QCOMPARE((QStringList{album->albumFilePath(), album->pageFilePath(1), album->pageFilePath(999),
                                  album->changeRecordPath()}),
                     (QStringList{u"/srv/album/"_qs + files[0], u"/srv/album/"_qs + files[1],
                                  u"/srv/album/"_qs + files[2], u"/srv/album/"_qs + files[3]}));
        }

        // The open album's files: the same refusal, its album file the one it was opened as.
        AppState state;
        state.workFolder = u"/srv/album/"_qs;
        state.albumFileName = u"copy.alb"_qs;
        state.album.albumName = name;
        const auto open = AlbumFiles::ofOpenAlbum(state);
        QCOMPARE(open.has_value(), !files.isEmpty());
        if (!open)
            return;
        QCOMPARE(open->albumFilePath(), u"/srv/album/copy.alb"_qs);
        QCOMPARE(open->pageFilePath(1), u"/srv/album/"_qs + files[1]);
        QCOMPARE(open->changeRecordPath(), u"/srv/album/"_qs + files[3]);
    }
};

POKOPERI_TEST_MAIN(TestAlbumFiles)
#include "test_album_files.moc"
