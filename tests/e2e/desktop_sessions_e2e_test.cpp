// The launcher in the Wayland sessions people use: a headless KWin (virtual backend) and a
// headless Mutter (virtual monitor), each with XWayland, on a session bus of the test's own.
// Through XWayland the launcher is an X11 window the compositor's window manager places and
// stacks; as a native Wayland window it is driven through its accessibility tree and its
// requests, since no input can be injected into a Wayland session from outside.

#include "e2e/x_desktop.h"
#include "profile/profile_file.h"
#include "support/bytes.h"

#include <atspi/atspi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vnovla::test {
namespace {

namespace fs = std::filesystem;

enum class Compositor { KWin, Mutter };

std::string PrintToString(Compositor compositor)
{
    return compositor == Compositor::KWin ? "KWin" : "Mutter";
}

// Places on the launcher's face in twips, as in the other end-to-end tests: slot 1's button.
constexpr double kLauncherWidth = 5580;
constexpr double kSlotOneX = 880;
constexpr double kButtonY = 530;

constexpr const char* kSocket = "vnovla-session";

class DesktopSessionTest : public XDesktopTest, public ::testing::WithParamInterface<Compositor>
{
protected:
    void SetUp() override
    {
        const bool kwin = GetParam() == Compositor::KWin;
        const char* compositor = kwin ? "kwin_wayland" : "mutter";
        for (const char* tool : {compositor, "Xwayland", "dbus-daemon", "xdotool", "xprop"}) {
            if (!findInPath(tool))
                GTEST_SKIP() << tool
                             << " is not installed (scripts/deps.sh test installs the sessions)";
        }
        isolate(dir, environment);
        environment.set("XDG_SESSION_TYPE", "wayland");
        environment.set("XDG_CURRENT_DESKTOP", kwin ? "KDE" : "GNOME");
        startBus();
        if (HasFatalFailure())
            return;
        startCompositor(kwin);
    }

