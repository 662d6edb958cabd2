#pragma once

#include "platform/system/failure.h"

#include <QString>

namespace platform {

// The folder that holds the program file, as it was at the first call. The program calls this as it starts,
// before an update can replace the program file (after which /proc/self/exe names a deleted file), so that
// its parts are looked for where the program was started from for as long as it runs. Qt's form, without a
// trailing separator; empty when it cannot be read.
const QString& programFileFolderAtStart();

// Where the program keeps one of its own parts (a helper program, a module it loads when needed): beside the
// program file (the build folder, a copied program folder), in the installed layout (bin/ and the given
// folder beside it, such as "libexec/pokoperi"), or one folder up (the tests and benchmarks in subfolders of
// the build folder), all seen from the folder the program was started from. The canonical path, or empty
// when the part is in none of them.
QString programPartPath(const QString& fileName, const QString& installedFolder);

// Why the part in the file at path may not be used, in Japanese for the user, or nothing when it may: a
// program or module that carries another version than the program's own, or none (one that an update put in
// place while the program runs), is refused, and the user is told to start the program again. A file that
// is no program or module at all is left to fail where it is started or loaded, as a damaged part.
Failure<QString> partOfAnotherVersion(const QString& path);

// The file name of a module called name on this system ("pokoperi-printer.so").
QString moduleFileName(const QString& name);

} // namespace platform
