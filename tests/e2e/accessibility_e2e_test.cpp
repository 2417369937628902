// The launcher as a screen reader sees it: through the accessibility bus (AT-SPI) of a session
// of its own, every control of the window is found by the name it is spoken by, the launch
// buttons by their items' names, and a button pressed through the accessibility tree starts
// its item, as a screen reader user or a switch device would.

#include "e2e/x_desktop.h"

#include <atspi/atspi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vnovla::test {
namespace {

namespace fs = std::filesystem;

const char* const kBusLauncher = "/usr/libexec/at-spi-bus-launcher";

// A GLib string handed over by libatspi, as std::string (empty for none).
std::string take(gchar* text)
{
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

struct Node
{
    std::string role;
    std::string name;
    std::string description;
};

class AccessibilityEndToEndTest : public XDesktopTest
{
protected:
    explicit AccessibilityEndToEndTest(Tray tray = Tray::None) : XDesktopTest(tray) {}

    void SetUp() override
    {
        XDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!findInPath("dbus-daemon") || !fs::exists(kBusLauncher))
            GTEST_SKIP() << "dbus-daemon or at-spi2-core is not installed";
        // A session bus of the test's own; the accessibility bus is started on it by D-Bus
        // activation when the launcher first asks for it.
        const fs::path address = dir / "logs" / "bus-address";
        bus = std::make_unique<ChildProcess>(
            std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--print-address=1"},
            environment, address, dir / "logs" / "bus.err");
        ASSERT_TRUE(waitUntil([&] { return !lines(readBytes(address)).empty(); }, 10s))
            << readBytes(dir / "logs" / "bus.err");
        const std::string busAddress = lines(readBytes(address)).front();
        environment.set("DBUS_SESSION_BUS_ADDRESS", busAddress);
        environment.remove("NO_AT_BRIDGE");
        environment.set("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        // This program is the screen reader: it talks to the same buses.
        setenv("DBUS_SESSION_BUS_ADDRESS", busAddress.c_str(), 1);
        ASSERT_EQ(atspi_init(), 0);
    }

    void TearDown() override
    {
        launcher.reset();
        if (bus)
            atspi_exit();
        bus.reset();
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    // The launcher's application in the accessibility tree, once it has registered there.
    AtspiAccessible* launcherApplication()
    {
        AtspiAccessible* found = nullptr;
        waitUntil(
            [&] {
                AtspiAccessible* desktop = atspi_get_desktop(0);
                const gint count = atspi_accessible_get_child_count(desktop, nullptr);
                for (gint i = 0; i < count && !found; ++i) {
                    AtspiAccessible* application =
                        atspi_accessible_get_child_at_index(desktop, i, nullptr);
                    if (!application)
                        continue;
                    if (take(atspi_accessible_get_name(application, nullptr)) == "veska-novla")
                        found = application;
                    else
                        g_object_unref(application);
                }
                g_object_unref(desktop);
                return found != nullptr;
            },
            15s);
        return found;
    }

    // Every accessible below `root`, depth first, with `visit` called on each; `visit` may
    // keep a reference of its own.
    void walk(AtspiAccessible* root,
              const std::function<void(AtspiAccessible*, const Node&)>& visit, int depth = 0)
    {
        if (depth > 12)
            return;
        const gint count = atspi_accessible_get_child_count(root, nullptr);
        for (gint i = 0; i < count; ++i) {
            AtspiAccessible* child = atspi_accessible_get_child_at_index(root, i, nullptr);
            if (!child)
                continue;
            visit(child, Node{take(atspi_accessible_get_role_name(child, nullptr)),
                              take(atspi_accessible_get_name(child, nullptr)),
                              take(atspi_accessible_get_description(child, nullptr))});
            walk(child, visit, depth + 1);
            g_object_unref(child);
        }
    }

    std::unique_ptr<ChildProcess> bus;
};

TEST_F(AccessibilityEndToEndTest, everyControlIsSpokenByNameAndAButtonPressedThereStartsItsItem)
{
    const fs::path record = dir / "records" / "started";
    const fs::path program = dir / "start";
    writeBytes(program, "#!/bin/sh\ntouch '" + record.string() + "'\n");
    fs::permissions(program, fs::perms::owner_all);
    writeBytes(dir / "program" / "Vnovla.ini",
               "[Window]\nTime=False\n[Title]\n0=Main\n[Path]\n03=" + program.string() +
                   "\n04=" + dir.path().string() + "\n[PopUp]\n03=記録する\n04=作業フォルダ\n");
    launcher = startLauncher("launcher");
    ASSERT_FALSE(focusedWindow(kCaption).empty()) << log("launcher");

    AtspiAccessible* application = launcherApplication();
    ASSERT_NE(application, nullptr) << "the launcher is not in the accessibility tree\n"
                                    << log("launcher");
    std::map<std::string, Node> spoken;
    std::vector<Node> buttons;
    AtspiAccessible* recordButton = nullptr;
    walk(application, [&](AtspiAccessible* accessible, const Node& node) {
        spoken[node.name] = node;
        if (node.role == "push button")
            buttons.push_back(node);
        if (node.name == "記録する" && !recordButton)
            recordButton = static_cast<AtspiAccessible*>(g_object_ref(accessible));
    });

    // The window's controls by the names a screen reader speaks.
    for (const char* name : {"ページ番号", "ALL(A)", "CPU使用率", "物理メモリ使用率",
                             "仮想メモリ使用率", "ドライブ使用率"})
        EXPECT_EQ(spoken.count(name), 1U) << name;
    // The launch buttons: the program by its name alone (its face shows no text), the folder
    // by its name and kind, the empty ones as not registered.
    ASSERT_EQ(spoken.count("記録する"), 1U);
    EXPECT_EQ(spoken["記録する"].role, "push button");
    // No kind to speak for a program: Qt then offers the tooltip, which is the name again.
    EXPECT_TRUE(spoken["記録する"].description.empty() ||
                spoken["記録する"].description == "記録する")
        << spoken["記録する"].description;
    ASSERT_EQ(spoken.count("作業フォルダ"), 1U);
    EXPECT_EQ(spoken["作業フォルダ"].description, "DIR");
    int unregistered = 0;
    for (const Node& button : buttons)
        unregistered += button.name == "未登録" ? 1 : 0;
    EXPECT_EQ(unregistered, 8);

    // Pressed through the tree, not the mouse or the keyboard.
    ASSERT_NE(recordButton, nullptr);
    AtspiAction* action = atspi_accessible_get_action_iface(recordButton);
    ASSERT_NE(action, nullptr);
    int press = -1;
    const gint actions = atspi_action_get_n_actions(action, nullptr);
    for (gint i = 0; i < actions; ++i)
        if (take(atspi_action_get_action_name(action, i, nullptr)) == "Press")
            press = i;
    ASSERT_GE(press, 0) << "the button offers no press action";
    EXPECT_TRUE(atspi_action_do_action(action, press, nullptr));
    EXPECT_TRUE(waitUntil([&] { return fs::exists(record); }, 10s)) << log("launcher");
    g_object_unref(action);
    g_object_unref(recordButton);
    g_object_unref(application);
}

// What a screen reader is told through the accessibility bus: the events it listens for, each
// with the name of the object it is about.
class Told
{
public:
    struct Event
    {
        std::string type;
        std::string source;
        int detail = 0;
    };

    explicit Told(std::vector<std::string> types) : types_(std::move(types))
    {
        listener_ = atspi_event_listener_new(&Told::received, this, nullptr);
        for (const std::string& type : types_)
            atspi_event_listener_register(listener_, type.c_str(), nullptr);
    }
    ~Told()
    {
        for (const std::string& type : types_)
            atspi_event_listener_deregister(listener_, type.c_str(), nullptr);
        g_object_unref(listener_);
    }
    Told(const Told&) = delete;
    Told& operator=(const Told&) = delete;

    // Whether an event of that type about an object of that name (and detail) arrives in time.
    bool heard(const std::string& type, const std::string& source, int detail,
               std::chrono::milliseconds limit)
    {
        return waitUntil(
            [&] {
                while (g_main_context_iteration(nullptr, FALSE)) {
                }
                for (const Event& event : events)
                    if (event.type.rfind(type, 0) == 0 && event.source == source &&
                        event.detail == detail)
                        return true;
                return false;
            },
            limit);
    }

    std::string all() const
    {
        std::string text;
        for (const Event& event : events)
            text += event.type + " " + event.source + " " + std::to_string(event.detail) + "\n";
        return text;
    }

    std::vector<Event> events;

private:
    static void received(AtspiEvent* event, void* self)
    {
        static_cast<Told*>(self)->events.push_back(
            {event->type ? event->type : "",
             event->source ? take(atspi_accessible_get_name(event->source, nullptr)) : "",
             event->detail1});
        g_boxed_free(ATSPI_TYPE_EVENT, event);
    }

    std::vector<std::string> types_;
    AtspiEventListener* listener_ = nullptr;
};

class TrayAccessibilityEndToEndTest : public AccessibilityEndToEndTest
{
protected:
    TrayAccessibilityEndToEndTest() : AccessibilityEndToEndTest(Tray::Trayer) {}
};

// A screen reader keeps what it read until it is told of a change: it hears the tray menu's
// slots renamed after a page step, and the clock's check mark as it changes.
TEST_F(TrayAccessibilityEndToEndTest, aScreenReaderIsToldOfEveryMenuItemThatChanges)
{
    Told told({"object:property-change:accessible-name", "object:state-changed:checked"});
    writeBytes(dir / "program" / "Vnovla.ini",
               "[Window]\nTime=False\nTray=1\nStartMin=1\n[PopUp]\n00=Zero\n10=Page one\n");
    launcher = startLauncher("launcher");
    std::vector<std::string> icons;
    ASSERT_TRUE(waitUntil([&] { return (icons = shownTrayIcons()).size() == 1; }, 15s))
        << log("launcher");
    AtspiAccessible* application = launcherApplication();
    ASSERT_NE(application, nullptr) << log("launcher");
    g_object_unref(application);

    // On page 0 the first item that can be chosen is "→ 次のページ".
    clickTrayIcon(icons.front(), "3");
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(xdotool({"key", "Down", "Return"}));
    EXPECT_TRUE(told.heard("object:property-change:accessible-name", "0: Page one", 0, 10s))
        << told.all() << log("launcher");

    clickTrayIcon(icons.front(), "1");
    ASSERT_FALSE(focusedWindow(kCaption).empty()) << log("launcher");
    ASSERT_TRUE(xdotool({"key", "Menu"}));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(xdotool({"key", "t"}));
    EXPECT_TRUE(told.heard("object:state-changed:checked", "タイトルバーに時計を表示(T)", 1, 10s))
        << told.all() << log("launcher");
}

} // namespace
} // namespace vnovla::test
