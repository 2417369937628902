#pragma once

#include "options/colour_scheme.h"

namespace vnovla::profile {
class ProfileStore;
}
namespace vnovla::pages {
class LauncherView;
}
namespace vnovla::monitors {
class MonitorsPresenter;
}

namespace vnovla::launcher {

// What each element of the launcher window shows for the colour slots: the labels' pairs, the
// gauges' bar and background. The resource gauges keep their design colours: the resource
// meter they would read does not exist here, so the scheme's colours never reach them.
options::WindowColours windowColours(const options::ColourSlots& slots);

// The colours the launcher shows, from the colour scheme in the settings file: the window's
// labels and gauges, and the backgrounds the gauges' readings draw on.
class LauncherColours
{
public:
    // gauges: the readings that repaint the gauges' backgrounds; none without readings.
    LauncherColours(profile::ProfileStore& store, pages::LauncherView& view,
                    monitors::MonitorsPresenter* gauges);

    // Applies the stored colour slots over the colours shown now (start-up and the options
    // dialog's OK).
    void ApplyColours();
    const options::ColourSlots& shown() const { return shown_; }

private:
    profile::ProfileStore& store_;
    pages::LauncherView& view_;
    monitors::MonitorsPresenter* gauges_;
    options::ColourSlots shown_ = options::kDesignColours;
};

} // namespace vnovla::launcher
