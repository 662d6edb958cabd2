#pragma once

#include "platform/system/file_operations.h"
#include "platform/system/file_patterns.h"
#include "platform/system/folder_entries.h"
#include "platform/windows/control.h"

#include <QStringList>

namespace platform {

// The names of the files of one folder that match a pattern, sorted without regard to letter case.
class FileList : public Control
{
    Q_OBJECT

public:
    FileList(Form& form, const TwipRect& place, const QString& pattern, const FontSpec& font = mincho(9.75));

    // Lists the folder: nothing when it is listed, otherwise the folder and why not (it is not a folder that
    // can be read), and the list stays as it was.
    FileFailure setFolder(const QString& nativePath);
    // Lists a folder from what was read of it already.
    void showFolder(const QString& nativePath, const QList<FolderEntry>& entries);
    QString folder() const { return shownFolder; }

    // The chosen name, without its folder; empty when none is chosen.
    QString selectedName() const;
    QStringList names() const;

    // Enter on the current name (chosen, or framed by the list) opens it as a double-click does; it is chosen
    // first, as a double-click chooses it.
    bool answeredEnter() override;

signals:
    // The user chose a name (with the mouse or the arrow keys).
    void clicked();
    void doubleClicked();

private:
    FilePatterns patterns; // compiled once, for every folder the list shows
    QString shownFolder;
    bool filling = false;
};

} // namespace platform
