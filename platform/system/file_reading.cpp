#include "platform/system/file_reading.h"

#include "platform/system/descriptor_io.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform {

namespace {

FileBytes failed(FileBytes::Refusal refusal, const QString& reason)
{
    return {{}, refusal, reason};
}

QString systemReason(int error)
{
    return qt_error_string(error);
}

// The file systems whose files are the kernel's state and controls rather than stored data: reading one may
// take what it holds from the system (/proc/kmsg, as root), wait, or never end, and their sizes say nothing.
// The name of the one a file lies on, or nothing for a file system that stores files.
const char* pseudoFileSystemOf(const struct statfs& system)
{
    struct Pseudo
    {
        decltype(system.f_type) type;
        const char* name;
    };
    static constexpr Pseudo pseudo[] = {
        {PROC_SUPER_MAGIC, "proc"},
        {SYSFS_MAGIC, "sysfs"},
        {DEBUGFS_MAGIC, "debugfs"},
        {TRACEFS_MAGIC, "tracefs"},
        {SECURITYFS_MAGIC, "securityfs"},
        {SELINUX_MAGIC, "selinuxfs"},
        {SMACK_MAGIC, "smackfs"},
        {CGROUP_SUPER_MAGIC, "cgroup"},
        {CGROUP2_SUPER_MAGIC, "cgroup2"},
        {RDTGROUP_SUPER_MAGIC, "resctrl"},
        {BPF_FS_MAGIC, "bpf"},
        {PSTOREFS_MAGIC, "pstore"},
        {EFIVARFS_MAGIC, "efivarfs"},
        {DEVPTS_SUPER_MAGIC, "devpts"},
        {BINFMTFS_MAGIC, "binfmt_misc"},
        {NSFS_MAGIC, "nsfs"},
        {USBDEVICE_SUPER_MAGIC, "usbfs"},
        {0x62656570, "configfs"},
        {0x65735543, "fusectl"},
        {0x19800202, "mqueue"},
    };
    for (const Pseudo& candidate : pseudo) {
        if (system.f_type == candidate.type)
            return candidate.name;
    }
    return nullptr;
}

// The file opened for reading, or why it may not be. It is first opened as a place only (O_PATH), which
// neither reads it nor starts a device's driver, nor waits on a named pipe; only an ordinary file on a file
// system that stores files is then opened for reading, through that same place, so that nothing put there
// meanwhile is opened instead.
struct OpenedFile
{
    int fd = -1;
    struct stat status
    {};
    FileBytes refused; // its failure says why the file was not opened; empty when it was
};

OpenedFile notOpened(FileBytes::Refusal refusal, const QString& reason)
{
    return {-1, {}, failed(refusal, reason)};
}

OpenedFile openForReading(const QString& qtPath)
{
    const int place = ::open(QFile::encodeName(qtPath).constData(), O_PATH | O_CLOEXEC);
    if (place < 0)
        return notOpened(FileBytes::Refusal::CannotOpen, systemReason(errno));
    OpenedFile file;
    struct statfs system
    {};
    if (::fstat(place, &file.status) != 0 || ::fstatfs(place, &system) != 0) {
        const int error = errno;
        ::close(place);
        return notOpened(FileBytes::Refusal::CannotOpen, systemReason(error));
    }
    if (!S_ISREG(file.status.st_mode)) {
        ::close(place);
        return notOpened(FileBytes::Refusal::NotRegularFile, u"not a regular file"_qs);
    }
    if (const char* pseudo = pseudoFileSystemOf(system)) {
        ::close(place);
        return notOpened(FileBytes::Refusal::NotStoredFile,
                         u"システムの情報を見せる特別なファイル（%1）で、普通のファイルではありません"_qs.arg(
                             QLatin1StringView(pseudo)));
    }
    file.fd = ::open(QByteArray("/proc/self/fd/" + QByteArray::number(place)).constData(),
                     O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    const int error = errno;
    ::close(place);
    if (file.fd < 0)
        return notOpened(FileBytes::Refusal::CannotOpen, systemReason(error));
    return file;
}

} // namespace

FileBytes readRegularFile(const QString& qtPath, qint64 maxSize)
{
    OpenedFile opened = openForReading(qtPath);
    if (opened.refused.failure)
        return std::move(opened.refused);
    const int fd = opened.fd;
    const struct stat& status = opened.status;
    if (status.st_size > maxSize) {
        ::close(fd);
        return failed(FileBytes::Refusal::TooLarge, u"file too large: %1 bytes"_qs.arg(status.st_size));
    }
    // The size may change while the file is read: read until the end, but never past maxSize + 1 bytes.
    QByteArray bytes(qsizetype(std::min<qint64>(status.st_size, maxSize) + 1), Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > maxSize)
                break;
            bytes.resize(std::min<qsizetype>(filled * 2 + 4096, qsizetype(maxSize + 1)));
        }
        const ssize_t got = readSome(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return failed(FileBytes::Refusal::CannotOpen, systemReason(error));
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    if (filled > maxSize)
        return failed(FileBytes::Refusal::TooLarge, u"file too large: more than %1 bytes"_qs.arg(maxSize));
    bytes.truncate(filled);
    return {bytes, std::nullopt, {}};
}

} // namespace platform
