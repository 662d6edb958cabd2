/*
 * Lets the user pick a file through linked lists: a chosen drive is opened in the folder list, and
 * a chosen folder is listed in the file list. A click on a file stores its folder and name, and a
 * double click also runs the confirming step. Two helpers tell the user why a picture cannot be
 * shown or its path cannot be recorded.
 */
#include "common/file_browser_dialog.h"

#include "common/data_folder_lists.h"
#include "platform/system/paths.h"
#include "platform/system/reasons_in_japanese.h"
#include "platform/windows/text_box.h"

namespace pokoperi {

FileBrowserDialog::FileBrowserDialog(platform::Services& services, AppState& state,
                                     const FileBrowserLayout& layout)
    : Form(layout.caption, layout.widthTwips, layout.heightTwips), Drive1(*this, layout.drives),
      Dir1(*this, layout.folders), File1(*this, layout.files, layout.pattern, platform::mincho(9.75)),
      Command1(*this, layout.ok, u"決定"_qs, platform::mincho(9.75)),
      Command2(*this, layout.back, u"もどる"_qs, platform::mincho(9.75)), services(services), state(state)
{
    connect(&Drive1, &platform::DriveList::changed, this, &FileBrowserDialog::Drive1_Change);
    connect(&Dir1, &platform::FolderList::changed, this, &FileBrowserDialog::Dir1_Change);
    connect(&File1, &platform::FileList::clicked, this, &FileBrowserDialog::File1_Click);
    connect(&File1, &platform::FileList::doubleClicked, this, &FileBrowserDialog::File1_DblClick);
    connect(&Command1, &platform::Button::clicked, this, &FileBrowserDialog::Command1_Click);
    connect(&Command2, &platform::Button::clicked, this, &FileBrowserDialog::close);
    setDialogButtons(Command1, Command2);
    // The handler connected here keeps a reference to the message boxes, so the services must
    // outlive the dialog.
    tellUnopenableFolders(services.messages, Dir1);
}

// The user starts in the file list.
void FileBrowserDialog::Form_Load()
{
    // Drive and folder signals are blocked during this call, so Drive1_Change and Dir1_Change do
    // not run; the file list is filled because File1 is passed along.
    showDataFolderLists(state, Drive1, Dir1, &File1);
    File1.setFocus();
}

void FileBrowserDialog::Drive1_Change()
{
    followDriveChoice(services.messages, Drive1, Dir1);
}

void FileBrowserDialog::Dir1_Change()
{
    followFolderChoice(Dir1, File1);
}

void FileBrowserDialog::File1_DblClick()
{
    // Stores the selection first, so that the confirming step finds the double-clicked file in
    // clickedFolder and clickedName.
    File1_Click();
    Command1_Click();
}

void FileBrowserDialog::File1_Click()
{
    // Folder and name are taken together at the click, so moving to another folder afterwards does
    // not pair the old name with the new folder.
    clickedFolder = platform::withTrailingSeparator(Dir1.path());
    clickedName = File1.selectedName();
}

void FileBrowserDialog::tellUnshowablePicture(const QString& path, const platform::Picture& picture)
{
    // A part of the program that cannot be used is no fault of the picture: another would fail the same.
    if (picture.partRefused)
        services.messages.tell(picture.failure.value_or(QString()), caption());
    else
        services.messages.tell(u"この写真を表示できません。別の写真を選んでください。\n%1\n（%2）"_qs.arg(
                                   path, platform::reasonInJapanese(picture.failure.value_or(QString()))),
                               caption());
}

// Returns true once the user has been told the reason, and false without a message when every
// character can be stored.
bool FileBrowserDialog::refusesUnstorablePath(const QString& path)
{
    const std::optional<QString> character = platform::firstUnstorableCharacter(path);
    if (!character)
        return false;
    const QString why = *character == u"\""_qs
                            ? u"ファイルの中で文字の区切りに使う記号のため、記録できません。"_qs
                            : u"アルバムとページのファイルはシフトJIS（コードページ932）で保存されるため、"
                              u"この文字は記録できません。"_qs;
    // All three values go into one arg call, which replaces the markers in a single pass; with
    // chained calls, a path containing "%2" would itself be filled in.
    services.messages.tell(u"この写真は選べません。場所に「%1」という文字が含まれています。\n%2\n%3\n"
                           u"写真をこの文字のないフォルダに移すか、名前を変えてから選んでください。"_qs.arg(
                               *character, why, path),
                           caption());
    return true;
}

} // namespace pokoperi
