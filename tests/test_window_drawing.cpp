// What the windows draw: captions readable when disabled, whole inside their borders or shortened with the
// whole text in the tooltip, fitting their controls; drive lists as white fields like the other lists.
#include "tests/support/program.h"
#include "tests/support/screenshots.h"

#include "album/fsakujo.h"
#include "album/hphoto.h"
#include "album/koumoku.h"
#include "album/shiyoush.h"
#include "album/taitoru.h"
#include "app/bar.h"
#include "app/deta.h"
#include "app/pass1.h"
#include "app/pass2.h"
#include "common/page_file.h"
#include "pages/ichiran.h"
#include "pages/note1.h"
#include "pages/pphoto.h"
#include "platform/testing/on_screen.h"
#include "platform/testing/test_application.h"

#include <QAction>
#include <QHash>
#include <QPainter>

#include <functional>

using namespace pokoperi;
using namespace pokoperi::testing;

namespace {

// The colour that covers most of the area: the background a text stands on.
QRgb dominantColour(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb dominant = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            dominant = it.key();
        }
    }
    return dominant;
}

// The pixels of the area whose grey level stands out by at least the step from the area's middle grey (the
// background, also where the style draws it as a gradient): the lettering a reader can make out.
int visibleInk(const QImage& image, const QRect& area, int step)
{
    QList<int> levels;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            levels.append(qGray(image.pixel(x, y)));
    }
    QList<int> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    const int background = sorted.value(sorted.size() / 2);
    return int(std::count_if(levels.cbegin(), levels.cend(),
                             [&](int level) { return std::abs(level - background) >= step; }));
}

// The smallest rectangle holding every pixel of the area that differs from the background.
QRect inkBounds(const QImage& image, const QRect& area, QRgb background)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The ink of a text drawn on its own, with room all round: what a label must show of it.
QRect freeInk(const QString& text, const QFont& font)
{
    const QFontMetrics metrics(font);
    QImage canvas(metrics.horizontalAdvance(text) + 40, metrics.height() * 3, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(20, metrics.height() + metrics.ascent()), text);
    painter.end();
    return inkBounds(canvas, canvas.rect(), qRgb(255, 255, 255));
}

// A program with family.alb open, holding the given number of pages; page 1 names the picture given.
struct AlbumProgram : Program
{
    explicit AlbumProgram(qint16 pages, const QString& firstPicture = {},
                          const std::source_location& where = std::source_location::current())
        : Program(where)
    {
        AlbumRecord family;
        family.albumName = u"family"_qs;
        family.itemLabel1 = u"天気"_qs;
        family.title = u"家族旅行 2026"_qs;
        family.ownerName = u"山田 花子"_qs;
        family.pageCount = pages;
        QList<PageRecord> files = titledPages(pages);
        if (pages > 0)
            files[0].photoPath = firstPicture;
        std::ignore = openWith(family, files, where); // a failure has failed the test here
    }
};

// What a window's constructor needs; windows are built, not shown, so nothing runs but their constructors.
struct WindowParts
{
    ScriptedServices desktop;
    AppState state;
    main hub{desktop.services, state,
             Installation{u"/opt/pokoperi/"_qs, u"/opt/pokoperi/"_qs, u"5297"_qs, {}}};
};

using WindowMaker = std::function<std::unique_ptr<platform::Form>(WindowParts&)>;

template <class Window> WindowMaker maker()
{
    return [](WindowParts& parts) -> std::unique_ptr<platform::Form> {
        if constexpr (std::is_constructible_v<Window, platform::Services&, AppState&, MainWindow&>)
            return std::make_unique<Window>(parts.desktop.services, parts.state, parts.hub);
        else if constexpr (std::is_constructible_v<Window, platform::Services&, AppState&>)
            return std::make_unique<Window>(parts.desktop.services, parts.state);
        else if constexpr (std::is_constructible_v<Window, platform::Services&, AppState&, QSize>)
            return std::make_unique<Window>(parts.desktop.services, parts.state, QSize(217, 153));
        else
            return std::make_unique<Window>();
    };
}

} // namespace

Q_DECLARE_METATYPE(WindowMaker)

