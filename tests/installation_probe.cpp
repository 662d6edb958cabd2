// Not a test of the suite: test_start_up copies it into the folders of an installed program and runs it
// there, to see where the program keeps its settings and its first albums as an installed program finds
// them. Prints "settings FOLDER", then "albums FOLDER".
#include "app/installation.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const pokoperi::Installation installation = pokoperi::thisInstallation();
    std::printf("settings %s\nalbums %s\n", installation.programFolder.toUtf8().constData(),
                installation.firstDataFolder.toUtf8().constData());
    return 0;
}
