#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace platform {

// A drive of the drive lists: a drive letter on Windows; elsewhere a mounted volume, with the home folder
// standing for the volume that holds it.
struct Volume
{
    QString root;  // native path of its top folder: "C:\", "/", "/media/usb"
    QString label; // what the drive list shows
    friend bool operator==(const Volume&, const Volume&) = default;
};

// The volumes of this machine: the root first, then the home folder, then removable and other media.
QList<Volume> listVolumes();

// The volume that holds a path: the drive named by its first letter on Windows, the listed volume with the
// longest matching root elsewhere. None for a path on no listed volume (a network path, a Windows path on
// Linux).
std::optional<Volume> volumeHolding(const QString& nativePath, const QList<Volume>& volumes);

} // namespace platform
