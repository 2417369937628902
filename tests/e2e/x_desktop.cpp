#include "e2e/x_desktop.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

namespace vnovla::test {

namespace fs = std::filesystem;

namespace {

// The built launcher is sanitised; libdbus, which Qt loads, keeps a buffer until exit, and Qt's
// D-Bus connection thread, which fails to reach a session bus here, sometimes leaves its
// connection's names behind when the program ends while it is still trying.
constexpr const char* kLeakSuppressions = "leak:libdbus-1.so\nleak:libQt6DBus.so\n";
// The icon's own small window, named after the application, in the X window tree.
constexpr const char* kTrayIconLine = "\"veska-novla\": (\"vnovla\" \"veska-novla\")";

} // namespace

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

void isolate(const TempDir& dir, ProcessEnvironment& environment)
{
    for (const char* folder : {"home", "runtime", "program", "records", "logs"})
        fs::create_directory(dir / folder);
    fs::permissions(dir / "runtime", fs::perms::owner_all);
    writeBytes(dir / "lsan.supp", kLeakSuppressions);

    environment.set("HOME", (dir / "home").string());
    environment.set("XDG_CONFIG_HOME", (dir / "home" / ".config").string());
    environment.set("XDG_CACHE_HOME", (dir / "home" / ".cache").string());
    environment.set("XDG_DATA_HOME", (dir / "home" / ".local").string());
    environment.set("XDG_RUNTIME_DIR", (dir / "runtime").string());
    environment.set("VNOVLA_HOME", (dir / "program").string());
    environment.set("NO_AT_BRIDGE", "1");
    // Qt's D-Bus thread, which fails to reach a session bus here, sometimes leaves a few
    // hundred bytes behind at exit whose allocation stacks end inside Qt (built without frame
    // pointers), so no suppression can name them. The real program's runs check journeys, not
    // leaks: the launcher's own code is leak-checked by the core and widget tests under the
    // same sanitizers.
    environment.set("LSAN_OPTIONS", "suppressions=" + (dir / "lsan.supp").string());
    const char* asan = std::getenv("ASAN_OPTIONS");
    environment.set("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
    // No session bus: the tray icon goes to the X notification area, and nothing is asked of
    // the user's desktop services.
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    // The test, not the caller's desktop, says which window system the launcher uses.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VNOVLA_PLATFORM"})
        environment.remove(name);
}

void XDesktopTest::SetUp()
{
    std::vector<const char*> tools{"Xvfb", "openbox", "xdotool", "xwininfo"};
    if (tray_ == Tray::Trayer)
        tools.push_back("trayer");
    for (const char* tool : tools) {
        if (!findInPath(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/deps.sh test installs it)";
    }
    isolate(dir, environment);
    environment.set("QT_QPA_PLATFORM", "xcb");
    startDesktop();
}

void XDesktopTest::startDesktop()
{
    // Xvfb picks a free display itself and writes its number to standard output. -noreset:
    // monitors set with xrandr would go with the server's reset when its last client leaves.
    const fs::path displayFile = dir / "logs" / "display";
    xServer = std::make_unique<ChildProcess>(std::vector<std::string>{"Xvfb", "-displayfd", "1",
                                                                      "-noreset", "-screen", "0",
                                                                      screen_, "-nolisten", "tcp"},
                                             environment, displayFile, dir / "logs" / "xvfb.err");
    ASSERT_TRUE(
        waitUntil([&] { return readBytes(displayFile).find('\n') != std::string::npos; }, 10s))
        << "Xvfb reported no display: " << readBytes(dir / "logs" / "xvfb.err");
    environment.set("DISPLAY", ":" + words(readBytes(displayFile)).front());

    const fs::path ready = dir / "logs" / "openbox-ready";
    // The keys a desktop user has: Alt+F4 closes, F11 turns full screen on and off.
    const fs::path config = dir / "logs" / "openbox.xml";
    writeBytes(config, "<?xml version=\"1.0\"?>\n"
                       "<openbox_config xmlns=\"http://openbox.org/3.4/rc\"><keyboard>\n"
                       "<keybind key=\"A-F4\"><action name=\"Close\"/></keybind>\n"
                       "<keybind key=\"F11\"><action name=\"ToggleFullscreen\"/></keybind>\n"
                       "</keyboard></openbox_config>\n");
    windowManager = std::make_unique<ChildProcess>(
        std::vector<std::string>{"openbox", "--sm-disable", "--config-file", config.string(),
                                 "--startup", "touch " + ready.string()},
        environment, "/dev/null", dir / "logs" / "openbox.err");
    ASSERT_TRUE(waitUntil([&] { return fs::exists(ready); }, 10s))
        << "openbox did not start: " << readBytes(dir / "logs" / "openbox.err");
    if (tray_ != Tray::Trayer)
        return;

    trayHost = std::make_unique<ChildProcess>(
        std::vector<std::string>{"trayer", "--edge", "top", "--align", "right", "--widthtype",
                                 "pixel", "--width", "100", "--heighttype", "pixel", "--height",
                                 "32"},
        environment, "/dev/null", dir / "logs" / "trayer.err");
    ASSERT_TRUE(waitUntil([&] { return !visibleWindows("^panel$").empty(); }, 10s))
        << "trayer did not start: " << readBytes(dir / "logs" / "trayer.err");
    // The panel shows before it has claimed the notification area; a launcher started in
    // between rightly stays on the taskbar.
    std::this_thread::sleep_for(1s);
}

std::unique_ptr<ChildProcess> XDesktopTest::startLauncher(const std::string& logName)
{
    return std::make_unique<ChildProcess>(std::vector<std::string>{kLauncher}, environment,
                                          dir / "logs" / (logName + ".out"),
                                          dir / "logs" / (logName + ".err"));
}

std::string XDesktopTest::log(const std::string& logName) const
{
    return readBytes(dir / "logs" / (logName + ".err"));
}

std::optional<std::string> XDesktopTest::xdotool(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const fs::path output = dir / "logs" / "xdotool.out";
    ChildProcess tool(argv, environment, output);
    if (tool.waitForExit(5s) != 0)
        return std::nullopt;
    return readBytes(output);
}

std::string XDesktopTest::run(const std::vector<std::string>& argv)
{
    ChildProcess tool(argv, environment, dir / "logs" / "x.out");
    tool.waitForExit(5s);
    return readBytes(dir / "logs" / "x.out");
}

std::vector<std::string> XDesktopTest::visibleWindows(const std::string& namePattern)
{
    return lines(xdotool({"search", "--onlyvisible", "--name", namePattern}).value_or(""));
}

std::string XDesktopTest::focusedWindow(const std::string& namePattern,
                                        std::chrono::milliseconds limit)
{
    std::string window;
    const bool shown = waitUntil(
        [&] {
            const auto windows = visibleWindows(namePattern);
            if (windows.size() == 1)
                window = windows.front();
            return !window.empty();
        },
        limit);
    if (!shown) {
        ADD_FAILURE() << "no window named " << namePattern << " appeared";
        return {};
    }
    const bool focused = waitUntil(
        [&] {
            xdotool({"windowactivate", window});
            return lines(xdotool({"getactivewindow"}).value_or("")) ==
                   std::vector<std::string>{window};
        },
        5s);
    EXPECT_TRUE(focused) << "the window " << namePattern << " did not get the focus";
    return window;
}

std::optional<ScreenRect> XDesktopTest::placeOf(const std::string& window)
{
    // xwininfo measures the client area from the screen's corner, past the frame.
    const std::vector<std::string> info = words(run({"xwininfo", "-id", window}));
    ScreenRect rect;
    int found = 0;
    for (std::size_t index = 0; index + 1 < info.size(); ++index) {
        const std::string& word = info[index];
        const std::string& next = info[index + 1];
        if (word == "upper-left" && index + 2 < info.size() && info[index - 1] == "Absolute") {
            (next == "X:" ? rect.left : rect.top) = std::stoi(info[index + 2]);
            ++found;
        } else if (word == "Width:" || word == "Height:") {
            (word == "Width:" ? rect.width : rect.height) = std::stoi(next);
            ++found;
        }
    }
    if (found != 4)
        return std::nullopt;
    return rect;
}

void XDesktopTest::click(int x, int y, const std::string& button)
{
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
    std::this_thread::sleep_for(200ms);
    ASSERT_TRUE(xdotool({"mousedown", button}));
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(xdotool({"mouseup", button}));
}

void XDesktopTest::keys(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        ASSERT_TRUE(xdotool({"key", name})) << name;
        std::this_thread::sleep_for(250ms);
    }
}

std::vector<std::string> XDesktopTest::shownTrayIcons()
{
    // The search tools do not see windows that live inside the notification area, so the
    // window tree is read.
    std::vector<std::string> icons;
    for (const std::string& line : lines(run({"xwininfo", "-root", "-tree"}))) {
        if (line.find(kTrayIconLine) == std::string::npos)
            continue;
        const std::string id = words(line).front();
        if (run({"xwininfo", "-id", id}).find("IsViewable") != std::string::npos)
            icons.push_back(id);
    }
    return icons;
}

void XDesktopTest::clickTrayIcon(const std::string& icon, const std::string& button)
{
    // The notification area takes the icon in and lays it out in steps; wait for them.
    std::this_thread::sleep_for(1s);
    const std::optional<ScreenRect> place = placeOf(icon);
    ASSERT_TRUE(place) << "the tray icon has no place on the screen";
    click(place->left + 10, place->top + 12, button);
}

} // namespace vnovla::test
