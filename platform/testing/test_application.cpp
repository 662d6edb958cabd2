#include "platform/testing/test_application.h"

#include "platform/layout/fonts.h"
#include "platform/windows/desktop_style.h"

#include <QApplication>

namespace platform::testing {

struct TestApplication::Desktop
{
    Desktop(int& argc, char** argv) : application(argc, argv) {}
    QApplication application;
};

TestApplication::TestApplication(int& argc, char** argv) : desktop(std::make_unique<Desktop>(argc, argv))
{
    QApplication::setStyle(new DesktopStyle);
    QApplication::setFont(toQFont(mincho(9.75)));
    QApplication::setQuitOnLastWindowClosed(false);
}

TestApplication::~TestApplication() = default;

} // namespace platform::testing
