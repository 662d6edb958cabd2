#include "platform/page_printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

std::optional<QString> DesktopPagePrinter::printPage(const PagePainting& paint)
{
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull())
        return u"プリンタが見つかりません。プリンタをつないで、いつも使うプリンタに設定してください。"_qs;
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printer.setDocName(u"ぽこぺり"_qs);
    QPainter painter;
    if (!painter.begin(&printer))
        return u"プリンタ「%1」で印刷を始められませんでした。"_qs.arg(printerInfo.printerName());
    paint(painter);
    if (!painter.end())
        return u"プリンタ「%1」で印刷できませんでした。"_qs.arg(printerInfo.printerName());
    return std::nullopt;
}

} // namespace platform
