#pragma once

// Another file system for a test: a small tmpfs mounted on a temporary folder, which only root may do (as CI
// runs the tests); elsewhere the test skips what needs it, saying why.
#include <QFile>
#include <QTemporaryDir>
#include <sys/mount.h>
#include <unistd.h>

namespace pokoperi::testing {

// A tmpfs mounted on a temporary folder while the object lives (as root only).
class TemporaryMount
{
public:
    TemporaryMount()
    {
        if (::geteuid() != 0 || !point.isValid())
            return;
        mounted = ::mount("tmpfs", QFile::encodeName(point.path()).constData(), "tmpfs", 0,
                          "size=4m,mode=0755") == 0;
    }
    ~TemporaryMount()
    {
        if (mounted)
            ::umount2(QFile::encodeName(point.path()).constData(), MNT_DETACH);
    }
    TemporaryMount(const TemporaryMount&) = delete;
    TemporaryMount& operator=(const TemporaryMount&) = delete;

    bool isMounted() const { return mounted; }
    QString path() const { return point.path(); }

private:
    QTemporaryDir point;
    bool mounted = false;
};

} // namespace pokoperi::testing
