#include "album/shinkif.h"

#include "album/album_name.h"
#include "common/album_changes.h"
#include "common/album_file.h"
#include "common/album_files.h"
#include "common/program_locks.h"
#include "common/spaces.h"
#include "platform/system/file_operations.h"

#include <tuple>

namespace pokoperi {

namespace {

const QString title = u"新規作成"_qs;
const QString extension = u".alb"_qs;

} // namespace

shinkif::shinkif(platform::Services& services, AppState& state, MainWindow& hub)
    : Form(title, 3150, 3540), services(services), state(state), hub(hub)
{
    File1.setEnabled(false);
    showBlankName();
    connect(&Text1, &platform::TextBox::keyPress, this, &shinkif::Text1_KeyPress);
    connect(&Command1, &platform::Button::clicked, this, &shinkif::Command1_Click);
    connect(&Command2, &platform::Button::clicked, this, &shinkif::close);
    setDialogButtons(Command1, Command2);
}

void shinkif::Form_Load()
{
    // A data folder that cannot be read lists no album, as an empty one does.
    std::ignore = File1.setFolder(state.dataFolder);
}

// The caret stands before the extension, so that what the user types at once is the album's name.
void shinkif::showBlankName()
{
    Text1.setText(extension);
    Text1.setCaretPosition(0);
}

void shinkif::Text1_KeyPress(int keyAscii)
{
    if (keyAscii != platform::enterKey || Text1.text() == extension)
        return;
    if (trimSpaces(Text1.text()).size() < 5)
        showBlankName();
    else
        Command1.setFocus();
}

// The name is checked and the album file written before anything else changes: a refused name or a failed
// write leaves the main window, the open album and the dialog as they were.
void shinkif::Command1_Click()
{
    const QString fileName = trimSpaces(Text1.text());
    const AlbumFolder folder(state.dataFolder);
    // The new album is open once it is made: the folder is this copy's while it is.
    auto lock = lockAlbumFolder(services, state, folder);
    if (!lock)
        return;
    // An unfinished deletion of an album of the same name completes before the new album takes its name.
    finishInterruptedChanges(services, folder, title);
    if (const auto problem = newAlbumNameProblem(fileName, folder)) {
        services.messages.tell(*problem, title);
        return;
    }
    // The first data folder is made when the first album goes into it, and locked once it is there.
    if (folder.path() == state.firstDataFolder) {
        const auto unmade = platform::makeFolder(folder.path());
        if (!unmade && lock->state() == platform::ProgramLock::State::NoLockFile) {
            lock = lockAlbumFolder(services, state, folder);
            if (!lock)
                return;
        }
    }
    AlbumRecord album = state.album;
    album.albumName = fileName.chopped(4);
    album.pageCount = 0;
    const QString path = folder.pathOf(fileName);
    if (const auto failure = writeAlbumFile(path, album)) {
        services.messages.tell(
            u"アルバムファイルを作れませんでした。\n%1\nデータフォルダがあり、書き込めるか確かめてください。"_qs
                .arg(path),
            title);
        return;
    }

    state.albumFolderLock = lock;
    state.albumFileName = fileName;
    hub.setAlbumMenus(true);
    hub.setPageMenus(false);
    hub.showAlbumCaption();
    state.album = album;
    if (const auto failure = readAlbum(state)) {
        services.messages.tell(u"作ったアルバムファイルを読み返せませんでした。\n%1"_qs.arg(path), title);
        return;
    }
    close();
}

} // namespace pokoperi
