#pragma once

#include "platform/testing/user_input.h"
#include "platform/windows/form.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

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

// The button clicked each time after the user has looked at the window for a moment, timed from the click
// until the window is drawn; the benchmark skipped with the failure when it could not be.
inline void timeClicksAfterAMoment(benchmark::State& state, const platform::Form& window,
                                   platform::Button& button, const char* failure)
{
    for (auto _ : state) {
        state.PauseTiming();
        lookForAMoment();
        state.ResumeTiming();
        if (!platform::testing::click(button) || !drawn(window))
            state.SkipWithError(failure);
    }
}
