/*
 * Turns the text of /proc/stat and /proc/meminfo into the figures behind the gauges.
 * lineStartingWith finds a line by its prefix, and takeNumber reads one blank-separated unsigned
 * number. parseCpuTimes sums the counters of the summary line, and busyPercent compares two such
 * samples. kilobyteField turns a "Name: n kB" field into bytes for memoryFromMeminfo. Malformed or
 * overflowing text gives nullopt or zero rather than a partial figure.
 */
#include "monitors/proc_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace vnovla::monitors {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The next unsigned decimal number after blanks; the view moves past it.
std::optional<std::uint64_t> takeNumber(std::string_view& rest)
{
    while (!rest.empty() && isBlank(rest.front()))
        rest.remove_prefix(1);
    std::uint64_t value = 0;
    // from_chars for an unsigned type takes no sign, and it fails on a value past 2^64-1, so "-5"
    // and an overlong number both give nothing.
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (result.ec != std::errc())
        return std::nullopt;
    rest.remove_prefix(static_cast<std::size_t>(result.ptr - rest.data()));
    // Only a blank, a newline or the end may follow the digits, so "12ab" is refused rather than
    // read as 12.
    if (!rest.empty() && !isBlank(rest.front()) && rest.front() != '\n')
        return std::nullopt;
    return value;
}

std::string_view lineStartingWith(std::string_view text, std::string_view prefix)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // The text after the prefix on the first matching line; an empty view when no line
        // matches, which callers read as absent.
        if (line.substr(0, prefix.size()) == prefix)
            return line.substr(prefix.size());
        start = end + 1;
    }
    return {};
}

} // namespace

std::optional<CpuTimes> parseCpuTimes(std::string_view procStat)
{
    // user nice system idle iowait irq softirq steal [guest guest_nice]; guest time is
    // already inside user and nice, so it is not counted twice. Older kernels give only the
    // first four.
    std::string_view rest = lineStartingWith(procStat, "cpu ");
    if (rest.empty())
        return std::nullopt;
    constexpr int kCounted = 8;
    std::uint64_t fields[kCounted] = {};
    int read = 0;
    for (; read < kCounted; ++read) {
        const std::optional<std::uint64_t> value = takeNumber(rest);
        if (!value)
            break;
        fields[read] = *value;
    }
    // With fewer than four counters there is no idle field to subtract.
    if (read < 4)
        return std::nullopt;
    CpuTimes times;
    for (int i = 0; i < read; ++i) {
        // The check comes before the addition, so a sum past 2^64-1 gives nothing instead of
        // wrapping.
        if (fields[i] > std::numeric_limits<std::uint64_t>::max() - times.total)
            return std::nullopt;
        times.total += fields[i];
    }
    // idle and iowait are the time the processor had nothing to run.
    const std::uint64_t idle = fields[3] + (read > 4 ? fields[4] : 0);
    // This cannot underflow, because idle and iowait were both added into total.
    times.busy = times.total - idle;
    return times;
}

std::int32_t busyPercent(const CpuTimes& before, const CpuTimes& after)
{
    // For example, total going from 1000 to 1200 and busy from 300 to 350 gives 50 / 200 * 100 =
    // 25.
    if (after.total <= before.total || after.busy < before.busy)
        return 0;
    const double total = static_cast<double>(after.total - before.total);
    const double busy = static_cast<double>(after.busy - before.busy);
    if (busy > total)
        return 100;
    return static_cast<std::int32_t>(std::lround(busy / total * 100));
}

std::optional<std::uint64_t> kilobyteField(std::string_view text, std::string_view name)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // The colon must follow the name directly, so "Mem" never matches "MemTotal:".
        if (line.size() <= name.size() || line.substr(0, name.size()) != name ||
            line[name.size()] != ':')
            continue;
        line.remove_prefix(name.size() + 1);
        const std::optional<std::uint64_t> value = takeNumber(line);
        while (!line.empty() && isBlank(line.front()))
            line.remove_prefix(1);
        // Without the unit the line was cut short or means something else.
        if (!value || line != "kB" || *value > std::numeric_limits<std::uint64_t>::max() / 1024)
            return std::nullopt;
        return *value * 1024;
    }
    return std::nullopt;
}

platform::MemoryStatus memoryFromMeminfo(std::string_view meminfo)
{
    platform::MemoryStatus status;
    const std::optional<std::uint64_t> total = kilobyteField(meminfo, "MemTotal");
    std::optional<std::uint64_t> available = kilobyteField(meminfo, "MemAvailable");
    if (!available)
        available = kilobyteField(meminfo, "MemFree");
    if (total && available) {
        status.totalPhysical = *total;
        // Clamping keeps availablePhysical no greater than totalPhysical, even on odd readings.
        status.availablePhysical = std::min(*available, *total);
    }
    const std::optional<std::uint64_t> limit = kilobyteField(meminfo, "CommitLimit");
    const std::optional<std::uint64_t> committed = kilobyteField(meminfo, "Committed_AS");
    if (limit && committed) {
        status.totalVirtual = *limit;
        status.availableVirtual = *committed < *limit ? *limit - *committed : 0;
    }
    return status;
}

} // namespace vnovla::monitors
