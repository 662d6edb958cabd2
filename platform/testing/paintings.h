#pragma once

#include "platform/windows/form.h"

#include <QString>
#include <functional>

namespace platform::testing {

// How many times the window painted while the program was busy with an action of the test's and the
// condition held: all along the action, whenever the program handles events, the window is asked to
// repaint. A window that the action holds while the condition holds paints only after it: 0.
int paintingsDuring(Form& window, const std::function<void()>& action,
                    const std::function<bool()>& condition);

// Whether a program of that name started by this process (from any of its threads) is running.
bool childProgramRunning(const QString& name);

} // namespace platform::testing
