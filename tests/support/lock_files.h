#pragma once

// What a test puts under the name of one of the program's lock files: what a killed copy, another program, a
// synced folder or a user may leave there, and a copy that holds the lock while the test runs. The bytes are
// written by hand: a holder's lines are its process number, its program's name and its computer's name.
#include "tests/support/checked_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pokoperi::testing {

enum class LockEntry
{
    Empty,           // a copy killed between making the file and writing it
    Garbage,         // bytes that are no holder's
    Folder,          // a folder of that name, with a file in it
    DanglingLink,    // a link that leads nowhere
    LinkToAFile,     // a link to a file of the user's, which must stay as it is
    Pipe,            // a named pipe, which would block whoever opens it to read
    OtherComputer,   // a holder's lines naming another computer, not locked here
    LiveHolder,      // a holder on this computer that keeps the file locked
    LiveHolderAbroad // a holder that keeps the file locked and names another computer (a network folder)
};

// The computer a lock names in the tests' locks of another computer.
inline const QString otherComputer = u"taro-no-pc"_qs;

// The lines a holder writes, naming the computer.
inline QByteArray holderLines(const QString& computer)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + "\npokoperi\n" + computer.toUtf8() + '\n';
}

// Puts the entry under the path; a holder's file stays locked until the object goes. False, and the test
// failed at the caller's line, when it could not be put.
class PutLock
{
public:
    PutLock(const QString& path, LockEntry entry,
            const std::source_location& where = std::source_location::current())
        : lockPath(path)
    {
        const QByteArray encoded = QFile::encodeName(path);
        switch (entry) {
        case LockEntry::Empty:
            put = putFile(path, {}, where);
            break;
        case LockEntry::Garbage:
            put = putFile(path, QByteArray("\x89PNG\r\n\x1a\n\0\0\xff", 11), where);
            break;
        case LockEntry::Folder:
            put = QDir().mkdir(path) && putFile(path + u"/inside.txt"_qs, "kept\n", where);
            break;
        case LockEntry::DanglingLink:
            put = ::symlink("nowhere/at/all", encoded.constData()) == 0;
            break;
        case LockEntry::LinkToAFile:
            put = putFile(path + u".target"_qs, "the user's own\n", where) &&
                  ::symlink(QFile::encodeName(path + u".target"_qs).constData(), encoded.constData()) == 0;
            break;
        case LockEntry::Pipe:
            put = ::mkfifo(encoded.constData(), 0644) == 0;
            break;
        case LockEntry::OtherComputer:
            put = putFile(path, holderLines(otherComputer), where);
            break;
        case LockEntry::LiveHolder:
        case LockEntry::LiveHolderAbroad:
            put = putFile(
                path,
                holderLines(entry == LockEntry::LiveHolder ? QSysInfo::machineHostName() : otherComputer),
                where);
            held = ::open(encoded.constData(), O_RDWR | O_CLOEXEC);
            put = put && held >= 0 && ::flock(held, LOCK_EX | LOCK_NB) == 0;
            break;
        }
        if (!put)
            failAt(u"cannot put the lock entry %1"_qs.arg(path), where);
    }
    ~PutLock()
    {
        if (held >= 0)
            ::close(held);
    }
    PutLock(const PutLock&) = delete;
    PutLock& operator=(const PutLock&) = delete;
    bool isPut() const { return put; }

private:
    QString lockPath;
    int held = -1;
    bool put = false;
};

// Whether some process keeps the file at the path locked: a lock of this process's own on another opening
// of the file cannot be had.
inline bool isLockedByAnyone(const QString& path)
{
    const int opened =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0)
        return false;
    const bool locked = ::flock(opened, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(opened);
    return locked;
}

} // namespace pokoperi::testing
