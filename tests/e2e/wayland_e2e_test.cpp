// The built launcher in a Wayland session: a headless weston with XWayland. The launcher must
// choose XWayland by itself, ask for its stored position, and take requests there too.

#include "e2e/x_desktop.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace vnovla::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(WaylandSession, theLauncherRunsThroughXWaylandAtItsStoredPosition)
{
    for (const char* tool : {"weston", "Xwayland", "xdotool", "xprop"}) {
        if (!findInPath(tool))
            GTEST_SKIP() << tool
                         << " is not installed: the Wayland session test needs weston, "
                            "xwayland, xdotool and x11-utils (scripts/deps.sh test installs them)";
    }
    TempDir dir;
    ProcessEnvironment environment;
    isolate(dir, environment);
    writeBytes(dir / "program" / "Vnovla.ini", "[Window]\nTop=3000\nLeft=1500\nTime=False\n");

    const fs::path westonLog = dir / "logs" / "weston.log";
    ChildProcess weston({"weston", "--backend=headless-backend.so", "--xwayland",
                         "--socket=vnovla-test", "--width=1024", "--height=768", "--idle-time=0"},
                        environment, westonLog, westonLog);
    std::smatch display;
    const std::regex listening("listening on display (:[0-9]+)");
    std::string log;
    ASSERT_TRUE(waitUntil(
        [&] {
            log = readBytes(westonLog);
            return std::regex_search(log, display, listening);
        },
        15s))
        << "weston started no XWayland: " << log;
    environment.set("DISPLAY", display[1].str());
    environment.set("WAYLAND_DISPLAY", "vnovla-test");

    ChildProcess version({kLauncher, "--version"}, environment, dir / "logs" / "version.out");
    EXPECT_EQ(version.waitForExit(10s), 0);
    EXPECT_NE(readBytes(dir / "logs" / "version.out").find("XWayland"), std::string::npos)
        << readBytes(dir / "logs" / "version.out");

    ChildProcess launcher({kLauncher}, environment, dir / "logs" / "launcher.out",
                          dir / "logs" / "launcher.err");
    const auto run = [&](const std::vector<std::string>& argv) -> std::string {
        ChildProcess tool(argv, environment, dir / "logs" / "tool.out");
        return tool.waitForExit(5s) == 0 ? readBytes(dir / "logs" / "tool.out") : "";
    };
    std::string window;
    ASSERT_TRUE(waitUntil(
        [&] {
            window = run({"xdotool", "search", "--name", "^VESKA NOVLA Ver\\."});
            return !window.empty();
        },
        15s))
        << "no launcher window on XWayland: " << readBytes(dir / "logs" / "launcher.err");
    window = window.substr(0, window.find('\n'));
    // 1500 and 3000 twips at 96 dpi. An X11 window manager (mutter, kwin) places the window
    // there; weston's own places every X11 window itself, so the request is what is checked.
    EXPECT_NE(
        run({"xprop", "-id", window, "WM_NORMAL_HINTS"}).find("user specified location: 100, 200"),
        std::string::npos);

    ChildProcess raise({kLauncher, "--raise"}, environment);
    EXPECT_EQ(raise.waitForExit(10s), 0);

    launcher.sendSignal(SIGTERM);
    EXPECT_EQ(launcher.waitForExit(10s), 0) << readBytes(dir / "logs" / "launcher.err");
    EXPECT_NE(readBytes(dir / "program" / "Vnovla.ini").find("Top=3000"), std::string::npos);
}

// A native Wayland window is placed by the compositor and reports a position that is no place
// on the screen: one such run must leave the stored place for the next X11 start as it was.
TEST(WaylandSession, aNativeWaylandRunKeepsTheStoredPlaceAsItWas)
{
    if (!findInPath("weston"))
        GTEST_SKIP() << "weston is not installed (scripts/deps.sh test installs it)";
    if (!fs::exists(fs::path(QT_PLUGIN_FOLDER) / "platforms" / "libqwayland-generic.so"))
        GTEST_SKIP() << "Qt's Wayland plugin is not installed (qt6-wayland, scripts/deps.sh test)";
    TempDir dir;
    ProcessEnvironment environment;
    isolate(dir, environment);
    const std::string stored = "[Window]\nTop=3000\nLeft=1500\nPage=15\nNow=0\nTime=False\n"
                               "Temae=True\n[Screens]\n1024x768+0+0=3000,1500\n";
    writeBytes(dir / "program" / "Vnovla.ini", stored);

    const fs::path westonLog = dir / "logs" / "weston.log";
    ChildProcess weston({"weston", "--backend=headless-backend.so", "--socket=vnovla-native",
                         "--width=1024", "--height=768", "--idle-time=0"},
                        environment, westonLog, westonLog);
    ASSERT_TRUE(waitUntil([&] { return fs::exists(dir / "runtime" / "vnovla-native"); }, 15s))
        << readBytes(westonLog);
    environment.set("WAYLAND_DISPLAY", "vnovla-native");
    environment.set("VNOVLA_PLATFORM", "wayland");

    ChildProcess launcher({kLauncher}, environment, dir / "logs" / "launcher.out",
                          dir / "logs" / "launcher.err");
    // The window is up once it listens for requests.
    const auto listening = [&] {
        for (const auto& entry : fs::directory_iterator(dir / "runtime"))
            if (entry.path().extension() == ".socket")
                return true;
        return false;
    };
    ASSERT_TRUE(waitUntil(listening, 15s)) << readBytes(dir / "logs" / "launcher.err");
    ChildProcess raise({kLauncher, "--raise"}, environment);
    EXPECT_EQ(raise.waitForExit(10s), 0);
    launcher.sendSignal(SIGTERM);
    EXPECT_EQ(launcher.waitForExit(10s), 0) << readBytes(dir / "logs" / "launcher.err");
    EXPECT_EQ(readBytes(dir / "program" / "Vnovla.ini"), stored);
}

} // namespace
} // namespace vnovla::test
