#pragma once

#include "platform/windows/services.h"

#include <QImage>
#include <memory>

namespace platform {

// The desktop application: its event loop, its fonts and its icon, and the desktop's own services.
class Application
{
public:
    Application(int& argc, char** argv);
    ~Application();

    Services& services();
    // The icon of every window of the program.
    void setWindowIcon(const QImage& icon);
    int exec();

private:
    struct Desktop;
    std::unique_ptr<Desktop> desktop;
};

} // namespace platform
