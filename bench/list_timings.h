#pragma once

// The page list's timings that the benchmarks of its pictures share, each on the album of the program given.
#include "bench/album_program.h"
#include "platform/testing/user_input.h"

#include <benchmark/benchmark.h>

// Page > List until the first screen is drawn (the window closed again after each).
inline void timeListOpening(benchmark::State& state, AlbumProgram& program)
{
    for (auto _ : state) {
        pokoperi::ichiran* list = program.openList();
        state.PauseTiming();
        if (!list || !slotsFilled(*list) || !platform::testing::click(list->Command3))
            state.SkipWithError("the list did not open with six pictures");
        state.ResumeTiming();
    }
}

// "次ページ" as soon as the screen before is drawn, from the first screen on: six pictures whose preparing
// has only begun, waited for or decoded afresh, and drawn. On the last full screen the list is opened again,
// untimed, so that every screen timed is full.
inline void timeNextScreenAtOnce(benchmark::State& state, AlbumProgram& program, int lastFullScreen)
{
    pokoperi::ichiran* list = program.openList();
    for (auto _ : state) {
        if (list && list->shownScreenIndex() == lastFullScreen) {
            state.PauseTiming();
            list = platform::testing::click(list->Command3) ? program.openList() : nullptr;
            state.ResumeTiming();
        }
        if (!list || !platform::testing::click(list->Command1) || !drawn(*list) || !slotsFilled(*list)) {
            state.SkipWithError("the next screen was not shown with six pictures");
            break;
        }
    }
}

// "次ページ" after the user has looked at the screen for a moment, until drawn.
inline void timeNextScreenAfterAMoment(benchmark::State& state, AlbumProgram& program)
{
    pokoperi::ichiran* list = program.openList();
    if (!list) {
        state.SkipWithError("the list did not open");
        return;
    }
    timeClicksAfterAMoment(state, *list, list->Command1, "the button could not be clicked");
    if (!slotsFilled(*list) || list->shownScreenIndex() != state.iterations())
        state.SkipWithError("the screens were not shown in turn with their pictures");
}
