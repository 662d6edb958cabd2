/*
 * Prints one page on the default printer as a job of its own and returns the reason if a step
 * fails. The painter is begun before the callback runs, because the callback takes resolution and
 * page size from the painter's device.
 */
#include "platform/printing/printer_module/print_page.h"

#include "platform/system/program_part_note.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <type_traits>

POKOPERI_PART_VERSION_NOTE;

// C linkage keeps the name unmangled, so the program can resolve it by its plain text.
extern "C" Q_DECL_EXPORT platform::Failure<QString> pokoperi_print_page(const platform::PagePainting& paint)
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

// The module's entry has the type the program calls it through.
static_assert(std::is_same_v<decltype(pokoperi_print_page), platform::DesktopPagePrinter::ModuleEntry>);
