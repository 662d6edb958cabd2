// The program's own start-up, as its main() does it, until the main window has painted itself.
#include "app/baked_artwork.h"
#include "app/installation.h"
#include "app/main.h"
#include "bench/first_paint.h"
#include "platform/windows/application.h"

int main(int argc, char** argv)
{
    platform::Application application(argc, argv);
    application.setWindowIcon(pokoperi::startUpArtwork(
        pokoperi::Artwork::icon, QSize(pokoperi::windowIconSize, pokoperi::windowIconSize)));
    pokoperi::AppState state;
    pokoperi::main window(application.services(), state, pokoperi::thisInstallation());
    ReportFirstPaint report(window.widget());
    window.show();
    return application.exec();
}
