#pragma once

#include "platform/page_printer.h"

#include <QString>

// What the printer module, pokoperi-printer, gives the program: the only code that uses Qt PrintSupport,
// loaded on the first print so that start-up does not load the printing libraries.
namespace platform::printer_module {

// Prints one page on the default printer at its own resolution and ends the job. False with the reason in
// failure, in Japanese for the user, when the page was not printed.
using PrintPage = bool(const PagePainting& paint, QString& failure);

inline constexpr char moduleName[] = "pokoperi-printer";
inline constexpr char printPageName[] = "pokoperi_print_page";

} // namespace platform::printer_module
