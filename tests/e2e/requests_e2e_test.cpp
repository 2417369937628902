// `vnovla --raise` and `--page N` from scripts and hot-keys, the command line's mistakes, the
// single copy per profile folder and the environment the started items get: the built programs
// on an X server of their own.

#include "e2e/x_desktop.h"
#include "profile/profile_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vnovla::test {
namespace {

namespace fs = std::filesystem;

class RequestTest : public XDesktopTest
{
protected:
    void TearDown() override
    {
        // A launcher started detached by a request is no child of the test.
        for (const std::string& window : visibleWindows(kCaption))
            endLauncherOf(window);
    }

    std::unique_ptr<ChildProcess> vnovla(const std::vector<std::string>& args,
                                         const std::string& logName = "request")
    {
        std::vector<std::string> argv{kLauncher};
        argv.insert(argv.end(), args.begin(), args.end());
        return std::make_unique<ChildProcess>(argv, environment, dir / "logs" / (logName + ".out"),
                                              dir / "logs" / (logName + ".err"));
    }

    bool socketListens()
    {
        for (const auto& entry : fs::directory_iterator(dir / "runtime"))
            if (entry.path().extension() == ".socket")
                return true;
        return false;
    }

    // Ends the launcher that shows window as a session would, and waits until it has gone.
    void endLauncherOf(const std::string& window)
    {
        const auto pid = words(xdotool({"getwindowpid", window}).value_or(""));
        if (pid.empty())
            return;
        const pid_t process = std::stoi(pid.front());
        kill(process, SIGTERM);
        // Gone, or ended and waiting for its parent (the test) to collect it.
        const fs::path state = "/proc/" + pid.front() + "/stat";
        waitUntil(
            [&] {
                const std::string stat = readBytes(state);
                const auto end = stat.rfind(')');
                return stat.empty() || (end != std::string::npos && stat.substr(end + 2, 1) == "Z");
            },
            10s);
    }

