#pragma once

#include <QString>

namespace pokoperi {

// What the installation decides: where the program keeps its own files and its help, and the password in
// force while none is set.
struct Installation
{
    QString programFolder; // settings, password and the first data folder; with a trailing separator
    QString helpFolder;    // where the help file lies: next to the program file; with a trailing separator
    QString defaultPassword;
};

// The installation of the running program.
Installation thisInstallation();

} // namespace pokoperi
