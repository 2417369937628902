// The gauges' readings against the machine itself: each agrees with what the kernel's files
// and df say over the same moment.

#include "fakes/fake_monitors.h"
#include "monitors/monitors_presenter.h"
#include "platform/linux/canberra_sound.h"
#include "platform/linux/linux_readings.h"
#include "platform/linux/unix_drives.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace vnovla::test {
namespace {

using platform::linux_desktop::LinuxReadings;
using platform::linux_desktop::localDrives;

// One reading of the /proc/stat summary line. busy and total are summed time counters since boot,
// so only differences between two samples mean anything.
struct Sample
{
    double busy = 0;
    double total = 0;
};

// /proc/stat's summary line read the plain way, independent of the launcher's reader.
Sample cpuSample()
{
    std::ifstream stat("/proc/stat");
    std::string label;
    // The first word is the summary line's label; the next eight numbers are all added into total.
    stat >> label;
    Sample sample;
    double idle = 0;
    for (int field = 0; field < 8; ++field) {
        double value = 0;
        stat >> value;
        sample.total += value;
        // The fourth and fifth numbers, idle and iowait, are the only ones not counted as busy.
        if (field == 3 || field == 4)
            idle += value;
    }
    sample.busy = sample.total - idle;
    return sample;
}

// Finds the line whose key is name followed by a colon and turns its kilobytes into bytes. A name
// not found gives 0.
std::uint64_t meminfoBytes(const std::string& name)
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t value = 0;
    std::string unit;
    while (meminfo >> key >> value >> unit) {
        if (key == name + ":")
            return value * 1024;
    }
    return 0;
}

TEST(LinuxReadings, cpuLoadAgreesWithProcStatUnderABusyChild)
{
    // The child spins for ever on one processor, and volatile keeps the loop from being optimised
    // away. The parent kills and reaps it once it has measured.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        volatile unsigned spin = 0;
        for (;;)
            spin = static_cast<unsigned>(spin) + 1;
    }
    LinuxReadings readings(localDrives);
    // The first call after a short wait gives the reader its starting point. The second call, a
    // second later, then covers nearly the same span as the before and after samples.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    readings.GetCpuBurdenPer();
    const Sample before = cpuSample();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Sample after = cpuSample();
    const int load = readings.GetCpuBurdenPer();
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    const double expected = (after.busy - before.busy) / (after.total - before.total) * 100;
    EXPECT_NEAR(load, expected, 5);
    // One spinning child fills one processor, which is 100 divided by the processor count percent
    // of the machine. With 4 processors that is 25, and at least 15 must show.
    const long processors = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
    EXPECT_GE(load, 100.0 / static_cast<double>(processors) * 0.6) << "the busy child shows";
}

TEST(LinuxReadings, memoryAgreesWithMeminfo)
{
    // Total physical memory must equal MemTotal exactly. Available memory may drift by 1 % of the
    // total between the two reads.
    LinuxReadings readings(localDrives);
    const platform::MemoryStatus status = readings.memoryStatus();
    const double total = static_cast<double>(meminfoBytes("MemTotal"));
    EXPECT_EQ(static_cast<double>(status.totalPhysical), total);
    EXPECT_NEAR(static_cast<double>(status.availablePhysical),
                static_cast<double>(meminfoBytes("MemAvailable")), total * 0.01);

    // Virtual memory is the machine's commit charge, not this process's address space.
    const double limit = static_cast<double>(meminfoBytes("CommitLimit"));
    EXPECT_EQ(static_cast<double>(status.totalVirtual), limit);
    const double committed = static_cast<double>(meminfoBytes("Committed_AS"));
    // Available virtual memory is the commit limit less what is committed, never below zero,
    // within 1 % of the limit.
    EXPECT_NEAR(static_cast<double>(status.availableVirtual), std::max(0.0, limit - committed),
                limit * 0.01);
}

TEST(LinuxReadings, driveSpaceAgreesWithDf)
{
    LinuxReadings readings(localDrives);
    const std::int64_t total = readings.GetDiskSpace("/", platform::DiskSpaceKind::Total);
    // FreeToCaller is compared with df's avail column, not with the raw free blocks.
    const std::int64_t free = readings.GetDiskSpace("/", platform::DiskSpaceKind::FreeToCaller);
    // -B1 makes df report bytes, and tail -1 drops its header line.
    FILE* df = popen("df -B1 --output=size,avail / | tail -1", "r");
    ASSERT_NE(df, nullptr);
    long long dfSize = 0;
    long long dfAvail = 0;
    ASSERT_EQ(fscanf(df, "%lld %lld", &dfSize, &dfAvail), 2);
    pclose(df);
    EXPECT_NEAR(static_cast<double>(total), static_cast<double>(dfSize), dfSize * 0.01);
    EXPECT_NEAR(static_cast<double>(free), static_cast<double>(dfAvail), dfSize * 0.01);
}

