// Under a real X server: what the window system does with real pointer and keyboard events when one window
// is disabled while another is open, and how Japanese text looks on the screen.
#include "platform/testing/test_application.h"
#include "platform/testing/x_input.h"
#include "platform/windows/button.h"
#include "platform/windows/form.h"
#include "platform/windows/label.h"
#include "platform/windows/menu_item.h"
#include "platform/windows/text_box.h"

#include <QSignalSpy>
#include <QTest>

using namespace platform;
using namespace platform::testing;

namespace {

class opener : public Form
{
    Q_OBJECT

public:
    opener() : Form(u"ぽ・こ・ぺ・り => no file"_qs, 5805, 3000, {.closeBox = true, .minimizeBox = true}) {}
    MenuItem sagyou1{*this, u"ﾌｧｲﾙ(&F)"_qs};
    MenuItem sagyou10{sagyou1, u"新規作成(&N)"_qs, QKeySequence(Qt::CTRL | Qt::Key_N)};
    Label Label1{*this,
                 {360, 240, 5000, 375},
                 u"タイトル：家族旅行　表ソ能"_qs,
                 mincho(15, true),
                 {.centred = true, .border = true}};
    Button Command1{*this, {360, 1200, 2000, 375}, u"開く"_qs, mincho(9.75)};
};

class opened : public Form
{
    Q_OBJECT

public:
    opened() : Form(u"確認"_qs, 3500, 2200) {}
    Label Label1{*this, {360, 120, 2500, 255}, u"パスワードは？"_qs, mincho(10.5, true)};
    TextBox Text1{*this, {360, 480, 2500, 360}, mincho(12)};
    Button Command1{*this, {360, 960, 2500, 375}, u"やめる"_qs, mincho(8.25)};
};

} // namespace

class TestPlatformDesktop : public QObject
{
    Q_OBJECT

private slots:
    void disabledOpenerTakesNoRealInputWhileTheOpenedWindowDoes()
    {
        opener main;
        main.show();
        QVERIFY(waitUntilOnScreen(main));
        opened dialog;
        dialog.showOver(main);
        QVERIFY(waitUntilOnScreen(dialog));
        QVERIFY(placeBeside(dialog, main));

        QSignalSpy mainClicks(&main.Command1, &Button::clicked);
        QSignalSpy dialogClicks(&dialog.Command1, &Button::clicked);
        QVERIFY(xClick(main.Command1));
        QVERIFY(xClick(dialog.Command1));
        QTRY_COMPARE(dialogClicks.count(), 1);
        QCOMPARE(mainClicks.count(), 0);

        // The click on the disabled window may have made it the active one for a moment; the keyboard goes
        // back to the dialog.
        QVERIFY(xClick(dialog.Text1));
        QTRY_VERIFY(dialog.Text1.hasFocus());
        QVERIFY(waitUntilActive(dialog));
        QVERIFY(xType(u"abc"_qs));
        QTRY_COMPARE(dialog.Text1.text(), u"abc"_qs);

        if (const QByteArray folder = qgetenv("POKOPERI_SCREENSHOTS"); !folder.isEmpty())
            QVERIFY(saveScreen(QString::fromLocal8Bit(folder) + u"/platform-desktop.png"_qs));

        dialog.close();
        QVERIFY(xClick(main.Command1));
        QTRY_COMPARE(mainClicks.count(), 1);
    }
};

POKOPERI_TEST_MAIN(TestPlatformDesktop)
#include "test_platform_desktop.moc"
