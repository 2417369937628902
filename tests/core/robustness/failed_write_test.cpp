// Every writing action of the launcher on a disk that refuses the write (full, over the file
// size limit, or a read-only program folder as in portable use) tells the user it failed,
// leaves both profile files and the backups as they were, leaves no temporary file, and the
// launcher reads its pages on as before.
//
// Each condition is set up in a child process: a full tmpfs and a read-only bind mount need a
// mount namespace of their own, and a file size limit must not reach the test runner.

#include "user_session.h"

#include "profile/profile_backup.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace vnovla::test {
namespace {

namespace fs = std::filesystem;

// Page 0 half full (the pages go to 3, page 3 has a button), icons for two buttons, and one
// backup already made.
const std::string kSettings = "[Window]\r\nPage=3\r\nNow=0\r\n"
                              "[Path]\r\n00=/opt/app0/run\r\n01=/opt/app1/run\r\n"
                              "02=/opt/app2/run\r\n03=/opt/app3/run\r\n04=/opt/app4/run\r\n"
                              "35=/usr/bin/last\r\n"
                              "[PopUp]\r\n00=App 0\r\n01=App 1\r\n02=App 2\r\n03=App 3\r\n"
                              "04=App 4\r\n[Title]\r\n0=Main\r\n";
const std::string kIcons = "[IconPath]\r\n00=/usr/share/icons/a.ico\r\n01=/opt/b.exe\r\n";

struct Action
{
    const char* name;
    std::function<void(UserSession&)> perform;
};

const std::vector<Action>& actions()
{
    static const std::vector<Action> all = {
        {"editor OK on a free button",
         [](UserSession& s) { s.editButton(0, 7, "/usr/bin/new", "New", ""); }},
        {"editor OK over a registered button",
         [](UserSession& s) { s.editButton(0, 1, "/usr/bin/other", "Other", "/x.ico"); }},
        {"a file dropped on a free button", [](UserSession& s) { s.dropOn(0, 8, "/tmp/a.txt"); }},
        {"a button cleared", [](UserSession& s) { s.clearButton(0, 2); }},
        {"a page title", [](UserSession& s) { s.retitle(0, "新しい題"); }},
        {"a page added", [](UserSession& s) { s.addPage(); }},
        {"the last page deleted", [](UserSession& s) { s.deleteLastPage(); }},
        {"a button moved", [](UserSession& s) { s.transfer(0, 1, 3, move::Mode::Move); }},
        {"a button copied", [](UserSession& s) { s.transfer(0, 1, 4, move::Mode::Copy); }},
        {"a whole page moved", [](UserSession& s) { s.transfer(0, 2, -1, move::Mode::Move); }},
        {"a page made in the copy dialog", [](UserSession& s) { s.makePageInMoveDialog(); }},
        {"options OK", [](UserSession& s) { s.optionsOk(2, 5); }},
        {"the window state at exit",
         [](UserSession& s) {
             // The window shows a failed exit save itself; here it is turned into a message.
             if (const profile::WriteStatus status = s.exit(); !status)
                 s.dialogs.message(status.message(), "", platform::DialogIcon::Critical);
         }},
    };
    return all;
}

// The files of the folder, but for the lock files a first write leaves beside each profile.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!(name.starts_with(".") && name.ends_with(".lock")))
            names.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs every action in a session over folder; gives what went wrong, one line each.
std::string runActions(const fs::path& folder)
{
    std::string wrong;
    const std::string backup = readBytes(profile::listBackups(folder / "Vnovla.ini").at(0));
    const std::vector<std::string> names = namesIn(folder);
    UserSession session(folder);
    for (const Action& action : actions()) {
        const std::size_t told = session.dialogs.messages.size();
        action.perform(session);
        const auto say = [&](const std::string& what) {
            wrong += std::string(action.name) + ": " + what + "\n";
        };
        if (session.dialogs.messages.size() != told + 1)
            say("not reported (" + std::to_string(session.dialogs.messages.size() - told) +
                " messages)");
        else if (session.dialogs.messages.back().text.find("できません") == std::string::npos)
            say("the message does not say it failed: " + session.dialogs.messages.back().text);
        if (readBytes(folder / "Vnovla.ini") != kSettings)
            say("the settings file changed");
        if (readBytes(folder / "icon.ini") != kIcons)
            say("the icon file changed");
        if (namesIn(folder) != names)
            say("files came or went");
        if (readBytes(profile::listBackups(folder / "Vnovla.ini").at(0)) != backup)
            say("the backup changed");
        // The launcher goes on with what the files hold.
        session.launcher.cursor().ShowPage();
        if (session.store.ReadSetting("Path", "00") != "/opt/app0/run")
            say("the settings no longer read");
    }
    return wrong;
}

// Runs body in a child process after prepare; gives what body reported, "skipped: ..." when
// prepare could not set the condition up, or how the child died.
std::string inChild(const std::function<std::string()>& prepare,
                    const std::function<std::string()>& body)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        std::string result = prepare();
        result = result.empty() ? body() : "skipped: " + result;
        for (std::size_t done = 0; done < result.size();) {
            const ssize_t put = write(channel[1], result.data() + done, result.size() - done);
            if (put <= 0)
                break;
            done += static_cast<std::size_t>(put);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            result.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    }
    close(channel[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        result += "the process died by signal " + std::to_string(WTERMSIG(status)) + "\n";
    return result;
}

std::string systemError(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

// The profile files and one backup, as a user's folder holds them.
void fillFolder(const fs::path& folder)
{
    fs::create_directories(folder);
    writeBytes(folder / "Vnovla.ini", kSettings);
    writeBytes(folder / "icon.ini", kIcons);
    fs::create_directories(folder / "backup");
    writeBytes(folder / "backup" / "Vnovla-20261201-120000-000.ini", "[Window]\r\nPage=3\r\n");
}

// A mount namespace of the child's own, so that its mounts vanish with it.
std::string ownMounts()
{
    if (unshare(CLONE_NEWNS) != 0)
        return systemError("unshare");
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return systemError("mount --make-rprivate");
    return {};
}

class RefusingDiskTest : public ::testing::Test
{
protected:
    void expectEveryFailureReported(const std::string& result)
    {
        if (result.starts_with("skipped: ")) {
            std::printf("%s", result.c_str());
            GTEST_SKIP() << result;
        }
        EXPECT_EQ(result, "");
    }

    TempDir dir;
    const fs::path folder = dir / "program";
};

TEST_F(RefusingDiskTest, aFullDiskRefusesEveryWriteAndSaysSo)
{
    const std::string result = inChild(
        [&]() -> std::string {
            if (std::string failed = ownMounts(); !failed.empty())
                return failed;
            fs::create_directories(folder);
            if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0)
                return systemError("mount tmpfs");
            fillFolder(folder);
            // Everything else the disk holds: one file up to the last free block.
            const int fd = open((folder / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
            const std::string block(4096, 'x');
            while (write(fd, block.data(), block.size()) > 0) {
            }
            while (write(fd, block.data(), 1) > 0) {
            }
            const bool full = errno == ENOSPC;
            close(fd);
            return full ? "" : systemError("filling the disk");
        },
        [&] { return runActions(folder); });
    expectEveryFailureReported(result);
}

TEST_F(RefusingDiskTest, aFileSizeLimitRefusesEveryWriteAndSaysSo)
{
    fillFolder(folder);
    const std::string result = inChild(
        [] {
            // The profile files are larger than the limit: every new copy of one fails. The
            // signal such a write raises keeps its default action, which ends the process.
            const rlimit limit{64, 64};
            return setrlimit(RLIMIT_FSIZE, &limit) == 0 ? "" : systemError("setrlimit");
        },
        [&] { return runActions(folder); });
    expectEveryFailureReported(result);
}

TEST_F(RefusingDiskTest, aReadOnlyProgramFolderRefusesEveryWriteAndSaysSo)
{
    fillFolder(folder);
    const std::string result = inChild(
        [&]() -> std::string {
            // Root writes into any folder whatever its permissions; a read-only mount holds
            // for root too.
            if (geteuid() != 0) {
                fs::permissions(folder / "backup", fs::perms::owner_read | fs::perms::owner_exec);
                fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
                return {};
            }
            if (std::string failed = ownMounts(); !failed.empty())
                return failed;
            if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0 ||
                mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                      nullptr) != 0)
                return systemError("read-only bind mount");
            return {};
        },
        [&] { return runActions(folder); });
    expectEveryFailureReported(result);
}

} // namespace
} // namespace vnovla::test
