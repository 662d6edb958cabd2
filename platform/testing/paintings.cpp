/*
 * Counts how often a window paints during an action, and looks for a running child process by
 * name. An event filter on the window does the counting while a timer keeps asking for repaints;
 * both depend on the action letting events run. The process search reads Linux's /proc and keeps
 * no state.
 */
#include "platform/testing/paintings.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace platform::testing {

namespace {

class PaintCounter : public QObject
{
public:
    PaintCounter(QWidget* window, const std::function<bool()>& condition)
        : window(window), condition(condition)
    {
        window->installEventFilter(this);
    }
    ~PaintCounter() override
    {
        if (window)
            window->removeEventFilter(this);
    }
    Q_DISABLE_COPY_MOVE(PaintCounter)

    QPointer<QWidget> window;
    // Held by reference, so the caller's function must outlive the counter.
    const std::function<bool()>& condition;
    bool counting = true;
    int paintings = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (counting && event->type() == QEvent::Paint && condition())
            ++paintings;
        // Letting the event through means the window still paints as usual.
        return false;
    }
};

} // namespace

int paintingsDuring(Form& window, const std::function<void()>& action, const std::function<bool()>& condition)
{
    PaintCounter counter(window.widget(), condition);
    // Asks for a painting again and again while the action runs: a stimulus, not a wait.
    QTimer repaint;
    // The timer is declared after the counter and so destroyed first; the lambda never meets a
    // dead counter.
    QObject::connect(&repaint, &QTimer::timeout, &counter, [&counter] {
        if (counter.window)
            counter.window->update();
    });
    repaint.start(10);
    action();
    counter.counting = false;
    return counter.paintings;
}

bool childProgramRunning(const QString& name)
{
    // The kernel lists children under the thread that started them, so each thread is searched.
    const QDir threads(u"/proc/self/task"_qs);
    for (const QString& thread : threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(threads.filePath(thread + u"/children"_qs));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& child : children.readAll().split(' ')) {
            QFile command(u"/proc/%1/comm"_qs.arg(QString::fromLatin1(child.trimmed())));
            // The list ends in a space, so "12 34 " splits into "12", "34" and an empty piece,
            // which is skipped.
            if (!child.trimmed().isEmpty() && command.open(QIODevice::ReadOnly) &&
                command.readAll().trimmed() == name.toLatin1())
                return true;
        }
    }
    return false;
}

} // namespace platform::testing
