#pragma once

#include "app/main.h"
#include "bench/user_pace.h"
#include "pages/ichiran.h"
#include "pages/note1.h"
#include "platform/testing/scripted_services.h"
#include "platform/testing/shown_windows.h"
#include "platform/testing/user_input.h"

#include <QString>

// The program on a program folder a benchmark made (its settings naming the data folder), with an album of
// that folder open, as after File > Open.
struct AlbumProgram
{
    platform::testing::ScriptedServices desktop;
    pokoperi::AppState state;
    pokoperi::main window;

    explicit AlbumProgram(const QString& folder, const QString& albumFileName = u"family.alb"_qs)
        : window(desktop.services, state, {folder + u"/"_qs, folder + u"/"_qs, u"5297"_qs, {}})
    {
        window.show();
        state.albumFileName = albumFileName;
        window.setAlbumMenus(true);
        window.setPageMenus(true);
    }
    // Page > List, as the menu item's click runs it, until the list has drawn its first screen.
    pokoperi::ichiran* openList()
    {
        window.sagyou33.action()->trigger();
        pokoperi::ichiran* list = platform::testing::shownOver<pokoperi::ichiran>(window);
        return list && drawn(*list) ? list : nullptr;
    }
    // Page > Edit, chosen as the user chooses it, until the editor has drawn its first page.
    pokoperi::note1* openEditor()
    {
        platform::testing::choose(window.sagyou32);
        pokoperi::note1* editor = platform::testing::shownOver<pokoperi::note1>(window);
        return editor && drawn(*editor) ? editor : nullptr;
    }
};

inline bool slotsFilled(pokoperi::ichiran& list)
{
    for (const platform::PictureFrame* frame : list.slotFrames()) {
        if (frame->picture().isNull())
            return false;
    }
    return true;
}
