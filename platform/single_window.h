#pragma once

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
        if (window && window->isOpen()) {
            window->setVisible(true);
            return *window;
        }
        window = std::make_unique<Window>(std::forward<Args>(args)...);
        window->show();
        return *window;
    }

    Window* get() const { return window && window->isOpen() ? window.get() : nullptr; }

private:
    std::unique_ptr<Window> window;
};

} // namespace platform
