#include "pages/startup_state.h"

#include "profile/profile_store.h"
#include "settings/options.h"
#include "settings/value_conversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>

namespace vnovla::pages {

namespace {

// Far beyond any desktop, yet small enough that window arithmetic cannot overflow an int.
constexpr double kPixelLimit = 1'000'000.0;

int toPixel(float twips)
{
    if (!std::isfinite(twips))
        return 0;
    const double pixels = std::round(static_cast<double>(twips) / kTwipsPerPixel);
    return static_cast<int>(std::clamp(pixels, -kPixelLimit, kPixelLimit));
}

bool overlaps(const platform::PixelRect& window, const platform::PixelRect& screen)
{
    return std::int64_t{window.x} < std::int64_t{screen.x} + screen.width &&
           std::int64_t{screen.x} < std::int64_t{window.x} + window.width &&
           std::int64_t{window.y} < std::int64_t{screen.y} + screen.height &&
           std::int64_t{screen.y} < std::int64_t{window.y} + window.height;
}

// The start of a window of the given length moved the least distance to lie inside the
// screen's span; a window longer than the screen starts at the screen's start.
int moveInside(int start, int length, int screenStart, int screenLength)
{
    const int lastStart = screenStart + std::max(0, screenLength - length);
    return std::clamp(start, screenStart, lastStart);
}

} // namespace

StartupState readStartupState(profile::ProfileStore& store)
{
    return startupState(settings::readWindowSettings(store));
}

StartupState startupState(const settings::WindowSettings& window)
{
    StartupState state;
    // A position needs both edges; half a position would put the window somewhere the user
    // never saw it.
    if (window.top && window.left)
        state.position = TwipPosition{*window.top, *window.left};
    state.highestPage = window.page;
    state.startPage = window.endTop ? window.endTopNo : window.now;
    state.clock = window.clock;
    state.alwaysOnTop = window.alwaysOnTop;
    state.startMinimised = window.startMinimised;
    return state;
}

platform::PixelPoint toPixels(const TwipPosition& position)
{
    return {toPixel(position.left), toPixel(position.top)};
}

TwipPosition toTwips(platform::PixelPoint position)
{
    return {static_cast<float>(position.y) * kTwipsPerPixel,
            static_cast<float>(position.x) * kTwipsPerPixel};
}

platform::PixelPoint keepOnScreen(platform::PixelRect window,
                                  std::span<const platform::PixelRect> screens)
{
    const platform::PixelPoint unchanged{window.x, window.y};
    if (screens.empty())
        return unchanged;
    if (std::any_of(screens.begin(), screens.end(),
                    [&](const auto& screen) { return overlaps(window, screen); }))
        return unchanged;
    // The primary screen is the one the user surely sees; another screen may be switched off
    // or turned away even while the desktop still counts it.
    const platform::PixelRect& primary = screens.front();
    return {moveInside(window.x, window.width, primary.x, primary.width),
            moveInside(window.y, window.height, primary.y, primary.height)};
}

namespace {

// The screens in the order the desktop lists them, joined into a key.
std::string listedArrangement(std::span<const platform::PixelRect> screens)
{
    std::string key;
    for (const platform::PixelRect& screen : screens) {
        if (!key.empty())
            key += '_';
        key += std::to_string(screen.width) + "x" + std::to_string(screen.height) +
               (screen.x < 0 ? "" : "+") + std::to_string(screen.x) + (screen.y < 0 ? "" : "+") +
               std::to_string(screen.y);
    }
    return key;
}

bool placedBefore(const platform::PixelRect& a, const platform::PixelRect& b)
{
    return std::tie(a.x, a.y, a.width, a.height) < std::tie(b.x, b.y, b.width, b.height);
}

// The primary screen first, then the others by their place.
std::vector<platform::PixelRect> ordered(std::span<const platform::PixelRect> screens)
{
    std::vector<platform::PixelRect> result(screens.begin(), screens.end());
    if (result.size() > 2)
        std::sort(result.begin() + 1, result.end(), placedBefore);
    return result;
}

std::optional<TwipPosition> readKeptPosition(profile::ProfileStore& store, const std::string& key)
{
    const std::string value = store.ReadSetting(kScreensSection, key);
    const std::size_t comma = value.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const auto top = settings::toSingle(std::string_view(value).substr(0, comma));
    const auto left = settings::toSingle(std::string_view(value).substr(comma + 1));
    if (!top || !left)
        return std::nullopt;
    return TwipPosition{*top, *left};
}

// Keys made before they were ordered list the screens besides the primary one in any order;
// beyond this many such screens only the order of the present listing is looked for.
constexpr std::size_t kMostReorderedScreens = 5;

} // namespace

std::string screenArrangement(std::span<const platform::PixelRect> screens)
{
    return listedArrangement(ordered(screens));
}

std::optional<TwipPosition> readArrangementPosition(profile::ProfileStore& store,
                                                    std::span<const platform::PixelRect> screens)
{
    if (screens.empty())
        return std::nullopt;
    // The ordered key comes first: next_permutation starts from the sorted order.
    std::vector<platform::PixelRect> order = ordered(screens);
    const profile::ProfileStore::ReadScope scope(store);
    if (order.size() - 1 > kMostReorderedScreens) {
        if (const auto kept = readKeptPosition(store, listedArrangement(order)))
            return kept;
        return readKeptPosition(store, listedArrangement(screens));
    }
    do {
        if (const auto kept = readKeptPosition(store, listedArrangement(order)))
            return kept;
    } while (std::next_permutation(order.begin() + 1, order.end(), placedBefore));
    return std::nullopt;
}

std::optional<profile::ProfileWrite> arrangementWrite(const TwipPosition& position,
                                                      std::span<const platform::PixelRect> screens)
{
    if (screens.empty())
        return std::nullopt;
    return profile::ProfileWrite{std::string(kScreensSection), screenArrangement(screens),
                                 realText(position.top) + "," + realText(position.left)};
}

std::string realText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(buffer, result.ptr);
}

