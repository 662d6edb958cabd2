/*
 * Prints a page through a module that is loaded on the first call and then reused. printPage finds
 * the file, checks its version, resolves its entry and keeps the pointer in printWithModule. A
 * step that fails returns its reason and leaves that pointer null.
 */
#include "platform/printing/page_printer.h"

#include "platform/printing/printer_module/print_page.h"
#include "platform/system/program_parts.h"
#include "platform/system/reasons_in_japanese.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace platform {

DesktopPagePrinter::DesktopPagePrinter(const QString& modulePath) : modulePath(modulePath) {}

Failure<QString> DesktopPagePrinter::printPage(const PagePainting& paint)
{
    if (!printWithModule) {
        const QString fileName = moduleFileName(QLatin1StringView(printer_module::moduleName));
        const QString path =
            modulePath.isEmpty() ? programPartPath(fileName, u"libexec/pokoperi"_qs) : modulePath;
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return u"印刷に使う部品 %1 が見つかりません。ぽこぺりを入れ直してください。"_qs.arg(fileName);
        // Checked before loading, so that no code of a refused module runs.
        if (const auto refusal = partOfAnotherVersion(path))
            return refusal;
        // The module stays loaded for as long as the program runs.
        QLibrary module(path);
        // The cast checks nothing; the module's own source asserts that its function has this
        // type.
        printWithModule = reinterpret_cast<ModuleEntry*>(module.resolve(printer_module::printPageName));
        if (!printWithModule)
            return u"印刷に使う部品 %1 を読み込めませんでした。ぽこぺりを入れ直してください。\n%2"_qs.arg(
                QDir::toNativeSeparators(path), reasonInJapanese(module.errorString()));
    }
    return printWithModule(paint);
}

} // namespace platform
