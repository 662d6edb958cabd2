// Loads one picture as a window would and reports what came of it and the memory it took, for the tests
// that bound a picture's cost from outside the process that paid it:
//   picture_loading_child PATH shown|within|six WIDTH HEIGHT ADDRESS_SPACE_MB
// prints the loaded size ("145x113") or "failed: <reason>", then "peak <resident megabytes>". "six" loads
// the picture six times side by side, as a screen of the page list does, and prints the size when all six
// loaded. Under the
// address-space limit an allocation beyond it fails instead of succeeding, so a loading that tried to take
// more than the bound shows as a crash or as an exit code other than 0.
#include "platform/pictures/picture_loader.h"
#include "platform/pictures/pictures_side_by_side.h"

#include <QCoreApplication>
#include <cstdio>
#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#define POKOPERI_ADDRESS_SANITIZER 1
#endif

int main(int argc, char** argv)
{
    if (argc != 6)
        return 2;
        // AddressSanitizer reserves terabytes for its shadow memory and cannot start under such a limit: its
        // builds are bounded by the resident peak alone.
#ifndef POKOPERI_ADDRESS_SANITIZER
    const rlim_t bytes = rlim_t(std::atoll(argv[5])) * 1024 * 1024;
    const rlimit bound{bytes, bytes};
    if (setrlimit(RLIMIT_AS, &bound) != 0)
        return 3;
#endif
    QCoreApplication application(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QSize size(std::atoi(argv[3]), std::atoi(argv[4]));
    platform::Picture picture;
    if (qstrcmp(argv[2], "six") == 0) {
        for (const platform::Picture& loaded :
             platform::loadPicturesSideBySide(QList<platform::PictureRequest>(6, {path, size}))) {
            if (!picture.failed())
                picture = loaded;
        }
    } else
        picture = qstrcmp(argv[2], "within") == 0 ? platform::loadPictureWithin(path, size)
                                                  : platform::loadPicture(path, size);
    if (picture.failed())
        std::printf("failed: %s\n", picture.failure.value_or(QString()).toUtf8().constData());
    else
        std::printf("%dx%d\n", picture.image.width(), picture.image.height());
    // The peak of this program's own memory: getrusage would report at least that of the process it was
    // started from, whose peak Linux keeps across the start of another program.
    std::FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long peakKilobytes = -1;
    while (status && std::fgets(line, sizeof line, status))
        std::sscanf(line, "VmHWM: %ld kB", &peakKilobytes);
    if (status)
        std::fclose(status);
    std::printf("peak %ld\n", peakKilobytes / 1024);
    return peakKilobytes < 0 ? 4 : 0;
}
