// Printing a page from the editor: the two questions, the sheet as it comes out of the printer (rendered
// from the PDF the test printer writes), the layout's arithmetic, and a printer that is missing or fails.
#include "tests/support/printed_sheet.h"
#include "tests/support/program.h"
#include "tests/support/quadrant_picture.h"
#include "tests/support/raw_records.h"

#include "common/page_file.h"
#include "pages/insatu2.h"
#include "pages/note1.h"
#include "pages/pphoto.h"
#include "platform/testing/test_application.h"

using namespace pokoperi;
using namespace pokoperi::testing;
using platform::Message;
using platform::MessageAnswer;
using platform::MessageButtons;

namespace {

const Message printThisPage{u"表示中のページを印刷しますか？"_qs, u"確認"_qs, MessageButtons::YesNo};
const Message loadThePaper{u"Ｂ５サイズ・横でセットして下さい。"_qs, u"確認"_qs, MessageButtons::YesNo};

// The layout's picture frame and column, in twips.
constexpr QRectF frameTwips(3600, 1200, 5895, 4215);
constexpr double columnLeftTwips = 3600;
// The sheets are rendered at this resolution for looking at them.
constexpr int renderedDotsPerInch = 100;

QString pageDate(int n)
{
    return u"2026年12月%1日"_qs.arg(n);
}

// family.alb titled "家族旅行", with pages dated and placed by their number; page 1 shows the given picture.
struct PrintingProgram : Program
{
    QTemporaryDir printed;

    explicit PrintingProgram(int pages = 1, const QString& firstPicture = {},
                             const std::source_location& where = std::source_location::current())
        : Program(where)
    {
        AlbumRecord family;
        family.albumName = u"family"_qs;
        family.title = u"家族旅行"_qs;
        family.pageCount = qint16(pages);
        QList<PageRecord> files;
        for (int n = 1; n <= pages; ++n)
            files.append(page(n, n == 1 ? firstPicture : QString()));
        desktop.printer.pdfPath = pdf();
        std::ignore = openWith(family, files, where); // a failure has failed the test here
    }
    QString pdf() const { return printed.filePath(u"page.pdf"_qs); }
    QString pageFile(int n) const { return dataFile(pageFileName(u"family"_qs, n)); }
    // Page n, dated and placed by its number, showing the picture.
    static PageRecord page(int n, const QString& picture)
    {
        return {picture,     u"題 %1"_qs.arg(n), pageDate(n), u"嵐山%1"_qs.arg(n), u"自由1"_qs,
                u"自由2"_qs, u"自由3"_qs,        u"自由4"_qs, u"自由5"_qs};
    }
    [[nodiscard]] bool putPage(int n, const QString& picture,
                               const std::source_location& where = std::source_location::current()) const
    {
        return testing::putPage(dataFolder(), u"family"_qs, n, page(n, picture), where);
    }
    // A picture written into the data folder.
    QString picture(const QImage& image, const QString& name) const
    {
        const QString path = dataFile(name);
        return image.save(path) ? path : QString();
    }
    note1* editPages()
    {
        choose(window->sagyou32);
        return shownOver<note1>(*window);
    }
    // Ctrl+P in the editor with the given answers to the questions (a question beyond them fails the test).
    bool printWith(note1& editor, std::initializer_list<MessageAnswer> answers)
    {
        desktop.messages.answer(answers);
        return pressKeys(editor, QKeySequence(u"Ctrl+P"_qs));
    }
};

// The colour printed at a point of the frame, given as fractions of its width and height.
QRgb frameColour(const QImage& sheet, double across, double down)
{
    const double x = (frameTwips.left() + across * frameTwips.width()) * renderedDotsPerInch / 1440;
    const double y = (frameTwips.top() + down * frameTwips.height()) * renderedDotsPerInch / 1440;
    return sheet.pixel(int(x), int(y));
}

// Points near the corners and at the middles of the four quarters of the frame, with the quarter each
// falls in (top left, top right, bottom left, bottom right).
const std::array<std::tuple<double, double, int>, 8> quarterSamples{{{0.03, 0.03, 0},
                                                                     {0.25, 0.25, 0},
                                                                     {0.97, 0.03, 1},
                                                                     {0.75, 0.25, 1},
                                                                     {0.03, 0.97, 2},
                                                                     {0.25, 0.75, 2},
                                                                     {0.97, 0.97, 3},
                                                                     {0.75, 0.75, 3}}};

bool isWhite(QRgb colour)
{
    return qRed(colour) > 245 && qGreen(colour) > 245 && qBlue(colour) > 245;
}

// Whether everything left of the layout's column is blank paper.
bool leftPartIsBlank(const QImage& sheet)
{
    const int columnLeft = int(columnLeftTwips * renderedDotsPerInch / 1440) - 2;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < columnLeft; ++x) {
            if (!isWhite(sheet.pixel(x, y)))
                return false;
        }
    }
    return true;
}

