/*
 * Holds the rules that turn system readings into gauge figures and tooltip text. Shares are
 * rounded half to even for the bars, and floored for the drive tooltip. Byte counts are shown as
 * whole megabytes with grouped thousands, and each tooltip pattern is filled in by position. The
 * text is written into a caller's string that is cleared but keeps its capacity, so a tick needs
 * no new storage.
 */
#include "monitors/gauge_rules.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace vnovla::monitors {

namespace {

// A megabyte here is 1024 * 1024 bytes.
constexpr std::uint64_t kMegabyte = std::uint64_t{1024} * 1024;

// Bytes as the whole MB "#,##0" shows: the nearest, a half going up (away from zero).
// Worked in whole numbers, so that no count is too large and no half is lost to a double.
std::uint64_t wholeMegabytes(std::uint64_t bytes)
{
    // Example: 1,572,864 bytes is 1 MB plus a remainder of 524,288, which is exactly a half, so
    // the result is 2.
    return bytes / kMegabyte + (bytes % kMegabyte >= kMegabyte / 2 ? 1 : 0);
}

// Physical and virtual memory share this order of figures: total, free, usage.
void memoryTooltip(std::string& out, std::string_view pattern, std::uint64_t total,
                   std::uint64_t available, std::int32_t usage, std::string_view separator)
{
    // Short enough to stay in the strings' own storage: a tick allocates nothing.
    std::string totalText;
    std::string freeText;
    std::string usageText;
    appendGrouped(totalText, wholeMegabytes(total), separator);
    appendGrouped(freeText, wholeMegabytes(available), separator);
    appendDecimal(usageText, usage);
    fillIn(out, pattern, {totalText, freeText, usageText});
}

} // namespace

std::int32_t roundHalfEven(double value)
{
    // A NaN fails both comparisons, so it also returns 0.
    if (!(value >= std::numeric_limits<std::int32_t>::min() &&
          value <= std::numeric_limits<std::int32_t>::max()))
        return 0;
    // The default floating-point rounding mode rounds halves to even.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

double usedShare(double available, double total)
{
    // For example, 25 available of 100 gives 75.
    if (total == 0)
        return 0;
    return 100 - available / total * 100;
}

int barWidth(int width, std::int32_t percent)
{
    if (width <= 0)
        return 0;
    // Example: a width of 120 at 63 percent gives 75.6, which rounds to 76. At 150 percent it
    // gives 180, which is clipped to 120.
    const double right = static_cast<double>(width) * percent / 100;
    if (right <= 0)
        return 0;
    if (right >= width)
        return width;
    return static_cast<int>(std::lround(right));
}

void appendDecimal(std::string& out, std::int64_t value)
{
    // 24 characters hold any int64, sign included.
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), result.ptr);
}

void appendGrouped(std::string& out, std::uint64_t value, std::string_view separator)
{
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    const auto count = static_cast<std::size_t>(result.ptr - digits.data());
    for (std::size_t i = 0; i < count; ++i) {
        // A separator goes before each digit that leaves a multiple of three digits after it. For
        // 1234567 that is before positions 1 and 4, giving 1,234,567. The separator may be longer
        // than one character.
        if (i > 0 && (count - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
}

void fillIn(std::string& out, std::string_view pattern,
            std::initializer_list<std::string_view> values)
{
    out.clear();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Only %1 to %9 are markers. "%0" and "%%" are copied as they stand, and a marker with no
        // value is copied character by character. For example, "CPU %1%" with "42" gives "CPU
        // 42%".
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto number = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (number < values.size()) {
                out += *(values.begin() + number);
                ++i;
                continue;
            }
        }
        out += c;
    }
}

void cpuTooltip(std::string& out, std::int32_t load, std::string_view pattern)
{
    std::string loadText;
    appendDecimal(loadText, load);
    fillIn(out, pattern, {loadText});
}

void physicalTooltip(std::string& out, std::uint64_t total, std::uint64_t available,
                     std::int32_t usage, std::string_view separator, std::string_view pattern)
{
    memoryTooltip(out, pattern, total, available, usage, separator);
}

void virtualTooltip(std::string& out, std::uint64_t total, std::uint64_t available,
                    std::int32_t usage, std::string_view separator, std::string_view pattern)
{
    memoryTooltip(out, pattern, total, available, usage, separator);
}

void driveTooltip(std::string& out, std::string_view drive, std::int64_t total, std::int64_t free,
                  std::string_view separator, std::string_view pattern)
{
    std::string freeText;
    std::string totalText;
    std::string usageText;
    // The presenter calls this only after both figures were checked to be non-negative, so the
    // casts see no negative values.
    appendGrouped(freeText, wholeMegabytes(static_cast<std::uint64_t>(free)), separator);
    appendGrouped(totalText, wholeMegabytes(static_cast<std::uint64_t>(total)), separator);
    // The tooltip reads the share rounded down while the bar takes the nearest.
    const double used = usedShare(static_cast<double>(free), static_cast<double>(total));
    // Example: 74.6 percent used reads as 74 here, while the bar rounds it to 75.
    appendDecimal(usageText, static_cast<std::int64_t>(std::floor(used)));
    fillIn(out, pattern, {drive, freeText, totalText, usageText});
}

} // namespace vnovla::monitors
