#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <ctime>

// Reports the moment the window has painted itself for the first time, the moment a user sees it, and ends
// the event loop. The moment is taken once the painted picture is on the X server (after a round trip with
// it) and printed on the standard output as nanoseconds of the monotonic clock, so that
// bench/first_paint_timer can measure from its start of the process to it; what the process does to exit is
// not counted. The start-up benchmark and its floors all report this way, so they measure the same thing.
class ReportFirstPaint : public QObject
{
public:
    explicit ReportFirstPaint(QWidget* window) : window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window && event->type() == QEvent::Paint && !reported) {
            reported = true;
            // Queued: the painting is flushed to the X server when the paint event has been handled.
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    QGuiApplication::sync();
                    timespec now{};
                    clock_gettime(CLOCK_MONOTONIC, &now);
                    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                    std::fflush(stdout);
                    // Not quit(): that asks the windows to close, and the program's windows may refuse.
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* window;
    bool reported = false;
};
