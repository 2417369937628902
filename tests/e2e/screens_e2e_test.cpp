// The built launcher on two monitors of different sizes: one wide Xvfb screen cut into a
// 1024x768 primary monitor and an 800x600 one to its right with RandR 1.5 monitors, which Qt
// lists as two screens, as it does for a laptop with a second display. Unplugging is deleting
// the second monitor.

#include "e2e/x_desktop.h"
#include "profile/profile_file.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vnovla::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const kTwoMonitors = "1024x768+0+0_800x600+1024+0";

struct WindowBox
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class ScreensEndToEndTest : public XDesktopTest
{
protected:
    // One screen as wide as both monitors: the primary 1024x768 and a second 800x600 beside it.
    ScreensEndToEndTest() : XDesktopTest(Tray::None, "1824x768x24") {}

    void SetUp() override
    {
        if (!findInPath("xrandr"))
            GTEST_SKIP() << "xrandr is not installed (scripts/deps.sh test installs it)";
        XDesktopTest::SetUp();
    }

    void plugSecondMonitor(bool plugged)
    {
        if (plugged) {
            // The primary monitor takes over Xvfb's one output, so only the two are listed.
            run({"xrandr", "--setmonitor", "*primary", "1024/271x768/203+0+0", "screen"});
            run({"xrandr", "--setmonitor", "second", "800/211x600/158+1024+0", "none"});
        } else {
            run({"xrandr", "--delmonitor", "second"});
        }
        const std::string listed = run({"xrandr", "--listmonitors"});
        ASSERT_NE(listed.find(plugged ? "Monitors: 2" : "Monitors: 1"), std::string::npos)
            << listed;
    }

    std::string launcherWindow(const std::string& logName)
    {
        std::string window;
        EXPECT_TRUE(waitUntil(
            [&] {
                window = run({"xdotool", "search", "--onlyvisible", "--name", "^VESKA NOVLA Ver"});
                return !window.empty();
            },
            15s))
            << readBytes(dir / "logs" / (logName + ".err"));
        return window.substr(0, window.find('\n'));
    }

    // Where the window stands once the same answer came twice: a first answer may precede
    // the window manager's move.
    WindowBox settledBox(const std::string& window)
    {
        WindowBox box;
        waitUntil(
            [&] {
                std::map<std::string, int> shell;
                std::istringstream lines(run({"xdotool", "getwindowgeometry", "--shell", window}));
                for (std::string line; std::getline(lines, line);)
                    if (const auto equals = line.find('='); equals != std::string::npos)
                        shell[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
                const WindowBox seen{shell["X"], shell["Y"], shell["WIDTH"], shell["HEIGHT"]};
                const bool settled = seen.x == box.x && seen.y == box.y && seen.width > 0;
                box = seen;
                return settled;
            },
            3s);
        return box;
    }

    // Starts the launcher, reads where its window is shown, and ends it as a session end does.
    WindowBox shownWindow(const std::string& logName)
    {
        ChildProcess launcher({kLauncher}, environment, dir / "logs" / (logName + ".out"),
                              dir / "logs" / (logName + ".err"));
        const WindowBox box = settledBox(launcherWindow(logName));
        launcher.sendSignal(SIGTERM);
        EXPECT_EQ(launcher.waitForExit(10s), 0) << readBytes(dir / "logs" / (logName + ".err"));
        return box;
    }

    std::string saved(const char* section, const char* key)
    {
        return profile::ProfileFile(dir / "program" / "Vnovla.ini").read(section, key);
    }
};

TEST_F(ScreensEndToEndTest, theWindowFollowsItsMonitorAwayAndBack)
{
    // Left 1100 px, top 100 px: on the second monitor only.
    writeBytes(dir / "program" / "Vnovla.ini", "[Window]\nTop=1500\nLeft=16500\nTime=False\n");
    plugSecondMonitor(true);
    const WindowBox onSecond = shownWindow("two");
    EXPECT_GE(onSecond.x, 1024);
    EXPECT_LE(onSecond.x + onSecond.width, 1824);
    EXPECT_EQ(saved("Screens", kTwoMonitors), "1500,16500");

    // Unplugged: the nearest place on the primary monitor, at its right edge.
    plugSecondMonitor(false);
    const WindowBox onPrimary = shownWindow("one");
    EXPECT_LE(onPrimary.x + onPrimary.width, 1024);
    EXPECT_GE(onPrimary.x + onPrimary.width, 1024 - 20) << "not at the nearest edge";
    EXPECT_EQ(onPrimary.y, onSecond.y);
    EXPECT_NE(saved("Window", "Left"), "16500");
    EXPECT_FALSE(saved("Screens", "1024x768+0+0").empty());

    // Plugged in again: back where it was on that arrangement, though Left now says otherwise.
    plugSecondMonitor(true);
    const WindowBox back = shownWindow("again");
    EXPECT_EQ(back.x, onSecond.x);
    EXPECT_EQ(back.y, onSecond.y);
}

// The same while the launcher runs: it follows the monitor away and back without a restart.
TEST_F(ScreensEndToEndTest, aRunningWindowFollowsItsMonitorAwayAndBack)
{
    writeBytes(dir / "program" / "Vnovla.ini", "[Window]\nTop=1500\nLeft=16500\nTime=False\n");
    plugSecondMonitor(true);
    ChildProcess launcher({kLauncher}, environment, dir / "logs" / "live.out",
                          dir / "logs" / "live.err");
    const std::string window = launcherWindow("live");
    const WindowBox onSecond = settledBox(window);
    ASSERT_GE(onSecond.x, 1024);

    plugSecondMonitor(false);
    WindowBox onPrimary;
    EXPECT_TRUE(waitUntil(
        [&] {
            onPrimary = settledBox(window);
            return onPrimary.x + onPrimary.width <= 1024;
        },
        10s))
        << "still at " << onPrimary.x << "," << onPrimary.y;
    EXPECT_GE(onPrimary.x + onPrimary.width, 1024 - 20) << "not at the nearest edge";

    plugSecondMonitor(true);
    WindowBox back;
    EXPECT_TRUE(waitUntil(
        [&] {
            back = settledBox(window);
            return back.x == onSecond.x && back.y == onSecond.y;
        },
        10s))
        << "at " << back.x << "," << back.y;

    launcher.sendSignal(SIGTERM);
    EXPECT_EQ(launcher.waitForExit(10s), 0) << readBytes(dir / "logs" / "live.err");
    EXPECT_EQ(saved("Screens", kTwoMonitors), "1500,16500");
    EXPECT_FALSE(saved("Screens", "1024x768+0+0").empty()) << "the place alone is kept too";
}

} // namespace
} // namespace vnovla::test
