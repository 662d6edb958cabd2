#pragma once

#include "platform/windows/form.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

// How long a user looks at a page or a screen before the next click, at the least: the window's events go
// on meanwhile, as they would while the user looks.
constexpr int aMomentMs = 500;

inline void lookForAMoment(int milliseconds = aMomentMs)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Draws the whole window, every control painted, as it would be on the screen.
inline bool drawn(const platform::Form& window)
{
    return !window.widget()->grab().isNull();
}
