// The launcher in a real notification area (trayer) on an X server of its own: minimised
// with the tray option it leaves the screen for its icon, a click on the icon brings it back,
// and the icon's menu starts the buttons of the shown page.

#include "e2e/x_desktop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace vnovla::test {
namespace {

namespace fs = std::filesystem;

class TrayEndToEndTest : public XDesktopTest
{
protected:
    TrayEndToEndTest() : XDesktopTest(Tray::Trayer) {}
};

TEST_F(TrayEndToEndTest, theIconBringsTheWindowBackAndItsMenuStartsAButton)
{
    const fs::path record = dir / "started";
    const fs::path opener = dir / "opener.sh";
    writeBytes(opener, "#!/bin/sh\ntouch '" + record.string() + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    writeBytes(dir / "program" / "Vnovla.ini", "[Window]\nTime=False\nTray=1\nStartMin=1\n"
                                               "[Path]\n02=" +
                                                   opener.string() + "\n[PopUp]\n02=Opener\n");
    launcher = startLauncher("launcher");

    // Started minimised with the tray option: only the icon is to be seen.
    std::vector<std::string> icons;
    ASSERT_TRUE(waitUntil([&] { return (icons = shownTrayIcons()).size() == 1; }, 15s))
        << log("launcher");
    EXPECT_TRUE(visibleWindows(kCaption).empty()) << "the window left the screen";

    clickTrayIcon(icons.front(), "1");
    ASSERT_TRUE(waitUntil([&] { return visibleWindows(kCaption).size() == 1; }, 10s))
        << log("launcher");
    EXPECT_TRUE(waitUntil([&] { return shownTrayIcons().empty(); }, 5s)) << "icon removed";

    // Minimised again by the window manager, as by the minimise box. Just after a restore
    // the launcher takes a minimised report as the window manager's late echo of the tray.
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(xdotool({"windowminimize", visibleWindows(kCaption).front()}));
    ASSERT_TRUE(waitUntil([&] { return (icons = shownTrayIcons()).size() == 1; }, 10s));
    EXPECT_TRUE(visibleWindows(kCaption).empty());

    // The menu: page steps first; on page 0 the first that can be chosen is "→ 次のページ",
    // then slot 2, the only registered one.
    clickTrayIcon(icons.front(), "3");
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(xdotool({"key", "Down", "Down", "Return"}));
    EXPECT_TRUE(waitUntil([&] { return fs::exists(record); }, 10s)) << log("launcher");
    EXPECT_TRUE(visibleWindows(kCaption).empty())
        << "starting a button leaves the launcher in the tray";
    EXPECT_FALSE(launcher->exitCode());
}

} // namespace
} // namespace vnovla::test
