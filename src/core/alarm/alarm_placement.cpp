#include "alarm/alarm_placement.h"

#include <algorithm>
#include <array>

namespace vnovla::alarm {

namespace {

using platform::PixelPoint;
using platform::PixelRect;

// Between the dialog and the launcher, so that neither frame's shadow or border touches the
// other.
constexpr int kGap = 8;

bool overlaps(const PixelRect& a, const PixelRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool inside(const PixelRect& inner, const PixelRect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Moves a coordinate so that a length starting there stays within [start, start + room) as
// far as it can.
int within(int at, int length, int start, int room)
{
    return std::max(start, std::min(at, start + room - length));
}

} // namespace

PixelPoint alarmDialogPlace(const PixelRect& screen, const PixelRect& launcher, int width,
                            int height)
{
    const PixelPoint middle{screen.x + (screen.width - width) / 2,
                            screen.y + (screen.height - height) / 2};
    if (!overlaps({middle.x, middle.y, width, height}, launcher))
        return middle;
    const int acrossLauncher =
        within(launcher.x + (launcher.width - width) / 2, width, screen.x, screen.width);
    const int besideLauncher =
        within(launcher.y + (launcher.height - height) / 2, height, screen.y, screen.height);
    const std::array<PixelPoint, 4> choices{{
        {acrossLauncher, launcher.y + launcher.height + kGap},
        {acrossLauncher, launcher.y - kGap - height},
        {launcher.x + launcher.width + kGap, besideLauncher},
        {launcher.x - kGap - width, besideLauncher},
    }};
    for (const PixelPoint& choice : choices) {
        const PixelRect place{choice.x, choice.y, width, height};
        if (inside(place, screen) && !overlaps(place, launcher))
            return choice;
    }
    return middle;
}

} // namespace vnovla::alarm
