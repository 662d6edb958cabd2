#include "platform/page_printer.h"

#include "platform/printer_module/print_page.h"
#include "platform/program_parts.h"

#include <QLibrary>

namespace platform {

namespace {

// The printer module's entry, loaded once and kept for as long as the program runs; null with the reason when
// the module cannot be loaded.
struct PrinterModule
{
    printer_module::PrintPage* printPage = nullptr;
    QString failure;
};

PrinterModule loadPrinterModule()
{
    const QString fileName = moduleFileName(QLatin1StringView(printer_module::moduleName));
    const QString path = programPartPath(fileName, u"libexec/pokoperi"_qs);
    if (path.isEmpty())
        return {nullptr,
                u"印刷に使う部品 %1 が見つかりません。ぽこぺりを入れ直してください。"_qs.arg(fileName)};
    QLibrary module(path);
    auto* printPage =
        reinterpret_cast<printer_module::PrintPage*>(module.resolve(printer_module::printPageName));
    if (!printPage)
        return {nullptr,
                u"印刷に使う部品 %1 を読み込めませんでした。ぽこぺりを入れ直してください。\n%2"_qs.arg(
                    fileName, module.errorString())};
    return {printPage, QString()};
}

} // namespace

std::optional<QString> DesktopPagePrinter::printPage(const PagePainting& paint)
{
    static const PrinterModule module = loadPrinterModule();
    if (!module.printPage)
        return module.failure;
    QString failure;
    if (!module.printPage(paint, failure))
        return failure;
    return std::nullopt;
}

} // namespace platform