bool frameIsBlank(const QImage& sheet)
{
    for (double down = 0.01; down < 1; down += 0.07) {
        for (double across = 0.01; across < 1; across += 0.07) {
            if (!isWhite(frameColour(sheet, across, down)))
                return false;
        }
    }
    return true;
}

// The printed line with this text, or an empty line.
PrintedLine lineWith(const QList<PrintedLine>& lines, const QString& text)
{
    for (const PrintedLine& line : lines) {
        if (line.text == text)
            return line;
    }
    return {};
}

// The place of a label of the layout on the page, in points.
QRectF labelPoints(double left, double top, double width, double height)
{
    return {left / 20, top / 20, width / 20, height / 20};
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void pageNumberLines_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("line");
        QTest::newRow("page 1") << 1 << u" - 1 -"_qs;
        QTest::newRow("page 7") << 7 << u" - 7 -"_qs;
        QTest::newRow("page 12") << 12 << u" - 12 -"_qs;
        QTest::newRow("page 999") << 999 << u" - 999 -"_qs;
    }

    void pageNumberLines()
    {
        QFETCH(int, page);
        QFETCH(QString, line);
        QCOMPARE(pageNumberLine(page), line);
    }

    // Each destination pixel takes the source pixel under the point it stands for; reads beyond the far
    // edge never happen, so the last destination pixels repeat the last source pixel.
    void stretchedCopyTakesTheNearestSourcePoint_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QList<int>>("sourceColumns");
        QTest::addColumn<QList<int>>("sourceRows");
        QTest::newRow("3 columns to 7")
            << QSize(3, 1) << QSize(7, 1) << QList<int>{0, 0, 0, 1, 1, 2, 2} << QList<int>{0};
        QTest::newRow("7 columns to 3") << QSize(7, 1) << QSize(3, 1) << QList<int>{0, 2, 4} << QList<int>{0};
        QTest::newRow("same size") << QSize(3, 2) << QSize(3, 2) << QList<int>{0, 1, 2} << QList<int>{0, 1};
        QTest::newRow("2 x 2 to 4 x 5, each axis on its own")
            << QSize(2, 2) << QSize(4, 5) << QList<int>{0, 0, 1, 1} << QList<int>{0, 0, 0, 1, 1};
        QTest::newRow("5 x 4 to 2 x 3")
            << QSize(5, 4) << QSize(2, 3) << QList<int>{0, 2} << QList<int>{0, 1, 2};
    }

    void stretchedCopyTakesTheNearestSourcePoint()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, frame);
        QFETCH(QList<int>, sourceColumns);
        QFETCH(QList<int>, sourceRows);
        // Every source pixel has a colour of its own: red counts columns, green rows.
        QImage picture(source, QImage::Format_RGB32);
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x)
                picture.setPixel(x, y, qRgb(10 * x, 10 * y, 99));
        }
        const QImage copy = stretchedCopy(picture, frame);
        QCOMPARE(copy.size(), frame);
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x)
                QCOMPARE(copy.pixel(x, y), qRgb(10 * sourceColumns[x], 10 * sourceRows[y], 99));
        }
    }

    void stretchedCopyOfNothingIsNothing()
    {
        QVERIFY(stretchedCopy(QImage(), QSize(10, 10)).isNull());
        QVERIFY(stretchedCopy(quarteredPicture({4, 4}), QSize(0, 10)).isNull());
    }

    // Layout places on pages of a few resolutions and sizes, worked out by hand: 1440 twips to the inch.
    void layoutPlacesOnThePage_data()
    {
        QTest::addColumn<double>("dotsPerInch");
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("composed");
        QTest::addColumn<QRect>("heading");
        QTest::addColumn<int>("letteringPixels"); // 18 points
        // JIS B5 landscape, 257 x 182 mm.
        QTest::newRow("B5 at 600 dpi") << 600.0 << QSize(6071, 4299) << QRect(1500, 500, 2456, 1756)
                                       << QSize(2456, 1756) << QRect(2100, 50, 1156, 156) << 150;
        QTest::newRow("B5 at 300 dpi") << 300.0 << QSize(3035, 2150) << QRect(750, 250, 1228, 878)
                                       << QSize(1228, 878) << QRect(1050, 25, 578, 78) << 75;
        // Composed at 600 dpi and drawn twice as large.
        QTest::newRow("B5 at 1200 dpi") << 1200.0 << QSize(12142, 8598) << QRect(3000, 1000, 4913, 3513)
                                        << QSize(2457, 1757) << QRect(4200, 100, 2313, 313) << 300;
        // A6 portrait, 105 mm wide at 300 dpi, is narrower than the 9540-twip layout: all of it is reduced
        // to 1240 / 1987.5 of its size.
        QTest::newRow("A6 portrait at 300 dpi, too narrow")
            << 300.0 << QSize(1240, 1748) << QRect(468, 156, 766, 548) << QSize(766, 548)
            << QRect(655, 16, 361, 48) << 47;
    }

    void layoutPlacesOnThePage()
    {
        QFETCH(double, dotsPerInch);
        QFETCH(QSize, page);
        QFETCH(QRect, frame);
        QFETCH(QSize, composed);
        QFETCH(QRect, heading);
        QFETCH(int, letteringPixels);
        const platform::PageGeometry geometry =
            platform::pageGeometry(dotsPerInch, dotsPerInch, page, insatu2::sizeTwips);
        const insatu2 layout;
        QCOMPARE(geometry.toDevice(layout.Picture1), frame);
        QCOMPARE(geometry.toDevice(layout.Label1.place), heading);
        QCOMPARE(
            composedPictureSize(frame.size(), dotsPerInch * geometry.scale, dotsPerInch * geometry.scale),
            composed);
        const platform::ComposedPage composedPage = layout.compose(geometry);
        QCOMPARE(composedPage.pictureFrame, frame);
        QCOMPARE(composedPage.texts.size(), size_t(5));
        for (const platform::PlacedText& text : composedPage.texts)
            QCOMPARE(text.font.pixelSize(), letteringPixels);
        QVERIFY(composedPage.texts.front().font.bold());
        // The page-number line ends where the layout ends, inside the page.
        const QRect last = geometry.toDevice(layout.Label5.place);
        QVERIFY(last.right() < page.width());
        QVERIFY(last.bottom() < page.height());
    }

    void pictureIsStretchedToFillTheFrame_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Quarters>("printed");
        QTest::newRow("smaller than the frame") << u"bmp"_qs << QSize(40, 30) << redGreenBlueYellow;
        QTest::newRow("larger than the frame") << u"jpg"_qs << QSize(3200, 2400) << redGreenBlueYellow;
        QTest::newRow("a long strip, stretched unevenly")
            << u"bmp"_qs << QSize(400, 16) << redGreenBlueYellow;
        QTest::newRow("tall, stretched unevenly") << u"bmp"_qs << QSize(20, 300) << redGreenBlueYellow;
        // Kept on its side by the camera, turned upright by its orientation: the stored left column becomes
        // the top row.
        const auto& [red, green, blue, yellow] = redGreenBlueYellow;
        QTest::newRow("camera picture turned a quarter clockwise")
            << u"camera"_qs << QSize(64, 32) << Quarters{blue, red, yellow, green};
    }

    void pictureIsStretchedToFillTheFrame()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(Quarters, printed);
        QTemporaryDir pictures;
        QString path = pictures.filePath(u"quarters."_qs + kind);
        if (kind == u"camera") {
            path = pictures.filePath(u"DSC00001.JPG"_qs);
            QVERIFY(writeCameraJpeg(quarteredPicture(size), path, 6));
        } else {
            QVERIFY(quarteredPicture(size).save(path));
        }
        PrintingProgram program(1, path);
        note1* editor = program.editPages();
        QVERIFY(editor);
        QVERIFY(program.printWith(*editor, {MessageAnswer::Yes, MessageAnswer::Yes}));
        QCOMPARE(program.desktop.messages.shown, (QList<Message>{printThisPage, loadThePaper}));
        QCOMPARE(program.desktop.printer.pagesPrinted, 1);

        const QImage sheet = renderedSheet(program.pdf(), renderedDotsPerInch);
        QVERIFY(!sheet.isNull());
        for (const auto& [across, down, quarter] : quarterSamples) {
            const QRgb seen = frameColour(sheet, across, down);
            QVERIFY2(
                nearColour(seen, printed[size_t(quarter)], 40),
                qPrintable(u"at %1, %2 of the frame: %3"_qs.arg(across).arg(down).arg(QColor(seen).name())));
        }
        QVERIFY(leftPartIsBlank(sheet));
        // One picture on the sheet, at the printer's resolution rather than the screen's.
        const QList<PrintedPicture> placed = printedPictures(program.pdf());
        QCOMPARE(placed.size(), 1);
        QCOMPARE(placed.first().pixels, QSize(2456, 1756));
        QVERIFY(qAbs(placed.first().dotsPerInchX - 600) < 2 && qAbs(placed.first().dotsPerInchY - 600) < 2);
    }

    void textsStandWhereTheLayoutPutsThem_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("presses");
        QTest::newRow("page 1") << 1 << QString() << 0;
        QTest::newRow("page 7") << 7 << u"Ctrl+N"_qs << 6;
        QTest::newRow("page 12") << 12 << u"Ctrl+L"_qs << 1;
    }

    void textsStandWhereTheLayoutPutsThem()
    {
        QFETCH(int, page);
        QFETCH(QString, keys);
        QFETCH(int, presses);
        PrintingProgram program(12);
        note1* editor = program.editPages();
        QVERIFY(editor);
        for (int i = 0; i < presses; ++i)
            QVERIFY(pressKeys(*editor, QKeySequence(keys)));
        QCOMPARE(program.state.currentPage, qint16(page));
        QVERIFY(program.printWith(*editor, {MessageAnswer::Yes, MessageAnswer::Yes}));
        QCOMPARE(program.desktop.printer.pagesPrinted, 1);

        const QList<PrintedLine> lines = printedLines(program.pdf());
        // pdftotext shows the page-number line without its leading blank, its parts as words.
        const QString numberLine = u"- %1 -"_qs.arg(page);
        struct Expected
        {
            QString text;
            QRectF label;
            bool centred;
            // How far right of the label's middle the middle of the visible text lies: the page-number
            // line is centred with its leading blank, half of a half-width 18-point Mincho space.
            double shift = 0;
        };
        const QList<Expected> expected{
            {u"ぽ・こ・ぺ・り"_qs, labelPoints(5040, 120, 2775, 375), false},
            {u"家族旅行"_qs, labelPoints(3600, 720, 5895, 375), true},
            {pageDate(page), labelPoints(3600, 5400, 5895, 375), true},
            {u"嵐山%1"_qs.arg(page), labelPoints(3600, 5880, 5895, 375), true},
            {numberLine, labelPoints(3600, 6360, 5895, 375), true, 4.5},
        };
        QCOMPARE(lines.size(), expected.size()); // the page title and the free texts are not printed
        for (const Expected& text : expected) {
            const PrintedLine line = lineWith(lines, text.text);
            QVERIFY2(!line.text.isEmpty(), qPrintable(text.text));
            const QRectF box = line.box;
            QVERIFY2(box.top() >= text.label.top() - 2 && box.bottom() <= text.label.bottom() + 4,
                     qPrintable(text.text));
            QVERIFY2(box.left() >= text.label.left() - 1 && box.right() <= text.label.right() + 1,
                     qPrintable(text.text));
            if (text.centred)
                QVERIFY2(qAbs(box.center().x() - text.label.center().x() - text.shift) < 2,
                         qPrintable(u"%1: middle at %2 pt"_qs.arg(text.text).arg(box.center().x())));
            else
                QVERIFY2(qAbs(box.left() - text.label.left()) < 2, qPrintable(text.text));
        }
        // Text, not pixels, in a Mincho face carried in the file.
        const QStringList fonts = printedFonts(program.pdf());
        QVERIFY(!fonts.isEmpty());
        for (const QString& font : fonts)
            QVERIFY2(font.contains(u"Mincho"_qs) && font.endsWith(u" embedded"_qs), qPrintable(font));
    }

    void noOnEitherQuestionPrintsNothing_data()
    {
        QTest::addColumn<QList<MessageAnswer>>("answers");
        QTest::addColumn<QList<Message>>("asked");
        QTest::newRow("No to printing the page")
            << QList<MessageAnswer>{MessageAnswer::No} << QList<Message>{printThisPage};
        QTest::newRow("No to loading the paper")
            << QList<MessageAnswer>{MessageAnswer::Yes, MessageAnswer::No}
            << QList<Message>{printThisPage, loadThePaper};
    }

    void noOnEitherQuestionPrintsNothing()
    {
        QFETCH(QList<MessageAnswer>, answers);
        QFETCH(QList<Message>, asked);
        PrintingProgram program;
        note1* editor = program.editPages();
        QVERIFY(editor);
        for (const MessageAnswer answer : answers)
            program.desktop.messages.answer({answer});
        QVERIFY(choose(editor->pge4));
        QCOMPARE(program.desktop.messages.shown, asked);
        QCOMPARE(program.desktop.printer.pagesPrinted, 0);
        QVERIFY(!QFile::exists(program.pdf()));
    }

    void printerProblemIsToldAndTheEditorStaysAsItWas_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::newRow("no printer") << u"プリンタが見つかりません。"_qs;
        QTest::newRow("the job fails") << u"プリンタ「office」で印刷できませんでした。"_qs;
    }

    void printerProblemIsToldAndTheEditorStaysAsItWas()
    {
        QFETCH(QString, reason);
        PrintingProgram program(3);
        note1* editor = program.editPages();
        QVERIFY(editor);
        QVERIFY(pressKeys(*editor, QKeySequence(u"Ctrl+N"_qs)));
        editor->Text1.setText({});
        QVERIFY(type(editor->Text1, u"書きかけ"_qs));
        const QByteArray pageBefore = fileBytes(program.pageFile(2));
        program.desktop.printer.failure = reason;
        QVERIFY(program.printWith(*editor, {MessageAnswer::Yes, MessageAnswer::Yes}));
        const Message told{u"ページを印刷できませんでした。\n"_qs + reason, u"印刷"_qs, MessageButtons::Ok};
        QCOMPARE(program.desktop.messages.shown, (QList<Message>{printThisPage, loadThePaper, told}));
        QVERIFY(!QFile::exists(program.pdf()));
        QVERIFY(editor->isOpen() && editor->isEnabled());
        QVERIFY(!program.window->isEnabled());
        QCOMPARE(program.state.currentPage, qint16(2));
        QCOMPARE(editor->Text1.text(), u"書きかけ"_qs);
        QCOMPARE(editor->Text2.text(), pageDate(2));
        QCOMPARE(fileBytes(program.pageFile(2)), pageBefore);

        // Once the printer works again the same page prints.
        program.desktop.printer.failure.reset();
        QVERIFY(program.printWith(*editor, {MessageAnswer::Yes, MessageAnswer::Yes}));
        QCOMPARE(program.desktop.printer.pagesPrinted, 1);
    }

    void pageWithoutAPictureGetsABlankFrame_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::newRow("no picture") << QString();
        QTest::newRow("picture file gone") << u"/gone/DSC00002.JPG"_qs;
    }

    void pageWithoutAPictureGetsABlankFrame()
    {
        QFETCH(QString, picture);
        PrintingProgram program(1, picture);
        note1* editor = program.editPages();
        QVERIFY(editor);
        QVERIFY(program.printWith(*editor, {MessageAnswer::Yes, MessageAnswer::Yes}));
        QCOMPARE(program.desktop.messages.shown.size(), 2);
        const QImage sheet = renderedSheet(program.pdf(), renderedDotsPerInch);
        QVERIFY(!sheet.isNull());
        QVERIFY(frameIsBlank(sheet));
        QVERIFY(leftPartIsBlank(sheet));
        QCOMPARE(printedPictures(program.pdf()).size(), 0);
        QVERIFY(!lineWith(printedLines(program.pdf()), pageDate(1)).text.isEmpty());
    }

    // The picture printed is the one the page was shown with, also after another was picked for it.
    void pictureShownWithThePageIsPrinted()
    {
        PrintingProgram program;
        const QString shown = program.picture(quarteredPicture({40, 30}), u"shown.bmp"_qs);
        const QString picked = program.picture(
            quarteredPicture({40, 30}, {Qt::black, Qt::black, Qt::black, Qt::black}), u"picked.bmp"_qs);
        QVERIFY(!shown.isEmpty() && !picked.isEmpty());
        QVERIFY(program.putPage(1, shown));
        note1* editor = program.editPages();
        QVERIFY(editor);
        QVERIFY(click(editor->Command1));
        pphoto* dialog = shownOver<pphoto>(*editor);
        QVERIFY(dialog);
        QVERIFY(doubleClickFile(dialog->File1, u"picked.bmp"_qs));
        QCOMPARE(program.state.page.photoPath, picked);

        QVERIFY(program.printWith(*editor, {MessageAnswer::Yes, MessageAnswer::Yes}));
        const QImage sheet = renderedSheet(program.pdf(), renderedDotsPerInch);
        QVERIFY(!sheet.isNull());
        for (const auto& [across, down, quarter] : quarterSamples)
            QVERIFY(nearColour(frameColour(sheet, across, down), redGreenBlueYellow[size_t(quarter)], 40));

        if (const QByteArray folder = qgetenv("POKOPERI_SCREENSHOTS"); !folder.isEmpty())
            QVERIFY(renderedSheet(program.pdf(), 150)
                        .save(QString::fromLocal8Bit(folder) + u"/printed-page.png"_qs));
    }

    // The print shows what the editor shows: a picture file changed after the page was shown is not printed
    // in its place, and the user is told; an untouched one prints.
    void aPictureChangedSinceItWasShownIsNotPrinted_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("untouched") << QString();
        QTest::newRow("replaced by another picture") << u"replaced"_qs;
        QTest::newRow("rewritten in place") << u"rewritten"_qs;
        QTest::newRow("deleted") << u"deleted"_qs;
    }

    void aPictureChangedSinceItWasShownIsNotPrinted()
    {
        QFETCH(QString, change);
        PrintingProgram program;
        const QString shown = program.picture(quarteredPicture({40, 30}), u"shown.bmp"_qs);
        const QString other = program.picture(
            quarteredPicture({40, 30}, {Qt::black, Qt::black, Qt::black, Qt::black}), u"other.bmp"_qs);
        QVERIFY(!shown.isEmpty() && !other.isEmpty());
        QVERIFY(program.putPage(1, shown));
        note1* editor = program.editPages();
        QVERIFY(editor);
        if (change == u"replaced"_qs)
            QVERIFY(QFile::remove(shown) && QFile::rename(other, shown));
        if (change == u"rewritten"_qs) {
            QFile file(shown);
            QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Append) && file.write("\0", 1) == 1);
        }
        if (change == u"deleted"_qs)
            QVERIFY(QFile::remove(shown));

        QVERIFY(program.printWith(*editor, {MessageAnswer::Yes, MessageAnswer::Yes}));
        QCOMPARE(program.desktop.printer.pagesPrinted, change.isEmpty() ? 1 : 0);
        QCOMPARE(program.desktop.messages.shown.size(), change.isEmpty() ? 2 : 3);
        if (!change.isEmpty()) {
            const platform::Message told = program.desktop.messages.shown.last();
            QVERIFY2(told.text.contains(shown) && told.text.contains(u"印刷しませんでした"_qs),
                     qPrintable(told.text));
            QCOMPARE(told.buttons, platform::MessageButtons::Ok);
        }
    }
};

POKOPERI_TEST_MAIN(TestPrinting)
#include "test_printing.moc"
