// ぽこぺり: creates the application and its first window, the main window, whose load step starts the
// program.
#include "app/baked_artwork.h"
#include "app/installation.h"
#include "app/main.h"
#include "common/app_state.h"
#include "platform/system/program_parts.h"
#include "platform/windows/application.h"

int main(int argc, char** argv)
{
    // Where the program's parts lie, read before an update can replace the program file.
    platform::programFileFolderAtStart();
    platform::Application application(argc, argv);
    application.setWindowIcon(pokoperi::startUpArtwork(
        pokoperi::Artwork::icon, QSize(pokoperi::windowIconSize, pokoperi::windowIconSize)));
    pokoperi::AppState state;
    pokoperi::main window(application.services(), state, pokoperi::thisInstallation());
    window.show();
    return application.exec();
}
