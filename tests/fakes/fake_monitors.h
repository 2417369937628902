/*
 * Scripted platform readings and recording views for the monitor gauges. FakeReadings returns
 * whatever the test put in its public fields and logs every disk-space path asked for.
 * FakeMonitorsView keeps one GaugeState per gauge, indexed through monitors::indexOf, with call
 * counts that show what was redrawn. FakeWallClock returns the time set in now, and FakeSound logs
 * each beep or wave path, letting wavePlays decide whether a wave reports success.
 */
#pragma once

#include "monitors/monitors_view.h"
#include "platform/sound.h"
#include "platform/system_readings.h"
#include "platform/wall_clock.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vnovla::test {

// Readings a test sets by hand; a drive path missing from space fails like a vanished drive.
class FakeReadings : public platform::SystemReadings
{
public:
    struct Space
    {
        std::int64_t total = 0;
        std::int64_t free = 0;
    };

    // Returned as set, with no clamping to a percentage range.
    std::int32_t GetCpuBurdenPer() override { return cpu; }
    platform::MemoryStatus memoryStatus() override { return memory; }
    // A drive whose device is listed in unmounted has gone from its path.
    bool isMounted(const platform::Drive& drive) override
    {
        // Matches on the drive's device number, not its path; drives() does not consult this list,
        // so a drive can be listed in mounted and still report unmounted.
        return std::find(unmounted.begin(), unmounted.end(), drive.device) == unmounted.end();
    }
    std::int64_t GetDiskSpace(const std::string& path, platform::DiskSpaceKind kind) override
    {
        // Every path is logged before the lookup, failing ones included.
        queried.push_back(path);
        const auto found = space.find(path);
        if (found == space.end())
            return platform::kDiskSpaceFailed;
        switch (kind) {
        case platform::DiskSpaceKind::Total:
            return found->second.total;
        // Both free kinds give the same number, so quotas that would make free-to-caller smaller
        // are not modelled.
        case platform::DiskSpaceKind::FreeToCaller:
        case platform::DiskSpaceKind::TotalFree:
            return found->second.free;
        }
        // Reached only for a kind value outside the listed enumerators.
        return 0;
    }
    std::vector<platform::Drive> drives() override { return mounted; }

    std::int32_t cpu = 0;
    platform::MemoryStatus memory;
    std::map<std::string, Space> space;
    std::vector<platform::Drive> mounted;
    std::vector<std::uint64_t> unmounted;
    std::vector<std::string> queried;
};

// Remembers what each gauge shows and counts the calls, so tests see what was redrawn.
class FakeMonitorsView : public monitors::MonitorsView
{
public:
    struct GaugeState
    {
        std::int32_t percent = 0;
        options::ColourValue background = 0;
        std::string tooltip;
        int barCalls = 0;
        int tooltipCalls = 0;
    };

    void setGaugeBar(monitors::Gauge gauge, std::int32_t percent,
                     options::ColourValue background) override
    {
        // barCalls counts every call, even one repeating the values already shown.
        GaugeState& state = gauges[monitors::indexOf(gauge)];
        state.percent = percent;
        state.background = background;
        ++state.barCalls;
    }
    void setGaugeTooltip(monitors::Gauge gauge, const std::string& text) override
    {
        GaugeState& state = gauges[monitors::indexOf(gauge)];
        state.tooltip = text;
        ++state.tooltipCalls;
    }
    void showDriveList(const std::vector<std::string>& labels, int selectedRow) override
    {
        driveListShown = true;
        driveLabels = labels;
        driveRow = selectedRow;
    }
    // Hiding keeps the labels and row of the last showing.
    void hideDriveList() override { driveListShown = false; }

    // Lets a test read a gauge as view[gauge] without calling indexOf itself.
    const GaugeState& operator[](monitors::Gauge gauge) const
    {
        return gauges[monitors::indexOf(gauge)];
    }

    std::array<GaugeState, monitors::kGaugeCount> gauges;
    bool driveListShown = false;
    std::vector<std::string> driveLabels;
    int driveRow = -1;
};

class FakeWallClock : public platform::WallClock
{
public:
    platform::LocalTime localNow() const override { return now; }
    platform::LocalTime now;
};

class FakeSound : public platform::Sound
{
public:
    void beep() override { played.push_back("beep"); }
    bool playWave(const std::string& path) override
    {
        // The path is logged whether or not the play is reported as working.
        played.push_back(path);
        return wavePlays;
    }
    std::vector<std::string> played;
    bool wavePlays = true;
};

} // namespace vnovla::test
