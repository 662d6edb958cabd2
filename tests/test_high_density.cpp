// The windows on a high-density screen (run at QT_SCALE_FACTOR 1.5 and 2): each keeps its layout, its
// lettering is drawn for the scale rather than stretched from the usual one, and pictures are decoded at the
// screen's own pixels. With POKOPERI_SCREENSHOTS set, the windows are saved there as they are drawn.
#include "tests/support/program.h"

#include "app/start_up_artwork.h"
#include "pages/ichiran.h"
#include "pages/note1.h"
#include "platform/testing/on_screen.h"
#include "platform/testing/test_application.h"

#include <QGuiApplication>
#include <QScreen>

using namespace pokoperi;
using namespace pokoperi::testing;

namespace {

double scale()
{
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// The size in screen pixels of a place given in twips.
QSize onScreen(const platform::TwipRect& place)
{
    return platform::toPixels(place).size() * scale();
}

void keep(const QImage& window, const QString& name)
{
    if (const QByteArray folder = qgetenv("POKOPERI_SCREENSHOTS"); !folder.isEmpty())
        window.save(QString::fromLocal8Bit(folder) + u"/%1-scale-%2.png"_qs.arg(name).arg(scale()));
}

// family.alb with two pages, each showing the same camera picture.
struct PicturedProgram : Program
{
    explicit PicturedProgram(const std::source_location& where = std::source_location::current())
        : Program(where)
    {
        AlbumRecord family;
        family.albumName = u"family"_qs;
        family.title = u"家族旅行"_qs;
        family.ownerName = u"山田 花子"_qs;
        family.pageCount = 2;
        const QString picture = copyTestFile(u"jpeg/hopper.jpg"_qs, dataFile(u"hopper.jpg"_qs), where);
        family.coverPhotoPath = picture;
        const PageRecord page = pageWith(u"題"_qs, picture);
        std::ignore = openWith(family, {page, page}, where); // a failure has failed the test here
    }
};

} // namespace

class TestHighDensity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(scale() > 1, "run with QT_SCALE_FACTOR above 1"); }

    // The lettering comes at the screen's pixels, not as the picture baked for the usual scale.
    void theMainWindowsLetteringIsDrawnForTheScale()
    {
        PicturedProgram program;
        const main& window = *program.window;
        QCOMPARE(window.Image1.picture().size(), onScreen(bannerPlace));
        QCOMPARE(window.Image2.picture().size(), onScreen(titleWordPlace));
        QCOMPARE(window.Image4.picture().size(), onScreen(ownerWordPlace));
        QCOMPARE(window.Image1.pixelSize(), onScreen(bannerPlace));
        keep(rendered(window), u"main-window"_qs);
    }

    // The window's places are those of the usual scale, measured in the screen's pixels: the cover frame
    // and the title label where the layout puts them.
    void theLayoutKeepsItsPlaces()
    {
        PicturedProgram program;
        const main& window = *program.window;
        for (const auto& [control, place] : {std::pair<const platform::Control*, platform::TwipRect>{
                                                 &window.Label1, {1800, 1200, 3615, 375}},
                                             {&window.Image3, {360, 1800, 5055, 3735}},
                                             {&window.Label2, {1800, 5880, 3615, 375}}}) {
            QCOMPARE(placeOf(*control), platform::toPixels(place));
            QCOMPARE(rendered(*control).size(), onScreen(place));
        }
        QVERIFY(!window.Image3.picture().isNull());
    }

    // The editor and the list decode their pictures at the frames' screen pixels.
    void picturesAreDecodedAtTheScreensPixels()
    {
        PicturedProgram program;
        QVERIFY(choose(program.window->sagyou32));
        note1* editor = shownOver<note1>(*program.window);
        QVERIFY(editor);
        QCOMPARE(editor->Image1.pixelSize(), onScreen({5040, 360, 3255, 2295}) - QSize(2, 2) * scale());
        QCOMPARE(editor->Image1.picture().size(), editor->Image1.pixelSize());
        keep(rendered(*editor), u"editor"_qs);
        QVERIFY(click(editor->Command3));

        QVERIFY(choose(program.window->sagyou33));
        ichiran* list = shownOver<ichiran>(*program.window);
        QVERIFY(list);
        const auto frames = list->slotFrames();
        for (int k = 0; k < 2; ++k) {
            QVERIFY(!frames[size_t(k)]->picture().isNull());
            QCOMPARE(frames[size_t(k)]->picture().size(), frames[size_t(k)]->pixelSize());
            QCOMPARE(frames[size_t(k)]->pixelSize(),
                     rendered(*frames[size_t(k)]).size() - QSize(2, 2) * scale());
        }
        keep(rendered(*list), u"page-list"_qs);
    }
};

POKOPERI_TEST_MAIN(TestHighDensity)
#include "test_high_density.moc"
