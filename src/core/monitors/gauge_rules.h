#pragma once

#include "options/colour_scheme.h"
#include "texts/text_mark.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace vnovla::monitors {

// The seven gauges of the launcher window, in their order under the buttons.
enum class Gauge : std::uint8_t {
    Cpu,      // PicCpu
    Physical, // PicButuri
    Virtual,  // PicKasou
    System,   // PicSys
    Gdi,      // PicGdi
    User,     // PicUser
    Drive,    // PicDrive
};
inline constexpr int kGaugeCount = 7;

constexpr std::size_t indexOf(Gauge gauge)
{
    return static_cast<std::size_t>(gauge);
}

// The colours a gauge is built with, the colour scheme's design pair: the colour scheme
// holds the only copy.
constexpr options::ColourPair defaultColours(Gauge gauge)
{
    const auto index = static_cast<int>(gauge);
    return {options::gaugeDesignBar(index), options::gaugeDesignBackground(index)};
}

inline constexpr std::string_view kResourceMeterMissing =
    VNOVLA_TEXT("リソースメーターがインストールされていません");

// The system, GDI and USER resource gauges. The resource meter they would read does not exist
// here, so they say so in their tooltips and keep their design colours and an empty bar: the
// colour scheme's colours (still stored and shown in the options) never reach them.
constexpr bool isResourceGauge(Gauge gauge)
{
    return gauge == Gauge::System || gauge == Gauge::Gdi || gauge == Gauge::User;
}

// Nearest whole number, halves to the even neighbour (62.5 -> 62, 63.5 -> 64). Values
// outside the 32-bit range, and NaN, give 0.
std::int32_t roundHalfEven(double value);

// 100 - available / total * 100, the share in use; 0 when total is 0.
double usedShare(double available, double total);

// The pixels of a gauge width wide that the bar of percent p covers: width * p / 100,
// clipped to the box, so a reading above 100 fills it and one below 0 leaves it empty.
int barWidth(int width, std::int32_t percent);

// Appends value with its thousands grouped by separator ("#,##0").
void appendGrouped(std::string& out, std::uint64_t value, std::string_view separator);
void appendDecimal(std::string& out, std::int64_t value);

// The wording of the tooltips, each gauge its own: %1, %2... stand for the figures in the
// order the functions below name them. The window hands them over in the interface's
// language, so that a tick only fills in numbers.
struct TooltipWording
{
    std::string cpu = VNOVLA_TEXT("CPU使用率 %1%");                        // load
    std::string physical = VNOVLA_TEXT("物理ﾒﾓﾘ 総%1Mb 空%2Mb 使用率%3%"); // total, free, usage
    std::string virtualMemory =
        VNOVLA_TEXT("仮想ﾒﾓﾘ 総%1Mb 空き%2Mb 使用率%3%");              // total, free, usage
    std::string drive = VNOVLA_TEXT("ﾄﾞﾗｲﾌﾞ%1 空%2MB 総%3MB %4%使用"); // drive, free, total, usage
    std::string resourceMeterMissing = std::string(kResourceMeterMissing);
};

// Writes pattern into out (cleared first, its capacity kept) with %1..%9 replaced by the
// values in their order; a % before anything else, or a number with no value, stays as it is.
void fillIn(std::string& out, std::string_view pattern,
            std::initializer_list<std::string_view> values);

// The tooltips, written into out (cleared first, its capacity kept).
void cpuTooltip(std::string& out, std::int32_t load, std::string_view pattern);
// Bytes in, whole MB (1024 * 1024, to the nearest, halves up) out.
void physicalTooltip(std::string& out, std::uint64_t total, std::uint64_t available,
                     std::int32_t usage, std::string_view separator, std::string_view pattern);
void virtualTooltip(std::string& out, std::uint64_t total, std::uint64_t available,
                    std::int32_t usage, std::string_view separator, std::string_view pattern);
void driveTooltip(std::string& out, std::string_view drive, std::int64_t total, std::int64_t free,
                  std::string_view separator, std::string_view pattern);

} // namespace vnovla::monitors
