#pragma once

#include "alarm/alarm_view.h"
#include "alarm/clock_caption.h"
#include "pages/timed_commands.h"
#include "texts/text_mark.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace vnovla::settings {
struct Options;
}
namespace vnovla::platform {
class Clock;
class Dialogs;
class Sound;
class WallClock;
} // namespace vnovla::platform

namespace vnovla::pages {
class ClockMark;
class TopBand;
} // namespace vnovla::pages

namespace vnovla::alarm {

inline constexpr std::string_view kAlarmPrompt = VNOVLA_TEXT("分単位で入力してください。");
inline constexpr std::string_view kAlarmInputTitle = VNOVLA_TEXT("ｱﾗｰﾑ時刻設定");
inline constexpr std::string_view kAlarmInputError = VNOVLA_TEXT("時刻の指定が正しくありません。");

enum class AlarmState {
    Idle,  // no alarm pending, the launcher shows its own icon
    Armed, // due time set, alarm icon, the 100 ms check running
    Shown, // went off with its dialog, which is still open
};

struct AlarmServices
{
    platform::Clock& clock; // monotonic: due times survive midnight and clock changes
    platform::WallClock& wallClock;
    platform::Sound& sound;
    platform::Dialogs& dialogs;
};

// The one-shot alarm and the title-bar clock. The window runs tick() from its shared 1 s
// timer and TimerAlarm_Tick() every 100 ms while an alarm is armed.
class AlarmPresenter
{
public:
    // options are read when the alarm goes off, so unconfirmed changes already count; top
    // keeps the launcher in the topmost band while "always on top" is checked; the caption
    // shows the time while clock is checked and title while it is not.
    AlarmPresenter(AlarmServices services, const settings::Options& options, AlarmView& view,
                   pages::TopBand& top, const pages::ClockMark& clock, std::string title);

    // ---- Alarm ----
    // Arms (or re-arms) the alarm seconds from now.
    void arm(double seconds);
    void MnuAlarm1m_Click() { arm(60); }
    void MnuAlarm3m_Click() { arm(180); }
    void MnuAlarm5m_Click() { arm(300); }
    // Asks for the minutes; an entry that is no number, or Cancel, is refused with a message
    // and changes nothing.
    void MnuAlarmSum_Click();
    void TimerAlarm_Tick();
    // The alarm dialog closed, by "OK" or otherwise.
    void FrmAlarm_Unload();
    AlarmState state() const { return state_; }

    // ---- Title-bar clock ----
    // Start-up: the caption is the title either way; with the clock checked the time follows
    // at the next tick.
    void startClock();
    // The shared 1 s tick: rewrites the caption while the clock is checked and it reads
    // differently.
    void tick();
    // The weekdays' names in the interface's language, from the next tick on.
    void setWeekdayNames(WeekdayNames names) { weekdays_ = std::move(names); }

    // An alarm item of the menu was chosen.
    void alarmMenu_Click(pages::AlarmChoice choice);
    // The clock's check mark changed.
    void clockSwitched();

private:
    void setCaption(const std::string& caption);

    AlarmServices services_;
    const settings::Options& options_;
    AlarmView& view_;
    pages::TopBand& top_;
    const pages::ClockMark& clock_;
    std::string title_;

    AlarmState state_ = AlarmState::Idle;
    std::int64_t dueMilliseconds_ = 0;
    std::string caption_;
    std::string nextCaption_;
    WeekdayNames weekdays_ = japaneseWeekdays();
};

} // namespace vnovla::alarm
