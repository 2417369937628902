// The fingerprint of the files the desktop keeps its default applications in: what changes
// it, what does not, and that it is cheap between page draws.

#include "platform/linux/default_application_files.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace vnovla::platform::linux_desktop {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Fixture: each test gets a fresh temporary tree laid out as user config, system config, user data
// and system data folders plus a MIME folder, so the stamp can only see files the test writes.
class DefaultApplicationFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* folder :
             {"config", "etc-xdg", "data/applications", "share/applications", "share/mime"})
            fs::create_directories(dir / folder);
        // The applications cache and one installed entry exist from the start, so the rows below
        // that rebuild or replace them change files that were already there instead of creating
        // new ones.
        test::writeBytes(dir / "share/applications/mimeinfo.cache", "[MIME Cache]\n");
        test::writeBytes(dir / "share/applications/editor.desktop", "[Desktop Entry]\n");
    }

    // The folder set the stamp watches: user config, the system config list, user data, the system
    // data list, and the desktop name "gnome"; the rows below expect gnome-mimeapps.list to count
    // and kde-mimeapps.list not to.
    XdgFolders folders() const
    {
        return {(dir / "config").string(),
                {(dir / "etc-xdg").string()},
                (dir / "data").string(),
                {(dir / "share").string()},
                {"gnome"}};
    }

    test::TempDir dir;
};

TEST_F(DefaultApplicationFilesTest, changesWithWhatDecidesTheDefaultApplicationOnly)
{
    // Each row names the change for the trace, makes it in the temporary tree, and says whether
    // the stamp must differ afterwards.
    struct Row
    {
        const char* change;
        std::function<void(const fs::path&)> make;
        bool changesStamp;
    };
    // Rows run in order on one tree, so later rows find what earlier rows wrote; the second row
    // rewrites the same 23 bytes the first wrote, so only the file's modification time tells the
    // two apart.
    const Row rows[] = {
        {"the user's mimeapps.list is made",
         [](const fs::path& d) {
             test::writeBytes(d / "config/mimeapps.list", "[Default Applications]\n");
         },
         true},
        {"it is rewritten in place with as many bytes",
         [](const fs::path& d) {
             test::writeBytes(d / "config/mimeapps.list", "[Default Applications]\n");
         },
         true},
        {"the desktop's own list appears",
         [](const fs::path& d) { test::writeBytes(d / "config/gnome-mimeapps.list", "\n"); }, true},
        {"the system-wide list changes",
         [](const fs::path& d) { test::writeBytes(d / "etc-xdg/mimeapps.list", "\n"); }, true},
        {"an application is installed",
         [](const fs::path& d) {
             test::writeBytes(d / "data/applications/viewer.desktop", "[Desktop Entry]\n");
         },
         true},
        {"an installed entry is replaced, as packages do",
         [](const fs::path& d) {
             test::writeBytes(d / "share/applications/editor.desktop.new", "[Desktop Entry]\nX\n");
             // Writing beside the entry and renaming over it puts a new file at the same path,
             // rather than changing the old file in place.
             fs::rename(d / "share/applications/editor.desktop.new",
                        d / "share/applications/editor.desktop");
         },
         true},
        {"the applications cache is rebuilt",
         [](const fs::path& d) {
             test::writeBytes(d / "share/applications/mimeinfo.cache", "[MIME Cache]\nx\n");
         },
         true},
        {"the MIME database is rebuilt",
         [](const fs::path& d) { test::writeBytes(d / "share/mime/mime.cache", "x"); }, true},
        {"another program's settings change",
         [](const fs::path& d) { test::writeBytes(d / "config/other.conf", "x"); }, false},
        {"a list of a desktop not in use appears",
         [](const fs::path& d) { test::writeBytes(d / "config/kde-mimeapps.list", "\n"); }, false},
    };
    // Both intervals are zero, so every stamp() call reads the files again; the next test shows
    // what each interval governs.
    DefaultApplicationFiles files(folders(), {0ms, 0ms});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        const std::uint64_t before = files.stamp();
        // Two calls with nothing changed between them must agree, so the stamp depends on the
        // files and not on the call itself.
        EXPECT_EQ(files.stamp(), before) << "nothing changed yet";
        // A later modification time than any before, as the clock gives on a real change.
        std::this_thread::sleep_for(5ms);
        row.make(dir.path());
        // Compared with the stamp taken just before this row, so each row is judged on its own
        // change only.
        EXPECT_EQ(files.stamp() != before, row.changesStamp);
    }
}

TEST_F(DefaultApplicationFilesTest, looksAtTheFilesOnlyOnceInAWhileAndOnceMoreWhenTheySettled)
{
    // A one-hour interval: after the first look the files are not read again, so the write just
    // below goes unseen.
    DefaultApplicationFiles seldom(folders(), {1h, 0ms});
    const std::uint64_t first = seldom.stamp();
    test::writeBytes(dir / "config/mimeapps.list", "[Default Applications]\n");
    EXPECT_EQ(seldom.stamp(), first) << "not looked at again within the hour";

    // Just written: GIO may not have reread it yet, so the stamp changes again once it settled.
    DefaultApplicationFiles settling(folders(), {0ms, 300ms});
    const std::uint64_t fresh = settling.stamp();
    EXPECT_EQ(settling.stamp(), fresh);
    // Sleeping past the 300 ms settle time, with no file touched, is what makes the next stamp
    // differ; a stamp that followed file contents alone would stay equal here.
    std::this_thread::sleep_for(400ms);
    const std::uint64_t settled = settling.stamp();
    EXPECT_NE(settled, fresh);
    // After that one extra change the stamp stays put while nothing changes.
    EXPECT_EQ(settling.stamp(), settled);
}

} // namespace
} // namespace vnovla::platform::linux_desktop
