/*
 * Turns the stored colour slots into the colours of each launcher element and pushes them to the
 * window and to the gauge readings. Slots are taken in pairs: the three label pairs from slots
 * 0-1, 2-3 and 4-5, and gauge i from kFirstGaugeSlot + 2i unless it is a resource gauge.
 */
#include "launcher/launcher_colours.h"

#include "monitors/gauge_rules.h"
#include "monitors/monitors_presenter.h"
#include "pages/launcher_view.h"

namespace vnovla::launcher {

options::WindowColours windowColours(const options::ColourSlots& slots)
{
    const auto pair = [&slots](int first) {
        const auto index = static_cast<std::size_t>(first);
        return options::ColourPair{slots[index], slots[index + 1]};
    };
    options::WindowColours colours{pair(0), pair(2), pair(4), {}};
    for (int index = 0; index < options::kGaugeCount; ++index) {
        // Example: gauge 2, when it is not a resource gauge, reads slots kFirstGaugeSlot + 4 and +
        // 5.
        const auto gauge = static_cast<monitors::Gauge>(index);
        colours.gauges[static_cast<std::size_t>(index)] =
            monitors::isResourceGauge(gauge) ? monitors::defaultColours(gauge)
                                             : pair(options::kFirstGaugeSlot + 2 * index);
    }
    return colours;
}

LauncherColours::LauncherColours(profile::ProfileStore& store, pages::LauncherView& view,
                                 monitors::MonitorsPresenter* gauges)
    : store_(store), view_(view), gauges_(gauges)
{}

void LauncherColours::ApplyColours()
{
    // appliedColours is given the slots shown now, so the result builds on them; shown_ keeps it,
    // and the options dialog is opened with it as the colours shown.
    shown_ = options::appliedColours(store_, shown_);
    const options::WindowColours colours = windowColours(shown_);
    view_.applyColours(colours);
    if (!gauges_)
        return;
    // The readings repaint the background at every tick, from the next one on.
    for (int index = 0; index < options::kGaugeCount; ++index)
        gauges_->setBackground(static_cast<monitors::Gauge>(index),
                               colours.gauges[static_cast<std::size_t>(index)].background);
}

} // namespace vnovla::launcher
