#include "platform/windows/file_list.h"

#include "platform/system/file_patterns.h"
#include "platform/system/paths.h"

#include <QDir>
#include <QListWidget>

namespace platform {

FileList::FileList(Form& form, const TwipRect& place, const QString& pattern, const FontSpec& font)
    : Control(form, new QListWidget, place, font), patterns(pattern)
{
    widget()->setAccessibleName(u"ファイル"_qs); // lists have no caption of their own
    auto* list = static_cast<QListWidget*>(widget());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The choice is the selection, not the current row: the list makes its first row current when it takes
    // the focus, and that is not a choice of the user's.
    connect(list, &QListWidget::itemSelectionChanged, this, [this] {
        if (!filling && !selectedName().isEmpty())
            emit clicked();
    });
    connect(list, &QListWidget::itemDoubleClicked, this, &FileList::doubleClicked);
}

bool FileList::setFolder(const QString& nativePath)
{
    const auto entries = nativePath.isEmpty() ? std::nullopt : readFolder(toQtPath(nativePath));
    if (!entries)
        return false;
    showFolder(nativePath, *entries);
    return true;
}

void FileList::showFolder(const QString& nativePath, const QList<FolderEntry>& entries)
{
    QStringList matching;
    for (const FolderEntry& entry : entries) {
        if (entry.kind == FolderEntry::Kind::File && !entry.hidden && patterns.matches(entry.name))
            matching.append(entry.name);
    }
    sortAsListed(matching);
    auto* list = static_cast<QListWidget*>(widget());
    filling = true;
    list->clear();
    list->addItems(matching);
    filling = false;
    shownFolder = nativePath;
}

QString FileList::selectedName() const
{
    const QList<QListWidgetItem*> chosen = static_cast<QListWidget*>(widget())->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.front()->text();
}

QStringList FileList::names() const
{
    QStringList all;
    const auto* list = static_cast<QListWidget*>(widget());
    for (int row = 0; row < list->count(); ++row)
        all.append(list->item(row)->text());
    return all;
}

bool FileList::answerEnter()
{
    if (selectedName().isEmpty())
        return false;
    emit doubleClicked();
    return true;
}

} // namespace platform
