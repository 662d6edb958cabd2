/*
 * Takes a file's identity from its metadata alone, following a symbolic link to its target; an
 * empty path or failed stat gives the default identity.
 */
#include "platform/system/file_identity.h"

#include "platform/system/paths.h"

#include <QFile>
#include <sys/stat.h>

namespace platform {

FileIdentity identityOf(const QString& nativePath)
{
    struct stat status
    {};
    if (nativePath.isEmpty() || ::stat(QFile::encodeName(toQtPath(nativePath)).constData(), &status) != 0)
        return {};
    return {true, quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

} // namespace platform
