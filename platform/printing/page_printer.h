#pragma once

#include "platform/system/failure.h"

#include <QString>
#include <functional>

class QPainter;

namespace platform {

// Draws one printed page onto the painter's device, in that device's own units: its resolution and page
// size come from painter.device().
using PagePainting = std::function<void(QPainter& painter)>;

// Prints single pages. The program sets neither paper size nor orientation; the printer's own settings hold.
class PagePrinter
{
public:
    virtual ~PagePrinter() = default;
    // Prints one page and ends the job, so that the page goes to the printer at once. Nothing when printed;
    // otherwise why not, in Japanese for the user (no printer, the job refused).
    virtual Failure<QString> printPage(const PagePainting& paint) = 0;
};

// The desktop's default printer, at its own resolution, through the printer module, which is loaded on the
// first print.
class DesktopPagePrinter : public PagePrinter
{
public:
    // The module in the given file; by default the program's own.
    explicit DesktopPagePrinter(const QString& modulePath = QString());
    Failure<QString> printPage(const PagePainting& paint) override;

    // What the module gives: prints one page and ends the job; nothing when the page was printed, otherwise
    // why not.
    using ModuleEntry = Failure<QString>(const PagePainting& paint);

private:
    QString modulePath;
    // Null until the module has been loaded; a module that could not be loaded is tried again at the next
    // print, so that reinstalling the program mends printing without a restart.
    ModuleEntry* printWithModule = nullptr;
};

} // namespace platform
