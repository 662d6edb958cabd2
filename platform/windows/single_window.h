#pragma once

#include "platform/windows/form.h"

#include <memory>
#include <utility>

namespace platform {

// At most one window of a kind at a time. Opening creates the window afresh and shows it; while one is open,
// opening again brings that one forward. A closed window is destroyed at the next opening, never from its
// own handlers, which are still running when it closes.
template <class Window> class SingleWindow
{
public:
    template <class... Args> Window& open(Args&&... args)
    {
        if (!reusedOpenWindow())
            create(std::forward<Args>(args)...).show();
        return *window;
    }

    // Opens the window over its opener, which takes no input until the window closes.
    template <class... Args> Window& openOver(Form& opener, Args&&... args)
    {
        if (!reusedOpenWindow())
            create(std::forward<Args>(args)...).showOver(opener);
        return *window;
    }

private:
    // Brings the open window forward; whether there was one.
    bool reusedOpenWindow()
    {
        if (!window || !window->isOpen())
            return false;
        window->setVisible(true);
        return true;
    }
    template <class... Args> Window& create(Args&&... args)
    {
        window = std::make_unique<Window>(std::forward<Args>(args)...);
        return *window;
    }

    std::unique_ptr<Window> window;
};

} // namespace platform
