#include "album/hphoto.h"

#include "album/album_file.h"
#include "app/data_folder_lists.h"
#include "app/main.h"
#include "platform/paths.h"

namespace pokoperi {

namespace {

const QString title = u"表紙写真選択"_qs;

} // namespace

hphoto::hphoto(platform::Services& services, AppState& state, main& hub)
    : Form(title, 5655, 4320), services(services), state(state), hub(hub)
{
    connect(&Drive1, &platform::DriveList::changed, this, &hphoto::Drive1_Change);
    connect(&Dir1, &platform::FolderList::changed, this, &hphoto::Dir1_Change);
    connect(&File1, &platform::FileList::clicked, this, &hphoto::File1_Click);
    connect(&File1, &platform::FileList::doubleClicked, this, &hphoto::File1_DblClick);
    connect(&Command1, &platform::Button::clicked, this, &hphoto::Command1_Click);
    connect(&Command2, &platform::Button::clicked, this, &hphoto::Command2_Click);
}

void hphoto::Form_Load()
{
    hub.setEnabled(false);
    showDataFolderLists(state, Drive1, Dir1, &File1);
}

void hphoto::Drive1_Change()
{
    followDriveChoice(services.messages, Drive1, Dir1);
}

void hphoto::Dir1_Change()
{
    followFolderChoice(services.messages, Dir1, File1);
}

void hphoto::File1_Click()
{
    chosen = platform::withTrailingSeparator(Dir1.path()) + File1.selectedName();
}

void hphoto::File1_DblClick()
{
    File1_Click();
    Command1_Click();
}

// The picture is loaded before anything is written: one that cannot be shown is reported and the album keeps
// its cover. Without a click, the present cover is written and shown again.
void hphoto::Command1_Click()
{
    const QString path = chosen.isEmpty() ? state.album.coverPhotoPath : chosen;
    const platform::Picture cover = hub.loadCover(path);
    if (cover.failed()) {
        services.messages.tell(
            u"この写真を表示できません。別の写真を選んでください。\n%1\n（%2）"_qs.arg(path, cover.failure),
            title);
        return;
    }
    AlbumRecord album = state.album;
    album.coverPhotoPath = path;
    if (writeAlbumFile(albumFilePath(state), album)) {
        services.messages.tell(
            u"アルバムファイルに書き込めませんでした。以前の内容はそのまま残っています。\n%1"_qs.arg(
                albumFilePath(state)),
            title);
        return;
    }
    state.album = album;
    hub.Image3.setPicture(cover.image);
    hub.setEnabled(true);
    close();
}

void hphoto::Command2_Click()
{
    hub.setEnabled(true);
    close();
}

} // namespace pokoperi
