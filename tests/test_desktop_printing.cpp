// The desktop's own printer against a real print server: first with no print server at all, then with a
// private CUPS whose default printer writes PDF files, through which a page's layout is printed.
#include "tests/support/part_versions.h"
#include "tests/support/printed_sheet.h"
#include "tests/support/quadrant_picture.h"

#include "pages/insatu2.h"
#include "platform/printing/page_printer.h"
#include "platform/testing/pdf_page_printer.h"
#include "platform/testing/test_application.h"

#include <QDir>
#include <QFile>
#include <QPaintDevice>
#include <QPainter>

using namespace pokoperi;
using namespace pokoperi::testing;

namespace {

// Runs the private print server script; true when it succeeded.
bool privateCups(const QString& command, const QString& folder)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(u"bash"_qs, {QStringLiteral(POKOPERI_PRIVATE_CUPS), command, folder});
    return script.waitForFinished(60000) && script.exitStatus() == QProcess::NormalExit &&
           script.exitCode() == 0;
}

// Fine enough that the strokes of the lettering are several pixels wide.
constexpr int rendered = 300;

// The smallest rectangle holding every strongly coloured pixel: the picture frame of a printed page.
QRect colouredArea(const QImage& sheet)
{
    QRect area;
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            const QColor colour(sheet.pixel(x, y));
            if (colour.saturation() > 150 && colour.value() > 100)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// How well the ink of two pictures of the same size agrees: of the pixels dark in either, the share that
// is dark in both (1 for the same lettering, 0 when nothing agrees or there is no ink at all).
double inkAgreement(const QImage& seen, const QImage& expected)
{
    if (seen.size() != expected.size())
        return 0;
    const auto dark = [](QRgb colour) {
        return qGray(colour) < 128;
    };
    qint64 both = 0;
    qint64 either = 0;
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            both += dark(seen.pixel(x, y)) && dark(expected.pixel(x, y));
            either += dark(seen.pixel(x, y)) || dark(expected.pixel(x, y));
        }
    }
    return either == 0 ? 0 : double(both) / double(either);
}

// Whether the print server has finished every job.
bool allJobsDone()
{
    const auto jobs = toolOutput(u"lpstat"_qs, {u"-W"_qs, u"not-completed"_qs, u"-o"_qs});
    return jobs && jobs->trimmed().isEmpty();
}

} // namespace

class TestDesktopPrinting : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    QString server() const { return folder.filePath(u"cups"_qs); }
    bool serverStarted = false;

