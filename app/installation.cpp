#include "app/installation.h"

#include "app/installation_settings.h"
#include "platform/paths.h"

namespace pokoperi {

Installation thisInstallation()
{
    return {platform::programFolder(), platform::programFileFolder(),
            QString::fromUtf8(installedDefaultPassword)};
}

} // namespace pokoperi
