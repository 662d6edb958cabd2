#pragma once

// Faults of the disk, brought about without special rights: a folder that cannot be written, and a disk that
// is full (a file size limit, which binds root as well and needs no small file system).
#include <QFile>
#include <csignal>
#include <linux/capability.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace pokoperi::testing {

// The rights of an ordinary user while the object lives. Root passes over permissions by its capabilities
// DAC_OVERRIDE, DAC_READ_SEARCH and FOWNER; they are left out of this thread's effective set meanwhile (and
// stay permitted, so they come back).
class OrdinaryUserRights
{
public:
    OrdinaryUserRights() : dropped(::geteuid() == 0 && capabilities(false)) {}
    ~OrdinaryUserRights()
    {
        if (dropped)
            capabilities(true);
    }
    OrdinaryUserRights(const OrdinaryUserRights&) = delete;
    OrdinaryUserRights& operator=(const OrdinaryUserRights&) = delete;

    bool isApplied() const { return ::geteuid() != 0 || dropped; }

private:
    static bool capabilities(bool overriding)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (::syscall(SYS_capget, &header, data) != 0)
            return false;
        const quint32 bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
        data[0].effective =
            overriding ? data[0].effective | (data[0].permitted & bits) : data[0].effective & ~bits;
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    bool dropped;
};

// The folder's permissions taken down to the mode while the object lives, for an ordinary user, and given
// back to its owner after.
class RestrictedFolder
{
public:
    RestrictedFolder(const QString& folder, mode_t mode) : path(QFile::encodeName(folder))
    {
        applied = ::chmod(path.constData(), mode) == 0;
        rights.emplace();
    }
    ~RestrictedFolder()
    {
        rights.reset();
        ::chmod(path.constData(), 0700);
    }
    RestrictedFolder(const RestrictedFolder&) = delete;
    RestrictedFolder& operator=(const RestrictedFolder&) = delete;

    bool isApplied() const { return applied && rights->isApplied(); }

private:
    QByteArray path;
    bool applied = false;
    std::optional<OrdinaryUserRights> rights;
};

// The folder's permissions taken down to reading while the object lives, for an ordinary user.
class ReadOnlyFolder : public RestrictedFolder
{
public:
    explicit ReadOnlyFolder(const QString& folder) : RestrictedFolder(folder, 0555) {}
};

// The folder's names cannot be listed while the object lives, though its files can still be opened by name.
class UnlistableFolder : public RestrictedFolder
{
public:
    explicit UnlistableFolder(const QString& folder) : RestrictedFolder(folder, 0300) {}
};

// No file may grow beyond a few bytes (or the room given) while the object lives: every record write (or
// every one larger than the room) fails as on a full disk.
class FullDisk
{
public:
    explicit FullDisk(rlim_t room = 8)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        applied = ::getrlimit(RLIMIT_FSIZE, &saved) == 0;
        rlimit small = saved;
        small.rlim_cur = room;
        applied = applied && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FullDisk() { ::setrlimit(RLIMIT_FSIZE, &saved); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool isApplied() const { return applied; }

private:
    rlimit saved{};
    bool applied = false;
};

} // namespace pokoperi::testing