    void TearDown() override
    {
        launcher.reset();
        helpers.clear();
        compositor.reset();
        bus.reset();
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    // The session bus, started with the variables the desktop's services need once D-Bus
    // activates them (the portal and its backend): they come up after the compositor.
    void startBus()
    {
        const fs::path config = dir / "logs" / "bus.conf";
        writeBytes(
            config,
            "<busconfig><type>session</type><listen>unix:dir=" + (dir / "runtime").string() +
                "</listen><auth>EXTERNAL</auth><standard_session_servicedirs/>"
                "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                "</busconfig>\n");
        ProcessEnvironment services = environment;
        services.set("WAYLAND_DISPLAY", kSocket);
        services.set("QT_QPA_PLATFORM", "wayland");
        // GNOME 43's own portal backends offer no global shortcuts, and the KDE one installed
        // for the KWin session must not stand in for them.
        if (GetParam() == Compositor::Mutter) {
            fs::create_directory(dir / "portals");
            services.set("XDG_DESKTOP_PORTAL_DIR", (dir / "portals").string());
        }
        // The desktop opens its settings through xdg-open; the test's own records what.
        const fs::path tools = dir / "tools";
        fs::create_directory(tools);
        writeBytes(tools / "xdg-open",
                   "#!/bin/sh\necho \"$@\" >> '" + (dir / "logs" / "opened").string() + "'\n");
        fs::permissions(tools / "xdg-open", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        services.set("PATH", tools.string() + ":" + (path ? path : "/usr/bin:/bin"));
        const fs::path address = dir / "logs" / "bus-address";
        bus = std::make_unique<ChildProcess>(
            std::vector<std::string>{"dbus-daemon", "--config-file=" + config.string(), "--nofork",
                                     "--print-address=1"},
            services, address, dir / "logs" / "bus.err");
        ASSERT_TRUE(waitUntil([&] { return !lines(readBytes(address)).empty(); }, 10s))
            << readBytes(dir / "logs" / "bus.err");
        environment.set("DBUS_SESSION_BUS_ADDRESS", lines(readBytes(address)).front());
    }

    // The compositor starts a script of the test's own once XWayland is up, which writes down
    // the X display and its authority and then stays (Mutter ends with it).
    void startCompositor(bool kwin)
    {
        const fs::path started = dir / "logs" / "x-display";
        const fs::path script = dir / "tools" / "session-started";
        writeBytes(script, "#!/bin/sh\nprintf '%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" > '" +
                               started.string() + ".part' && mv '" + started.string() + ".part' '" +
                               started.string() + "'\nexec sleep 100000\n");
        fs::permissions(script, fs::perms::owner_all);
        std::vector<std::string> argv;
        if (kwin) {
            // Debian gives kwin_wayland the file capability cap_sys_resource (to raise its open
            // file limit); where the bounding set lacks it, as in containers, the kernel
            // refuses to run it at all. A copy without the capability runs alike.
            const fs::path copy = dir / "tools" / "kwin_wayland";
            fs::copy_file(*findInPath("kwin_wayland"), copy);
            argv = {copy.string(),      "--virtual",    "--xwayland", "--socket", kSocket,
                    "--width",          "1024",         "--height",   "768",      "--no-lockscreen",
                    "--no-kactivities", script.string()};
        } else {
            argv = {"mutter",   "--wayland",         "--headless", "--virtual-monitor",
                    "1024x768", "--wayland-display", kSocket,      "--sm-disable",
                    "--",       script.string()};
        }
        compositor = std::make_unique<ChildProcess>(argv, environment, dir / "logs" / "session.out",
                                                    dir / "logs" / "session.err");
        ASSERT_TRUE(waitUntil([&] { return fs::exists(started); }, 30s))
            << "the compositor started no XWayland: " << readBytes(dir / "logs" / "session.err");
        const std::vector<std::string> x = lines(readBytes(started));
        environment.set("DISPLAY", x.at(0));
        if (x.size() > 1 && !x[1].empty())
            environment.set("XAUTHORITY", x[1]);
        environment.set("WAYLAND_DISPLAY", kSocket);
    }

    void startHelper(const std::vector<std::string>& argv, const std::string& logName)
    {
        helpers.push_back(std::make_unique<ChildProcess>(argv, environment, "/dev/null",
                                                         dir / "logs" / (logName + ".err")));
    }

    // A StatusNotifierItem watcher and a tray bar that shows the items, across the screen's
    // top with its icons at the right end; an X11 program, so that it can be clicked.
    void startStatusNotifierHost()
    {
        startHelper({"status-notifier-watcher"}, "watcher");
        ASSERT_TRUE(
            waitUntil([&] { return !watcher("RegisteredStatusNotifierItems").empty(); }, 10s))
            << readBytes(dir / "logs" / "watcher.err");
        ProcessEnvironment session = environment;
        environment.set("GDK_BACKEND", "x11");
        startHelper({"gtk-sni-tray-standalone", "--top", "--end", "--size", "32"}, "tray");
        environment = session;
        ASSERT_TRUE(
            waitUntil([&] { return watcher("IsStatusNotifierHostRegistered") == "true"; }, 10s))
            << readBytes(dir / "logs" / "tray.err");
    }

    // A property of the watcher as text ("true", "[':1.9']"), or nothing while there is none.
    std::string watcher(const std::string& property)
    {
        const std::string answer =
            run({"gdbus", "call", "--session", "--dest", "org.kde.StatusNotifierWatcher",
                 "--object-path", "/StatusNotifierWatcher", "--method",
                 "org.freedesktop.DBus.Properties.Get", "org.kde.StatusNotifierWatcher", property});
        const auto open = answer.find('<');
        const auto close = answer.rfind('>');
        return open == std::string::npos || close < open
                   ? ""
                   : answer.substr(open + 1, close - open - 1);
    }

    // The labels of the menu the tray icon offers its host (com.canonical.dbusmenu).
    std::string menuLayout()
    {
        const std::string items = watcher("RegisteredStatusNotifierItems");
        const auto open = items.find('\'');
        const std::string item = items.substr(open + 1, items.find('\'', open + 1) - open - 1);
        return run({"gdbus", "call", "--session", "--dest", item, "--object-path", "/MenuBar",
                    "--method", "com.canonical.dbusmenu.GetLayout", "0", "10", "@as []"});
    }

    // The X11 windows the window manager lists in a property of the root window, such as
    // _NET_CLIENT_LIST_STACKING: from the bottom of the stack to its top.
    std::vector<std::string> windowList(const std::string& property = "_NET_CLIENT_LIST_STACKING")
    {
        const std::string text = run({"xprop", "-root", property});
        std::vector<std::string> windows;
        for (std::string word : words(text.substr(std::min(text.find('#'), text.size())))) {
            word.erase(std::remove(word.begin(), word.end(), ','), word.end());
            if (word.rfind("0x", 0) == 0)
                windows.push_back(std::to_string(std::stoul(word, nullptr, 16)));
        }
        return windows;
    }

    bool stackedAbove(const std::string& upper, const std::string& lower)
    {
        const std::vector<std::string> order = windowList();
        const auto up = std::find(order.begin(), order.end(), upper);
        const auto down = std::find(order.begin(), order.end(), lower);
        return up != order.end() && down != order.end() && up > down;
    }

    std::string activeWindow()
    {
        const std::vector<std::string> active = lines(xdotool({"getactivewindow"}).value_or(""));
        return active.empty() ? "" : active.front();
    }

    // Where the window manager put the window's frame: the client area less the frame's
    // extents (left, right, top, bottom).
    std::optional<ScreenRect> framePlaceOf(const std::string& window)
    {
        std::optional<ScreenRect> place = placeOf(window);
        const std::string extents = run({"xprop", "-id", window, "_NET_FRAME_EXTENTS"});
        const auto equals = extents.find(" = ");
        if (place && equals != std::string::npos) {
            std::string values = extents.substr(equals + 3);
            std::replace(values.begin(), values.end(), ',', ' ');
            const std::vector<std::string> sides = words(values);
            if (sides.size() == 4) {
                place->left -= std::stoi(sides[0]);
                place->top -= std::stoi(sides[2]);
            }
        }
        return place;
    }

    // The window's picture, kept where VNOVLA_E2E_SCREENSHOTS names a folder: to be looked at.
    void screenshot(const std::string& window, const std::string& name)
    {
        if (const char* folder = std::getenv("VNOVLA_E2E_SCREENSHOTS"))
            run({"xwd", "-silent", "-id", window, "-out",
                 (fs::path(folder) / (PrintToString(GetParam()) + "-" + name + ".xwd")).string()});
    }

    // The caption of KWin's active window, native Wayland ones included: a script of the
    // test's own prints it on the compositor's standard error.
    std::string activeKWinWindow()
    {
        const std::string name = "active" + std::to_string(++scripts);
        const fs::path script = dir / "tools" / (name + ".js");
        writeBytes(script, "print('" + name +
                               ":' + (workspace.activeClient ? workspace.activeClient.caption"
                               " : '') + ':end');\n");
        const auto kwin = [&](const std::string& method, std::vector<std::string> arguments) {
            std::vector<std::string> argv{
                "gdbus",      "call",         "--session",
                "--dest",     "org.kde.KWin", "--object-path",
                "/Scripting", "--method",     "org.kde.kwin.Scripting." + method};
            argv.insert(argv.end(), arguments.begin(), arguments.end());
            run(argv);
        };
        kwin("loadScript", {script.string(), name});
        kwin("start", {});
        std::string caption;
        waitUntil(
            [&] {
                const std::string said = readBytes(dir / "logs" / "session.err");
                const auto at = said.find(name + ":");
                if (at == std::string::npos)
                    return false;
                const auto from = at + name.size() + 1;
                caption = said.substr(from, said.find(":end", from) - from);
                return true;
            },
            5s);
        return caption;
    }

    std::unique_ptr<ChildProcess> bus;
    std::unique_ptr<ChildProcess> compositor;
    int scripts = 0;
    std::vector<std::unique_ptr<ChildProcess>> helpers;
};

// The stored place, "常に手前に表示" on and off against a plain X11 window, and the hot-key
// grabbed on XWayland while an X11 window has the focus.
TEST_P(DesktopSessionTest, throughXWaylandTheLauncherStandsWhereStoredAndAboveOnlyWhenAsked)
{
    writeBytes(dir / "program" / "Vnovla.ini",
               "[Window]\nTop=3000\nLeft=1500\nTime=False\nTemae=True\n");
    launcher = startLauncher("launcher");
    const std::string window = focusedWindow(kCaption);
    ASSERT_FALSE(window.empty()) << log("launcher");
    // 1500 and 3000 twips at 96 dpi: the frame's corner, as on any X11 desktop.
    const std::optional<ScreenRect> place = framePlaceOf(window);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->left, 100);
    EXPECT_EQ(place->top, 200);
    screenshot(window, "xwayland");

    startHelper({"xlogo", "-geometry", "400x300+50+150"}, "xlogo");
    const std::string other = focusedWindow("^xlogo$");
    ASSERT_FALSE(other.empty());
    EXPECT_TRUE(waitUntil([&] { return stackedAbove(window, other); }, 5s))
        << "an always-on-top launcher went below the window that has the focus";

    // Off through its context menu ("常に手前に表示(&V)"): the focused window covers it.
    ASSERT_FALSE(focusedWindow(kCaption).empty());
    keys({"Menu", "v"});
    ASSERT_FALSE(focusedWindow("^xlogo$").empty());
    EXPECT_TRUE(waitUntil([&] { return stackedAbove(other, window); }, 5s))
        << "the launcher stayed above after always-on-top was turned off";

    // The hot-key, pressed while the X11 window has the focus, brings the launcher up. The
    // launcher learns that it lost the focus from X events of its own, a moment later.
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(xdotool({"key", "ctrl+alt+space"}));
    EXPECT_TRUE(waitUntil([&] { return activeWindow() == window; }, 5s)) << log("launcher");
    EXPECT_TRUE(stackedAbove(window, other));

    launcher->sendSignal(SIGTERM);
    ASSERT_EQ(launcher->waitForExit(10s), 0) << log("launcher");
    profile::ProfileFile saved(dir / "program" / "Vnovla.ini");
    EXPECT_EQ(saved.read("Window", "Temae"), "False");
    EXPECT_EQ(saved.read("Window", "Top"), "3000");
    EXPECT_EQ(saved.read("Window", "Left"), "1500");
}

// The copy/move and options dialogs open above the launcher, and a minimised launcher comes
// back on request.
TEST_P(DesktopSessionTest, throughXWaylandDialogsOpenAboveAndAMinimisedLauncherComesBack)
{
    writeBytes(dir / "program" / "Vnovla.ini", "[Window]\nTime=False\nTemae=False\n");
    launcher = startLauncher("launcher");
    const std::string window = focusedWindow(kCaption);
    ASSERT_FALSE(window.empty()) << log("launcher");

    keys({"Menu", "o"});
    const std::string options = focusedWindow("^オプション$");
    ASSERT_FALSE(options.empty()) << log("launcher");
    EXPECT_TRUE(stackedAbove(options, window));
    keys({"Escape"});
    ASSERT_TRUE(waitUntil([&] { return visibleWindows("^オプション$").empty(); }, 5s));

    const std::optional<ScreenRect> place = placeOf(focusedWindow(kCaption));
    ASSERT_TRUE(place);
    const double scale = place->width / kLauncherWidth;
    click(place->left + static_cast<int>(kSlotOneX * scale),
          place->top + static_cast<int>(kButtonY * scale), "3");
    keys({"m"});
    const std::string copyMove = focusedWindow("コピー/移動$");
    ASSERT_FALSE(copyMove.empty()) << log("launcher");
    EXPECT_TRUE(stackedAbove(copyMove, window));
    keys({"Escape"});
    ASSERT_TRUE(waitUntil([&] { return visibleWindows("コピー/移動$").empty(); }, 5s));

    // Mutter keeps a minimised X11 window mapped: its state says where it is.
    const auto minimised = [&] {
        return run({"xprop", "-id", window, "WM_STATE"}).find("Iconic") != std::string::npos;
    };
    ASSERT_TRUE(xdotool({"windowminimize", window}));
    ASSERT_TRUE(waitUntil(minimised, 5s));
    ChildProcess raise({kLauncher, "--raise"}, environment);
    EXPECT_EQ(raise.waitForExit(10s), 0);
    EXPECT_TRUE(waitUntil([&] { return !minimised(); }, 5s));
    EXPECT_TRUE(waitUntil([&] { return activeWindow() == window; }, 5s));
}

// The element of the accessibility tree below `root` with that name, depth first; the caller
// owns the reference.
AtspiAccessible* findAccessible(AtspiAccessible* root, const std::string& name, int depth = 0)
{
    if (depth > 12)
        return nullptr;
    const gint count = atspi_accessible_get_child_count(root, nullptr);
    AtspiAccessible* found = nullptr;
    for (gint i = 0; i < count && !found; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(root, i, nullptr);
        if (!child)
            continue;
        gchar* childName = atspi_accessible_get_name(child, nullptr);
        const bool named = childName && name == childName;
        g_free(childName);
        found = named ? child : findAccessible(child, name, depth + 1);
        if (!named)
            g_object_unref(child);
    }
    return found;
}

// A native Wayland window: the compositor places it, so the stored place must come through a
// run untouched; a page request switches pages and a button pressed through the
// accessibility tree (no input reaches a Wayland window from outside) starts its item.
TEST_P(DesktopSessionTest, asANativeWaylandWindowPagesSwitchButtonsStartAndTheStoredPlaceStays)
{
    const fs::path record = dir / "records" / "started";
    writeBytes(dir / "record", "#!/bin/sh\ntouch '" + record.string() + "'\n");
    fs::permissions(dir / "record", fs::perms::owner_all);
    writeBytes(dir / "program" / "Vnovla.ini",
               "[Window]\nTop=3000\nLeft=1500\nPage=15\nNow=0\nTime=False\nTemae=True\n"
               "[Screens]\n1024x768+0+0=3000,1500\n[Path]\n13=" +
                   (dir / "record").string() + "\n[PopUp]\n13=記録する\n");
    environment.set("VNOVLA_PLATFORM", "wayland");
    environment.remove("NO_AT_BRIDGE");
    environment.set("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    // This program reads the launcher's accessibility tree on the session's bus.
    setenv("DBUS_SESSION_BUS_ADDRESS",
           lines(readBytes(dir / "logs" / "bus-address")).front().c_str(), 1);
    ASSERT_EQ(atspi_init(), 0);
    launcher = startLauncher("launcher");
    // Asked before the launcher listens, the request would start a copy of its own.
    const auto listening = [&] {
        for (const auto& entry : fs::directory_iterator(dir / "runtime"))
            if (entry.path().extension() == ".socket")
                return true;
        return false;
    };
    ASSERT_TRUE(waitUntil(listening, 15s)) << log("launcher");

    ChildProcess page({kLauncher, "--page", "1"}, environment);
    EXPECT_EQ(page.waitForExit(15s), 0) << log("launcher");
    AtspiAccessible* button = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            AtspiAccessible* desktop = atspi_get_desktop(0);
            button = findAccessible(desktop, "記録する");
            g_object_unref(desktop);
            return button != nullptr;
        },
        15s))
        << "no button of page 1 in the accessibility tree: " << log("launcher");
    if (button) {
        AtspiAction* action = atspi_accessible_get_action_iface(button);
        EXPECT_TRUE(action && atspi_action_do_action(action, 0, nullptr));
        EXPECT_TRUE(waitUntil([&] { return fs::exists(record); }, 10s)) << log("launcher");
        if (action)
            g_object_unref(action);
        g_object_unref(button);
    }
    atspi_exit();
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(launcher->exitCode(), std::nullopt) << log("launcher");

