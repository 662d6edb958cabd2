#pragma once

#include "platform/system/failure.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

// Why an operation on a file failed: the file concerned (native form) and the system's reason.
struct FileError
{
    QString path;
    QString reason;

    friend bool operator==(const FileError&, const FileError&) = default;
};

using FileFailure = Failure<FileError>;

// Whether a name can only name a file directly inside a folder: not empty, not "." or "..", without a path
// separator of any desktop, a drive colon, a wildcard or a control character.
bool isPlainFileName(QStringView name);

// Deletes the file name in folder (native form, with or without a trailing separator). A name that is not
// plain is refused before anything touches the disk.
[[nodiscard]] FileFailure deleteFile(const QString& folder, const QString& name);

// Gives the file from in folder the name to. Never replaces a file: a taken name is a failure.
[[nodiscard]] FileFailure renameFile(const QString& folder, const QString& from, const QString& to);

// Moves the file name in folder into the user's trash (moveToTrash), or deletes it where no trash can take
// it: a file system without a trash that can be made, a full disk, a read-only trash. The failure is the
// deletion's.
[[nodiscard]] FileFailure trashFile(const QString& folder, const QString& name);

// Renames the file from (encoded path) to the path to, in one step that never replaces a file, so that after
// a crash the file has either its old or its new name: nothing when it was renamed, otherwise the system's
// error number (EEXIST for a taken name).
[[nodiscard]] Failure<int> renameWithoutReplacing(const QByteArray& from, const QByteArray& to);

// Makes the folder (native form) and the folders above it that are missing: nothing when it is there
// afterwards, otherwise the folder and why it is not.
[[nodiscard]] FileFailure makeFolder(const QString& folder);

// The files (not folders) lying directly in a folder, or why the folder cannot be listed.
struct FileListing
{
    QStringList names; // sorted by name
    FileFailure failure;
};

// The files of a folder whose names matches accepts.
FileListing listFiles(const QString& folder, const std::function<bool(const QString& name)>& matches);

// The operations that remove, trash or rename data files, as a service: the windows that destroy or move the
// user's files go through it, so that a test can make any single step fail.
class FileOperations
{
public:
    virtual ~FileOperations() = default;
    [[nodiscard]] virtual FileFailure deleteFile(const QString& folder, const QString& name) = 0;
    [[nodiscard]] virtual FileFailure renameFile(const QString& folder, const QString& from,
                                                 const QString& to) = 0;
    [[nodiscard]] virtual FileFailure trashFile(const QString& folder, const QString& name) = 0;
};

// The file system itself.
class DesktopFileOperations : public FileOperations
{
public:
    FileFailure deleteFile(const QString& folder, const QString& name) override;
    FileFailure renameFile(const QString& folder, const QString& from, const QString& to) override;
    FileFailure trashFile(const QString& folder, const QString& name) override;
};

// Where setAsideFile put a file: its new name in the same folder, or why it could not be moved.
struct SetAside
{
    QString name;
    FileFailure failure;
};

// Moves a file the program found but cannot use (a damaged record, something under a lock's name that is not
// a lock file) aside: it keeps it, under name + ".set-aside" or, where that is taken, ".set-aside-2" and on,
// never replacing a file, names that the program never reads as one of its own files again.
SetAside setAsideFile(FileOperations& files, const QString& folder, const QString& name);

} // namespace platform