std::vector<profile::ProfileWrite> shutdownWrites(const ShutdownState& state)
{
    const auto truth = [](bool value) { return std::string(value ? "True" : "False"); };
    const int now = state.fixedStartPage == FixedStartPage::On ? 0 : state.currentPage;
    std::vector<profile::ProfileWrite> writes;
    if (state.position) {
        writes.push_back({"Window", "Top", realText(state.position->top)});
        writes.push_back({"Window", "Left", realText(state.position->left)});
    }
    writes.push_back({"Window", "Page", std::to_string(state.highestPage)});
    writes.push_back({"Window", "Now", std::to_string(now)});
    writes.push_back({"Window", "Time", truth(state.clock)});
    writes.push_back({"Window", "Temae", truth(state.alwaysOnTop)});
    return writes;
}

std::vector<profile::ProfileWrite> storedShutdownValues(profile::ProfileStore& store,
                                                        const settings::WindowSettings& stored)
{
    ShutdownState state;
    if (stored.top && stored.left)
        state.position = TwipPosition{*stored.top, *stored.left};
    state.highestPage = stored.page;
    state.currentPage = stored.now;
    state.clock = stored.clock;
    state.alwaysOnTop = stored.alwaysOnTop;
    std::vector<profile::ProfileWrite> values = shutdownWrites(state);
    // A value that is damaged, out of range or written another way is replaced at exit by
    // what the launcher took it for, as it always was.
    std::erase_if(values, [&store](const profile::ProfileWrite& value) {
        return store.ReadSetting(value.section, value.key) != value.value;
    });
    return values;
}

void SeenValues::seen(std::span<const profile::ProfileWrite> values)
{
    for (const profile::ProfileWrite& value : values) {
        const auto known = std::find_if(values_.begin(), values_.end(), [&](const auto& kept) {
            return kept.section == value.section && kept.key == value.key;
        });
        if (known == values_.end())
            values_.push_back(value);
        else
            known->value = value.value;
    }
}

std::vector<profile::ProfileWrite>
SeenValues::changed(std::vector<profile::ProfileWrite> wanted) const
{
    std::erase_if(wanted, [this](const profile::ProfileWrite& write) {
        return std::any_of(values_.begin(), values_.end(), [&](const auto& kept) {
            return kept.section == write.section && kept.key == write.key &&
                   kept.value == write.value;
        });
    });
    return wanted;
}

void NormalWindowPosition::update(const WindowPlacement& now)
{
    using State = WindowPlacement::State;
    if (now.state == State::Normal) {
        if (!last_ || last_->frame != now.frame) {
            beforeLast_ = last_;
            last_ = Seen{now.frame, now.frame != now.client};
        }
    } else if (now.state == State::FillingTheScreen && state_ == State::Normal) {
        // Some window managers move the window to the screen's corner, without its frame,
        // before they report it full screen: that move was no normal window's.
        if (last_ && !last_->framed && beforeLast_ && beforeLast_->framed)
            last_ = beforeLast_;
    }
    state_ = now.state;
}

platform::PixelPoint NormalWindowPosition::position(const WindowPlacement& now) const
{
    if (now.state == WindowPlacement::State::Normal || !last_)
        return now.frame;
    return last_->frame;
}

} // namespace vnovla::pages
