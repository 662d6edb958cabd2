#pragma once

#include "platform/picture_loader.h"

#include <QList>
#include <QSize>
#include <QString>

namespace platform {

struct PictureRequest
{
    QString nativePath;
    QSize shownSize;
};

// Loads several pictures side by side on the machine's cores, each as loadPicture does, and returns them in
// the order asked once all are loaded. The caller waits, so it never sees some of them before the others.
QList<Picture> loadPicturesSideBySide(const QList<PictureRequest>& requests);

} // namespace platform