TEST(LinuxReadings, oddPathsAreMeasuredAndMissingOnesFail)
{
    TempDir dir;
    // The name holds a blank and raw 0xff 0xfe bytes. Made inside dir, the folder lies on the same
    // file system, so statvfs of dir gives the expected total.
    const std::string odd = (dir.path() / "with blank \xff\xfe").string();
    ASSERT_EQ(mkdir(odd.c_str(), 0700), 0);
    LinuxReadings readings(localDrives);
    struct statvfs expected
    {
    };
    ASSERT_EQ(statvfs(dir.path().c_str(), &expected), 0);
    EXPECT_EQ(readings.GetDiskSpace(odd, platform::DiskSpaceKind::Total),
              static_cast<std::int64_t>(expected.f_blocks * expected.f_frsize));
    // A path that does not exist gives kDiskSpaceFailed, while a kind outside the enumeration
    // gives 0.
    EXPECT_EQ(readings.GetDiskSpace(odd + "/gone", platform::DiskSpaceKind::Total),
              platform::kDiskSpaceFailed);
    EXPECT_EQ(readings.GetDiskSpace(odd, static_cast<platform::DiskSpaceKind>(7)), 0);
}

TEST(LinuxReadings, driveListStartsAtTheRootWithReadableLabels)
{
    LinuxReadings readings(localDrives);
    const std::vector<platform::Drive> drives = readings.drives();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front().path, "/");
    for (const platform::Drive& drive : drives) {
        // rfind with a start of 0 only matches at the beginning, so no drive may lie under /proc
        // or /sys.
        EXPECT_NE(drive.path.rfind("/proc", 0), 0u) << drive.path;
        EXPECT_NE(drive.path.rfind("/sys", 0), 0u) << drive.path;
        EXPECT_FALSE(drive.label.empty());
    }
}

