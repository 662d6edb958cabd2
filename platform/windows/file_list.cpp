#include "platform/windows/file_list.h"

#include "platform/system/file_patterns.h"
#include "platform/system/paths.h"

#include <QDir>
#include <QKeyEvent>
#include <QListWidget>

namespace platform {

namespace {

// A list that the keys choose in as a desktop list does. The list frames its first item when it takes the
// focus without choosing it; the first arrow then chooses that item rather than moving past it (with one
// item nothing could be chosen at all), and Home and End choose the first and last even when the framed
// item is already there.
class KeyChoosingList : public QListWidget
{
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QModelIndex framed = currentIndex();
        const bool chosen = framed.isValid() && selectionModel()->isSelected(framed);
        if (isStep(*event) && framed.isValid() && !chosen) {
            choose(framed);
            event->accept();
            return;
        }
        QListWidget::keyPressEvent(event);
        if (isEnd(*event) && currentIndex().isValid() && !selectionModel()->isSelected(currentIndex()))
            choose(currentIndex());
    }

private:
    static bool isStep(const QKeyEvent& key)
    {
        return key.modifiers() == Qt::NoModifier &&
               (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down || key.key() == Qt::Key_PageUp ||
                key.key() == Qt::Key_PageDown);
    }
    static bool isEnd(const QKeyEvent& key)
    {
        return key.modifiers() == Qt::NoModifier && (key.key() == Qt::Key_Home || key.key() == Qt::Key_End);
    }
    void choose(const QModelIndex& item)
    {
        selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    }
};

} // namespace

FileList::FileList(Form& form, const TwipRect& place, const QString& pattern, const FontSpec& font)
    : Control(form, new KeyChoosingList, place, font), patterns(pattern)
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

FileFailure FileList::setFolder(const QString& nativePath)
{
    const auto entries = nativePath.isEmpty() ? std::nullopt : readFolder(toQtPath(nativePath));
    if (!entries)
        return FileError{nativePath, u"cannot be read"_qs};
    showFolder(nativePath, *entries);
    return std::nullopt;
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

// The framed item counts: a user who moved to it has chosen it, whether or not the list has marked it yet.
bool FileList::answeredEnter()
{
    auto* list = static_cast<QListWidget*>(widget());
    QListWidgetItem* current = list->currentItem();
    if (!current)
        return false;
    if (!current->isSelected())
        current->setSelected(true);
    emit doubleClicked();
    return true;
}

} // namespace platform
