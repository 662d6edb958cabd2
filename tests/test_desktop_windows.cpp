// The program's windows under a real X server, typed into with the real keyboard: what the window system
// does with the focus and the caret when a window opens.
#include "tests/support/program.h"

#include "platform/testing/test_application.h"
#include "platform/testing/x_input.h"

using namespace pokoperi;
using namespace pokoperi::testing;

class TestDesktopWindows : public QObject
{
    Q_OBJECT

private slots:
    // Keys typed at once into a freshly opened new-album dialog go before ".alb".
    void nameTypedAtOnceGoesBeforeTheExtension()
    {
        Program program;
        QVERIFY(waitUntilOnScreen(*program.window));
        QVERIFY(choose(program.window->sagyou10));
        shinkif* dialog = shownOver<shinkif>(*program.window);
        QVERIFY(dialog);
        QVERIFY(waitUntilOnScreen(*dialog));
        QVERIFY(waitUntilActive(*dialog));
        QVERIFY(xType(u"abc"_qs));
        QTRY_COMPARE(dialog->Text1.text(), u"abc.alb"_qs);
        QVERIFY(pressEnter(dialog->Text1));
        QVERIFY(dialog->Command1.hasFocus());
        QVERIFY(pressKeys(*dialog, QKeySequence(Qt::Key_Return)));
        QCOMPARE(program.state.albumFileName, u"abc.alb"_qs);
        QVERIFY(QFile::exists(program.dataFile(u"abc.alb"_qs)));
    }
};

POKOPERI_TEST_MAIN(TestDesktopWindows)
#include "test_desktop_windows.moc"
