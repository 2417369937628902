#pragma once

#include "platform/pixel_geometry.h"

#include <vector>

namespace vnovla::platform {

// The screens the launcher window may be placed on.
class ScreenGeometry
{
public:
    virtual ~ScreenGeometry() = default;

    // The part of each screen that windows may use (without panels and docks), in the
    // desktop's device-independent pixels, the primary screen first. Empty when the desktop
    // does not say.
    virtual std::vector<PixelRect> availableScreens() const = 0;
    // Whether a window put at a position stands there. A native Wayland window is placed by
    // the compositor, and the position it reports is none on the screen.
    virtual bool positionsApplied() const { return true; }
};

} // namespace vnovla::platform
