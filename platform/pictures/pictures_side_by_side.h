#pragma once

#include "platform/pictures/picture_loader.h"

#include <QList>
#include <QSize>
#include <QString>

#include <functional>

namespace platform {

struct PictureRequest
{
    QString nativePath;
    QSize shownSize;
    CameraThumbnail camera = CameraThumbnail::Ignored;
};

// Loads several pictures side by side on the machine's cores, each as loadPicture does, and returns them in
// the order asked once all are loaded. The caller waits, so it never sees some of them before the others;
// on the interface thread the windows go on painting meanwhile, and user input waits until the end.
QList<Picture> loadPicturesSideBySide(const QList<PictureRequest>& requests);

// Runs the loadings side by side as loadPicturesSideBySide runs its loading of each picture, and waits for
// them the same way: for pictures some of which are found elsewhere than in their files.
QList<Picture> loadSideBySide(const QList<std::function<Picture()>>& loadings);

// Loads one picture to show as loadShownPicture does (from the thumbnail cache when it holds it), on a
// decoding thread, with the windows painting meanwhile as above: for the interface thread, which a metafile
// that takes its whole time limit would otherwise hold.
Picture loadPictureWhilePainting(const QString& nativePath, QSize shownSize);

} // namespace platform
