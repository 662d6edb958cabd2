// Draws the program icon in the sizes desktops look for, for the installation:
// write_icons FOLDER writes FOLDER/hicolor/NxN/apps/pokoperi.png.
#include "app/artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: write_icons FOLDER\n", stderr);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = u"%1/hicolor/%2x%2/apps"_qs.arg(root).arg(size);
        const QString file = folder + u"/pokoperi.png"_qs;
        if (!QDir().mkpath(folder) || !pokoperi::drawIcon(size).save(file)) {
            std::fprintf(stderr, "write_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
