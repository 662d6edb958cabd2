#pragma once

#include "platform/printing/page_printer.h"

// The printer module, pokoperi-printer: the only code that uses Qt PrintSupport, loaded on the first print so
// that start-up does not load the printing libraries. It exports one function, printPageName, which prints
// one page on the default printer at its own resolution.
namespace platform::printer_module {

inline constexpr char moduleName[] = "pokoperi-printer";
inline constexpr char printPageName[] = "pokoperi_print_page";

} // namespace platform::printer_module
