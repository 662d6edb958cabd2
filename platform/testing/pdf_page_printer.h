#pragma once

#include "platform/printing/page_printer.h"

#include <QPageLayout>
#include <QString>

namespace platform::testing {

// A printer for the tests: each page printed replaces the PDF file, at a printer's resolution. It can be
// told to have no printer, or to fail the job.
class PdfPagePrinter : public PagePrinter
{
public:
    explicit PdfPagePrinter(const QString& pdfPath = {}) : pdfPath(pdfPath) {}

    Failure<QString> printPage(const PagePainting& paint) override;

    QString pdfPath;
    // The sheet loaded in the printer: B5 landscape, as the program asks the user to load, and a printable
    // area that covers all of it, so that a place on the page is a place on the sheet.
    QPageLayout sheet{QPageSize(QPageSize::JisB5), QPageLayout::Landscape, QMarginsF()};
    // Set to make the next pages fail with this reason instead of printing.
    Failure<QString> failure;
    int pagesPrinted = 0;
    static constexpr int resolution = 600;
};

} // namespace platform::testing