    launcher->sendSignal(SIGTERM);
    ASSERT_EQ(launcher->waitForExit(10s), 0) << log("launcher");
    profile::ProfileFile saved(dir / "program" / "Vnovla.ini");
    EXPECT_EQ(saved.read("Window", "Now"), "1");
    EXPECT_EQ(saved.read("Window", "Top"), "3000");
    EXPECT_EQ(saved.read("Window", "Left"), "1500");
    EXPECT_EQ(saved.read("Window", "Temae"), "True");
    EXPECT_EQ(saved.read("Screens", "1024x768+0+0"), "3000,1500");
}

// The hot-key of a native Wayland window. KWin binds it in KDE's own shortcut service at once,
// and an activation there (invoked through the service, as a key press would: no key reaches a
// Wayland session from outside) calls the launcher up from the tray, active; System Settings
// is not opened. GNOME 43 has no global shortcuts portal: the launcher says so once, names the
// way out, and runs on.
TEST_P(DesktopSessionTest, asANativeWaylandWindowItAsksTheDesktopForItsHotKey)
{
    environment.set("VNOVLA_PLATFORM", "wayland");
    if (GetParam() == Compositor::Mutter) {
        writeBytes(dir / "program" / "Vnovla.ini", "[Window]\nTime=False\n");
        launcher = startLauncher("launcher");
        ASSERT_TRUE(waitUntil(
            [&] {
                return log("launcher")
                           .find("デスクトップにグローバルショートカットのポータルがない") !=
                       std::string::npos;
            },
            30s))
            << log("launcher");
        EXPECT_NE(log("launcher").find("「vnovla --raise」を割り当てれば"), std::string::npos);
        ChildProcess raise({kLauncher, "--raise"}, environment);
        EXPECT_EQ(raise.waitForExit(15s), 0);
        EXPECT_EQ(launcher->exitCode(), std::nullopt);
        const std::string said = log("launcher");
        EXPECT_EQ(said.find("vnovla: "), said.rfind("vnovla: ")) << "said more than once: " << said;
        return;
    }
    startStatusNotifierHost();
    ASSERT_FALSE(HasFatalFailure());
    writeBytes(dir / "program" / "Vnovla.ini",
               "[Window]\nTime=False\nTray=1\nStartMin=1\nHotKey=Ctrl+Alt+PageDown\n");
    launcher = startLauncher("launcher");
    const auto service = [&](const std::string& path, const std::string& method,
                             const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{
            "gdbus",         "call", "--session", "--dest", "org.kde.kglobalaccel",
            "--object-path", path,   "--method",  method};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return run(argv);
    };
    // Ctrl+Alt+PageDown in Qt's key codes.
    const std::string bound = "([" + std::to_string(0x04000000 | 0x08000000 | 0x01000017) + "],)";
    ASSERT_TRUE(waitUntil(
        [&] {
            return service("/kglobalaccel", "org.kde.KGlobalAccel.shortcut",
                           {"['vnovla', 'raise', '', '']"})
                       .find(bound) != std::string::npos;
        },
        20s))
        << log("launcher");
    ASSERT_TRUE(
        waitUntil([&] { return watcher("RegisteredStatusNotifierItems") != "@as []"; }, 15s))
        << log("launcher");
    EXPECT_EQ(activeKWinWindow().find("VESKA NOVLA"), std::string::npos);

    service("/component/vnovla", "org.kde.kglobalaccel.Component.invokeShortcut", {"raise"});
    EXPECT_TRUE(
        waitUntil([&] { return activeKWinWindow().find("VESKA NOVLA") != std::string::npos; }, 10s))
        << log("launcher");
    EXPECT_FALSE(fs::exists(dir / "logs" / "opened")) << readBytes(dir / "logs" / "opened");
    EXPECT_EQ(log("launcher").find("vnovla: "), std::string::npos) << log("launcher");
    EXPECT_EQ(launcher->exitCode(), std::nullopt);

    // A combination KWin keeps for itself is said, not taken for bound.
    launcher->sendSignal(SIGTERM);
    ASSERT_EQ(launcher->waitForExit(10s), 0) << log("launcher");
    writeBytes(dir / "program" / "Vnovla.ini", "[Window]\nTime=False\nHotKey=Alt+Tab\n");
    launcher = startLauncher("taken");
    EXPECT_TRUE(waitUntil(
        [&] {
            return log("taken").find("ホットキー Alt+Tab を登録できません") != std::string::npos;
        },
        20s))
        << log("taken");
}

// The tray on a StatusNotifierItem host: the icon registers with the watcher, a click on it
// brings the window back, its menu lists the page's buttons and starts one, and "終了" ends
// the program.
TEST_P(DesktopSessionTest, throughXWaylandTheTrayIconIsAStatusNotifierItemOfTheHost)
{
    startStatusNotifierHost();
    ASSERT_FALSE(HasFatalFailure());
    const fs::path record = dir / "records" / "started";
    writeBytes(dir / "record", "#!/bin/sh\ntouch '" + record.string() + "'\n");
    fs::permissions(dir / "record", fs::perms::owner_all);
    writeBytes(dir / "program" / "Vnovla.ini", "[Window]\nTime=False\nTray=1\nStartMin=1\n"
                                               "[Path]\n02=" +
                                                   (dir / "record").string() +
                                                   "\n[PopUp]\n02=記録する\n");
    launcher = startLauncher("launcher");
    const auto inTray = [&] { return watcher("RegisteredStatusNotifierItems") != "@as []"; };
    ASSERT_TRUE(waitUntil(inTray, 15s)) << log("launcher");
    EXPECT_TRUE(visibleWindows(kCaption).empty()) << "the window stayed on the screen";
    for (const std::string& bar : visibleWindows("^gtk-sni-tray-standalone$"))
        screenshot(bar, "tray");
    const std::string firstItem = watcher("RegisteredStatusNotifierItems");

    // The one icon stands at the bar's right end.
    click(1024 - 16, 16);
    ASSERT_TRUE(waitUntil([&] { return visibleWindows(kCaption).size() == 1; }, 10s))
        << log("launcher");

    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(xdotool({"windowminimize", visibleWindows(kCaption).at(0)}));
    ASSERT_TRUE(waitUntil(inTray, 10s));
    // The menu: page steps first; on page 0 the first that can be chosen is "→ 次のページ",
    // then slot 2, the only registered one.
    // The host draws the menu in a window of its own; keys go to it once it is up.
    const auto openMenu = [&] {
        const std::size_t before = visibleWindows("^gtk-sni-tray-standalone$").size();
        click(1024 - 16, 16, "3");
        ASSERT_TRUE(waitUntil(
            [&] { return visibleWindows("^gtk-sni-tray-standalone$").size() > before; }, 5s));
        std::this_thread::sleep_for(500ms);
    };
    openMenu();
    const std::string menu = menuLayout();
    for (const char* item : {"'→ 次のページ'", "'2: 記録する'", "'9: 未登録'", "'終了'"})
        EXPECT_NE(menu.find(item), std::string::npos) << item << " is not in the menu: " << menu;
    keys({"Down", "Down", "Return"});
    EXPECT_TRUE(waitUntil([&] { return fs::exists(record); }, 10s)) << log("launcher");

    openMenu();
    keys({"Up", "Return"});
    EXPECT_EQ(launcher->waitForExit(10s), 0) << log("launcher");

    // The tray bar ends while the window is in it: the window comes back.
    launcher = startLauncher("again");
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::string items = watcher("RegisteredStatusNotifierItems");
            return items != "@as []" && items != firstItem;
        },
        15s))
        << log("again");
    helpers.back().reset();
    EXPECT_TRUE(waitUntil([&] { return visibleWindows(kCaption).size() == 1; }, 10s))
        << log("again");
}

