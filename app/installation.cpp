#include "app/installation.h"

#include "app/installation_settings.h"
#include "platform/system/paths.h"

#include <QDir>
#include <QFileInfo>

namespace pokoperi {

namespace {

// Where an installed program's shared files lie, seen from the folder of the program file.
QString installedDataFolder(const QString& programFileFolder)
{
    const QString folder =
        platform::toQtPath(programFileFolder) + QString::fromUtf8(installedDataFromProgram);
    return platform::withTrailingSeparator(platform::toNativePath(QDir::cleanPath(folder)));
}

} // namespace

Installation thisInstallation()
{
    const QString password = QString::fromUtf8(installedDefaultPassword);
    const QString programFileFolder = platform::programFileFolder();
    // An installed program (its help among the shared files, the program file in a system folder) keeps its
    // settings per user, also when run by someone who could write the system folder. A working program
    // folder (the build folder, a copy on a stick) holds the help beside the program and keeps the settings
    // there where it can.
    const QString dataFolder = installedDataFolder(programFileFolder);
    // Its first data folder is one the user sees and backs up, not the hidden settings folder.
    if (QFileInfo::exists(platform::toQtPath(dataFolder + helpFileName)))
        return {platform::userProgramFolder(), dataFolder, password,
                platform::userPicturesFolder() + u"ぽこぺり"_qs + platform::pathSeparator()};
    return {platform::programFolder(), programFileFolder, password, {}};
}

} // namespace pokoperi
