// Writes an album, a page and the settings with the password over and over, each round one generation
// further, until it is killed: the child process of the crash-safety test. Usage:
//   crash_writer PROGRAM_FOLDER DATA_FOLDER FIRST_GENERATION [ROUNDS]
// Without ROUNDS it never stops by itself.
#include "common/album_file.h"
#include "common/page_file.h"
#include "common/settings.h"
#include "tests/crash_generation.h"

#include <QCoreApplication>
#include <cstdio>

using namespace pokoperi;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 4)
        return 2;
    AppState state;
    state.programFolder = arguments[1] + u'/';
    state.dataFolder = arguments[2];
    state.albumFileName = u"trip.alb"_qs;
    state.album.albumName = u"trip"_qs;
    refreshWorkFolder(state);
    const int first = arguments[3].toInt();
    const int rounds = arguments.size() > 4 ? arguments[4].toInt() : -1;
    // The test times its kill from here, so that a slow start (a sanitizer build) does not eat the time.
    std::fputs("writing\n", stdout);
    std::fflush(stdout);
    for (int generation = first; rounds < 0 || generation < first + rounds; ++generation) {
        const CrashGeneration expected(generation);
        if (writeAlbumFile(albumFilePath(state), expected.album()))
            return 3;
        state.page = expected.page();
        if (writePage(state, 1))
            return 3;
        if (saveSettingsAndPassword(state, expected.storedPassword(), expected.mark()))
            return 3;
    }
    return 0;
}
