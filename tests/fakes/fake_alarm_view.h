#pragma once

#include "alarm/alarm_view.h"

#include <string>
#include <vector>

namespace vnovla::test {

// Records what the alarm asked of the launcher window, in order, and the title bar's text.
class FakeAlarmView : public alarm::AlarmView
{
public:
    void showAlarmIcon(bool alarm) override { events.push_back(alarm ? "alarm icon" : "own icon"); }
    void runAlarmCheck(bool run) override
    {
        checking = run;
        events.push_back(run ? "check on" : "check off");
    }
    void bringLauncherToFront() override { events.push_back("front"); }
    void showAlarmDialog() override { events.push_back("dialog"); }
    void setCaption(const std::string& text) override
    {
        caption = text;
        ++captions;
    }

    std::vector<std::string> events;
    bool checking = false;
    std::string caption;
    int captions = 0;
};

} // namespace vnovla::test
