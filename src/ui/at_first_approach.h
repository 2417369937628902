#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace vnovla::ui {

// Runs work once, at the first sign that the user turns to the program: the pointer moves over
// one of its windows, a mouse button, key or the wheel is used, something is dragged in. It
// watches every object of the application until then (an application event filter), and runs
// the work before that event is delivered: what only an action needs is ready when the action
// comes. Window activation, paints and timers are no such sign: a window manager activates a
// new window by itself. Nor is the pointer's entering alone: a window that appears under a
// pointer standing still gets an Enter too, and the work would then hold back its first
// picture; a pointer moved in brings a move with it.
class AtFirstApproach : public QObject
{
public:
    explicit AtFirstApproach(std::function<void()> work) : work_(std::move(work))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            run();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

    // At once, when something else needs the work done first.
    void run()
    {
        if (!work_)
            return;
        QCoreApplication::instance()->removeEventFilter(this);
        std::exchange(work_, nullptr)();
    }

private:
    std::function<void()> work_;
};

} // namespace vnovla::ui