private slots:
    // The CUPS client library settles on its server once: the same socket serves both tests, without a
    // server behind it first and with one after.
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        // CUPS's filters run as another user, who must pass through to the server's spool.
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ExeGroup | QFile::ExeOther));
        qputenv("CUPS_SERVER", QFile::encodeName(server() + u"/cups.sock"_qs));
    }

    void withoutAPrintServerTheUserIsToldThereIsNoPrinter()
    {
        platform::DesktopPagePrinter printer;
        bool painted = false;
        const auto failure = printer.printPage([&painted](QPainter&) { painted = true; });
        QCOMPARE(
            failure,
            std::optional<QString>(
                u"プリンタが見つかりません。プリンタをつないで、いつも使うプリンタに設定してください。"_qs));
        QVERIFY(!painted);
    }

    // A program whose printer module is gone or damaged says so when the user prints, paints nothing, and
    // prints once the module is back, without a restart.
    void withoutItsPrinterModuleTheUserIsToldToReinstall()
    {
        const QString modulePath = folder.filePath(u"pokoperi-printer.so"_qs);
        platform::DesktopPagePrinter printer(modulePath);
        bool painted = false;
        const platform::PagePainting paint = [&painted](QPainter&) {
            painted = true;
        };

        QCOMPARE(
            printer.printPage(paint),
            std::optional<QString>(
                u"印刷に使う部品 pokoperi-printer.so が見つかりません。ぽこぺりを入れ直してください。"_qs));

        QFile damaged(modulePath);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        QVERIFY(damaged.write("not a module") > 0);
        damaged.close();
        const auto failure = printer.printPage(paint);
        QVERIFY(failure);
        QCOMPARE(*failure, u"印刷に使う部品 %1 を読み込めませんでした。ぽこぺりを入れ直してください。\n"
                           u"部品のファイルが壊れているか、部品が必要とするライブラリがありません"_qs.arg(
                               QDir::toNativeSeparators(modulePath)));
        QVERIFY(!painted);

        // The module back (the one the build puts beside the tests' folder): with no print server behind the
        // socket, printing now gets as far as looking for the printer.
        QVERIFY(QFile::remove(modulePath));
        QVERIFY(QFile::copy(QStringLiteral(POKOPERI_PRINTER_MODULE), modulePath));
        QCOMPARE(
            printer.printPage(paint),
            std::optional<QString>(
                u"プリンタが見つかりません。プリンタをつないで、いつも使うプリンタに設定してください。"_qs));
        QVERIFY(!painted);
    }

    // A printer module of another version than the program (one an update put in place while the program
    // runs) is not loaded: the user is told to start the program again, and nothing is painted.
    void moduleOfAnotherVersionIsNotLoaded()
    {
        const QString modulePath = folder.filePath(u"other/pokoperi-printer.so"_qs);
        QVERIFY(QDir().mkpath(QFileInfo(modulePath).path()));
        QVERIFY(copyAsVersion(QStringLiteral(POKOPERI_PRINTER_MODULE), modulePath, "2.0.0"));
        platform::DesktopPagePrinter printer(modulePath);
        bool painted = false;
        QCOMPARE(printer.printPage([&painted](QPainter&) { painted = true; }),
                 std::optional<QString>(partOfAnotherVersionMessage(modulePath)));
        QVERIFY(!painted);
    }

    // The sheet that comes out shows the layout at its own size from the top left of the printer's
    // printable area, as the same layout printed straight to a PDF file shows it.
    void pageComesOutOfTheDefaultPrinter()
    {
        QVERIFY(privateCups(u"start"_qs, server()));
        serverStarted = true;

        insatu2 layout;
        layout.setPage(quarteredPicture({80, 60}), u"家族旅行"_qs, u"2026年12月20日"_qs, u"嵐山"_qs, 7);
        platform::DesktopPagePrinter printer;
        int dotsPerInch = 0;
        const auto failure = printer.printPage([&](QPainter& painter) {
            dotsPerInch = painter.device()->logicalDpiX();
            layout.paint(painter);
        });
        QCOMPARE(failure, std::nullopt);
        qInfo() << "printed at" << dotsPerInch << "dpi";
        QVERIFY(dotsPerInch >= 300); // the printer's resolution, not the screen's

        const QDir output(server() + u"/pdf"_qs, u"*.pdf"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(allJobsDone() && output.entryList(QDir::Files).size() == 1, 60000);
        const QImage sheet = renderedSheet(output.filePath(output.entryList(QDir::Files).first()), rendered);
        QVERIFY(!sheet.isNull());

        platform::testing::PdfPagePrinter reference(folder.filePath(u"reference.pdf"_qs));
        QCOMPARE(printLayout(reference, layout), std::nullopt);
        const QImage expected = renderedSheet(reference.pdfPath, rendered);
        QVERIFY(!expected.isNull());

        // The printer's margins move the layout: it is found by its picture frame.
        const QRect frame = colouredArea(sheet);
        // 3600, 1200; 5895 x 4215 twips at 300 dpi, within a pixel at each edge.
        const QRect designed(750, 250, 1228, 878);
        const auto within = [](const QRect& seen, const QRect& wanted) {
            return qAbs(seen.left() - wanted.left()) <= 1 && qAbs(seen.top() - wanted.top()) <= 1 &&
                   qAbs(seen.right() - wanted.right()) <= 1 && qAbs(seen.bottom() - wanted.bottom()) <= 1;
        };
        QVERIFY(within(colouredArea(expected), designed));
        // Off the pixel grid by the margins, each edge may take one more pixel.
        QVERIFY2(qAbs(frame.width() - designed.width()) <= 2 && qAbs(frame.height() - designed.height()) <= 2,
                 qPrintable(u"frame of %1 x %2 pixels"_qs.arg(frame.width()).arg(frame.height())));
        const QPoint origin = frame.topLeft() - designed.topLeft();
        QVERIFY(origin.x() >= 0 && origin.y() >= 0);
        // The picture in its four quarters.
        for (int quarter = 0; quarter < 4; ++quarter) {
            const QPoint middle = frame.topLeft() + QPoint(frame.width() * (1 + 2 * (quarter % 2)) / 4,
                                                           frame.height() * (1 + 2 * (quarter / 2)) / 4);
            QVERIFY(nearColour(sheet.pixel(middle), redGreenBlueYellow[size_t(quarter)], 40));
        }
        // The lettering above and below the frame, where the layout puts it.
        for (const QRect& lettering : {QRect(0, 0, 1988, 250), QRect(0, 1129, 1988, 287)}) {
            // The margins put the sheet off the pixel grid: the best of the placements a few pixels around.
            double agreement = 0;
            for (int dy = -3; dy <= 3; ++dy) {
                for (int dx = -3; dx <= 3; ++dx)
                    agreement = std::max(
                        agreement, inkAgreement(sheet.copy(lettering.translated(origin + QPoint(dx, dy))),
                                                expected.copy(lettering)));
            }
            QVERIFY2(agreement > 0.7, qPrintable(u"the lettering agrees by %1"_qs.arg(agreement)));
        }
        // Nothing left of the column.
        for (int y = 0; y < sheet.height(); ++y) {
            for (int x = 0; x < frame.left() - 2; ++x)
                QVERIFY(QColor(sheet.pixel(x, y)).lightness() > 245);
        }
    }

    void cleanupTestCase()
    {
        if (serverStarted)
            QVERIFY(privateCups(u"stop"_qs, server()));
    }
};

POKOPERI_TEST_MAIN(TestDesktopPrinting)
#include "test_desktop_printing.moc"