// Real file systems mounted by the test, in a mount namespace of this process's own: nothing
// outside it sees them, and they go with the process however it ends.
class DriveMounts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // unshare runs once per process, and its result is kept in a static. Later tests run in
        // the same namespace, or are skipped for the same reason.
        static const std::string refused = [] {
            if (unshare(CLONE_NEWNS) != 0)
                return std::string("no mount namespace of its own (root is needed): ") +
                       std::strerror(errno);
            // Or the mounts would reach the rest of the machine.
            if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return std::string("cannot make the mounts private: ") + std::strerror(errno);
            return std::string();
        }();
        if (!refused.empty())
            GTEST_SKIP() << refused;
    }
    // The folder can only go once nothing is mounted in it.
    void TearDown() override
    {
        // Unmounted newest first, so a mount made inside an earlier one goes before it. MNT_DETACH
        // lets a busy mount go too.
        for (auto folder = mounted.rbegin(); folder != mounted.rend(); ++folder)
            umount2(folder->c_str(), MNT_DETACH);
    }

    bool mountAt(const char* source, const std::string& folder, const char* type,
                 unsigned long flags)
    {
        // Only a successful mount is recorded for TearDown.
        if (mount(source, folder.c_str(), type, flags, nullptr) != 0)
            return false;
        mounted.push_back(folder);
        return true;
    }

    // An ext4 file system of 8 MiB in an image file, mounted at folder through a loop device,
    // with a file of used bytes on it.
    void mountImage(const std::string& folder, std::uintmax_t used = 0)
    {
        // Each image gets its own numbered file in dir. 8 << 20 bytes is 8 MiB.
        const std::string image = (dir / ("image" + std::to_string(++images))).string();
        std::filesystem::resize_file(writeEmpty(image), 8 << 20);
        // mkfs.ext4 and mount often live in the sbin folders, which an ordinary PATH may lack.
        const std::string path = "PATH=$PATH:/usr/sbin:/sbin ";
        // GTEST_SKIP here only returns from this helper, so each caller checks IsSkipped before
        // going on.
        if (std::system((path + "mkfs.ext4 -q -F " + image + " >/dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << "mkfs.ext4 (e2fsprogs) cannot make a file system";
        if (std::system(
                (path + "mount -o loop " + image + " " + folder + " 2>/dev/null").c_str()) != 0)
            GTEST_SKIP() << "no loop device to mount a file system on";
        // The folder is recorded only after the mount succeeded. The used bytes are written as one
        // file of that many letters.
        mounted.push_back(folder);
        if (used > 0)
            writeBytes(folder + "/data", std::string(used, 'x'));
    }
    static std::string writeEmpty(const std::string& file)
    {
        // resize_file needs an existing file, so the image is first created empty.
        writeBytes(file, "");
        return file;
    }
    static std::uint64_t deviceOf(const std::string& path)
    {
        struct stat status
        {
        };
        // A path that cannot be stat'ed gives device 0.
        return stat(path.c_str(), &status) == 0 ? status.st_dev : 0;
    }

    TempDir dir;
    int images = 0;
    std::vector<std::string> mounted;
};

// A separate /srv (one of the folders GLib counts as the system's own) is a drive; a second
// mount of the same device and a memory file system are not.
TEST_F(DriveMounts, everyLocalFileSystemOnceWhereverItIsMounted)
{
    mountImage("/srv");
    if (IsSkipped())
        return;
    const std::string again = (dir / "again").string();
    const std::string memory = (dir / "memory").string();
    std::filesystem::create_directory(again);
    std::filesystem::create_directory(memory);
    // The bind mount shows the device of /srv at a second folder, and the tmpfs is a memory file
    // system. Neither may add a drive.
    ASSERT_TRUE(mountAt("/srv", again, nullptr, MS_BIND));
    ASSERT_TRUE(mountAt("tmpfs", memory, "tmpfs", 0));

    const std::vector<platform::Drive> drives = localDrives();
    std::vector<std::string> paths;
    for (const platform::Drive& drive : drives)
        paths.push_back(drive.path);
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.front(), "/");
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/srv"), 1);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), again), 0) << "the same device again";
    EXPECT_EQ(std::count(paths.begin(), paths.end(), memory), 0) << "a memory file system";
    // Each listed device must match what stat gives for that drive's folder at this moment.
    for (const platform::Drive& drive : drives)
        EXPECT_EQ(drive.device, deviceOf(drive.path)) << drive.path;
}

// A drive unmounted while chosen shows an empty bar and its last tooltip, not the figures of
// the file system its folder now lies on; so does another file system mounted in its place.
TEST_F(DriveMounts, anUnmountedDriveFailsInsteadOfShowingAnother)
{
    const std::string disk = (dir / "disk").string();
    std::filesystem::create_directory(disk);
    // 4 MiB is written into the 8 MiB file system, so the bar must pass 40 once measured.
    mountImage(disk, 4 << 20);
    if (IsSkipped())
        return;
    LinuxReadings readings(localDrives);
    FakeMonitorsView view;
    monitors::MonitorsPresenter presenter(readings, view, ",");
    // The double click fills the view's drive list. The row labelled with disk is chosen, and a
    // tick then measures it.
    presenter.PicDrive_DblClick();
    const auto row = std::find(view.driveLabels.begin(), view.driveLabels.end(), disk);
    ASSERT_NE(row, view.driveLabels.end());
    presenter.Drive1_Change(static_cast<int>(row - view.driveLabels.begin()));
    presenter.tick();
    const std::string measured = view[monitors::Gauge::Drive].tooltip;
    // The tooltip must start with the fixed prefix that names this folder. It is kept to compare
    // against after the unmount.
    EXPECT_EQ(measured.rfind("ﾄﾞﾗｲﾌﾞ" + disk + " 空", 0), 0u) << measured;
    EXPECT_GT(view[monitors::Gauge::Drive].percent, 40) << measured;

    // After the unmount, disk lies on dir's file system again. The reading must fail, giving 0 and
    // the old tooltip, rather than that file system's figures.
    ASSERT_EQ(umount(disk.c_str()), 0);
    presenter.tick();
    EXPECT_EQ(view[monitors::Gauge::Drive].percent, 0);
    EXPECT_EQ(view[monitors::Gauge::Drive].tooltip, measured);

    // Another file system mounted at the same folder must not be taken for the drive either.
    ASSERT_TRUE(mountAt("tmpfs", disk, "tmpfs", 0));
    presenter.tick();
    EXPECT_EQ(view[monitors::Gauge::Drive].percent, 0);
    EXPECT_EQ(view[monitors::Gauge::Drive].tooltip, measured);
}

TEST(CanberraSound, waveFilesThatCannotPlayAreReported)
{
    TempDir dir;
    writeBytes(dir / "notes.wav", "not a sound at all");
    platform::linux_desktop::CanberraSound sound;
    // An empty path, a missing file, a folder and a file that holds no sound must each report
    // failure.
    for (const std::string& path : {std::string(), (dir / "missing.wav").string(),
                                    dir.path().string(), (dir / "notes.wav").string()})
        EXPECT_FALSE(sound.playWave(path)) << path;
}

} // namespace
} // namespace vnovla::test
