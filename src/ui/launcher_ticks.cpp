#include "ui/launcher_ticks.h"

#include "alarm/alarm_placement.h"
#include "ui/alarm_dialog.h"
#include "ui/colour_values.h"
#include "ui/gauge_widget.h"
#include "ui/translation.h"
#include "ui/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QPalette>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QWidget>

namespace vnovla::ui {

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QIcon alarmClockIcon()
{
    QIcon icon = QIcon::fromTheme(QStringLiteral("alarm-symbolic"));
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("appointment-soon"));
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    return icon;
}

// The thousands separator of the user's locale, as UTF-8.
std::string groupSeparator()
{
    return QLocale::system().groupSeparator().toStdString();
}

// The tooltips' wording and the clock's weekdays in the interface's language, looked up once:
// the ticks only fill in the figures.
monitors::TooltipWording tooltipWording()
{
    monitors::TooltipWording wording;
    for (std::string* text : {&wording.cpu, &wording.physical, &wording.virtualMemory,
                              &wording.drive, &wording.resourceMeterMissing})
        *text = translated(*text).toStdString();
    return wording;
}

alarm::WeekdayNames weekdayNames()
{
    alarm::WeekdayNames names = alarm::japaneseWeekdays();
    for (std::string& name : names)
        name = translated(name).toStdString();
    return names;
}

platform::PixelRect pixelRect(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// 260 twips: how far the drive list opens above the drive gauge.
constexpr double kDriveListRise = 260;

} // namespace

LauncherTicks::LauncherTicks(Parts parts, platform::SystemReadings& readings,
                             alarm::AlarmServices services, const settings::Options& options)
    : parts_(std::move(parts)), monitors_(readings, *this, groupSeparator(), tooltipWording()),
      alarm_(services, options, *this, parts_.alwaysOnTop, parts_.title)
{
    // A child of the window so that it can be found like its other parts; the window's
    // member that owns it deletes it first, which takes it out of the window's children.
    setParent(&parts_.window);
    secondTimer_.setInterval(1000);
    connect(&secondTimer_, &QTimer::timeout, this, &LauncherTicks::secondTick);
    alarm_.setWeekdayNames(weekdayNames());
    alarmTimer_.setInterval(100);
    connect(&alarmTimer_, &QTimer::timeout, this, [this] { alarm_.TimerAlarm_Tick(); });

    GaugeWidget* drive = parts_.gauges[monitors::indexOf(monitors::Gauge::Drive)];
    connect(drive, &GaugeWidget::doubleClicked, this, [this] { monitors_.PicDrive_DblClick(); });
    connect(parts_.driveList, qOverload<int>(&QComboBox::activated), this,
            [this](int row) { monitors_.Drive1_Change(row); });
}

LauncherTicks::~LauncherTicks()
{
    // The dialog has no owner; it goes with the window.
    delete dialog_.data();
}

void LauncherTicks::start(bool clockOn)
{
    monitors_.start();
    alarm_.startClock(clockOn);
    secondTimer_.start();
}

void LauncherTicks::secondTick()
{
    monitors_.tick();
    alarm_.tick();
}

void LauncherTicks::setGaugeBar(monitors::Gauge gauge, std::int32_t percent,
                                std::uint32_t background)
{
    parts_.gauges[monitors::indexOf(gauge)]->setBar(
        percent, toQColor(static_cast<options::ColourValue>(background), QApplication::palette()));
}

void LauncherTicks::setGaugeTooltip(monitors::Gauge gauge, const std::string& text)
{
    parts_.gauges[monitors::indexOf(gauge)]->setToolTip(fromUtf8(text));
}

void LauncherTicks::showDriveList(const std::vector<std::string>& labels, int selectedRow)
{
    QComboBox* list = parts_.driveList;
    {
        const QSignalBlocker quiet(list);
        list->clear();
        for (const std::string& label : labels)
            list->addItem(fromUtf8(label));
        list->setCurrentIndex(selectedRow);
    }
    const GaugeWidget* drive = parts_.gauges[monitors::indexOf(monitors::Gauge::Drive)];
    const QPoint gaugeTop = drive->mapTo(&parts_.window, QPoint(0, 0));
    const int rise = twipsToPixels(kDriveListRise, parts_.window.logicalDpiY());
    list->setGeometry(gaugeTop.x(), gaugeTop.y() - rise, drive->width(), list->height());
    list->show();
    list->raise();
    list->setFocus();
}

void LauncherTicks::hideDriveList()
{
    parts_.driveList->hide();
}

void LauncherTicks::showAlarmIcon(bool alarm)
{
    if (alarm) {
        if (alarmIcon_.isNull())
            alarmIcon_ = alarmClockIcon();
        parts_.window.setWindowIcon(alarmIcon_);
    } else {
        // Back to the program's own icon, every size of it. An empty icon would not fall back
        // to it: the window would keep no icon at all (the desktop's generic one).
        parts_.window.setWindowIcon(QApplication::windowIcon());
    }
}

void LauncherTicks::runAlarmCheck(bool run)
{
    if (run)
        alarmTimer_.start();
    else
        alarmTimer_.stop();
}

void LauncherTicks::bringLauncherToFront(bool keepTopmost)
{
    if (keepTopmost)
        putLauncherOnTop();
    parts_.window.raise();
    parts_.window.activateWindow();
}

void LauncherTicks::putLauncherOnTop()
{
    if (!parts_.window.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        parts_.setTopmost(true);
}

void LauncherTicks::showAlarmDialog()
{
    if (!dialog_) {
        if (alarmIcon_.isNull())
            alarmIcon_ = alarmClockIcon();
        dialog_ = new AlarmDialog(alarmIcon_);
        connect(dialog_, &QDialog::finished, this, [this] { alarm_.FrmAlarm_Unload(); });
        placeAlarmDialog();
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

// Where the launcher, which may stay on top, does not cover the dialog's "OK".
void LauncherTicks::placeAlarmDialog()
{
    const QWidget& launcher = parts_.window;
    const QScreen* screen = launcher.screen();
    if (!screen)
        return;
    // The dialog's frame is not known before it is shown; the launcher's is a fair guess.
    const QRect launcherFrame = launcher.frameGeometry();
    const QSize frame = dialog_->size() + launcherFrame.size() - launcher.size();
    const platform::PixelPoint at =
        alarm::alarmDialogPlace(pixelRect(screen->availableGeometry()), pixelRect(launcherFrame),
                                frame.width(), frame.height());
    dialog_->move(at.x, at.y);
}

void LauncherTicks::setCaption(const std::string& caption)
{
    parts_.window.setWindowTitle(fromUtf8(caption));
}

} // namespace vnovla::ui
