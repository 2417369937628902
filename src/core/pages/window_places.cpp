/*
 * Decides where the launcher window stands as screens come and go. start records the present
 * arrangement in placedFor_; screensChanged keeps the old arrangement's place in arrangements_ and
 * chooses one for the new arrangement; arrangementWrites turns the kept places into the exit's
 * writes. start, screensChanged, saved and arrangementWrites give nothing while positions are not
 * applied.
 */
#include "pages/window_places.h"

#include "platform/screen_geometry.h"
#include "profile/profile_store.h"

#include <algorithm>

namespace vnovla::pages {

namespace {

// The launcher window's frame with its top left corner at position.
platform::PixelRect windowAt(platform::PixelPoint position)
{
    // The width is 5700 / 15 = 380 pixels exactly; the height is rounded up, (1510 + 14) / 15 =
    // 101, so the frame is never taken smaller than it is.
    return {position.x, position.y, kWindowWidthTwips / kTwipsPerPixel,
            (kWindowHeightTwips + kTwipsPerPixel - 1) / kTwipsPerPixel};
}

} // namespace

WindowPlaces::WindowPlaces(profile::ProfileStore& store, platform::ScreenGeometry& screens)
    : store_(store), screens_(screens)
{}

std::optional<platform::PixelPoint> WindowPlaces::start(std::optional<TwipPosition> stored,
                                                        SeenValues& seen)
{
    if (!screens_.positionsApplied())
        return std::nullopt;
    const auto screens = screens_.availableScreens();
    if (const auto kept = readArrangementPosition(store_, screens)) {
        stored = kept;
        // Kept as the exit would keep it: unchanged, the exit leaves it alone.
        const auto write = arrangementWrite(*kept, screens);
        // Compares the raw text in the file, so a value written another way (other spacing or
        // fraction) is not noted and gets rewritten at exit.
        if (write && store_.ReadSetting(write->section, write->key) == write->value)
            seen.seen(std::span<const profile::ProfileWrite>(&*write, 1));
    }
    // Recorded even when no position is stored, so that screensChanged compares against the
    // screens seen at start.
    placedFor_ = screens;
    if (!stored)
        return std::nullopt;
    return keepOnScreen(windowAt(toPixels(*stored)), screens);
}

void WindowPlaces::keep(const std::string& arrangement, const TwipPosition& position)
{
    const auto known = std::find_if(arrangements_.begin(), arrangements_.end(),
                                    [&](const auto& kept) { return kept.first == arrangement; });
    if (known == arrangements_.end())
        arrangements_.emplace_back(arrangement, position);
    else
        known->second = position;
}

std::optional<platform::PixelPoint>
WindowPlaces::screensChanged(platform::PixelPoint normalWindowPosition)
{
    if (!screens_.positionsApplied())
        return std::nullopt;
    const auto screens = screens_.availableScreens();
    // An empty list of screens leaves placedFor_ as it was, so the place stays kept for the last
    // real arrangement.
    if (screens == placedFor_ || screens.empty())
        return std::nullopt;
    if (!placedFor_.empty())
        keep(screenArrangement(placedFor_), toTwips(normalWindowPosition));
    placedFor_ = screens;

    platform::PixelPoint wanted = normalWindowPosition;
    const std::string arrangement = screenArrangement(screens);
    const auto known = std::find_if(arrangements_.begin(), arrangements_.end(),
                                    [&](const auto& kept) { return kept.first == arrangement; });
    // The place kept during this run comes before the one in the file, which may be older.
    if (known != arrangements_.end())
        wanted = toPixels(known->second);
    else if (const auto stored = readArrangementPosition(store_, screens))
        wanted = toPixels(*stored);
    const platform::PixelPoint placed = keepOnScreen(windowAt(wanted), screens);
    if (placed == normalWindowPosition)
        return std::nullopt;
    return placed;
}

std::optional<TwipPosition> WindowPlaces::saved(platform::PixelPoint normalWindowPosition) const
{
    if (!screens_.positionsApplied())
        return std::nullopt;
    return toTwips(normalWindowPosition);
}

std::vector<profile::ProfileWrite>
WindowPlaces::arrangementWrites(platform::PixelPoint normalWindowPosition) const
{
    std::vector<profile::ProfileWrite> writes;
    if (!screens_.positionsApplied())
        return writes;
    const auto screens = screens_.availableScreens();
    const std::string current = screenArrangement(screens);
    // The current arrangement is skipped here: its write comes below from the window's present
    // position, not from an older kept one.
    for (const auto& [arrangement, position] : arrangements_)
        if (arrangement != current)
            writes.push_back({std::string(kScreensSection), arrangement,
                              realText(position.top) + "," + realText(position.left)});
    if (auto kept = arrangementWrite(toTwips(normalWindowPosition), screens))
        writes.push_back(std::move(*kept));
    return writes;
}

} // namespace vnovla::pages
