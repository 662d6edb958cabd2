#pragma once

#include <QChar>
#include <QString>

namespace platform {

// The separator between folders and names in every path the program builds and stores:
// a backslash on Windows, "/" elsewhere.
QChar pathSeparator();

// Whether the last character (not the last byte of an encoded form) is the separator: a folder named
// "写真表" does not end in a backslash although 表 is 95 5C in code page 932.
bool endsWithSeparator(QStringView path, QChar separator = pathSeparator());

// The path with one separator at its end, added only when its last character is not one;
// an empty path becomes the separator alone.
QString withTrailingSeparator(const QString& path, QChar separator = pathSeparator());

// The path less its last character when that is the separator; a root ("/", "C:\") keeps it.
QString withoutTrailingSeparator(const QString& path, QChar separator = pathSeparator());

// The folder that holds the program file as it was at start (programFileFolderAtStart; where that cannot be
// read, Qt's), in native form with a trailing separator.
QString programFileFolder();

// The folder for the program's own files (settings, password, the first data folder): the folder of the
// program file where it can be written, otherwise (a system-wide install) a per-user application folder,
// created when missing. Native form, with a trailing separator.
QString programFolder();
// The per-user application folder (~/.local/share/pokoperi/ on Linux), created when missing. Native form,
// with a trailing separator.
QString userProgramFolder();
// The user's own pictures folder (the desktop's Pictures), with a trailing separator.
QString userPicturesFolder();
QString chooseProgramFolder(const QString& programFileFolder, bool programFileFolderWritable,
                            const QString& userFolder);

// A path from the program's own form (native separators) to Qt's form ("/"), and back.
QString toQtPath(const QString& nativePath);
QString toNativePath(const QString& qtPath);

} // namespace platform
