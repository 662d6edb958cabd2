#include "platform/windows/program_exit.h"

#include <QApplication>
#include <QWidget>

namespace platform {

void DesktopProgramExit::endProgram()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    // Queued, so that it also ends a program whose event loop has not started yet.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace platform
