// A profile in a folder that others can write: links and odd files planted there beside it must
// never lead a write, a backup, a listing or a restore anywhere else.

#include "profile/profile_backup.h"
#include "profile/profile_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vnovla::profile {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

namespace fs = std::filesystem;

constexpr const char* kProfile = "[Path]\r\n03=/usr/bin/tool\r\n";
constexpr const char* kBackupName = "Vnovla-20260101-000000-000.ini";

TEST(PlantedLinks, areNeverFollowedByAWriteThatKeepsABackup)
{
    struct Row
    {
        const char* name;
        // Plants something in the shared folder; `victim` is a file of someone else's.
        std::function<void(const fs::path& shared, const fs::path& victim)> plant;
        const char* said; // part of the refusal's message
    };
    const Row rows[] = {
        {"lock file linked to a file that does not exist yet",
         [](const fs::path& shared, const fs::path& victim) {
             fs::remove(victim);
             fs::create_symlink(victim, shared / ".Vnovla.ini.lock");
         },
         "シンボリックリンク"},
        {"lock file linked to an existing file",
         [](const fs::path& shared, const fs::path& victim) {
             fs::create_symlink(victim, shared / ".Vnovla.ini.lock");
         },
         "シンボリックリンク"},
        {"lock file that is a FIFO",
         [](const fs::path& shared, const fs::path&) {
             ASSERT_EQ(::mkfifo((shared / ".Vnovla.ini.lock").c_str(), 0666), 0);
         },
         "通常のファイルではありません"},
        {"backup folder linked to another folder",
         [](const fs::path& shared, const fs::path& victim) {
             fs::create_directory(victim.parent_path() / "elsewhere");
             // A backup-like file there that pruning could remove.
             writeBytes(victim.parent_path() / "elsewhere" / kBackupName, "not yours");
             fs::create_symlink(victim.parent_path() / "elsewhere", shared / "backup");
         },
         "シンボリックリンク"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir shared;
        TempDir other;
        const fs::path victim = other / "private";
        writeBytes(victim, "secret");
        writeBytes(shared / "Vnovla.ini", kProfile);
        row.plant(shared.path(), victim);
        const auto victimState = [&] { return fs::exists(victim) ? readBytes(victim) : "(none)"; };
        const std::string victimBefore = victimState();
        const std::vector<fs::path> otherBefore{fs::recursive_directory_iterator(other.path()), {}};

        ProfileFile file(shared / "Vnovla.ini");
        file.setLockTimeout(std::chrono::milliseconds(200));
        const std::vector<ProfileWrite> writes = {{"Path", "03", " "}};
        const WriteStatus status = file.write(writes, Backup::First);
        EXPECT_EQ(status.code(), WriteStatus::Code::Io);
        EXPECT_NE(status.message().find(row.said), std::string::npos) << status.message();
        EXPECT_EQ(readBytes(shared / "Vnovla.ini"), kProfile);
        EXPECT_EQ(victimState(), victimBefore);
        EXPECT_EQ((std::vector<fs::path>{fs::recursive_directory_iterator(other.path()), {}}),
                  otherBefore);
    }
}

// The user's own link (dotfiles) is followed; one another user put in the profile's place
// would have the write replace whatever it points at.
TEST(PlantedLinks, aProfileLinkOfAnotherUserIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    TempDir shared;
    TempDir other;
    const fs::path victim = other / "passwd";
    writeBytes(victim, "root:x:0:0\n");
    fs::create_symlink(victim, shared / "Vnovla.ini");
    ASSERT_EQ(::lchown((shared / "Vnovla.ini").c_str(), 65534, 65534), 0);
    ProfileFile file(shared / "Vnovla.ini");
    const WriteStatus status = file.write("S", "k", "v");
    EXPECT_EQ(status.code(), WriteStatus::Code::Io);
    EXPECT_NE(status.message().find("他のユーザー"), std::string::npos) << status.message();
    EXPECT_FALSE(file.replaceContents("[S]\r\n"));
    EXPECT_EQ(readBytes(victim), "root:x:0:0\n");
    EXPECT_TRUE(fs::is_symlink(shared / "Vnovla.ini"));
}

TEST(PlantedLinks, aProfileThatIsADeviceIsRefusedAndNothingIsMadeInDev)
{
    if (!fs::exists("/dev/zero") || !fs::exists("/dev/null"))
        GTEST_SKIP() << "no /dev/zero or /dev/null";
    TempDir shared;
    fs::create_symlink("/dev/zero", shared / "Vnovla.ini");
    const fs::path inDev = "/dev/vnovla-profile-test.ini";
    const char* const madeInDev[] = {"/dev/.zero.lock", "/dev/.null.lock", "/dev/backup",
                                     "/dev/vnovla-profile-test.ini",
                                     "/dev/.vnovla-profile-test.ini.lock"};
    // Builds of older code running beside this test may have left some of them.
    std::vector<bool> before;
    for (const char* made : madeInDev)
        before.push_back(fs::exists(fs::symlink_status(made)));
    for (const fs::path& profile : {shared / "Vnovla.ini", fs::path("/dev/null"), inDev}) {
        SCOPED_TRACE(profile.string());
        ProfileFile file(profile);
        const std::vector<ProfileWrite> writes = {{"S", "k", "v"}};
        const WriteStatus status = file.write(writes, Backup::First);
        EXPECT_EQ(status.code(), WriteStatus::Code::Io);
        EXPECT_NE(status.message().find("通常のファイルではない"), std::string::npos)
            << status.message();
        EXPECT_FALSE(file.replaceContents("[S]\r\n"));
    }
    for (std::size_t i = 0; i < std::size(madeInDev); ++i) {
        if (!before[i]) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(madeInDev[i]))) << madeInDev[i];
        }
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Nothing beside the link either: the device was refused before any lock was taken.
    EXPECT_EQ(std::distance(fs::directory_iterator(shared.path()), {}), 1);

    // A file system mounted under /dev (shared memory) is an ordinary place for a profile.
    struct stat shm
    {
    };
    struct stat dev
    {
    };
    if (::stat("/dev/shm", &shm) == 0 && ::stat("/dev", &dev) == 0 && shm.st_dev != dev.st_dev) {
        const fs::path folder =
            fs::path("/dev/shm") / ("vnovla-test-" + std::to_string(::getpid()));
        fs::create_directory(folder);
        ProfileFile file(folder / "Vnovla.ini");
        const std::vector<ProfileWrite> writes = {{"S", "k", "v"}};
        EXPECT_TRUE(file.write(writes, Backup::First).ok());
        fs::remove_all(folder);
    }
}

