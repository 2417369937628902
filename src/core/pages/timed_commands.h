#pragma once

namespace vnovla::pages {

// The items of the alarm submenu.
enum class AlarmChoice {
    InOneMinute,
    InThreeMinutes,
    InFiveMinutes,
    AtChosenTime, // asks for the minutes
};

// The alarm and the title-bar clock, as the launcher's menus reach them. They live in their
// own presenter; the launcher presenter only passes the menu choices on.
class TimedCommands
{
public:
    virtual ~TimedCommands() = default;

    // An alarm item was chosen.
    virtual void alarmMenu_Click(AlarmChoice choice) = 0;
    // The clock's check mark changed to on.
    virtual void clockSwitched(bool on) = 0;
};

} // namespace vnovla::pages
