/*
 * Runs the caller's painting on a PDF writer and returns the reason when it cannot; an empty
 * result means the page was printed.
 */
#include "platform/testing/pdf_page_printer.h"

#include <QPainter>
#include <QPdfWriter>

namespace platform::testing {

Failure<QString> PdfPagePrinter::printPage(const PagePainting& paint)
{
    if (failure)
        return failure;
    if (pdfPath.isEmpty())
        return u"no PDF file was given to the test printer"_qs;
    QPdfWriter writer(pdfPath);
    writer.setResolution(resolution);
    writer.setPageLayout(sheet);
    QPainter painter;
    if (!painter.begin(&writer))
        return u"cannot write %1"_qs.arg(pdfPath);
    paint(painter);
    painter.end();
    // Counted only after painting has ended, so refused jobs leave the number alone.
    ++pagesPrinted;
    return std::nullopt;
}

} // namespace platform::testing
