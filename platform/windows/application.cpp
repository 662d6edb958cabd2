#include "platform/windows/application.h"

#include "platform/layout/fonts.h"
#include "platform/windows/desktop_style.h"

#include <QApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QPixmap>

namespace platform {

struct Application::Desktop
{
    Desktop(int& argc, char** argv) : application(argc, argv) {}
    QApplication application;
    DesktopMessageBoxes messages;
    DesktopProgramExit programExit;
    DesktopHelpViewer help;
    DesktopPagePrinter printer;
    DesktopFileOperations files;
    Services services{messages, programExit, help, printer, files};
};

Application::Application(int& argc, char** argv) : desktop(std::make_unique<Desktop>(argc, argv))
{
    QApplication::setApplicationName(u"pokoperi"_qs);
    QApplication::setStyle(new DesktopStyle);
    QApplication::setFont(toQFont(mincho(9.75)));
    // Windows that were hidden, not closed, must not end the program; only the program ends itself.
    QApplication::setQuitOnLastWindowClosed(false);
    // The JPEG reader's complaints about damaged files reach the user as a failed picture, not on the
    // terminal.
    QLoggingCategory::setFilterRules(u"qt.gui.imageio.jpeg.warning=false"_qs);
}

Application::~Application() = default;

Services& Application::services()
{
    return desktop->services;
}

void Application::setWindowIcon(const QImage& icon)
{
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

int Application::exec()
{
    return QApplication::exec();
}

} // namespace platform
