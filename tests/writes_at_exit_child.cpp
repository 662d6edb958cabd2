// Shows a picture while both preparing threads are busy, and returns from main before its thumbnail's entry
// is written, as a user who closes the program straight after paging on does:
//   writes_at_exit_child PATH WIDTH HEIGHT application|none
// The preparing threads are made before anything the entry's writing uses, so that they outlive it. With
// "application" there is an application object, made before them, as in the program; with "none" there is
// none, and a picture is loaded before the threads are made, as a window's are before preparing begins, so
// that the writing runs while the statics are destroyed and only the program's own are made after the
// threads. Exits with 0 when the picture was shown; a writing that touched what was destroyed before it
// shows as a crash, at the latest in the sanitizers' build.
#include "platform/pictures/decoding_threads.h"
#include "platform/pictures/picture_loader.h"
#include "platform/pictures/shown_picture.h"

#include <QCoreApplication>

#include <chrono>
#include <memory>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QSize size(std::atoi(argv[2]), std::atoi(argv[3]));
    std::unique_ptr<QCoreApplication> application;
    if (qstrcmp(argv[4], "application") == 0)
        application = std::make_unique<QCoreApplication>(argc, argv);
    else if (platform::loadPicture(path).failed())
        return 3;
    for (int thread = 0; thread < 2; ++thread)
        platform::startPreparing([] { std::this_thread::sleep_for(std::chrono::seconds(1)); });
    const platform::Picture shown = platform::loadShownPicture(path, size);
    return shown.failed() || shown.image.isNull() ? 4 : 0;
}
