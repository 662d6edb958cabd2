#include "platform/testing/test_application.h"

#include "platform/layout/fonts.h"
#include "platform/windows/desktop_style.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace platform::testing {

namespace {

bool isTemporary(const QString& folder)
{
    return !folder.isEmpty() && QDir::cleanPath(folder).startsWith(QDir::cleanPath(QDir::tempPath()) + u'/');
}

} // namespace

struct TestApplication::Desktop
{
    Desktop(int& argc, char** argv) : application(argc, argv) {}
    // The pages and albums a test deletes go to the trash under XDG_DATA_HOME: a temporary folder, never the
    // trash of the machine's user. One that a test named there (for itself, or for the test program it
    // started) is kept.
    QTemporaryDir dataHome;
    QApplication application;
};

TestApplication::TestApplication(int& argc, char** argv) : desktop(std::make_unique<Desktop>(argc, argv))
{
    if (!isTemporary(qEnvironmentVariable("XDG_DATA_HOME")))
        qputenv("XDG_DATA_HOME", QFile::encodeName(desktop->dataHome.path()));
    QApplication::setStyle(new DesktopStyle);
    QApplication::setFont(toQFont(mincho(9.75)));
    QApplication::setQuitOnLastWindowClosed(false);
}

TestApplication::~TestApplication() = default;

} // namespace platform::testing
