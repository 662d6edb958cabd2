#include "platform/system/permission_bits.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

bool passesOverPermissions()
{
    return ::geteuid() == 0;
}

bool isInGroup(gid_t group)
{
    if (group == ::getegid())
        return true;
    std::vector<gid_t> groups(std::max(::getgroups(0, nullptr), 0));
    groups.resize(std::max(::getgroups(int(groups.size()), groups.data()), 0));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// The read, write and search bits of the class the process falls in: the owner's, the group's or others'.
mode_t bitsFor(const struct stat& status)
{
    if (status.st_uid == ::geteuid())
        return (status.st_mode >> 6) & 07;
    if (isInGroup(status.st_gid))
        return (status.st_mode >> 3) & 07;
    return status.st_mode & 07;
}

constexpr mode_t writeBit = 02;
constexpr mode_t searchBit = 01;

} // namespace

bool permissionBitsLetWriteFile(const QByteArray& path)
{
    struct stat status
    {};
    if (!passesOverPermissions() || ::stat(path.constData(), &status) != 0)
        return true;
    return (bitsFor(status) & writeBit) != 0;
}

bool permissionBitsLetChangeFolder(const QByteArray& folder, const QByteArray& entry)
{
    struct stat status
    {};
    if (!passesOverPermissions() || ::stat(folder.constData(), &status) != 0)
        return true;
    if ((bitsFor(status) & (writeBit | searchBit)) != (writeBit | searchBit))
        return false;
    struct stat entryStatus
    {};
    // In a sticky folder only the owner of an entry or of the folder may remove or rename the entry.
    if ((status.st_mode & S_ISVTX) && !entry.isEmpty() &&
        ::lstat((folder + '/' + entry).constData(), &entryStatus) == 0)
        return entryStatus.st_uid == ::geteuid() || status.st_uid == ::geteuid();
    return true;
}

} // namespace platform
