/*
 * Works on the real X display: clicks and typing go through the xdotool program, so they pass the
 * X server instead of being handed to a widget. Typed text goes to whichever window holds the
 * keyboard, so wait for the window to be active first.
 */
#include "platform/testing/x_input.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace platform::testing {

namespace {

// Runs xdotool; whether it did what it was asked.
bool xdotool(const QStringList& arguments)
{
    // Blocks until xdotool ends; a failed start or a crash gives a negative code and so counts as
    // false.
    return QProcess::execute(u"xdotool"_qs, arguments) == 0;
}

} // namespace

bool waitUntilOnScreen(const Form& form)
{
    return QTest::qWaitForWindowExposed(form.widget());
}

bool waitUntilActive(const Form& form)
{
    return QTest::qWaitForWindowActive(form.widget(), 10000);
}

bool placeBeside(const Form& moved, const Form& fixed)
{
    QWidget* window = moved.widget();
    window->move(fixed.widget()->frameGeometry().topRight() + QPoint(20, 0));
    // A window manager may move the window later, so the result rests on the position it really
    // reaches.
    return QTest::qWaitFor([&] { return window->geometry().left() > fixed.widget()->geometry().right(); });
}

bool xClick(const Control& control)
{
    const QWidget* widget = control.widget();
    // xdotool counts device pixels: at a ratio of 2, the point (100, 50) becomes (200, 100).
    const QPoint centre = widget->mapToGlobal(widget->rect().center()) * widget->devicePixelRatioF();
    return xdotool({u"mousemove"_qs, u"--sync"_qs, QString::number(centre.x()), QString::number(centre.y()),
                    u"click"_qs, u"1"_qs});
}

bool xType(const QString& text)
{
    return xdotool({u"type"_qs, u"--delay"_qs, u"20"_qs, text});
}

bool saveScreen(const QString& path)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->grabWindow(0).save(path, "PNG");
}

} // namespace platform::testing
