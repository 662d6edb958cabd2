// The first floor for any Qt Widgets program here: one empty window of the main window's size, shown and
// painted.
#include "bench/first_paint.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(387, 432 + 20);
    ReportFirstPaint report(&window);
    window.show();
    return application.exec();
}
