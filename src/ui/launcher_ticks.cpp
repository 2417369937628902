/*
 * Owns a 1000 ms timer and a 100 ms timer. attach connects them to the screen's second tick and,
 * when an alarm presenter exists, to the alarm tick; neither timer runs until start or
 * runAlarmCheck is called.
 */
#include "ui/launcher_ticks.h"

#include "launcher/launcher_screen.h"

namespace vnovla::ui {

LauncherTicks::LauncherTicks(QObject* parent) : QObject(parent)
{
    secondTimer_.setInterval(1000);
    alarmTimer_.setInterval(100);
}

void LauncherTicks::attach(launcher::LauncherScreen& screen)
{
    screen_ = &screen;
    connect(&secondTimer_, &QTimer::timeout, this, [&screen] { screen.secondTick(); });
    if (alarm::AlarmPresenter* alarm = screen.alarm())
        connect(&alarmTimer_, &QTimer::timeout, this, [alarm] { alarm->TimerAlarm_Tick(); });
}

void LauncherTicks::start()
{
    // Before attach, or when the screen has neither gauges nor an alarm, the second timer stays
    // stopped.
    if (screen_ && (screen_->monitors() || screen_->alarm()))
        secondTimer_.start();
}

void LauncherTicks::runAlarmCheck(bool run)
{
    if (run)
        alarmTimer_.start();
    else
        alarmTimer_.stop();
}

} // namespace vnovla::ui
