#pragma once

#include <QObject>
#include <QTimer>

namespace vnovla::launcher {
class LauncherScreen;
}

namespace vnovla::ui {

// The launcher window's timers, forwarded to the screen: all the once-a-second work (the
// gauges and the title-bar clock) shares one timer, so an idle launcher wakes once a second;
// the alarm's 100 ms check runs only while an alarm is armed.
class LauncherTicks : public QObject
{
    Q_OBJECT

public:
    explicit LauncherTicks(QObject* parent);

    // The timers tick screen's parts from now on.
    void attach(launcher::LauncherScreen& screen);
    // The shared timer from now on, when the screen has gauges or a clock to tick.
    void start();
    void runAlarmCheck(bool run);

    const QTimer& secondTimer() const { return secondTimer_; }
    const QTimer& alarmTimer() const { return alarmTimer_; }

private:
    launcher::LauncherScreen* screen_ = nullptr;
    QTimer secondTimer_;
    QTimer alarmTimer_;
};

} // namespace vnovla::ui
