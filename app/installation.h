#pragma once

#include <QString>

namespace pokoperi {

// What the installation decides: where the program keeps its own files and its help, and the password in
// force while none is set.
struct Installation
{
    QString programFolder; // settings and password; with a trailing separator
    QString helpFolder;    // where the help file lies; with a trailing separator
    QString defaultPassword;
    // Where albums go until the user chooses a data folder, with a trailing separator; empty for the
    // program folder.
    QString firstDataFolder;
};

// The manual's file name, in the help folder.
inline const QString helpFileName = u"ぽこぺり.hlp"_qs;

// The installation of the running program.
Installation thisInstallation();

} // namespace pokoperi
