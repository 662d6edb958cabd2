#pragma once

#include "platform/printing/page_printer.h"
#include "platform/system/file_operations.h"
#include "platform/windows/help_viewer.h"
#include "platform/windows/message_boxes.h"
#include "platform/windows/program_exit.h"

namespace platform {

// The services of the desktop that windows use besides their controls. The program hands the desktop's own to
// its first window; a test hands scripted ones.
struct Services
{
    MessageBoxes& messages;
    ProgramExit& programExit;
    HelpViewer& help;
    PagePrinter& printer;
    FileOperations& files;
};

} // namespace platform
