// What an item is, for the user the launcher runs as: the one answer the button face and
// the launch both act on.

#include "pages/item_kind.h"
#include "pages/page_face.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vnovla::pages {
namespace {

namespace fs = std::filesystem;
using platform::LaunchAction;

// The kernel's execute rule, for users the tests cannot become.
TEST(ItemKind, mayRunFollowsTheOwnerThenTheGroupThenTheOthers)
{
    struct Row
    {
        unsigned mode;
        RunnerIdentity who;
        bool expected;
    };
    const FileOwnership owned{1000, 100, 0};
    const std::vector<Row> rows = {
        {0700, {1000, 1000, {}}, true},
        {0070, {1000, 100, {}}, false}, // the owner's bits decide for the owner
        {0010, {2000, 100, {}}, true},  // member by primary group
        {0010, {2000, 500, {7, 100}}, true},
        {0010, {2000, 500, {7}}, false},
        {0011, {2000, 500, {100}}, true},
        {0001, {2000, 100, {}}, false}, // the group's bits decide for a member
        {0001, {2000, 500, {}}, true},
        {0010, {0, 0, {}}, true}, // root needs any execute bit
        {0644, {0, 0, {}}, false},
    };
    for (const Row& row : rows) {
        FileOwnership file = owned;
        file.mode = row.mode;
        EXPECT_EQ(mayRun(file, row.who), row.expected)
            << std::oct << row.mode << std::dec << " uid " << row.who.uid;
    }
}

// A file only its owner's group may run, asked for by a user outside that group, is drawn
// as a document and opened as one; for a member it is drawn and started as a program.
TEST(ItemKind, aFileOnlyItsGroupMayRunIsDrawnAndStartedAlikeForEachUser)
{
    test::TempDir dir;
    const fs::path tool = dir.path() / "tool";
    test::writeBytes(tool, "#!/bin/sh\n");
    fs::permissions(tool, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    struct stat status
    {
    };
    ASSERT_EQ(stat(tool.c_str(), &status), 0);
    const unsigned stranger = status.st_uid + 1;

    struct Row
    {
        const char* who;
        RunnerIdentity identity;
        ItemKind kind;
        std::string caption;
        LaunchAction action;
    };
    const std::vector<Row> rows = {
        {"outside the group",
         {stranger, status.st_gid + 1, {}},
         ItemKind::Document,
         "\rDIR",
         LaunchAction::OpenDocument},
        {"in the group",
         {stranger, status.st_gid + 1, {status.st_gid}},
         ItemKind::Program,
         "",
         LaunchAction::RunProgram},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.who);
        const ItemClassifier classifier(dir.path(), row.identity);
        EXPECT_EQ(classifier.classify(tool.string()).kind, row.kind);
        EXPECT_EQ(buttonFace("", tool.string(), "", "", classifier).caption, row.caption);
        const platform::LaunchRequest request = launchRequest(classifier, tool.string());
        EXPECT_EQ(request.action, row.action);
        EXPECT_EQ(request.target, tool.string());
        EXPECT_EQ(request.workingFolder, dir.path().string() + "/");
    }
}

// The same file asked about by a real user outside its group: the kernel's answer, as the
// launcher gets it without an identity given. Needs root to become another user.
TEST(ItemKind, aUserOutsideTheGroupGetsADocumentFromTheKernel)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to become another user";
    test::TempDir dir;
    fs::permissions(dir.path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path tool = dir.path() / "tool";
    test::writeBytes(tool, "#!/bin/sh\n");
    ASSERT_EQ(chown(tool.c_str(), 4242, 4242), 0);
    fs::permissions(tool, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);

    const auto kindAs = [&](gid_t gid, uid_t uid) {
        const pid_t child = fork();
        if (child == 0) {
            const gid_t none[1] = {gid};
            if (setgroups(1, none) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
                _exit(100);
            _exit(static_cast<int>(ItemClassifier{}.classify(tool.string()).kind));
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(kindAs(65534, 65534), static_cast<int>(ItemKind::Document));
    EXPECT_EQ(kindAs(4242, 65534), static_cast<int>(ItemKind::Program));
}

// Every kind, with relative paths taken from the program folder and bare names from PATH.
TEST(ItemKind, classifiesEachKindOfRegistration)
{
    test::TempDir dir;
    const fs::path bin = dir.path() / "bin";
    fs::create_directories(bin);
    fs::create_directories(dir.path() / "tools");
    test::writeBytes(bin / "vnovla-kind-tool", "#!/bin/sh\n");
    fs::permissions(bin / "vnovla-kind-tool", fs::perms::owner_all);
    test::writeBytes(dir.path() / "tools" / "run", "#!/bin/sh\n");
    fs::permissions(dir.path() / "tools" / "run", fs::perms::owner_all);
    // Desktop entries on the desktop often carry the execute bit; they stay desktop entries.
    test::writeBytes(dir.path() / "App.Desktop", "[Desktop Entry]\n");
    fs::permissions(dir.path() / "App.Desktop", fs::perms::owner_all);
    test::writeBytes(dir.path() / "notes", "text\n");

    struct Restore
    {
        std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
        ~Restore() { ::setenv("PATH", path.c_str(), 1); }
    } restore;
    ::setenv("PATH", ("/nonexistent::" + bin.string()).c_str(), 1);

    const std::string root = dir.path().string();
    struct Row
    {
        std::string registered;
        ItemKind kind;
        std::string path;
        LaunchAction action;
    };
    const std::vector<Row> rows = {
        {"https://example.org/a b", ItemKind::Url, "https://example.org/a b",
         LaunchAction::OpenUrl},
        {"trash:///", ItemKind::Url, "trash:///", LaunchAction::OpenUrl},
        {"vnovla-kind-tool", ItemKind::ProgramOnPath, (bin / "vnovla-kind-tool").string(),
         LaunchAction::RunProgram},
        {"tools/run", ItemKind::Program, root + "/tools/run", LaunchAction::RunProgram},
        {"tools", ItemKind::Folder, root + "/tools", LaunchAction::OpenFolder},
        {root + "/App.Desktop", ItemKind::DesktopEntry, root + "/App.Desktop",
         LaunchAction::LaunchDesktopEntry},
        {"notes", ItemKind::Document, root + "/notes", LaunchAction::OpenDocument},
        {"gone/", ItemKind::Missing, root + "/gone/", LaunchAction::OpenDocument},
        {"", ItemKind::Missing, "", LaunchAction::OpenDocument},
    };
    const ItemClassifier classifier(dir.path());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.registered);
        const Item item = classifier.classify(row.registered);
        EXPECT_EQ(item.kind, row.kind);
        EXPECT_EQ(item.path, row.path);
        EXPECT_EQ(launchRequest(item, "").action, row.action);
    }
    // A bare name on PATH is a program on its button, as it starts.
    EXPECT_EQ(kindExtension("vnovla-kind-tool", classifier), "exe");
}

} // namespace
} // namespace vnovla::pages
