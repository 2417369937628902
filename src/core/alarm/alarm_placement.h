#pragma once

#include "platform/pixel_geometry.h"

namespace vnovla::alarm {

// Where the alarm dialog opens, as the top-left corner of its frame of width × height: in
// the middle of the screen's free area, unless the launcher window is in the way there (at
// first both stand in the middle, and the launcher may stay on top of every window). Then
// just below the launcher, else just above it, else beside it; if nowhere is free, in the
// middle all the same.
platform::PixelPoint alarmDialogPlace(const platform::PixelRect& screen,
                                      const platform::PixelRect& launcher, int width, int height);

} // namespace vnovla::alarm
