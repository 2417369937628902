/*
 * Tests the system monitor gauges in four layers. Pure rules cover rounding, bar width in pixels,
 * thousands grouping, default colours and megabyte tooltips. Parsers turn kernel /proc text into
 * CPU times and memory counts, and a mount-table filter chooses which drives a user can pick. A
 * presenter reads fake readings on each tick and sends tooltips, percentages and backgrounds to a
 * fake view only when they differ from what it last sent, and lets the measured drive be chosen
 * from a list.
 */
#include "fakes/fake_monitors.h"
#include "monitors/gauge_rules.h"
#include "monitors/monitors_presenter.h"
#include "monitors/mount_table.h"
#include "monitors/proc_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace vnovla::test {
namespace {

using monitors::Gauge;

// Bytes in one megabyte, 1,048,576; the tooltip sizes count in these units.
constexpr std::uint64_t kMb = std::uint64_t{1024} * 1024;

// ---- Arithmetic ---------------------------------------------------------------------------

TEST(GaugeRules, roundsHalvesToEvenAndGuardsTheUnrepresentable)
{
    struct Row
    {
        double value;
        std::int32_t rounded;
    };
    // 62.5 goes to 62 and 63.5 to 64, the even neighbour; -0.5 goes to 0; 1e300 and NaN fit no
    // int32 and give 0.
    for (const Row row : {Row{62.5, 62}, Row{63.5, 64}, Row{69.6, 70}, Row{-0.5, 0}, Row{1e300, 0},
                          Row{std::nan(""), 0}})
        EXPECT_EQ(monitors::roundHalfEven(row.value), row.rounded) << row.value;
}

TEST(GaugeRules, barCoversItsShareOfTheWidthClippedToTheBox)
{
    struct Row
    {
        int width;
        std::int32_t percent;
        int pixels;
    };
    // Pixels are width times percent over 100, clipped to 0..width: 48 at 75% is 36, 150% gives
    // 48, -20% gives 0, and 50 at 1% (half a pixel) still draws 1.
    for (const Row row : {Row{48, 75, 36}, Row{48, 0, 0}, Row{48, 100, 48}, Row{48, 150, 48},
                          Row{48, -20, 0}, Row{0, 50, 0}, Row{50, 1, 1}})
        EXPECT_EQ(monitors::barWidth(row.width, row.percent), row.pixels)
            << row.width << " " << row.percent;
}

// The design colours as the window has always been built with them, written once in the
// colour scheme.
TEST(GaugeRules, defaultColoursAreTheStandardSchemesPairs)
{
    using monitors::Gauge;
    // Cpu's second number is the background the presenter test expects at start.
    const std::pair<Gauge, options::ColourPair> rows[] = {
        {Gauge::Cpu, {16761024, 12582912}},  {Gauge::Physical, {12648384, 32768}},
        {Gauge::Virtual, {16761087, 16512}}, {Gauge::System, {12632256, 0}},
        {Gauge::Gdi, {12632319, 16512}},     {Gauge::User, {16777152, 8421376}},
        {Gauge::Drive, {12648447, 32896}},
    };
    for (const auto& [gauge, colours] : rows)
        EXPECT_EQ(monitors::defaultColours(gauge), colours) << static_cast<int>(gauge);
}

TEST(GaugeRules, thousandsAreGroupedWithTheGivenSeparator)
{
    struct Row
    {
        std::uint64_t value;
        const char* text;
    };
    // Digits are grouped in threes from the right, e.g. 134217728 becomes "134.217.728".
    for (const Row row :
         {Row{0, "0"}, Row{999, "999"}, Row{1000, "1.000"}, Row{134217728, "134.217.728"}}) {
        std::string out;
        monitors::appendGrouped(out, row.value, ".");
        EXPECT_EQ(out, row.text);
    }
}

// "#,##0" shows the nearest whole number, halves away from zero, in every tooltip's MB.
TEST(GaugeRules, megabytesInTooltipsRoundToNearest)
{
    struct Row
    {
        std::uint64_t bytes;
        const char* shown;
    };
    const Row rows[] = {
        {512 * kMb + 3 * kMb / 4, "513"},             // 512.75
        {258019 * kMb + 6 * kMb / 10 + 1, "258,020"}, // 258,019.6
        {kMb / 2, "1"},                               // a half goes up
        {kMb / 2 - 1, "0"},
        {1023 * kMb + kMb / 2, "1,024"},
        {999 * kMb + kMb / 2 - 1, "999"},
        {0, "0"},
        {~std::uint64_t{0}, "17,592,186,044,416"}, // no overflow at the top
    };
    // The default wording is the Japanese text the expected strings spell out.
    const monitors::TooltipWording japanese;
    for (const Row& row : rows) {
        std::string physical;
        // Total and free are both the row's bytes, so the figure appears twice and use is 0%.
        monitors::physicalTooltip(physical, row.bytes, row.bytes, 0, ",", japanese.physical);
        EXPECT_EQ(physical,
                  std::string("物理ﾒﾓﾘ 総") + row.shown + "Mb 空" + row.shown + "Mb 使用率0%")
            << row.bytes;
        // driveTooltip takes signed 64-bit sizes, so the all-ones value past int64's maximum is
        // only checked for physical memory.
        if (row.bytes > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            continue;
        std::string drive;
        const auto bytes = static_cast<std::int64_t>(row.bytes);
        monitors::driveTooltip(drive, "/", bytes, bytes, ",", japanese.drive);
        EXPECT_EQ(drive, std::string("ﾄﾞﾗｲﾌﾞ/ 空") + row.shown + "MB 総" + row.shown + "MB 0%使用")
            << row.bytes;
    }
}

// ---- Kernel text --------------------------------------------------------------------------

TEST(ProcText, cpuLineOfAnyKernelOrNothing)
{
    struct Row
    {
        const char* text;
        std::optional<monitors::CpuTimes> times;
    };
    // CpuTimes holds busy and total: 10+0+10 busy and 10+0+10+70+10 total gives {20, 100}, so the
    // fifth field counts as idle.
    const Row rows[] = {
        {"cpu  10 0 10 70 10 0 0 0 0 0\ncpu0 1 2 3 4\n", monitors::CpuTimes{20, 100}},
        {"cpu  10 0 10 80\n", monitors::CpuTimes{20, 100}}, // an old kernel's four fields
        {"cpu0 1 2 3 4\n", std::nullopt},                   // no summary line
        {"cpu  10 0 10\n", std::nullopt},                   // cut short
        {"cpu  10 x 10 80\n", std::nullopt},
        {"cpu  10 0 10 -80\n", std::nullopt},
        {"", std::nullopt},
        {"cpu  18446744073709551615 1 0 0\n", std::nullopt}, // sums past 64 bits
    };
    for (const Row& row : rows)
        EXPECT_EQ(monitors::parseCpuTimes(row.text), row.times) << row.text;
}

TEST(ProcText, busyShareBetweenSamples)
{
    // (45-20) busy over (200-100) total is 25%; no elapsed time or counters going back give 0.
    EXPECT_EQ(monitors::busyPercent({20, 100}, {45, 200}), 25);
    EXPECT_EQ(monitors::busyPercent({20, 100}, {20, 100}), 0) << "no time passed";
    EXPECT_EQ(monitors::busyPercent({20, 100}, {10, 50}), 0) << "counters reset";
}

TEST(ProcText, kilobyteFieldsNeedTheirUnit)
{
    const char* meminfo = "MemTotal:       524288 kB\nMemFree: 1 kB\nMemAvailable:   131072 kB\n";
    // 524288 kB times 1024 is 512 MB in bytes; "Mem" alone must not match longer names.
    EXPECT_EQ(monitors::kilobyteField(meminfo, "MemTotal"), 512 * kMb);
    EXPECT_EQ(monitors::kilobyteField(meminfo, "MemAvailable"), 128 * kMb);
    EXPECT_EQ(monitors::kilobyteField(meminfo, "Mem"), std::nullopt);
    EXPECT_EQ(monitors::kilobyteField("MemTotal:  5242", "MemTotal"), std::nullopt) << "cut";
    EXPECT_EQ(monitors::kilobyteField("MemTotal: 12 pages", "MemTotal"), std::nullopt);
    EXPECT_EQ(monitors::kilobyteField("", "MemTotal"), std::nullopt);
}

// Virtual memory is the commit charge: what the kernel promised against what it will promise.
TEST(ProcText, memoryCountsFromMeminfo)
{
    struct Row
    {
        const char* meminfo;
        platform::MemoryStatus status;
    };
    // Status is total, available, commit limit, and limit minus committed: 2097152-1572864 kB
    // leaves 512 MB; a charge above the limit gives 0, not a wrapped value.
    const Row rows[] = {
        {"MemTotal: 524288 kB\nMemFree: 1024 kB\nMemAvailable: 131072 kB\n"
         "CommitLimit: 2097152 kB\nCommitted_AS: 1572864 kB\n",
         {512 * kMb, 128 * kMb, 2048 * kMb, 512 * kMb}},
        // Promised past the limit, as the kernel's default overcommit allows: none free.
        {"MemTotal: 1024 kB\nMemAvailable: 1024 kB\nCommitLimit: 1024 kB\n"
         "Committed_AS: 4096 kB\n",
         {kMb, kMb, kMb, 0}},
        // An old kernel without MemAvailable; no commit counts leave the virtual pair at 0.
        {"MemTotal: 2048 kB\nMemFree: 1024 kB\n", {2 * kMb, kMb, 0, 0}},
        {"MemTotal: 2048 kB\nMemAvailable: 1024 kB\nCommitLimit: 4096 kB\n", {2 * kMb, kMb, 0, 0}},
        {"", {}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(monitors::memoryFromMeminfo(row.meminfo), row.status) << row.meminfo;
}

// ---- Drive list ---------------------------------------------------------------------------

TEST(MountTable, everyLocalFileSystemAUserKeepsDataOnOnce)
{
    struct Row
    {
        const char* path;
        const char* type;
        const char* source;
        bool system;
        bool listed;
    };
    const Row rows[] = {
        {"/proc", "proc", "proc", false, false},
        {"/sys/fs/cgroup", "cgroup2", "cgroup2", false, false},
        {"/dev/shm", "tmpfs", "tmpfs", true, false},
        {"/run/user/1000", "tmpfs", "tmpfs", true, false},
        {"/run/user/1000/gvfs", "fuse.gvfsd-fuse", "gvfsd-fuse", false, false},
        {"/boot", "ext4", "/dev/sda1", false, true},
        {"/home", "ext4", "/dev/sda3", false, true},
        {"/srv/www", "ext4", "/dev/sda3", false, false},        // a bind mount of /home's device
        {"/home/me/@data", "btrfs", "/dev/sda2", false, false}, // the root's device again
        {"/var", "xfs", "/dev/mapper/vg-var", false, true},
        {"/opt", "zfs", "rpool/opt", false, true},
        {"/boot/efi", "vfat", "/dev/sda4", false, true},
        {"/tmp", "tmpfs", "tmpfs", true, false},
        {"/snap/core22/1380", "squashfs", "/dev/loop3", false, false},
        {"/var/lib/snapd/hostfs", "ext4", "/dev/sda5", false, false},
        {"/tmp/.mount_AppXYZ", "fuse.squashfuse", "App.AppImage", false, false},
        {"/mnt/nas", "nfs4", "nas:/export", false, false},
        {"/home/me/remote", "fuse.sshfs", "me@host:", false, false},
        {"/run/media/me/USB", "vfat", "/dev/sdb1", false, true},
        {"/media/me/DISK", "ext4", "/dev/sdc1", false, false}, // hidden by the next
        {"/media/me/DISK", "ntfs3", "/dev/sdc2", false, true},
        {"/home/me/ローカル", "ext4", "/dev/loop5", false, true},
    };
    // Each entry is path, path again, type, source and the system flag.
    std::vector<monitors::MountEntry> table;
    // The root comes late in a container's table, on an overlay the desktop calls the system's.
    table.push_back({"/", "/", "btrfs", "/dev/sda2", false});
    // The root always leads, then each row marked listed, in table order; a path mounted twice
    // keeps only the later mount.
    std::vector<platform::Drive> expected{{"/", "/", 0}};
    for (const Row& row : rows) {
        table.push_back({row.path, row.path, row.type, row.source, row.system});
        if (row.listed)
            expected.push_back({row.path, row.path, 0});
    }
    EXPECT_EQ(monitors::userDrives(table), expected);

    // The root moves to the end and becomes a system overlay, yet still comes first as plain "/".
    std::rotate(table.begin(), table.begin() + 1, table.end());
    table.back() = {"/", "/", "overlay", "overlay", true};
    EXPECT_EQ(monitors::userDrives(table).front(), (platform::Drive{"/", "/", 0}));
    // Even an empty table yields the root.
    EXPECT_EQ(monitors::userDrives({}), (std::vector<platform::Drive>{{"/", "/", 0}}));
}

// ---- Presenter ----------------------------------------------------------------------------

class MonitorsFixture : public ::testing::Test
{
protected:
    FakeReadings readings;
    FakeMonitorsView view;
    // "," is the thousands separator, as in "2,048".
    monitors::MonitorsPresenter presenter{readings, view, ","};
};

TEST_F(MonitorsFixture, tooltipsAndBarsAsTheReadingsGiveThem)
{
    readings.cpu = 37;
    // Memory is total, available, commit limit, free virtual: physical (512-128)/512 is 75%,
    // virtual (2048-1024)/2048 is 50%.
    readings.memory = {512 * kMb, 128 * kMb, 2048 * kMb, 1024 * kMb};
    readings.space["/"] = {800 * static_cast<std::int64_t>(kMb),
                           200 * static_cast<std::int64_t>(kMb)};
    presenter.start();

    EXPECT_EQ(view[Gauge::Cpu].tooltip, "CPU使用率 37%");
    EXPECT_EQ(view[Gauge::Cpu].percent, 37);
    EXPECT_EQ(view[Gauge::Cpu].background, 12582912);
    EXPECT_EQ(view[Gauge::Physical].tooltip, "物理ﾒﾓﾘ 総512Mb 空128Mb 使用率75%");
    EXPECT_EQ(view[Gauge::Physical].percent, 75);
    EXPECT_EQ(view[Gauge::Virtual].tooltip, "仮想ﾒﾓﾘ 総2,048Mb 空き1,024Mb 使用率50%");
    EXPECT_EQ(view[Gauge::Drive].tooltip, "ﾄﾞﾗｲﾌﾞ/ 空200MB 総800MB 75%使用");
    EXPECT_EQ(view[Gauge::Drive].percent, 75);
    // These gauges have no reading: a fixed tooltip and no bar is ever sent.
    for (Gauge gauge : {Gauge::System, Gauge::Gdi, Gauge::User}) {
        EXPECT_EQ(view[gauge].tooltip, "リソースメーターがインストールされていません");
        EXPECT_EQ(view[gauge].barCalls, 0) << "the design colours stay, with no bar";
    }
}

TEST_F(MonitorsFixture, roundingOfBarAndDriveTooltip)
{
    // 62.5 % and 63.5 % in use: halves go to the even neighbour.
    readings.memory = {1000 * kMb, 375 * kMb, 1000 * kMb, 365 * kMb};
    // 69.6 % in use draws 70 and reads 69.
    readings.space["/"] = {1000 * static_cast<std::int64_t>(kMb),
                           304 * static_cast<std::int64_t>(kMb)};
    presenter.tick();
    EXPECT_EQ(view[Gauge::Physical].percent, 62);
    EXPECT_EQ(view[Gauge::Virtual].percent, 64);
    EXPECT_EQ(view[Gauge::Drive].percent, 70);
    EXPECT_EQ(view[Gauge::Drive].tooltip, "ﾄﾞﾗｲﾌﾞ/ 空304MB 総1,000MB 69%使用");
}

TEST_F(MonitorsFixture, unreadableAndEmptyReadingsShowZero)
{
    readings.cpu = 0;
    // All-zero readings must give 0% rather than dividing by zero.
    readings.memory = {}; // a container without /proc/meminfo
    readings.space["/"] = {0, 0};
    presenter.tick();
    EXPECT_EQ(view[Gauge::Physical].tooltip, "物理ﾒﾓﾘ 総0Mb 空0Mb 使用率0%");
    EXPECT_EQ(view[Gauge::Physical].percent, 0);
    EXPECT_EQ(view[Gauge::Drive].tooltip, "ﾄﾞﾗｲﾌﾞ/ 空0MB 総0MB 0%使用");
    EXPECT_EQ(view[Gauge::Drive].percent, 0);
}

TEST_F(MonitorsFixture, overfullCpuReadingKeepsItsNumber)
{
    // The reading is not clipped here; only barWidth keeps the drawing inside the box.
    readings.cpu = 150;
    presenter.tick();
    EXPECT_EQ(view[Gauge::Cpu].tooltip, "CPU使用率 150%");
    EXPECT_EQ(view[Gauge::Cpu].percent, 150);
}

TEST_F(MonitorsFixture, nothingIsSentAgainWhenItReadsTheSame)
{
    readings.cpu = 10;
    readings.space["/"] = {100, 50};
    // The second tick reads the same values, so it sends nothing.
    presenter.tick();
    presenter.tick();
    EXPECT_EQ(view[Gauge::Cpu].barCalls, 1);
    EXPECT_EQ(view[Gauge::Cpu].tooltipCalls, 1);
    EXPECT_EQ(view[Gauge::Drive].barCalls, 1);

    readings.cpu = 11;
    presenter.tick();
    EXPECT_EQ(view[Gauge::Cpu].barCalls, 2);
    // Only the gauge whose reading changed is sent again.
    EXPECT_EQ(view[Gauge::Physical].barCalls, 1);
}

TEST_F(MonitorsFixture, backgroundsColourTheGaugeFromTheNextTick)
{
    presenter.tick();
    // A new background waits for the next tick, which sends the bar again with it.
    presenter.setBackground(Gauge::Cpu, 255);
    presenter.tick();
    EXPECT_EQ(view[Gauge::Cpu].background, 255);
    EXPECT_EQ(view[Gauge::Cpu].barCalls, 2);
    presenter.setBackground(Gauge::Cpu, options::kSystemWindowColour);
    presenter.tick();
    EXPECT_EQ(view[Gauge::Cpu].background, options::kSystemWindowColour)
        << "system colours pass on";
}

TEST_F(MonitorsFixture, vanishedDriveEmptiesTheBarAndKeepsTheTooltip)
{
    // The third value of each mount, 9 here, is what readings.unmounted names later.
    readings.mounted = {{"/", "/", 1}, {"/media/My Disk", "/media/My Disk", 9}};
    readings.space["/"] = {100 * static_cast<std::int64_t>(kMb),
                           50 * static_cast<std::int64_t>(kMb)};
    readings.space["/media/My Disk"] = {400 * static_cast<std::int64_t>(kMb),
                                        100 * static_cast<std::int64_t>(kMb)};
    presenter.tick();
    // Double-clicking the drive gauge opens the list on the drive being measured.
    presenter.PicDrive_DblClick();
    EXPECT_TRUE(view.driveListShown);
    EXPECT_EQ(view.driveLabels, (std::vector<std::string>{"/", "/media/My Disk"}));
    EXPECT_EQ(view.driveRow, 0);

    // Choosing a row closes the list; the next tick measures that drive, 100 free of 400 being 75%
    // used.
    presenter.Drive1_Change(1);
    EXPECT_FALSE(view.driveListShown);
    presenter.tick();
    EXPECT_EQ(view[Gauge::Drive].tooltip, "ﾄﾞﾗｲﾌﾞ/media/My Disk 空100MB 総400MB 75%使用");

    // Unmounted: its folder would answer with the figures of the file system under it.
    readings.unmounted = {9};
    readings.mounted.pop_back();
    // Cleared so the next tick can be shown to make no space query for the gone drive.
    readings.queried.clear();
    presenter.tick();
    // The bar empties while the tooltip keeps the last figures.
    EXPECT_EQ(view[Gauge::Drive].percent, 0);
    EXPECT_EQ(view[Gauge::Drive].tooltip, "ﾄﾞﾗｲﾌﾞ/media/My Disk 空100MB 総400MB 75%使用");
    EXPECT_TRUE(readings.queried.empty());
    // A query that fails gives the same.
    readings.unmounted.clear();
    readings.space.erase("/media/My Disk");
    presenter.tick();
    EXPECT_EQ(view[Gauge::Drive].percent, 0);
    EXPECT_EQ(view[Gauge::Drive].tooltip, "ﾄﾞﾗｲﾌﾞ/media/My Disk 空100MB 総400MB 75%使用");

    // The list still names the drive being measured, though it is gone.
    presenter.PicDrive_DblClick();
    EXPECT_EQ(view.driveLabels, (std::vector<std::string>{"/", "/media/My Disk"}));
    EXPECT_EQ(view.driveRow, 1);
    presenter.Drive1_Change(7); // a row no longer there changes nothing but closes the list
    EXPECT_FALSE(view.driveListShown);
    // The measured drive is unchanged after the out-of-range row.
    EXPECT_EQ(presenter.drive().path, "/media/My Disk");
}

} // namespace
} // namespace vnovla::test
