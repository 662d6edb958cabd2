#pragma once

#include <QString>

namespace platform {

// Where the program keeps one of its own parts (a helper program, a module it loads when needed): beside the
// program file (the build folder, a copied program folder), in the installed layout (bin/ and the given
// folder beside it, such as "libexec/pokoperi"), or one folder up (the tests and benchmarks in subfolders of
// the build folder). The canonical path, or empty when the part is in none of them.
QString programPartPath(const QString& fileName, const QString& installedFolder);

// The file name of a module called name on this system ("pokoperi-printer.so").
QString moduleFileName(const QString& name);

} // namespace platform