    std::string setting(const char* key) const
    {
        return profile::ProfileFile(dir / "program" / "Vnovla.ini").read("Window", key);
    }
};

// A hot-key bound to `vnovla --raise`, pressed again and again while the launcher is stopped:
// every request gives up by its deadline, none starts another copy.
TEST_F(RequestTest, requestsToAStoppedLauncherAllReturnPromptly)
{
    writeBytes(dir / "program" / "Vnovla.ini", "[Window]\nTime=False\n");
    launcher = startLauncher("launcher");
    ASSERT_TRUE(waitUntil([&] { return socketListens(); }, 15s)) << log("launcher");
    launcher->sendSignal(SIGSTOP);

    std::vector<std::unique_ptr<ChildProcess>> requests;
    for (int request = 0; request < 12; ++request)
        requests.push_back(vnovla({"--raise"}, "request" + std::to_string(request)));
    const auto start = std::chrono::steady_clock::now();
    for (int request = 0; request < 12; ++request) {
        SCOPED_TRACE(request);
        // Two seconds each, at once; the rest is for a loaded machine starting twelve
        // sanitized programs. Without the deadline they wait for as long as the launcher is
        // stopped.
        EXPECT_EQ(requests[static_cast<std::size_t>(request)]->waitForExit(20s), 1);
        EXPECT_NE(log("request" + std::to_string(request)).find("応答しません"), std::string::npos);
    }
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, 20s);
    std::printf("twelve requests to a stopped launcher all returned within %lld ms\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));

    launcher->sendSignal(SIGCONT);
    EXPECT_TRUE(waitUntil([&] { return visibleWindows(kCaption).size() == 1; }, 5s));
    launcher->sendSignal(SIGTERM);
    EXPECT_EQ(launcher->waitForExit(10s), 0) << log("launcher");
}

// With no launcher running, a request starts one apart from the caller and returns once it
// answered: a script goes on, and the window is up when it does.
TEST_F(RequestTest, aRequestWithNoLauncherRunningStartsOneAndReturns)
{
    struct Case
    {
        std::vector<std::string> args;
        int status;
        const char* said; // on standard error
        const char* page; // the page shown, saved when the launcher ends
    };
    const Case cases[] = {
        {{"--raise"}, 0, "", "0"},
        {{"--page", "1"}, 0, "", "1"},
        // Two pages (0 and 1): the launcher starts on its start page and says so.
        {{"--page", "9"}, 1, "ページ 9 はありません", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        writeBytes(dir / "program" / "Vnovla.ini", "[Window]\nTime=False\nPage=1\nStartMin=1\n");
        const auto request = vnovla(c.args);
        EXPECT_EQ(request->waitForExit(30s), c.status) << log("request");
        EXPECT_NE(log("request").find(c.said), std::string::npos) << log("request");
        const auto windows = visibleWindows(kCaption);
        ASSERT_EQ(windows.size(), 1u) << "the window is shown when the request returns";
        endLauncherOf(windows.front());
        EXPECT_EQ(setting("Now"), c.page);
    }

    // A script that reads what vnovla prints is not held up for as long as the launcher runs.
    writeBytes(dir / "program" / "Vnovla.ini", "[Window]\nTime=False\n");
    ChildProcess piped({"sh", "-c", std::string(kLauncher) + " --raise 2>&1 | cat"}, environment);
    EXPECT_EQ(piped.waitForExit(30s), 0);
    EXPECT_EQ(visibleWindows(kCaption).size(), 1u);
}

// A script raises the launcher and at once acts on its window: it must be on the screen.
TEST_F(RequestTest, raiseAnswersOnceTheWindowIsShown)
{
    writeBytes(dir / "program" / "Vnovla.ini", "[Window]\nTime=False\nStartMin=1\n");
    launcher = startLauncher("launcher");
    ASSERT_TRUE(waitUntil([&] { return socketListens(); }, 15s)) << log("launcher");
    ASSERT_TRUE(waitUntil([&] { return !xdotool({"search", "--name", kCaption})->empty(); }, 5s));
    const std::string window = lines(*xdotool({"search", "--name", kCaption})).front();
    int early = 0;
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(waitUntil([&] { return visibleWindows(kCaption).empty(); }, 5s));
        // The window's state is read the moment the request returns, as a script would.
        const std::string state =
            run({"sh", "-c", "\"$0\" --raise && xwininfo -id \"$1\"", kLauncher, window});
        early += state.find("IsViewable") == std::string::npos ? 1 : 0;
        ASSERT_TRUE(waitUntil([&] { return visibleWindows(kCaption).size() == 1; }, 5s));
        ASSERT_TRUE(xdotool({"windowminimize", window}));
    }
    EXPECT_EQ(early, 0) << "answers that came before the window was shown";
}

// --help, and options the launcher cannot take, print the usage instead of starting it.
TEST_F(RequestTest, theCommandLineIsCheckedBeforeAnythingStarts)
{
    struct Case
    {
        std::vector<std::string> args;
        int status;
        const char* file; // where the usage goes
    };
    const Case cases[] = {
        {{"--help"}, 0, "request.out"},
        {{"--lang", "fr"}, 2, "request.err"},
        {{"--lang"}, 2, "request.err"},
        {{"--page", "x"}, 2, "request.err"},
        {{"--raise", "--lang=xx"}, 2, "request.err"},
    };
    writeBytes(dir / "program" / "Vnovla.ini", "[Window]\nTime=False\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        EXPECT_EQ(vnovla(c.args)->waitForExit(10s), c.status);
        EXPECT_NE(readBytes(dir / "logs" / c.file).find("使い方: vnovla"), std::string::npos)
            << readBytes(dir / "logs" / c.file);
        EXPECT_TRUE(visibleWindows(kCaption).empty());
        EXPECT_FALSE(socketListens());
    }
}

// One copy per profile folder, whatever runtime folder each start was given, and the lock
// beside the profile never follows a link planted in its place.
TEST_F(RequestTest, oneCopyPerProfileFolderWhateverTheRuntimeFolder)
{
    writeBytes(dir / "program" / "Vnovla.ini", "[Window]\nTime=False\n");
    launcher = startLauncher("launcher");
    ASSERT_FALSE(focusedWindow(kCaption).empty()) << log("launcher");

    fs::create_directory(dir / "other runtime");
    fs::permissions(dir / "other runtime", fs::perms::owner_all);
    fs::create_directory(dir / "tmp");
    struct Case
    {
        const char* name;
        std::optional<std::string> runtime; // nothing: XDG_RUNTIME_DIR unset
    };
    const Case cases[] = {
        {"another runtime folder", (dir / "other runtime").string()},
        {"no runtime folder", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessEnvironment second = environment;
        if (c.runtime)
            second.set("XDG_RUNTIME_DIR", *c.runtime);
        else
            second.remove("XDG_RUNTIME_DIR");
        second.set("TMPDIR", (dir / "tmp").string());
        ChildProcess copy({kLauncher}, second, dir / "logs" / "second.out",
                          dir / "logs" / "second.err");
        EXPECT_EQ(copy.waitForExit(15s), 0) << log("second");
        EXPECT_EQ(visibleWindows(kCaption).size(), 1u);
        EXPECT_FALSE(launcher->exitCode());
    }
    launcher->sendSignal(SIGTERM);
    ASSERT_EQ(launcher->waitForExit(10s), 0);

    const fs::path lock = dir / "program" / ".vnovla-running.lock";
    const fs::path target = dir / "planted target";
    fs::remove(lock);
    fs::create_symlink(target, lock);
    launcher = startLauncher("planted");
    EXPECT_FALSE(focusedWindow(kCaption).empty()) << log("planted");
    EXPECT_FALSE(fs::exists(target)) << "the planted link was followed";
    EXPECT_NE(log("planted").find("シンボリックリンク"), std::string::npos) << log("planted");
}

// The programs the launcher starts get the environment it was started with: not the toolkit
// settings it made for itself, nor the variables its own programs pass each other.
TEST_F(RequestTest, startedItemsGetTheEnvironmentTheLauncherWasStartedWith)
{
    const fs::path record = dir / "records" / "environment";
    const fs::path opener = dir / "opener.sh";
    writeBytes(opener, "#!/bin/sh\nenv > '" + record.string() + ".part' && mv '" + record.string() +
                           ".part' '" + record.string() + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    struct Case
    {
        const char* name;
        std::vector<std::string> given; // NAME=value set by the user
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"the toolkit's settings are the launcher's own", {}, {}},
        {"the user's own values are kept", {"QT_QPA_PLATFORM=xcb", "QT_XCB_NO_MITSHM=0"}, {}},
        {"started for a request", {}, {"--raise"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(dir / "program" / "Vnovla.ini",
                   "[Window]\nTime=False\n[Path]\n01=" + opener.string() + "\n");
        fs::remove(record);
        ProcessEnvironment given = environment;
        given.remove("QT_QPA_PLATFORM");
        given.set("VNOVLA_TEST_MARK", "kept");
        for (const std::string& variable : c.given)
            given.set(variable.substr(0, variable.find('=')),
                      variable.substr(variable.find('=') + 1));
        std::vector<std::string> argv{kLauncher};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ChildProcess started(argv, given, dir / "logs" / "launcher.out",
                             dir / "logs" / "launcher.err");
        ASSERT_FALSE(focusedWindow(kCaption).empty()) << log("launcher");
        ASSERT_TRUE(xdotool({"key", "1"}));
        ASSERT_TRUE(waitUntil([&] { return fs::exists(record); }, 10s)) << log("launcher");
        std::vector<std::string> expected{"VNOVLA_TEST_MARK=kept",
                                          "VNOVLA_HOME=" + (dir / "program").string()};
        expected.insert(expected.end(), c.given.begin(), c.given.end());
        std::vector<std::string> found;
        for (const std::string& line : lines(readBytes(record)))
            if (line.starts_with("QT_QPA_PLATFORM=") || line.starts_with("QT_XCB_NO_MITSHM=") ||
                line.starts_with("VNOVLA_"))
                found.push_back(line);
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
        endLauncherOf(focusedWindow(kCaption));
    }
}

} // namespace
} // namespace vnovla::test
