#pragma once

// The windows of a started program, each opened as the user opens it, for the tests that go through every
// window in turn.
#include "tests/support/program.h"

#include "album/fhiraku.h"
#include "album/fsakujo.h"
#include "album/hphoto.h"
#include "album/koumoku.h"
#include "album/shinkif.h"
#include "album/shiyoush.h"
#include "album/taitoru.h"
#include "app/bar.h"
#include "app/deta.h"
#include "app/pass1.h"
#include "app/pass2.h"
#include "pages/ichiran.h"
#include "pages/note1.h"
#include "pages/pphoto.h"

#include <QMetaType>

#include <memory>

namespace pokoperi::testing {

enum class WindowKind
{
    Main,
    Version,
    NewAlbum,
    OpenAlbum,
    DeleteAlbum,
    DataFolder,
    Password,
    ItemLabels,
    Title,
    CoverPhoto,
    Owner,
    Editor,
    PagePhoto,
    PageList,
    Prompt,
};

// A window and the window it was opened over (none for the main window and the start-up prompt).
struct OpenedWindow
{
    platform::Form* opener = nullptr;
    platform::Form* window = nullptr;
    std::unique_ptr<platform::Form> prompt; // the start-up prompt, which start-up alone makes, lives here
};

// Opens the window from the main window's menus, the page photo dialog from the editor by "写真選択", the
// start-up prompt as start-up opens it when a password is set; no window when it could not be opened. Check
// it before use: QVERIFY(opened.window).
inline OpenedWindow openWindow(Program& program, WindowKind kind)
{
    main* window = program.window.get();
    const auto overMain = [&](platform::Form* opened) {
        return OpenedWindow{window, opened, {}};
    };
    switch (kind) {
    case WindowKind::Main:
        return {nullptr, window, {}};
    case WindowKind::Version:
        return overMain(program.open<bar>(window->ba));
    case WindowKind::NewAlbum:
        return overMain(program.open<shinkif>(window->sagyou10));
    case WindowKind::OpenAlbum:
        return overMain(program.open<fhiraku>(window->sagyou11));
    case WindowKind::DeleteAlbum:
        return overMain(program.open<fsakujo>(window->sagyou16));
    case WindowKind::DataFolder:
        return overMain(program.open<deta>(window->sagyou17));
    case WindowKind::Password:
        return overMain(program.open<pass2>(window->sagyou18));
    case WindowKind::ItemLabels:
        return overMain(program.open<koumoku>(window->sagyou19));
    case WindowKind::Title:
        return overMain(program.open<taitoru>(window->sagyou21));
    case WindowKind::CoverPhoto:
        return overMain(program.open<hphoto>(window->sagyou22));
    case WindowKind::Owner:
        return overMain(program.open<shiyoush>(window->sagyou23));
    case WindowKind::Editor:
        return overMain(program.open<note1>(window->sagyou32));
    case WindowKind::PagePhoto: {
        note1* editor = program.open<note1>(window->sagyou32);
        return {editor, editor && click(editor->Command1) ? shownOver<pphoto>(*editor) : nullptr, {}};
    }
    case WindowKind::PageList:
        return overMain(program.open<ichiran>(window->sagyou33));
    case WindowKind::Prompt: {
        auto prompt = std::make_unique<pass1>(program.desktop.services, program.state, *window);
        prompt->show();
        platform::Form* shown = prompt.get();
        return {nullptr, shown, std::move(prompt)};
    }
    }
    return {};
}

} // namespace pokoperi::testing

Q_DECLARE_METATYPE(pokoperi::testing::WindowKind)
