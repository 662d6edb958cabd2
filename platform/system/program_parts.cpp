#include "platform/system/program_parts.h"

#include <QFileInfo>

namespace platform {

QString programPartPath(const QString& fileName, const QString& installedFolder)
{
    const QString programFolder = QFileInfo(u"/proc/self/exe"_qs).canonicalFilePath().section(u'/', 0, -2);
    for (const QString& folder :
         {programFolder, programFolder + u"/../"_qs + installedFolder, programFolder + u"/.."_qs}) {
        const QFileInfo candidate(folder + u'/' + fileName);
        if (candidate.isFile())
            return candidate.canonicalFilePath();
    }
    return QString();
}

QString moduleFileName(const QString& name)
{
    return name + u".so"_qs;
}

} // namespace platform
