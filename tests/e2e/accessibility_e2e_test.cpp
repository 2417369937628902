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

} // namespace
} // namespace vnovla::test
