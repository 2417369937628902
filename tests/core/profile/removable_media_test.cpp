// Profiles on file systems without hard links or permissions: a FAT or exFAT USB stick, where
// portable use keeps them, and FUSE file systems that refuse hard links. Each file system is
// really mounted for the test; where this machine cannot mount one, the test says why.

#include "profile/profile_backup.h"
#include "profile/profile_file.h"
#include "profile/profile_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace vnovla::profile {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// Runs a program found on PATH, its output going to `log`; its exit status, or -1.
int run(const std::vector<std::string>& args, const std::filesystem::path& log)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool isMountPoint(const std::filesystem::path& folder)
{
    struct stat inner
    {
    };
    struct stat outer
    {
    };
    return ::stat(folder.c_str(), &inner) == 0 &&
           ::stat(folder.parent_path().c_str(), &outer) == 0 && inner.st_dev != outer.st_dev;
}

bool waitForMount(const std::filesystem::path& folder)
{
    for (int i = 0; i < 500 && !isMountPoint(folder); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return isMountPoint(folder);
}

enum class Kind { Vfat, Exfat, NoLinks };

std::string nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Vfat:
        return "vfat";
    case Kind::Exfat:
        return "exfat";
    case Kind::NoLinks:
        return "fuseWithoutHardLinks";
    }
    return {};
}

// A freshly made file system of the kind asked, mounted on a folder of its own until the
// object goes away. skipReason() says why it could not be when it could not.
class MountedFileSystem
{
public:
    explicit MountedFileSystem(Kind kind)
    {
        std::filesystem::create_directory(mountPoint());
        switch (kind) {
        case Kind::Vfat:
            mountVfat();
            break;
        case Kind::Exfat:
            mountExfat();
            break;
        case Kind::NoLinks:
            mountNoLinks();
            break;
        }
        if (skipReason_.empty() && !waitForMount(mountPoint()))
            skipReason_ = "the file system did not appear at its mount point: " + log();
    }
    ~MountedFileSystem()
    {
        if (helper_ > 0) {
            ::kill(helper_, SIGTERM);
            int status = 0;
            ::waitpid(helper_, &status, 0);
        }
        if (isMountPoint(mountPoint()) && ::umount2(mountPoint().c_str(), MNT_DETACH) != 0)
            run({"fusermount3", "-u", "-z", mountPoint().string()}, dir_ / "log");
        if (!loopDevice_.empty())
            run({"losetup", "-d", loopDevice_}, dir_ / "log");
    }
    MountedFileSystem(const MountedFileSystem&) = delete;
    MountedFileSystem& operator=(const MountedFileSystem&) = delete;

    std::filesystem::path root() const { return dir_ / "mnt"; }
    const std::string& skipReason() const { return skipReason_; }

private:
    std::filesystem::path mountPoint() const { return dir_ / "mnt"; }
    std::filesystem::path image() const { return dir_ / "image"; }
    std::string log() const { return readBytes(dir_ / "log"); }

    bool makeImage(const std::vector<std::string>& mkfs)
    {
        std::filesystem::resize_file(writeEmpty(image()), 32 * 1024 * 1024);
        std::vector<std::string> args = mkfs;
        args.push_back(image().string());
        if (run(args, dir_ / "log") == 0)
            return true;
        skipReason_ =
            mkfs[0] + " is missing or failed (scripts/deps.sh test installs it): " + log();
        return false;
    }
    static std::filesystem::path writeEmpty(const std::filesystem::path& file)
    {
        writeBytes(file, "");
        return file;
    }

    void mountVfat()
    {
        if (!makeImage({"mkfs.fat"}))
            return;
        // The kernel's own driver where it is there and we may mount; fusefat elsewhere.
        if (::geteuid() == 0 &&
            run({"mount", "-t", "vfat", "-o", "loop", image().string(), mountPoint().string()},
                dir_ / "log") == 0)
            return;
        if (run({"fusefat", "-o", "rw+", image().string(), mountPoint().string()}, dir_ / "log") !=
            0)
            skipReason_ = "neither a loop mount nor fusefat can mount a FAT image here: " + log();
    }

    void mountExfat()
    {
        if (::geteuid() != 0) {
            skipReason_ = "mounting an exFAT image needs a loop device, and so root";
            return;
        }
        if (!makeImage({"mkfs.exfat"}))
            return;
        const std::filesystem::path devices = dir_ / "loop";
        if (run({"losetup", "-f", "--show", image().string()}, devices) != 0) {
            skipReason_ = "no loop device to be had: " + readBytes(devices);
            return;
        }
        loopDevice_ = readBytes(devices);
        while (!loopDevice_.empty() && loopDevice_.back() == '\n')
            loopDevice_.pop_back();
        if (run({"mount", "-t", "exfat", loopDevice_, mountPoint().string()}, dir_ / "log") == 0)
            return;
        if (run({"mount.exfat-fuse", loopDevice_, mountPoint().string()}, dir_ / "log") != 0)
            skipReason_ =
                "neither the kernel nor exfat-fuse can mount an exFAT image here: " + log();
    }

