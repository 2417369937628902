#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

namespace vnovla::ui {

// Installed on a window, runs work once, after the window's first paint has reached the
// screen: what the first frame does not need waits until the user already sees the launcher.
// A window that starts in the tray or minimised may not paint for a long time; the work then
// runs after fallbackMs all the same.
class AfterFirstPaint : public QObject
{
public:
    // How long the work waits after the paint. The X server reports a new window's contents
    // changed twice, a millisecond or two apart (a bare Qt window's too, with or without a
    // window manager); work done in between holds back the complete window and shows from
    // outside as a second paint. A tenth of a second later is not seen.
    static constexpr int kSettleMs = 100;

    explicit AfterFirstPaint(std::function<void()> work, int fallbackMs = 1000)
        : work_(std::move(work))
    {
        QTimer::singleShot(fallbackMs, this, &AfterFirstPaint::run);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && work_) {
            watched->removeEventFilter(this);
            // Queued, so that the paint finishes and the window settles first.
            QTimer::singleShot(kSettleMs, this, &AfterFirstPaint::run);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void run()
    {
        if (work_)
            std::exchange(work_, nullptr)();
    }

    std::function<void()> work_;
};

} // namespace vnovla::ui