// Listing and restoring see regular files only: a "backup" that is a link could bring a
// private file into the shared profile, one that is a FIFO would hang the restore.
TEST(PlantedLinks, backupsThatAreNotRegularFilesAreNeitherListedNorRestored)
{
    TempDir shared;
    TempDir other;
    writeBytes(other / "private", "[Secret]\r\nk=v\r\n");
    const fs::path profile = shared / "Vnovla.ini";
    writeBytes(profile, kProfile);
    fs::create_directory(shared / "backup");
    const fs::path real = shared / "backup" / "Vnovla-20260101-000000-001.ini";
    writeBytes(real, "[Path]\r\n03=/bin/old\r\n");
    fs::create_symlink(other / "private", shared / "backup" / kBackupName);
    const fs::path fifo = shared / "backup" / "Vnovla-20260101-000000-002.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);

    EXPECT_EQ(listBackups(profile), std::vector<fs::path>{real});
    for (const fs::path& planted : {shared / "backup" / kBackupName, fifo}) {
        const BackupContents read = readBackup(planted);
        EXPECT_FALSE(read.error.empty()) << planted;
        EXPECT_TRUE(read.bytes.empty());
    }
    const BackupContents read = readBackup(real);
    EXPECT_TRUE(read.error.empty()) << read.error;
    EXPECT_EQ(read.original, profile);
    EXPECT_EQ(read.bytes, "[Path]\r\n03=/bin/old\r\n");

    // A backup folder that is itself a link is not read at all.
    fs::rename(shared / "backup", shared / "kept");
    fs::create_symlink(shared / "kept", shared / "backup");
    EXPECT_TRUE(listBackups(profile).empty());
    EXPECT_FALSE(readBackup(shared / "backup" / real.filename()).error.empty());
}

} // namespace
} // namespace vnovla::profile
