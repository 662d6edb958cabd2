#include "pages/pphoto.h"

#include "app/data_folder_lists.h"
#include "pages/note1.h"
#include "platform/paths.h"
#include "platform/picture_loader.h"

namespace pokoperi {

namespace {

const QString title = u"写真選択"_qs;

} // namespace

pphoto::pphoto(platform::Services& services, AppState& state, note1& editor)
    : Form(title, 6285, 4860), services(services), state(state), editor(editor)
{
    connect(&Drive1, &platform::DriveList::changed, this, &pphoto::Drive1_Change);
    connect(&Dir1, &platform::FolderList::changed, this, &pphoto::Dir1_Change);
    connect(&File1, &platform::FileList::clicked, this, &pphoto::File1_Click);
    connect(&File1, &platform::FileList::doubleClicked, this, &pphoto::File1_DblClick);
    connect(&Command1, &platform::Button::clicked, this, &pphoto::Command1_Click);
    connect(&Command2, &platform::Button::clicked, this, &pphoto::Command2_Click);
}

void pphoto::Form_Load()
{
    editor.setEnabled(false);
    showDataFolderLists(state, Drive1, Dir1, &File1);
}

void pphoto::Drive1_Change()
{
    followDriveChoice(services.messages, Drive1, Dir1);
}

void pphoto::Dir1_Change()
{
    followFolderChoice(services.messages, Dir1, File1);
}

void pphoto::File1_Click()
{
    chosen = platform::withTrailingSeparator(Dir1.path()) + File1.selectedName();
}

void pphoto::File1_DblClick()
{
    File1_Click();
    Command1_Click();
}

// The chosen picture (or, without a click, the page's own) shows in the editor; one that cannot be loaded
// is reported and the page keeps its picture. The hidden picture box is left as the page was shown.
void pphoto::Command1_Click()
{
    const QString path = chosen.isEmpty() ? state.page.photoPath : chosen;
    const platform::Picture picture = platform::loadPicture(path, editor.Image1.pixelSize());
    if (picture.failed()) {
        services.messages.tell(
            u"この写真を表示できません。別の写真を選んでください。\n%1\n（%2）"_qs.arg(path, picture.failure),
            title);
        return;
    }
    state.page.photoPath = path;
    editor.Image1.setPicture(picture.image);
    editor.Label7.setCaption(path);
    editor.setEnabled(true);
    close();
}

void pphoto::Command2_Click()
{
    editor.setEnabled(true);
    close();
}

} // namespace pokoperi
