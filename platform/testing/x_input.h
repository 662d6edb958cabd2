#pragma once

#include "platform/windows/control.h"
#include "platform/windows/form.h"

#include <QString>

// Input through the X server itself (xdotool and the XTEST extension), for the tests that must see what a
// real mouse and keyboard reach: events go to whatever window is at that place on the screen, and the
// window system, not the test, decides whether it takes them. Each returns true when it was done (a wait:
// when what it waits for came within its time), for the test to check.
namespace platform::testing {

// Waits until the window system shows the window.
bool waitUntilOnScreen(const Form& form);
// Waits until the window system gives the window the keyboard, so that typed keys reach it.
bool waitUntilActive(const Form& form);
// Places a window to the right of another, so that neither covers the other.
bool placeBeside(const Form& moved, const Form& fixed);
// Moves the pointer to the middle of the control and clicks there.
bool xClick(const Control& control);
// Types Latin text into the window that has the keyboard focus.
bool xType(const QString& text);
// Saves the whole screen as a PNG file.
bool saveScreen(const QString& path);

} // namespace platform::testing
