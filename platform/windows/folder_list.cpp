/*
 * Shows the open folder below its parents and above its visible subfolders, each row carrying its
 * full native path under pathRole. The program and the user both open folders through setPath(),
 * which reads the folder, stores its path and entries, refills the list and reports a move.
 */
#include "platform/windows/folder_list.h"

#include "platform/system/folder_entries.h"
#include "platform/system/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStyle>

namespace platform {

namespace {

constexpr int pathRole = Qt::UserRole;
constexpr int indentPerLevel = 2;

QString nativeFolderPath(const QDir& folder)
{
    return toNativePath(QDir::cleanPath(folder.absolutePath()));
}

} // namespace

FolderList::FolderList(Form& form, const TwipRect& place, const FontSpec& font)
    : Control(form, new QListWidget, place, font)
{
    widget()->setAccessibleName(u"フォルダー"_qs); // lists have no caption of their own
    auto* list = static_cast<QListWidget*>(widget());
    // Queued: opening refills the list, which must not happen while the list is still handling the click.
    connect(list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // Copied out now, because the refill deletes the item.
        const QString chosen = item->data(pathRole).toString();
        if (chosen == openFolder)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, chosen] {
                if (const auto failure = setPath(chosen))
                    emit cannotOpen(chosen);
            },
            Qt::QueuedConnection);
    });
}

FileFailure FolderList::setPath(const QString& nativePath)
{
    const auto entries = nativePath.isEmpty() ? std::nullopt : readFolder(toQtPath(nativePath));
    // Leaves before any member changes, so a failure keeps the old folder and list.
    if (!entries)
        return FileError{nativePath, u"cannot be read"_qs};
    QStringList inside;
    for (const FolderEntry& entry : *entries) {
        if (entry.kind == FolderEntry::Kind::Folder && !entry.hidden)
            inside.append(entry.name);
    }
    sortAsListed(inside);
    QDir folder(toQtPath(nativePath));

    QStringList above;
    QDir walk = folder;
    // Prepending puts the top folder first and the opened one last: in Qt's form, /a/b gives /,
    // /a, /a/b. The loop ends when cdUp() finds no parent.
    do {
        above.prepend(nativeFolderPath(walk));
    } while (walk.cdUp());

    const QString opened = nativeFolderPath(folder);
    const bool moved = opened != openFolder;
    // Set before fill(), which builds the subfolders' paths from it, and before changed(), whose
    // listeners may read path() and entries(). Reopening the same folder refreshes both without
    // the signal.
    openFolder = opened;
    openEntries = *entries;
    fill(above, inside);
    if (moved)
        emit changed();
    return std::nullopt;
}

bool FolderList::answeredEnter()
{
    const QListWidgetItem* current = static_cast<QListWidget*>(widget())->currentItem();
    // Opens nothing itself: the list's itemActivated does that for the same key, and true keeps
    // Enter from pressing OK.
    return current && current->data(pathRole).toString() != openFolder;
}

void FolderList::fill(const QStringList& above, const QStringList& inside)
{
    auto* list = static_cast<QListWidget*>(widget());
    list->clear();
    int level = 0;
    for (const QString& path : above) {
        // The top folder shows its whole path, since a root has no file name.
        const QString name = level == 0 ? path : QFileInfo(toQtPath(path)).fileName();
        auto* item = new QListWidgetItem(list->style()->standardIcon(QStyle::SP_DirOpenIcon),
                                         QString(level * indentPerLevel, u' ') + name, list);
        item->setData(pathRole, path);
        ++level;
    }
    // The open folder is the last of those above: with three, row 2.
    list->setCurrentRow(int(above.size()) - 1);
    for (const QString& name : inside) {
        auto* item = new QListWidgetItem(list->style()->standardIcon(QStyle::SP_DirClosedIcon),
                                         QString(level * indentPerLevel, u' ') + name, list);
        item->setData(pathRole, toNativePath(QDir(toQtPath(openFolder)).filePath(name)));
    }
}

} // namespace platform
