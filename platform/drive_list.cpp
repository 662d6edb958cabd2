/*
 * Offers the volumes in a combo box, listed once at construction; each item shows the label and
 * carries the root as its data, which drive() returns.
 */
#include "platform/drive_list.h"

#include <QComboBox>

namespace platform {

DriveList::DriveList(Form& form, const TwipRect& place, const FontSpec& font)
    : Control(form, new QComboBox, place, font), volumes(listVolumes())
{
    auto* list = static_cast<QComboBox*>(widget());
    for (const Volume& volume : std::as_const(volumes))
        list->addItem(volume.label, volume.root);
    // Connected after filling, because adding the first item already changes the current index and
    // would emit changed.
    connect(list, &QComboBox::currentIndexChanged, this, &DriveList::changed);
}

QString DriveList::drive() const
{
    return static_cast<QComboBox*>(widget())->currentData().toString();
}

bool DriveList::setDrive(const QString& nativePath)
{
    const auto volume = volumeHolding(nativePath, volumes);
    if (!volume)
        return false;
    auto* list = static_cast<QComboBox*>(widget());
    // Emits changed only when the index really moves to another volume.
    list->setCurrentIndex(list->findData(volume->root));
    return true;
}

} // namespace platform
