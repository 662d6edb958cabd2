#pragma once

#include "platform/system/file_operations.h"
#include "platform/system/volumes.h"
#include "platform/windows/control.h"

namespace platform {

class DriveList : public Control
{
    Q_OBJECT

public:
    // The drives of this machine, or the ones given (for tests).
    DriveList(Form& form, const TwipRect& place, const FontSpec& font = mincho(9.75),
              const QList<Volume>& volumes = listVolumes());
    // Lists other drives in place of the ones listed, the first chosen, without a change event.
    void setDrives(const QList<Volume>& volumes);

    // The chosen drive: the native path of its top folder.
    QString drive() const;
    // Chooses the drive that holds the path: nothing when it is chosen, otherwise the path and that no drive
    // holds it (the choice stays).
    FileFailure setDrive(const QString& nativePath);
    const QList<Volume>& drives() const { return volumes; }

signals:
    // The chosen drive changed, by the user or by the program.
    void changed();

private:
    QList<Volume> volumes;
};

} // namespace platform
