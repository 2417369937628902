#include "alarm/alarm_presenter.h"

#include "alarm/clock_caption.h"
#include "pages/clock_mark.h"
#include "pages/top_band.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/sound.h"
#include "platform/wall_clock.h"
#include "settings/options.h"
#include "windows_paths/windows_path.h"

#include <cmath>
#include <optional>
#include <utility>

namespace vnovla::alarm {

namespace {

constexpr std::string_view kApplicationTitle = "VESKA NOVLA";

} // namespace

AlarmPresenter::AlarmPresenter(AlarmServices services, const settings::Options& options,
                               AlarmView& view, pages::TopBand& top, const pages::ClockMark& clock,
                               std::string title)
    : services_(services), options_(options), view_(view), top_(top), clock_(clock),
      title_(std::move(title))
{
    caption_.reserve(64);
    nextCaption_.reserve(64);
}

void AlarmPresenter::arm(double seconds)
{
    // Due on the monotonic clock: an alarm set before midnight goes off after it.
    dueMilliseconds_ =
        services_.clock.nowMilliseconds() + static_cast<std::int64_t>(std::llround(seconds * 1000));
    if (state_ != AlarmState::Armed)
        view_.showAlarmIcon(true);
    state_ = AlarmState::Armed;
    view_.runAlarmCheck(true);
}

void AlarmPresenter::MnuAlarmSum_Click()
{
    const std::optional<std::string> answer = services_.dialogs.inputBox(
        std::string(kAlarmPrompt), std::string(kAlarmInputTitle), std::string());
    const std::optional<double> minutes =
        answer ? parseAlarmMinutes(*answer) : std::optional<double>();
    if (!minutes) {
        services_.dialogs.message(std::string(kAlarmInputError), std::string(kApplicationTitle),
                                  platform::DialogIcon::None);
        return;
    }
    arm(*minutes * 60);
}

void AlarmPresenter::TimerAlarm_Tick()
{
    if (state_ != AlarmState::Armed || services_.clock.nowMilliseconds() < dueMilliseconds_)
        return;
    view_.runAlarmCheck(false);

    if (options_.alarmSoundOn == settings::CheckState::Checked) {
        // A wave file that cannot be played still lets the alarm be heard.
        const bool played = options_.sound != settings::AlarmSound::Beep &&
                            services_.sound.playWave(windows_paths::usablePath(
                                options_.soundPath, options_.soundDriveFolder));
        if (!played)
            services_.sound.beep();
    }
    if (options_.alarmShow == settings::CheckState::Checked) {
        // Back in the topmost band only when the user keeps it there.
        top_.keepOnTop();
        view_.bringLauncherToFront();
        state_ = AlarmState::Shown;
        view_.showAlarmDialog();
        return;
    }
    // Nothing will be closed to end this alarm: it ends here, and so does its icon.
    state_ = AlarmState::Idle;
    view_.showAlarmIcon(false);
}

void AlarmPresenter::FrmAlarm_Unload()
{
    // An alarm armed while the dialog was open keeps its icon.
    if (state_ == AlarmState::Shown) {
        state_ = AlarmState::Idle;
        view_.showAlarmIcon(false);
    }
    top_.keepOnTop();
}

void AlarmPresenter::startClock()
{
    setCaption(title_);
}

void AlarmPresenter::tick()
{
    if (!clock_.checked())
        return;
    clockCaption(nextCaption_, services_.wallClock.localNow(), weekdays_);
    setCaption(nextCaption_);
}

void AlarmPresenter::alarmMenu_Click(pages::AlarmChoice choice)
{
    switch (choice) {
    case pages::AlarmChoice::InOneMinute:
        MnuAlarm1m_Click();
        return;
    case pages::AlarmChoice::InThreeMinutes:
        MnuAlarm3m_Click();
        return;
    case pages::AlarmChoice::InFiveMinutes:
        MnuAlarm5m_Click();
        return;
    case pages::AlarmChoice::AtChosenTime:
        MnuAlarmSum_Click();
        return;
    }
}

void AlarmPresenter::clockSwitched()
{
    // Switched off, the title returns at once; switched on, the time shows from the next tick.
    if (!clock_.checked())
        setCaption(title_);
}

void AlarmPresenter::setCaption(const std::string& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    view_.setCaption(caption_);
}

} // namespace vnovla::alarm
