#pragma once

#include "platform/system/file_operations.h"
#include "platform/system/folder_entries.h"
#include "platform/windows/control.h"

namespace platform {

// The folder list: the open folder with the folders above it, and the folders in it. A double-click (or
// Enter) on a folder opens it.
class FolderList : public Control
{
    Q_OBJECT

public:
    FolderList(Form& form, const TwipRect& place, const FontSpec& font = mincho(9.75));

    // The native path of the open folder: without a trailing separator, except at the top of a drive.
    QString path() const { return openFolder; }
    // Opens a folder (a drive's top folder for a bare drive): nothing when it is open, otherwise the folder
    // and why not (it is not a folder that can be read), and the list stays where it was.
    FileFailure setPath(const QString& nativePath);
    // What the open folder held when it was opened: the file list beside it shows its files from the same
    // reading, so that a large folder is read once.
    const QList<FolderEntry>& entries() const { return openEntries; }

    // Enter opens the folder chosen in the list, as a double-click does. On the folder open already there is
    // nothing to open, and Enter is the dialog's, as on a control without an Enter of its own.
    bool answeredEnter() override;

signals:
    // The open folder changed, by the user or by the program.
    void changed();
    // A folder the user chose could not be opened; the list stays where it was.
    void cannotOpen(const QString& nativePath);

private:
    void fill(const QStringList& above, const QStringList& inside);

    QString openFolder;
    QList<FolderEntry> openEntries;
};

} // namespace platform
