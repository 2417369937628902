#pragma once

#include "alarm/alarm_view.h"

#include <QIcon>
#include <QObject>
#include <QPointer>

#include <string>

class QWidget;

namespace vnovla::alarm {
class AlarmPresenter;
}
namespace vnovla::launcher {
struct LauncherWording;
}

namespace vnovla::ui {

class AlarmDialog;
class LauncherTicks;

// The gauges' and the clock's words in the interface's language, with caption for the title
// bar while the clock is off.
launcher::LauncherWording launcherWording(std::string caption);

// What the alarm and the title-bar clock show on the launcher window: its icon and caption,
// the alarm dialog, and the 100 ms check of the window's timers.
class LauncherAlarm : public QObject, public alarm::AlarmView
{
    Q_OBJECT

public:
    LauncherAlarm(QWidget& window, LauncherTicks& ticks);
    ~LauncherAlarm() override;

    // The alarm dialog's closing goes to alarm.
    void attach(alarm::AlarmPresenter& alarm) { alarm_ = &alarm; }

    // alarm::AlarmView
    void showAlarmIcon(bool alarm) override;
    void runAlarmCheck(bool run) override;
    void bringLauncherToFront() override;
    void showAlarmDialog() override;
    void setCaption(const std::string& caption) override;

private:
    void placeAlarmDialog();

    QWidget& window_;
    LauncherTicks& ticks_;
    alarm::AlarmPresenter* alarm_ = nullptr;
    QIcon alarmIcon_;
    QPointer<AlarmDialog> dialog_;
};

} // namespace vnovla::ui