    void mountNoLinks()
    {
        const std::string helper = VNOVLA_NO_LINK_FS;
        if (helper.empty()) {
            skipReason_ = "built without libfuse3-dev (scripts/deps.sh test installs it)";
            return;
        }
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            skipReason_ = "no usable /dev/fuse on this machine";
            return;
        }
        std::filesystem::create_directory(dir_ / "source");
        const std::vector<std::string> args = {helper, (dir_ / "source").string(),
                                               mountPoint().string()};
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, (dir_ / "log").c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (posix_spawn(&helper_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            helper_ = -1;
            skipReason_ = "cannot start " + helper;
        }
        posix_spawn_file_actions_destroy(&actions);
    }

    TempDir dir_;
    pid_t helper_ = -1;
    std::string loopDevice_;
    std::string skipReason_;
};

class RemovableMediaTest : public ::testing::TestWithParam<Kind>
{
protected:
    void SetUp() override
    {
        if (!mounted_.skipReason().empty())
            GTEST_SKIP() << nameOf(GetParam()) << ": " << mounted_.skipReason();
        // Hard links really are refused there: otherwise the test proves nothing.
        writeBytes(folder() / "probe", "x");
        ASSERT_NE(::link((folder() / "probe").c_str(), (folder() / "probe2").c_str()), 0);
        std::filesystem::remove(folder() / "probe");
    }

    std::filesystem::path folder() const { return mounted_.root(); }

    MountedFileSystem mounted_{GetParam()};
};

// Every edit that removes or overwrites registrations (page delete, clear, copy, move, the
// options, the editor, import, restore) is a write that keeps a backup first; all of them
// must work on the stick as they do on the home folder.
TEST_P(RemovableMediaTest, everyWriteThatKeepsABackupWorks)
{
    ProfileStore store(folder());
    const std::filesystem::path settings = folder() / "Vnovla.ini";
    // A new file, then writes over it with and without backups, in both files.
    ASSERT_TRUE(store.WriteSetting("Window", "Page", "3")) << "a new file";
    for (int i = 0; i < 3; ++i) {
        const std::string before = readBytes(settings);
        const std::vector<ProfileWrite> writes = {{"Path", "00", "/bin/tool" + std::to_string(i)}};
        const WriteStatus status = store.WriteSettings(writes, Backup::First);
        ASSERT_TRUE(status) << status.message();
        const auto backups = listBackups(settings);
        ASSERT_EQ(backups.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(readBytes(backups.back()), before);
    }
    EXPECT_EQ(store.ReadSetting("Path", "00"), "/bin/tool2");
    const WriteStatus icon = store.WriteIconSetting("IconPath", "00", "/a.ico", Backup::First);
    ASSERT_TRUE(icon) << icon.message();
    ASSERT_TRUE(store.WriteIconSetting("IconPath", "00", "/b.ico", Backup::First));
    EXPECT_EQ(listBackups(folder() / "icon.ini").size(), 1u);

    // A restore puts the oldest back and keeps what it replaced.
    const BackupContents oldest = readBackup(listBackups(settings).front());
    ASSERT_TRUE(oldest.error.empty()) << oldest.error;
    ProfileFile restored(oldest.original);
    const WriteStatus restore = restored.replaceContents(oldest.bytes);
    ASSERT_TRUE(restore) << restore.message();
    EXPECT_EQ(store.ReadSetting("Path", "00"), "");
    EXPECT_EQ(listBackups(settings).size(), 4u);

    // Pruning works there too, and nothing but the files, their locks and the backups stays.
    ASSERT_TRUE(backUp(settings, 2).status);
    EXPECT_EQ(listBackups(settings).size(), 2u);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".Vnovla.ini.lock", ".icon.ini.lock", "Vnovla.ini",
                                               "backup", "icon.ini"}));
    for (const auto& entry : std::filesystem::directory_iterator(folder() / "backup"))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

INSTANTIATE_TEST_SUITE_P(FileSystems, RemovableMediaTest,
                         ::testing::Values(Kind::Vfat, Kind::Exfat, Kind::NoLinks),
                         [](const auto& info) { return nameOf(info.param); });

} // namespace
} // namespace vnovla::profile
