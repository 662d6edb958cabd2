// The second floor: a window of the main window's size showing one line of Japanese text in the program's
// Mincho font, so that it pays, as the program does, for the font system's first use (fontconfig reading its
// configuration, Qt listing the installed fonts, opening the Mincho face and shaping kana and kanji).
#include "bench/first_paint.h"
#include "platform/layout/fonts.h"

#include <QLabel>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(387, 432 + 20);
    QLabel line(u"ぽ・こ・ぺ・り　アルバム"_qs, &window);
    line.setFont(platform::toQFont(platform::mincho(15, true)));
    line.move(20, 20);
    ReportFirstPaint report(&window);
    window.show();
    return application.exec();
}
