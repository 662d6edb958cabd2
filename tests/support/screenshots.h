#pragma once

// Pictures of the windows for a look by eye, when POKOPERI_SCREENSHOTS names a folder; nothing otherwise.
#include "platform/testing/on_screen.h"

#include <QString>

namespace pokoperi::testing {

// A picture of the window for a look by eye, when POKOPERI_SCREENSHOTS names a folder; false when it could
// not be saved there.
inline bool saveScreenshot(const platform::Form& window, const QString& name)
{
    const QByteArray folder = qgetenv("POKOPERI_SCREENSHOTS");
    return folder.isEmpty() || platform::testing::rendered(window).save(QString::fromLocal8Bit(folder) +
                                                                        u"/"_qs + name + u".png"_qs);
}

} // namespace pokoperi::testing
