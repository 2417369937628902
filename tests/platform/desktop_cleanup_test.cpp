// Emptying the trash and clearing the recent-files list, on real files in a temporary folder
// that stands in for the user's data folder. The real home folder is never touched.
#include "platform/linux/bookmark_recent_documents.h"
#include "platform/linux/freedesktop_trash.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <glib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vnovla {
namespace {

namespace fs = std::filesystem;
namespace linux_desktop = platform::linux_desktop;

// Lists only the names directly inside a folder, in the order the directory iterator gives; the
// tests compare with an empty list or a single name, so the order never matters.
std::vector<std::string> entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Writes the record that goes with a trashed item, info/<name>.trashinfo with its original path
// and deletion time, as the freedesktop trash layout keeps it.
void trashed(const fs::path& trash, const std::string& name)
{
    test::writeBytes(trash / "info" / (name + ".trashinfo"),
                     "[Trash Info]\nPath=/home/user/" + name +
                         "\nDeletionDate=2024-01-01T00:00:00\n");
}

// Fixture: a temporary folder plays the user's data folder, and its Trash gets its files and info
// subfolders before each test.
class TrashTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(trash / "files");
        fs::create_directories(trash / "info");
    }

    test::TempDir home;
    // Members are built in declaration order, so home exists before trash and outside are derived
    // from it.
    fs::path trash = home / "Trash";
    // What lies outside the trash and must survive its emptying.
    fs::path outside = home / "Documents";
};

