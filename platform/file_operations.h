#pragma once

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

// Empty when the operation succeeded.
using FileFailure = std::optional<FileError>;

// Whether a name can only name a file directly inside a folder: not empty, not "." or "..", without a path
// separator of any desktop, a drive colon, a wildcard or a control character.
bool isPlainFileName(QStringView name);

// Deletes the file name in folder (native form, with or without a trailing separator). A name that is not
// plain is refused before anything touches the disk.
[[nodiscard]] FileFailure deleteFile(const QString& folder, const QString& name);

// Gives the file from in folder the name to. Never replaces a file: a taken name is a failure.
[[nodiscard]] FileFailure renameFile(const QString& folder, const QString& from, const QString& to);

// The files (not folders) lying directly in a folder, or why the folder cannot be listed.
struct FileListing
{
    QStringList names; // sorted by name
    FileFailure failure;
};

// The files of a folder whose names matches accepts.
FileListing listFiles(const QString& folder, const std::function<bool(const QString& name)>& matches);

} // namespace platform