class TestWindowDrawing : public QObject
{
    Q_OBJECT

private slots:
    void disabledCaptionsAreReadable_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("main window, Cover menu") << u"main"_qs;
        QTest::newRow("editor, Work menu") << u"editor menu"_qs;
        QTest::newRow("editor, previous page button") << u"editor button"_qs;
        QTest::newRow("new album, album list") << u"album list"_qs;
    }

    // A disabled caption is drawn in a grey that stands out from the background it is on.
    void disabledCaptionsAreReadable()
    {
        QFETCH(QString, where);
        AlbumProgram program(0);
        main& window = *program.window;
        QImage image;
        QRect caption;
        const platform::Form* shown = &window;
        if (where == u"main") {
            QVERIFY(choose(window.sagyou13));
            QVERIFY(!window.sagyou20.action()->isEnabled());
            image = renderedMenuBar(window);
            caption = captionPlace(window.sagyou20);
        } else if (where == u"album list") {
            QVERIFY(choose(window.sagyou10));
            shinkif* dialog = shownOver<shinkif>(window);
            QVERIFY(dialog);
            QCOMPARE(dialog->File1.names(), QStringList{u"family.alb"_qs});
            QVERIFY(!dialog->File1.isEnabled());
            shown = dialog;
            image = rendered(dialog->File1);
            caption = rowPlace(dialog->File1, 0);
        } else {
            QVERIFY(choose(window.sagyou31));
            note1* editor = shownOver<note1>(window);
            QVERIFY(editor);
            shown = editor;
            if (where == u"editor menu") {
                QVERIFY(!editor->pge.action()->isEnabled());
                image = renderedMenuBar(*editor);
                caption = captionPlace(editor->pge);
            } else {
                QVERIFY(!editor->Command4.isEnabled());
                image = rendered(editor->Command4);
                caption = image.rect().adjusted(4, 4, -4, -4);
            }
        }
        QVERIFY(!image.isNull() && !caption.isEmpty());
        QVERIFY(saveScreenshot(*shown, QString::fromLatin1(QTest::currentDataTag())));
        const int ink = visibleInk(image, caption, 48);
        QVERIFY2(ink >= 20, qPrintable(u"%1 pixels of the caption stand out"_qs.arg(ink)));
    }

    void borderedLabelsShowTheirWholeText_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("album title") << u"title"_qs;
        QTest::newRow("owner name") << u"owner"_qs;
        QTest::newRow("picture path") << u"path"_qs;
    }

    // The text inside a bordered label shows as much ink as the same text drawn with room all round, and
    // touches no border.
    void borderedLabelsShowTheirWholeText()
    {
        QFETCH(QString, which);
        AlbumProgram program(1, u"/写真/夏.jpg"_qs);
        main& window = *program.window;
        const platform::Label* label = &window.Label1;
        if (which == u"owner")
            label = &window.Label2;
        if (which == u"path") {
            QVERIFY(choose(window.sagyou32));
            QVERIFY(shownOver<note1>(window));
            label = &shownOver<note1>(window)->Label7;
        }
        QVERIFY(!shownText(*label).isEmpty());
        const QImage image = rendered(*label);
        const QRect inside = textRoom(*label);
        const QRect ink = inkBounds(image, inside, dominantColour(image, inside));
        const QRect whole = freeInk(shownText(*label), fontOf(*label));
        QVERIFY2(ink.height() == whole.height() && ink.width() == whole.width(),
                 qPrintable(u"ink %1×%2 of %3×%4 inside %5×%6"_qs.arg(ink.width())
                                .arg(ink.height())
                                .arg(whole.width())
                                .arg(whole.height())
                                .arg(inside.width())
                                .arg(inside.height())));
        QVERIFY(ink.top() > inside.top() && ink.bottom() < inside.bottom());
        QVERIFY(saveScreenshot(label->form(), u"bordered-"_qs + which));
    }

    // A title longer than the label holds shows its beginning with "…", and whole in the tooltip and to
    // screen readers.
    void longTitleShowsShortenedWithTheWholeTitleInTheTooltip()
    {
        Program program;
        const QString title = u"二〇二六年夏休み北海道家族旅行の記録"_qs;
        program.window->showAlbumTitle(title);
        const platform::Label& label = program.window->Label1;
        QCOMPARE(label.caption(), title);
        QCOMPARE(toolTip(label), title);
        QCOMPARE(label.accessibleName(), title); // what a screen reader reads
        const QString shown = shownText(label);
        QVERIFY2(shown.startsWith(u"二〇二六年"_qs) && shown.endsWith(u'…'), qPrintable(shown));
        const QImage image = rendered(label);
        const QRect inside = textRoom(label);
        const QRect ink = inkBounds(image, inside, dominantColour(image, inside));
        QVERIFY(ink.left() > inside.left() && ink.right() < inside.right());
        QVERIFY(ink.top() > inside.top() && ink.bottom() < inside.bottom());
    }

    // A long picture path shows on one line with its middle left out, so the file name stays in view; the
    // whole path is the tooltip, and the border is the ordinary one of the picture frame below it.
    void longPicturePathKeepsItsFileNameInView()
    {
        const QString path = u"/home/hanako/写真/2026年/夏休み/北海道旅行/DSC_0123.JPG"_qs;
        AlbumProgram program(1, path);
        QVERIFY(choose(program.window->sagyou32));
        note1* editor = shownOver<note1>(*program.window);
        QVERIFY(editor);
        QCOMPARE(editor->Label7.caption(), path);
        QCOMPARE(toolTip(editor->Label7), path);
        QCOMPARE(editor->Label7.accessibleName(), path);
        const QString shown = shownText(editor->Label7);
        QVERIFY2(shown.endsWith(u"DSC_0123.JPG"_qs) && shown.startsWith(u"/home"_qs) && shown.contains(u'…'),
                 qPrintable(shown));

        const QImage image = rendered(editor->Label7);
        const QRect inside = textRoom(editor->Label7);
        const QRect ink = inkBounds(image, inside, dominantColour(image, inside));
        QVERIFY(ink.height() <= QFontMetrics(fontOf(editor->Label7)).height());
        QVERIFY(ink.left() > inside.left() && ink.right() < inside.right());

        const QImage frame = rendered(editor->Image1);
        QCOMPARE(QColor(image.pixel(0, image.height() / 2)), QColor(frame.pixel(0, frame.height() / 2)));
        QVERIFY(saveScreenshot(*editor, u"editor-long-path"_qs));
    }

    void fixedCaptionsFitTheirControls_data()
    {
        QTest::addColumn<WindowMaker>("make");
        QTest::newRow("pass1") << WindowMaker([](WindowParts& parts) -> std::unique_ptr<platform::Form> {
            return std::make_unique<pass1>(parts.desktop.services, parts.state, parts.hub);
        });
        QTest::newRow("bar") << maker<bar>();
        QTest::newRow("deta") << maker<deta>();
        QTest::newRow("pass2") << maker<pass2>();
        QTest::newRow("shinkif") << maker<shinkif>();
        QTest::newRow("fhiraku") << maker<fhiraku>();
        QTest::newRow("fsakujo") << maker<fsakujo>();
        QTest::newRow("taitoru") << maker<taitoru>();
        QTest::newRow("shiyoush") << maker<shiyoush>();
        QTest::newRow("koumoku") << maker<koumoku>();
        QTest::newRow("hphoto") << maker<hphoto>();
        QTest::newRow("note1") << maker<note1>();
        QTest::newRow("pphoto") << maker<pphoto>();
        QTest::newRow("ichiran") << maker<ichiran>();
    }

    // Every label and button caption a window is built with fits its control on one line, in its own font.
    void fixedCaptionsFitTheirControls()
    {
        QFETCH(WindowMaker, make);
        WindowParts parts;
        const std::unique_ptr<platform::Form> window = make(parts);
        QVERIFY(window);
        const QList<platform::testing::Caption> all = captions(*window);
        QVERIFY(!all.isEmpty());
        QStringList misfits;
        for (const platform::testing::Caption& caption : all) {
            const QFontMetrics metrics(caption.font);
            const QSize needed(metrics.horizontalAdvance(caption.text), metrics.height());
            if (needed.width() > caption.room.width() || needed.height() > caption.room.height()) {
                misfits.append(u"「%1」 %2×%3 in %4×%5"_qs.arg(caption.text)
                                   .arg(needed.width())
                                   .arg(needed.height())
                                   .arg(caption.room.width())
                                   .arg(caption.room.height()));
            }
        }
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u", "_qs)));
    }

    void driveListsAreWhite_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("data folder") << u"deta"_qs;
        QTest::newRow("open album") << u"fhiraku"_qs;
    }

    // The drive list is a white field like the folder and file lists, on the grey of the window.
    void driveListsAreWhite()
    {
        QFETCH(QString, window);
        Program program;
        platform::DriveList* drives = nullptr;
        if (window == u"deta") {
            QVERIFY(choose(program.window->sagyou17));
            QVERIFY(shownOver<deta>(*program.window));
            drives = &shownOver<deta>(*program.window)->Drive1;
        } else {
            QVERIFY(choose(program.window->sagyou11));
            QVERIFY(shownOver<fhiraku>(*program.window));
            drives = &shownOver<fhiraku>(*program.window)->Drive1;
        }
        QVERIFY(drives);
        const QImage image = rendered(*drives);
        const QRgb field = dominantColour(image, image.rect().adjusted(2, 2, -2, -2));
        QVERIFY2(qGray(field) >= 250, qPrintable(QColor(field).name()));
        QVERIFY(saveScreenshot(drives->form(), window));
    }
};

POKOPERI_TEST_MAIN(TestWindowDrawing)
#include "test_window_drawing.moc"