// GNOME without an extension has no tray of either kind: minimised with the tray option on,
// the launcher stays on the task bar, never hidden with no way back.
TEST_P(DesktopSessionTest, throughXWaylandWithNoTrayAMinimisedLauncherStaysReachable)
{
    writeBytes(dir / "program" / "Vnovla.ini", "[Window]\nTime=False\nTray=1\nStartMin=1\n");
    launcher = startLauncher("launcher");
    const auto minimised = [&](const std::string& window) {
        return run({"xprop", "-id", window, "WM_STATE"}).find("Iconic") != std::string::npos;
    };
    std::string window;
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto windows = lines(xdotool({"search", "--name", kCaption}).value_or(""));
            window = windows.empty() ? "" : windows.front();
            return !window.empty() && minimised(window);
        },
        15s))
        << "the launcher did not start minimised: " << log("launcher");
    // On the task bar: a window the window manager lists and keeps iconic, not withdrawn.
    const std::vector<std::string> listed = windowList("_NET_CLIENT_LIST");
    EXPECT_NE(std::find(listed.begin(), listed.end(), window), listed.end());

    ChildProcess raise({kLauncher, "--raise"}, environment);
    EXPECT_EQ(raise.waitForExit(10s), 0);
    EXPECT_TRUE(waitUntil([&] { return activeWindow() == window; }, 5s)) << log("launcher");

    // Minimised by the user again, it stays there as well.
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(xdotool({"windowminimize", window}));
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(minimised(window)) << log("launcher");
    const std::vector<std::string> stillListed = windowList("_NET_CLIENT_LIST");
    EXPECT_NE(std::find(stillListed.begin(), stillListed.end(), window), stillListed.end());
}

INSTANTIATE_TEST_SUITE_P(Sessions, DesktopSessionTest,
                         ::testing::Values(Compositor::KWin, Compositor::Mutter),
                         [](const auto& info) { return PrintToString(info.param); });

} // namespace
} // namespace vnovla::test
