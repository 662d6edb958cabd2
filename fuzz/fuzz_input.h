#pragma once

// The fuzzers hand each input to the program as a file, the way it meets every picture and record.
#include <QByteArrayView>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace fuzzing {

// Writes the input into the same file of a temporary folder each time and gives its path. The folder is in
// memory where the system has such a place, as records are flushed to the disk on every write.
inline QString inputFile(const uint8_t* data, size_t size, const char* name)
{
    static QTemporaryDir folder(QDir(u"/dev/shm"_qs).exists()
                                    ? u"/dev/shm/pokoperi-fuzz-XXXXXX"_qs
                                    : QDir::tempPath() + u"/pokoperi-fuzz-XXXXXX"_qs);
    const QString path = folder.filePath(QString::fromLatin1(name));
    const QByteArray encoded = path.toLocal8Bit();
    const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, data, size) != ssize_t(size) || ::close(fd) != 0) {
        std::perror("fuzz input file");
        std::abort();
    }
    return path;
}

} // namespace fuzzing
