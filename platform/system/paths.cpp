/*
 * Converts paths between native and Qt form, and finds the program's and the user's folders. The
 * folder functions return native form with a trailing separator, so a file name can be appended
 * directly. programFolder tests whether the program file's folder is writable and leaves the
 * choice to chooseProgramFolder, which touches no disk.
 */
#include "platform/system/paths.h"

#include "platform/system/program_parts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QChar pathSeparator()
{
    return QDir::separator();
}

bool endsWithSeparator(QStringView path, QChar separator)
{
    return !path.isEmpty() && path.back() == separator;
}

QString withTrailingSeparator(const QString& path, QChar separator)
{
    return endsWithSeparator(path, separator) ? path : path + separator;
}

QString withoutTrailingSeparator(const QString& path, QChar separator)
{
    if (!endsWithSeparator(path, separator))
        return path;
    const QString shorter = path.chopped(1);
    // Without its separator "C:\" would be "C:", the drive's current folder, and "/" would be
    // empty, so both stay whole; "/home/" becomes "/home".
    const bool isRoot = shorter.isEmpty() || (shorter.size() == 2 && shorter[1] == u':');
    return isRoot ? path : shorter;
}

QString programFileFolder()
{
    const QString& atStart = programFileFolderAtStart();
    return withTrailingSeparator(
        toNativePath(atStart.isEmpty() ? QCoreApplication::applicationDirPath() : atStart));
}

QString chooseProgramFolder(const QString& programFileFolder, bool programFileFolderWritable,
                            const QString& userFolder)
{
    return withTrailingSeparator(programFileFolderWritable ? programFileFolder : userFolder);
}

QString programFolder()
{
    const QString own = programFileFolder();
    const bool writable = QFileInfo(toQtPath(own)).isWritable();
    // userProgramFolder creates its folder, so it is called only when that folder will be used.
    return chooseProgramFolder(own, writable, writable ? QString() : userProgramFolder());
}

QString userProgramFolder()
{
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(user);
    return withTrailingSeparator(toNativePath(user));
}

QString userPicturesFolder()
{
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // An empty path must not reach withTrailingSeparator, which would turn it into the separator
    // alone, the root folder.
    if (pictures.isEmpty())
        pictures = QDir::homePath();
    return withTrailingSeparator(toNativePath(pictures));
}

QString toQtPath(const QString& nativePath)
{
    return QDir::fromNativeSeparators(nativePath);
}

QString toNativePath(const QString& qtPath)
{
    return QDir::toNativeSeparators(qtPath);
}

} // namespace platform
