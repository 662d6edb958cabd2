#include "platform/windows/drive_list.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace platform {

DriveList::DriveList(Form& form, const TwipRect& place, const FontSpec& font, const QList<Volume>& volumes)
    : Control(form, new QComboBox, place, font)
{
    // Lists have no caption of their own. The desktop's screen readers take a drop-down list's name from the
    // choice it shows, so its purpose goes into the description too.
    widget()->setAccessibleName(u"ドライブ"_qs);
    widget()->setAccessibleDescription(u"ドライブ"_qs);
    // A white field like the folder and file lists, not a grey button.
    QPalette palette = widget()->palette();
    for (const QPalette::ColorRole role : {QPalette::Button, QPalette::Base})
        palette.setColor(role, Qt::white);
    widget()->setPalette(palette);
    setDrives(volumes);
    connect(static_cast<QComboBox*>(widget()), &QComboBox::currentIndexChanged, this, &DriveList::changed);
}

void DriveList::setDrives(const QList<Volume>& drives)
{
    volumes = drives;
    auto* list = static_cast<QComboBox*>(widget());
    const QSignalBlocker quiet(list);
    list->clear();
    for (const Volume& volume : std::as_const(volumes))
        list->addItem(volume.label, volume.root);
}

QString DriveList::drive() const
{
    return static_cast<QComboBox*>(widget())->currentData().toString();
}

FileFailure DriveList::setDrive(const QString& nativePath)
{
    const auto volume = volumeHolding(nativePath, volumes);
    if (!volume)
        return FileError{nativePath, u"no such drive"_qs};
    auto* list = static_cast<QComboBox*>(widget());
    list->setCurrentIndex(list->findData(volume->root));
    return std::nullopt;
}

} // namespace platform