TEST_F(TrashTest, emptiesFilesNestedAndReadOnlyFoldersAndTheirRecords)
{
    test::writeBytes(trash / "files" / "note.txt", "a");
    trashed(trash, "note.txt");
    fs::create_directories(trash / "files" / "project" / "src" / "deep");
    test::writeBytes(trash / "files" / "project" / "src" / "deep" / "main.c", "int main;");
    trashed(trash, "project");
    fs::create_directories(trash / "files" / "locked");
    test::writeBytes(trash / "files" / "locked" / "inside.txt", "x");
    // The file and then its folder lose write permission; the test still expects both gone after
    // emptying, with no failure reported.
    fs::permissions(trash / "files" / "locked" / "inside.txt", fs::perms::owner_read);
    fs::permissions(trash / "files" / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    trashed(trash, "locked");
    trashed(trash, "orphan"); // a record whose file is gone already
    // A half-removed item under expunged and the directorysizes cache belong to the trash layout
    // too and must go with the rest.
    fs::create_directories(trash / "expunged" / "half");
    test::writeBytes(trash / "directorysizes", "4096 1 %2Fproject\n");

    const linux_desktop::TrashReport report = linux_desktop::emptyTrashFolders({trash.string()});

    // The streamed message is evaluated only when the expectation fails, that is when failures is
    // not empty, so front() never runs on an empty vector.
    EXPECT_TRUE(report.failures.empty()) << report.failures.front();
    EXPECT_TRUE(entries(trash / "files").empty());
    EXPECT_TRUE(entries(trash / "info").empty());
    EXPECT_TRUE(entries(trash / "expunged").empty());
    EXPECT_FALSE(fs::exists(trash / "directorysizes"));
    EXPECT_TRUE(fs::is_directory(trash / "files")) << "the trash itself stays";
}

TEST_F(TrashTest, linksAreRemovedButWhatTheyPointAtIsKept)
{
    fs::create_directories(outside / "work");
    test::writeBytes(outside / "work" / "thesis.odt", "precious");
    // A folder link, a file link and a link to nothing: each must be removed as a link, and the
    // folder link must not be followed into Documents.
    fs::create_directory_symlink(outside / "work", trash / "files" / "work-link");
    fs::create_symlink(outside / "work" / "thesis.odt", trash / "files" / "file-link");
    fs::create_symlink(home / "nowhere", trash / "files" / "dangling");

    const linux_desktop::TrashReport report = linux_desktop::emptyTrashFolders({trash.string()});

    EXPECT_TRUE(report.failures.empty());
    EXPECT_TRUE(entries(trash / "files").empty());
    // The link's target keeps its exact bytes, so nothing was deleted through the link.
    EXPECT_EQ(test::readBytes(outside / "work" / "thesis.odt"), "precious");
}

TEST_F(TrashTest, trashPartsThatAreLinksAreLeftAloneAndReported)
{
    fs::create_directories(outside);
    test::writeBytes(outside / "keep.txt", "keep");
    // Both trash subfolders are replaced by links into Documents; emptying through them would
    // delete keep.txt.
    fs::remove(trash / "files");
    fs::create_directory_symlink(outside, trash / "files");
    fs::remove(trash / "info");
    fs::create_directory_symlink(outside, trash / "info");

    // A second trash path that does not exist is passed too; with exactly one failure expected and
    // it naming files, the missing folder is not reported.
    const linux_desktop::TrashReport report =
        linux_desktop::emptyTrashFolders({trash.string(), (home / "missing").string()});

    EXPECT_EQ(test::readBytes(outside / "keep.txt"), "keep");
    ASSERT_EQ(report.failures.size(), 1U);
    EXPECT_NE(report.failures.front().find("files: not a folder"), std::string::npos);
}

TEST(VolumeTrash, onlyTheUsersSafeTrashFoldersOfAVolumeCount)
{
    test::TempDir volumes;
    const unsigned uid = getuid();
    const std::string user = std::to_string(uid);
    const fs::path good = volumes / "good";
    // The shared .Trash gets the sticky bit and a subfolder named by the user's number; this is
    // the case that counts.
    fs::create_directories(good / ".Trash" / user);
    fs::permissions(good / ".Trash", fs::perms::sticky_bit, fs::perm_options::add);
    fs::create_directories(good / (".Trash-" + user));
    const fs::path notSticky = volumes / "shared";
    // The same layout without the sticky bit, which must not count.
    fs::create_directories(notSticky / ".Trash" / user);
    const fs::path linked = volumes / "linked";
    fs::create_directories(linked);
    // A per-user trash folder that is a link to another folder, which must not count either.
    fs::create_directory_symlink(volumes / "good", linked / (".Trash-" + user));
    const fs::path otherUser = volumes / "other";
    // A trash folder of the next user number, belonging to someone else.
    fs::create_directories(otherUser / (".Trash-" + std::to_string(uid + 1)));

    // Only good's two folders come back, the shared .Trash/<uid> first and .Trash-<uid> second;
    // the link, the missing sticky bit, the other user and the missing path all give nothing.
    EXPECT_EQ(
        linux_desktop::volumeTrashFolders({good.string(), notSticky.string(), linked.string(),
                                           otherUser.string(), (volumes / "unmounted").string()},
                                          uid),
        (std::vector<std::string>{(good / ".Trash" / user).string(),
                                  (good / (".Trash-" + user)).string()}));
}

// ---- Recent files -----------------------------------------------------------------------------

using BookmarkPtr = std::unique_ptr<GBookmarkFile, decltype(&g_bookmark_file_free)>;

// The list as the desktop's own readers see it; nothing when it is not a valid list.
std::optional<int> recentCount(const fs::path& file)
{
    // The unique_ptr frees the list through g_bookmark_file_free on both return paths.
    BookmarkPtr list(g_bookmark_file_new(), &g_bookmark_file_free);
    if (!g_bookmark_file_load_from_file(list.get(), file.c_str(), nullptr))
        return std::nullopt;
    // A loadable list with no entries gives 0, which the tests tell apart from nullopt for a file
    // that does not load.
    return g_bookmark_file_get_size(list.get());
}

TEST(RecentDocuments, clearingLeavesAValidEmptyListWhateverWasThere)
{
    test::TempDir data;
    const fs::path file = data / "recently-used.xbel";
    // Builds a real two-entry list with GLib's own writer, so the first clear starts from a
    // genuine list.
    BookmarkPtr list(g_bookmark_file_new(), &g_bookmark_file_free);
    for (const char* uri : {"file:///tmp/a.txt", "file:///tmp/b%20c.odt"}) {
        g_bookmark_file_set_mime_type(list.get(), uri, "text/plain");
        g_bookmark_file_add_application(list.get(), uri, "editor", "editor %u");
    }
    ASSERT_TRUE(g_bookmark_file_to_file(list.get(), file.c_str(), nullptr));
    ASSERT_EQ(recentCount(file), 2);

    // An XML header, 4 * 1024 * 1024 = 4194304 spaces and an unclosed bookmark tag: large and not
    // well-formed.
    const std::string huge = "<?xml version=\"1.0\"?><xbel version=\"1.0\">" +
                             std::string(std::size_t{4} * 1024 * 1024, ' ') + "<bookmark";
    // Three starting states in turn: the genuine list, text that is not XML, and the huge broken
    // document; after each clear the file must load as a list with 0 entries.
    for (const std::string& content : {std::string(), std::string("\x89PNG not xml"), huge}) {
        // An empty content string leaves the file as it is, so the first pass clears the genuine
        // two-entry list.
        if (!content.empty())
            test::writeBytes(file, content);
        const platform::ActionResult result =
            linux_desktop::BookmarkRecentDocuments(file.string()).clear();
        EXPECT_TRUE(result.ok) << result.message.japanese();
        EXPECT_EQ(recentCount(file), 0) << content.substr(0, 20);
    }
    // After three clears the folder holds only the list itself, so each clear leaves no temporary
    // file behind.
    EXPECT_EQ(entries(data.path()), std::vector<std::string>{"recently-used.xbel"})
        << "no temporary file is left behind";
}

TEST(RecentDocuments, aMissingListStaysMissingAndAnUnwritableOneIsReported)
{
    test::TempDir data;
    // Clearing a list that does not exist succeeds and creates nothing in the folder.
    EXPECT_TRUE(
        linux_desktop::BookmarkRecentDocuments((data / "recently-used.xbel").string()).clear().ok);
    EXPECT_TRUE(entries(data.path()).empty());

    // A folder where the list should be cannot be replaced by a file.
    fs::create_directories(data / "recently-used.xbel" / "inside");
    // The path is a folder with content, so clear must fail, name the list's file in its message,
    // and leave the folder and its content in place.
    const platform::ActionResult result =
        linux_desktop::BookmarkRecentDocuments((data / "recently-used.xbel").string()).clear();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.japanese().find("recently-used.xbel"), std::string::npos);
    EXPECT_TRUE(fs::exists(data / "recently-used.xbel" / "inside"));
}

} // namespace
} // namespace vnovla
