#pragma once

#include "app/app_state.h"
#include "platform/button.h"
#include "platform/drive_list.h"
#include "platform/file_list.h"
#include "platform/folder_list.h"
#include "platform/form.h"
#include "platform/services.h"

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

// The dialogs that choose a file with a drive, a folder and a file list: they open over their opener,
// disabled while they are open, with the lists on the data folder; the lists follow each other; a
// double-click is a click and "決定"; "もどる" returns without changing anything.
class FileBrowserDialog : public platform::Form
{
    Q_OBJECT

public:
    platform::DriveList Drive1;
    platform::FolderList Dir1;
    platform::FileList File1;
    platform::Button Command1;
    platform::Button Command2;

protected:
    FileBrowserDialog(platform::Services& services, AppState& state, platform::Form& opener,
                      const FileBrowserLayout& layout);

    void Form_Load() override;
    virtual void File1_Click() = 0;
    virtual void Command1_Click() = 0;

    // The folder of the folder list, one separator, and the file chosen in the file list.
    QString clickedPath() const;
    // The opener takes input again and the dialog closes.
    void returnToOpener();
    // Tells the user that a chosen picture cannot be shown, and why.
    void tellUnshowablePicture(const QString& path, const QString& reason);

    platform::Services& services;
    AppState& state;

private:
    void Drive1_Change();
    void Dir1_Change();
    void File1_DblClick();

    platform::Form& opener;
};

} // namespace pokoperi
