/*
 * Reads the gauges from /proc/stat, /proc/meminfo and statvfs. The two kernel files stay open and
 * are reread from offset zero into one shared buffer. CPU burden is the busy share between two
 * consecutive samples. A statvfs answer is kept for one further question about the same path.
 */
#include "platform/linux/linux_readings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>
#include <utility>

namespace vnovla::platform::linux_desktop {

// Opened once with O_CLOEXEC so that started programs do not inherit them; a failed open leaves
// -1, which readStart reads as empty.
LinuxReadings::LinuxReadings(std::function<std::vector<Drive>()> listDrives)
    : listDrives_(std::move(listDrives)), stat_(::open("/proc/stat", O_RDONLY | O_CLOEXEC)),
      meminfo_(::open("/proc/meminfo", O_RDONLY | O_CLOEXEC))
{
    lastStatsPath_.reserve(256);
    // The first reading then covers the time since the window came up.
    previous_ = monitors::parseCpuTimes(readStart(stat_));
}

LinuxReadings::~LinuxReadings()
{
    for (const int file : {stat_, meminfo_}) {
        if (file >= 0)
            ::close(file);
    }
}

// The view points into buffer_ and is overwritten by the next call; text past its 8192 bytes is
// cut off.
std::string_view LinuxReadings::readStart(int file)
{
    if (file < 0)
        return {};
    std::size_t filled = 0;
    while (filled < buffer_.size()) {
        const std::size_t wanted = buffer_.size() - filled;
        const ssize_t got =
            ::pread(file, buffer_.data() + filled, wanted, static_cast<off_t>(filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
        // The kernel writes these files whole for every read, and hands over all it wrote that
        // fits: a read that comes back short has reached the end. Asking once more to hear so
        // would have the kernel write the whole file again, every second.
        if (static_cast<std::size_t>(got) < wanted)
            break;
    }
    return std::string_view(buffer_.data(), filled);
}

std::int32_t LinuxReadings::GetCpuBurdenPer()
{
    const std::optional<monitors::CpuTimes> now = monitors::parseCpuTimes(readStart(stat_));
    if (!now) {
        // A failed sample drops the previous one, so the next good sample yields 0 instead of a
        // share spanning the gap.
        previous_.reset();
        return 0;
    }
    const std::int32_t percent = previous_ ? monitors::busyPercent(*previous_, *now) : 0;
    previous_ = now;
    return percent;
}

MemoryStatus LinuxReadings::memoryStatus()
{
    return monitors::memoryFromMeminfo(readStart(meminfo_));
}

bool LinuxReadings::isMounted(const Drive& drive)
{
    // A drive without a recorded device counts as mounted; otherwise the path must still sit on
    // that device, which a mount or unmount over it changes.
    if (drive.device == 0)
        return true;
    struct stat status
    {
    };
    return ::stat(drive.path.c_str(), &status) == 0 &&
           static_cast<std::uint64_t>(status.st_dev) == drive.device;
}

std::int64_t LinuxReadings::GetDiskSpace(const std::string& path, DiskSpaceKind kind)
{
    // Each call clears the flag, so an answer serves its own call and at most one more: Total of /
    // runs statvfs, FreeToCaller of / reuses it, and the next Total of / asks again.
    const bool reuse = lastStatsUnused_ && path == lastStatsPath_;
    lastStatsUnused_ = false;
    if (!reuse) {
        if (::statvfs(path.c_str(), &lastStats_) != 0)
            return kDiskSpaceFailed;
        lastStatsPath_ = path;
        lastStatsUnused_ = true;
    }
    const struct statvfs& stats = lastStats_;
    const auto bytes = [&stats](fsblkcnt_t blocks) {
        // Blocks times the fragment size, multiplied in 64 unsigned bits before the conversion to
        // signed.
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(blocks) * stats.f_frsize);
    };
    switch (kind) {
    case DiskSpaceKind::Total:
        return bytes(stats.f_blocks);
    case DiskSpaceKind::FreeToCaller:
        return bytes(stats.f_bavail);
    case DiskSpaceKind::TotalFree:
        return bytes(stats.f_bfree);
    }
    return 0;
}

std::vector<Drive> LinuxReadings::drives()
{
    // Without a drive lister the root alone is offered, its path and name both "/".
    return listDrives_ ? listDrives_() : std::vector<Drive>{Drive{"/", "/"}};
}

} // namespace vnovla::platform::linux_desktop
