#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

// Ends the event loop once the window has painted itself for the first time: the moment a user sees it.
// The start-up benchmark and its floor both end this way, so they measure the same thing.
class QuitOnFirstPaint : public QObject
{
public:
    explicit QuitOnFirstPaint(QWidget* window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
};
