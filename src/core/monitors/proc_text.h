#pragma once

#include "platform/system_readings.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vnovla::monitors {

// Readers of the kernel's text files behind the gauges. They take whatever text a read gave,
// which in a container or on a strange kernel may be missing, cut short or laid out
// differently: anything they cannot read gives nothing, never a guess.

// The processor time counters of the summary "cpu" line of /proc/stat, in clock ticks.
struct CpuTimes
{
    std::uint64_t busy = 0;
    std::uint64_t total = 0;
    bool operator==(const CpuTimes&) const = default;
};
std::optional<CpuTimes> parseCpuTimes(std::string_view procStat);

// The share of busy time between two samples in percent, rounded to nearest; 0 when no
// time passed or a counter went backwards (a counter reset or a different machine).
std::int32_t busyPercent(const CpuTimes& before, const CpuTimes& after);

// A "Name:   1234 kB" field of /proc/meminfo or /proc/self/status, in bytes.
std::optional<std::uint64_t> kilobyteField(std::string_view text, std::string_view name);

// The memory gauges' counts from /proc/meminfo. Physical: the memory installed and what
// programs can still have without swapping (MemAvailable, or MemFree on kernels before 3.14).
// Virtual: the commit charge, the memory promised to every process against what the kernel
// is prepared to promise (CommitLimit, and CommitLimit - Committed_AS free; none free once
// the promises pass the limit, which the kernel allows unless told to enforce it). A pair
// that cannot be read stays 0.
platform::MemoryStatus memoryFromMeminfo(std::string_view meminfo);

} // namespace vnovla::monitors
