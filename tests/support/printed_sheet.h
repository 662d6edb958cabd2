#pragma once

// A printed PDF seen as a user sees the sheet, through poppler's tools: the sheet rendered to pixels, the
// lines of text with their places, the fonts and the pictures in it. Each helper gives an empty result when
// its tool fails; the caller checks.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace pokoperi::testing {

// The output of a tool, or nothing when it cannot be run or fails.
inline std::optional<QByteArray> toolOutput(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// The first page of the PDF rendered at the given resolution.
inline QImage renderedSheet(const QString& pdf, int dotsPerInch)
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath(u"sheet"_qs);
    if (!toolOutput(u"pdftoppm"_qs,
                    {u"-r"_qs, QString::number(dotsPerInch), u"-png"_qs, u"-singlefile"_qs, pdf, prefix}))
        return {};
    return QImage(prefix + u".png"_qs).convertToFormat(QImage::Format_RGB32);
}

// A line of text on the page, its words joined by spaces, and its box in points from the page's top left.
struct PrintedLine
{
    QString text;
    QRectF box;
};

inline QList<PrintedLine> printedLines(const QString& pdf)
{
    const auto xhtml = toolOutput(u"pdftotext"_qs, {u"-bbox-layout"_qs, pdf, u"-"_qs});
    QList<PrintedLine> lines;
    if (!xhtml)
        return lines;
    QXmlStreamReader reader(*xhtml);
    QStringList words;
    QRectF box;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"line") {
            const auto attributes = reader.attributes();
            const auto at = [&attributes](const char* name) {
                return attributes.value(QLatin1StringView(name)).toDouble();
            };
            box = QRectF(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")));
            words.clear();
        } else if (reader.isStartElement() && reader.name() == u"word") {
            words.append(reader.readElementText());
        } else if (reader.isEndElement() && reader.name() == u"line") {
            lines.append({words.join(u' '), box});
        }
    }
    return lines;
}

// The names of the fonts the PDF uses, with whether each is embedded: "IPAMincho embedded".
inline QStringList printedFonts(const QString& pdf)
{
    const auto table = toolOutput(u"pdffonts"_qs, {pdf});
    QStringList fonts;
    if (!table)
        return fonts;
    // name, type (one or two words), encoding, then the yes/no columns emb, sub, uni, and the object.
    static const QRegularExpression row(uR"(^(\S+)\s.*\s(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$)"_qs);
    for (const QString& line : QString::fromUtf8(*table).split(u'\n')) {
        const auto match = row.match(line);
        if (match.hasMatch())
            fonts.append(match.captured(1) +
                         (match.captured(2) == u"yes" ? u" embedded"_qs : u" not embedded"_qs));
    }
    return fonts;
}

// A picture placed in the PDF: its size in pixels and its resolution on the page.
struct PrintedPicture
{
    QSize pixels;
    double dotsPerInchX = 0;
    double dotsPerInchY = 0;
};

inline QList<PrintedPicture> printedPictures(const QString& pdf)
{
    const auto table = toolOutput(u"pdfimages"_qs, {u"-list"_qs, pdf});
    QList<PrintedPicture> pictures;
    if (!table)
        return pictures;
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    for (const QString& line : QString::fromUtf8(*table).split(u'\n')) {
        const QStringList columns = line.simplified().split(u' ');
        if (columns.size() < 14 || columns[2] != u"image")
            continue;
        pictures.append(
            {{columns[3].toInt(), columns[4].toInt()}, columns[12].toDouble(), columns[13].toDouble()});
    }
    return pictures;
}

// Whether two colours differ by at most the tolerance in each channel.
inline bool nearColour(QRgb seen, QColor expected, int tolerance)
{
    return qAbs(qRed(seen) - expected.red()) <= tolerance &&
           qAbs(qGreen(seen) - expected.green()) <= tolerance &&
           qAbs(qBlue(seen) - expected.blue()) <= tolerance;
}

} // namespace pokoperi::testing
