#pragma once

#include "pages/startup_state.h"
#include "platform/pixel_geometry.h"
#include "profile/profile_file.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vnovla::platform {
class ScreenGeometry;
}
namespace vnovla::profile {
class ProfileStore;
}

namespace vnovla::pages {

// Where the launcher window stands, from start to exit: the place it starts at, the place kept
// for each arrangement of screens while monitors come and go, and the places saved at exit.
// Where the window system places windows itself (a native Wayland window), no position is
// applied, and none is saved either: what the window reports there is not where it stands.
class WindowPlaces
{
public:
    WindowPlaces(profile::ProfileStore& store, platform::ScreenGeometry& screens);

    // The position to start at: the one kept for the present screens, else stored ("Top" and
    // "Left"), brought back onto a screen when it lies on none. Nothing: the window system
    // places the window. The kept value read is noted in seen.
    std::optional<platform::PixelPoint> start(std::optional<TwipPosition> stored, SeenValues& seen);
    // The screens changed while the launcher runs (a monitor plugged in or out, a panel
    // moved). normalWindowPosition, where the normal window stands, was the place for the
    // arrangement seen before and is kept for it. The window goes to the place kept for the new
    // arrangement or, when it is now on no screen, to the primary screen's nearest edge.
    // Nothing when it stays where it is.
    std::optional<platform::PixelPoint> screensChanged(platform::PixelPoint normalWindowPosition);
    // The position saved as "Top" and "Left"; nothing where positions are not applied.
    std::optional<TwipPosition> saved(platform::PixelPoint normalWindowPosition) const;
    // The writes of section "Screens" at exit: the place of each arrangement seen since start,
    // the present one's at normalWindowPosition. None where positions are not applied.
    std::vector<profile::ProfileWrite>
    arrangementWrites(platform::PixelPoint normalWindowPosition) const;

private:
    void keep(const std::string& arrangement, const TwipPosition& position);

    profile::ProfileStore& store_;
    platform::ScreenGeometry& screens_;
    // The arrangement of screens the window was last placed for, and the places kept for the
    // arrangements seen since start, by their key in "Screens".
    std::vector<platform::PixelRect> placedFor_;
    std::vector<std::pair<std::string, TwipPosition>> arrangements_;
};

} // namespace vnovla::pages
