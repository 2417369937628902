#include "ui/launcher_alarm.h"

#include "alarm/alarm_placement.h"
#include "alarm/alarm_presenter.h"
#include "launcher/launcher_screen.h"
#include "ui/alarm_dialog.h"
#include "ui/launcher_ticks.h"
#include "ui/qt_convert.h"
#include "ui/translation.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace vnovla::ui {

namespace {

QIcon alarmClockIcon()
{
    QIcon icon = QIcon::fromTheme(QStringLiteral("alarm-symbolic"));
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("appointment-soon"));
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    return icon;
}

platform::PixelRect pixelRect(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace

launcher::LauncherWording launcherWording(std::string caption)
{
    launcher::LauncherWording wording;
    wording.caption = std::move(caption);
    // The thousands separator of the user's locale.
    wording.groupSeparator = QLocale::system().groupSeparator().toStdString();
    for (std::string* text :
         {&wording.tooltips.cpu, &wording.tooltips.physical, &wording.tooltips.virtualMemory,
          &wording.tooltips.drive, &wording.tooltips.resourceMeterMissing})
        *text = translated(*text).toStdString();
    for (std::string& name : wording.weekdays)
        name = translated(name).toStdString();
    return wording;
}

LauncherAlarm::LauncherAlarm(QWidget& window, LauncherTicks& ticks)
    : QObject(&window), window_(window), ticks_(ticks)
{}

LauncherAlarm::~LauncherAlarm()
{
    // The dialog has no owner; it goes with the window.
    delete dialog_.data();
}

void LauncherAlarm::showAlarmIcon(bool alarm)
{
    if (alarm) {
        if (alarmIcon_.isNull())
            alarmIcon_ = alarmClockIcon();
        window_.setWindowIcon(alarmIcon_);
    } else {
        // Back to the program's own icon, every size of it. An empty icon would not fall back
        // to it: the window would keep no icon at all (the desktop's generic one).
        window_.setWindowIcon(QApplication::windowIcon());
    }
}

void LauncherAlarm::runAlarmCheck(bool run)
{
    ticks_.runAlarmCheck(run);
}

void LauncherAlarm::bringLauncherToFront()
{
    window_.raise();
    window_.activateWindow();
}

void LauncherAlarm::showAlarmDialog()
{
    if (!dialog_) {
        if (alarmIcon_.isNull())
            alarmIcon_ = alarmClockIcon();
        dialog_ = new AlarmDialog(alarmIcon_);
        connect(dialog_, &QDialog::finished, this, [this] {
            if (alarm_)
                alarm_->FrmAlarm_Unload();
        });
        placeAlarmDialog();
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

// Where the launcher, which may stay on top, does not cover the dialog's "OK".
void LauncherAlarm::placeAlarmDialog()
{
    const QScreen* screen = window_.screen();
    if (!screen)
        return;
    // The dialog's frame is not known before it is shown; the launcher's is a fair guess.
    const QRect launcherFrame = window_.frameGeometry();
    const QSize frame = dialog_->size() + launcherFrame.size() - window_.size();
    const platform::PixelPoint at =
        alarm::alarmDialogPlace(pixelRect(screen->availableGeometry()), pixelRect(launcherFrame),
                                frame.width(), frame.height());
    dialog_->move(at.x, at.y);
}

void LauncherAlarm::setCaption(const std::string& caption)
{
    window_.setWindowTitle(convert::fromUtf8(caption));
}

} // namespace vnovla::ui
