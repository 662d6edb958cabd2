#pragma once

#include "common/app_state.h"
#include "platform/pictures/picture_loader.h"
#include "platform/windows/button.h"
#include "platform/windows/drive_list.h"
#include "platform/windows/file_list.h"
#include "platform/windows/folder_list.h"
#include "platform/windows/form.h"
#include "platform/windows/services.h"

namespace pokoperi {

// Where a file-choosing dialog puts its controls, and which files it lists.
struct FileBrowserLayout
{
    QString caption;
    int widthTwips = 0;
    int heightTwips = 0;
    platform::TwipRect drives;
    platform::TwipRect folders;
    platform::TwipRect files;
    platform::TwipRect ok;
    platform::TwipRect back;
    QString pattern;
};

// The dialogs that choose a file with a drive, a folder and a file list: they open over their opener with the
// lists on the data folder; the lists follow each other; a click chooses a file, which stays chosen while the
// user moves to other folders; a double-click is a click and "決定"; "もどる" returns without changing
// anything.
class FileBrowserDialog : public platform::Form
{
    Q_OBJECT

public:
    // The folder the folder list showed at the last click in the file list, with a separator at its end;
    // empty before any click.
    QString chosenFolder() const { return clickedFolder; }
    // The name clicked last in the file list, without folder; empty before any click.
    QString chosenName() const { return clickedName; }
    QString chosenPath() const { return clickedName.isEmpty() ? QString() : clickedFolder + clickedName; }

    platform::DriveList Drive1;
    platform::FolderList Dir1;
    platform::FileList File1;
    platform::Button Command1;
    platform::Button Command2;

protected:
    FileBrowserDialog(platform::Services& services, AppState& state, const FileBrowserLayout& layout);

    void Form_Load() override;
    virtual void Command1_Click() = 0;

    // Tells the user that a chosen picture cannot be shown, and why; or, when a part of the program is of
    // another version, only that the program must be started again.
    void tellUnshowablePicture(const QString& path, const platform::Picture& picture);
    // Whether the path of a chosen picture cannot go into the album and page files; if so, the user is told
    // which character keeps it out and why, before anything has changed.
    bool refusesUnstorablePath(const QString& path);

    platform::Services& services;
    AppState& state;

private:
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void File1_DblClick();

    QString clickedFolder;
    QString clickedName;
};

} // namespace pokoperi
