// The start-up artwork: the main window shows the pictures the build baked, without drawing them at start,
// and each baked picture is the drawing it stands for, pixel for pixel.
#include "app/artwork.h"
#include "app/baked_artwork.h"
#include "app/main.h"
#include "platform/testing/scripted_services.h"
#include "platform/testing/test_application.h"

#include <QTemporaryDir>

using namespace pokoperi;
using namespace platform::testing;

Q_DECLARE_METATYPE(pokoperi::Artwork)

namespace {

// The baked pixels the picture shows, or null when it shows pixels of its own.
const BakedArtwork* bakedPicture(const QImage& shown)
{
    for (const BakedArtwork& baked : bakedArtworkPictures()) {
        if (shown.constBits() == baked.pixels)
            return &baked;
    }
    return nullptr;
}

} // namespace

class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    // A change of the window's layout that left the baked sizes behind would make start-up draw again.
    void mainWindowShowsTheBakedPicturesAsTheyAre()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        ScriptedServices desktop;
        AppState state;
        const QString programFolder = folder.path() + u'/';
        main window(desktop.services, state, {programFolder, programFolder, u"5297"_qs, {}});

        const struct
        {
            const char* frame;
            const platform::PictureFrame& shown;
            Artwork artwork;
        } frames[] = {
            {"banner", window.Image1, Artwork::banner},
            {"title word", window.Image2, Artwork::titleWord},
            {"owner word", window.Image4, Artwork::ownerWord},
        };
        for (const auto& [frame, shown, artwork] : frames) {
            const BakedArtwork* baked = bakedPicture(shown.picture());
            QVERIFY2(baked, frame);
            QVERIFY2(baked->artwork == artwork, frame);
            QCOMPARE(baked->size, shown.pixelSize());
        }
        QVERIFY(!bakedArtwork(Artwork::icon, QSize(windowIconSize, windowIconSize)).isNull());
    }

    void bakedPictureIsTheDrawing_data()
    {
        QTest::addColumn<Artwork>("artwork");
        QTest::addColumn<QSize>("size");
        QTest::newRow("banner") << Artwork::banner << QSize(345, 65);
        QTest::newRow("title word") << Artwork::titleWord << QSize(89, 25);
        QTest::newRow("owner word") << Artwork::ownerWord << QSize(89, 25);
        QTest::newRow("icon") << Artwork::icon << QSize(64, 64);
    }

    void bakedPictureIsTheDrawing()
    {
        QFETCH(Artwork, artwork);
        QFETCH(QSize, size);
        const QImage baked = bakedArtwork(artwork, size);
        QVERIFY(!baked.isNull());
        QCOMPARE(baked.size(), size);
        const QImage drawn = drawArtwork(artwork, size).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(baked, drawn);
    }

    // A screen at another scale asks for other sizes: those are drawn at start.
    void otherSizesAreDrawn()
    {
        const QSize doubled(690, 130);
        QVERIFY(bakedArtwork(Artwork::banner, doubled).isNull());
        const QImage shown = startUpArtwork(Artwork::banner, doubled);
        QCOMPARE(shown.size(), doubled);
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 drawBanner(doubled).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
};

POKOPERI_TEST_MAIN(TestArtwork)
#include "test_artwork.moc"
