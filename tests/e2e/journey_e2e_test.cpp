// A user's first session with the launcher, driven through the X server as the user would:
// keys, clicks and a drag from another program. Each step checks what it left in the profile
// files and, where it starts something, what the desktop's default application was handed.

#include "e2e/x_desktop.h"
#include "profile/profile_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace vnovla::test {
namespace {

namespace fs = std::filesystem;

const char* const kDragSource = VNOVLA_BINARY_DIR "/tests/e2e/vnovla_e2e_drag_source";
// The launcher's caption shows the title-bar clock from the first start, the version after.
const char* const kMainWindow = "^([0-9]{2}:[0-9]{2}:[0-9]{2} |VESKA NOVLA Ver\\.)";

// The launcher's layout in twips (a fixed client area of 5580 by 1125): the centre of the
// first launch button and the distance between buttons.
constexpr double kClientWidth = 5580;
constexpr double kFirstButtonX = 340;
constexpr double kButtonY = 530;
constexpr double kButtonPitch = 540;
// The copy/move dialog (5760 wide): the right arrow of the destination's page stepper and the
// move button.
constexpr double kMoveWidth = 5760;
constexpr double kDestinationNextX = 480;
constexpr double kDestinationNextY = 2607;
constexpr double kMoveButtonX = 2827;
constexpr double kMoveButtonY = 1987;

class JourneyTest : public XDesktopTest
{
protected:
    JourneyTest() : XDesktopTest(Tray::Trayer) {}

    void SetUp() override
    {
        XDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A first start: no profile folder given, none made yet.
        environment.remove("VNOVLA_HOME");
        fs::create_directories(dir / "home" / ".config");
        fs::create_directories(dir / "home" / ".local" / "applications");
        fs::create_directory(dir / "docs");
        writeBytes(document, "notes\n");

        // The desktop's default application for text: a script that records its arguments,
        // one line each, a launch at a time.
        const fs::path recorder = dir / "record.sh";
        writeBytes(recorder, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" +
                                 (dir / "records" / "launches").string() + "'\n");
        fs::permissions(recorder, fs::perms::owner_all);
        writeBytes(dir / "home" / ".local" / "applications" / "vnovla-recorder.desktop",
                   "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + recorder.string() +
                       " %f\nMimeType=text/plain;\nNoDisplay=true\n");
        writeBytes(dir / "home" / ".config" / "mimeapps.list",
                   "[Default Applications]\ntext/plain=vnovla-recorder.desktop\n");
    }

    fs::path profileFolder() const { return dir / "home" / ".config" / "veska-novla"; }

    std::string setting(const char* section, const std::string& key) const
    {
        return profile::ProfileFile(profileFolder() / "Vnovla.ini").read(section, key);
    }

    std::map<std::string, std::string> profileFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(profileFolder()))
            files[entry.path().string()] = entry.is_regular_file() ? readBytes(entry.path()) : "";
        return files;
    }

    std::size_t launchCount() const
    {
        return lines(readBytes(dir / "records" / "launches")).size();
    }

    // Waits for the default application to have been started count times in all; each launch
    // hands it the document alone.
    void expectLaunches(std::size_t count)
    {
        EXPECT_TRUE(waitUntil([&] { return launchCount() >= count; }, 10s))
            << "launches: " << launchCount() << "\n"
            << log("launcher");
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(lines(readBytes(dir / "records" / "launches")),
                  std::vector<std::string>(count, document.string()));
    }

    void startAndFocus()
    {
        launcher = startLauncher("launcher");
        window = focusedWindow(kMainWindow);
        ASSERT_FALSE(window.empty()) << log("launcher");
    }

    // The centre of a launch button on the screen.
    void clickSlot(int slot, const std::string& button)
    {
        const std::optional<ScreenRect> place = placeOf(window);
        ASSERT_TRUE(place);
        const double scale = place->width / kClientWidth;
        click(place->left + static_cast<int>((kFirstButtonX + kButtonPitch * slot) * scale),
              place->top + static_cast<int>(kButtonY * scale), button);
    }

    // Opens the launcher's context menu from the keyboard and picks items by their keys.
    void menu(const std::vector<std::string>& path)
    {
        ASSERT_FALSE(focusedWindow(kMainWindow).empty());
        std::vector<std::string> all{"Menu"};
        all.insert(all.end(), path.begin(), path.end());
        keys(all);
    }

    void expectClosed(const std::string& namePattern)
    {
        EXPECT_TRUE(waitUntil([&] { return visibleWindows(namePattern).empty(); }, 5s))
            << namePattern << " is still open";
    }

    const fs::path document = dir / "docs" / "notes.txt";
    std::string window;
};

TEST_F(JourneyTest, aFirstSessionIsSetUpUsedAndFoundAgainAfterARestart)
{
    {
        SCOPED_TRACE("first start");
        startAndFocus();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(fs::is_directory(profileFolder()));
    }
    {
        SCOPED_TRACE("options: the tray, drops that register, the green colour scheme");
        menu({"o"});
        ASSERT_FALSE(focusedWindow("^オプション$").empty());
        // The dialog opens on the tab bar of settings 1; the second check box is the tray.
        keys({"Tab", "Tab", "space"});
        // A tab's first control takes the focus. Settings 2: past the start page check box,
        // its scroll bar and the recent files check box to the drop choice, then the second.
        keys({"ctrl+Tab", "Tab", "Tab", "Tab", "Down"});
        // Colours: the scheme list, whose second entry is green. The list may miss the first
        // key after the tab change; Home is harmless where it does not.
        keys({"ctrl+Tab", "ctrl+Tab", "Home", "Down", "Return"});
        expectClosed("^オプション$");
        EXPECT_EQ(setting("Window", "Tray"), "1");
        EXPECT_EQ(setting("All", "Drop"), "1");
        EXPECT_EQ(setting("Col", "0"), "8454016");
        EXPECT_EQ(setting("Col", "1"), "0");
    }
    {
        SCOPED_TRACE("register by a drop from another program, then start it");
        ChildProcess source({kDragSource, document.string()}, environment,
                            dir / "logs" / "drag.out", dir / "logs" / "drag.err");
        std::string sourceWindow;
        ASSERT_TRUE(waitUntil(
            [&] { return !(sourceWindow = focusedWindow("^vnovla drag source$")).empty(); }, 10s));
        const std::optional<ScreenRect> from = placeOf(sourceWindow);
        const std::optional<ScreenRect> to = placeOf(window);
        ASSERT_TRUE(from && to);
        const int startX = from->left + 60;
        const int startY = from->top + 60;
        ASSERT_TRUE(xdotool({"mousemove", std::to_string(startX), std::to_string(startY)}));
        ASSERT_TRUE(xdotool({"mousedown", "1"}));
        const double scale = to->width / kClientWidth;
        const int targetX = to->left + static_cast<int>(kFirstButtonX * scale);
        const int targetY = to->top + static_cast<int>(kButtonY * scale);
        // An X drag moves in steps, and the source sends no new position while the target has
        // not answered the last one: the last steps stay on the button until it has.
        for (int step = 1; step <= 14; ++step) {
            const int along = std::min(step, 10);
            const int x = startX + (targetX - startX) * along / 10 + step % 2;
            const int y = startY + (targetY - startY) * along / 10;
            ASSERT_TRUE(xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
            std::this_thread::sleep_for(150ms);
        }
        ASSERT_TRUE(xdotool({"mouseup", "1"}));
        EXPECT_TRUE(waitUntil([&] { return setting("Path", "00") == document.string(); }, 10s))
            << log("launcher");
        EXPECT_EQ(readBytes(dir / "logs" / "drag.out"), "dropped\n");
        EXPECT_EQ(setting("PopUp", "00"), "notes.txt");

        ASSERT_FALSE(focusedWindow(kMainWindow).empty());
        keys({"0"});
        expectLaunches(1);
    }
    {
        SCOPED_TRACE("edit the button's tooltip");
        clickSlot(0, "3");
        keys({"e"});
        ASSERT_FALSE(focusedWindow("^Page 0 : ").empty());
        // From the path past its browse button to the tooltip.
        keys({"Tab", "Tab", "ctrl+a"});
        ASSERT_TRUE(xdotool({"type", "--delay", "50", "Edited tip"}));
        keys({"Return"});
        expectClosed("^Page 0 : ");
        EXPECT_EQ(setting("PopUp", "00"), "Edited tip");
        EXPECT_EQ(setting("Path", "00"), document.string());
    }
    {
        SCOPED_TRACE("move the button to the next page");
        clickSlot(0, "3");
        keys({"m"});
        const std::string dialog = focusedWindow("コピー/移動$");
        ASSERT_FALSE(dialog.empty());
        const std::optional<ScreenRect> place = placeOf(dialog);
        ASSERT_TRUE(place);
        const double scale = place->width / kMoveWidth;
        click(place->left + static_cast<int>(kDestinationNextX * scale),
              place->top + static_cast<int>(kDestinationNextY * scale));
        click(place->left + static_cast<int>(kMoveButtonX * scale),
              place->top + static_cast<int>(kMoveButtonY * scale));
        EXPECT_TRUE(waitUntil([&] { return setting("Path", "10") == document.string(); }, 5s));
        keys({"Escape"});
        expectClosed("コピー/移動$");
        EXPECT_EQ(setting("PopUp", "10"), "Edited tip");
        EXPECT_EQ(words(setting("Path", "00")), std::vector<std::string>{});
    }
    {
        SCOPED_TRACE("switch pages by number, name the page, switch back and by its title");
        menu({"p", "j"});
        ASSERT_TRUE(xdotool({"type", "1"}));
        keys({"Return", "0"});
        expectLaunches(2);
        menu({"p", "c", "ctrl+a"});
        ASSERT_TRUE(xdotool({"type", "--delay", "50", "Second"}));
        keys({"Return"});
        EXPECT_TRUE(waitUntil([&] { return setting("Title", "1") == "Second"; }, 5s));

        menu({"p", "j"});
        ASSERT_TRUE(xdotool({"type", "0"}));
        keys({"Return", "0"});
        std::this_thread::sleep_for(500ms);
        EXPECT_EQ(launchCount(), 2u) << "page 0's slot 0 is empty now";
        // The title list opens on the current page's row; the next row is page 1.
        menu({"p", "l", "Down"});
        keys({"0"});
        expectLaunches(3);
    }
    {
        SCOPED_TRACE("ALL starts every button of the page after asking");
        const auto before = profileFiles();
        ASSERT_FALSE(focusedWindow(kMainWindow).empty());
        keys({"alt+a"});
        ASSERT_FALSE(focusedWindow("^VESKA NOVLA$").empty());
        keys({"y"});
        expectLaunches(4);
        EXPECT_EQ(profileFiles(), before);
    }
    {
        SCOPED_TRACE("an alarm in 0 minutes");
        const auto before = profileFiles();
        // The alarm menu's fourth item asks for the minutes.
        menu({"r", "Down", "Down", "Down", "Return"});
        ASSERT_FALSE(focusedWindow("時刻設定$").empty());
        keys({"0", "Return"});
        ASSERT_FALSE(focusedWindow("^VESKA NOVLA アラーム$").empty()) << log("launcher");
        keys({"Return"});
        expectClosed("^VESKA NOVLA アラーム$");
        EXPECT_EQ(profileFiles(), before);
    }
    {
        SCOPED_TRACE("to the tray and back");
        const auto before = profileFiles();
        ASSERT_TRUE(xdotool({"windowminimize", window}));
        std::vector<std::string> icons;
        ASSERT_TRUE(waitUntil([&] { return (icons = shownTrayIcons()).size() == 1; }, 10s))
            << log("launcher");
        EXPECT_TRUE(visibleWindows(kMainWindow).empty());
        clickTrayIcon(icons.front(), "1");
        EXPECT_TRUE(waitUntil([&] { return visibleWindows(kMainWindow).size() == 1; }, 10s));
        EXPECT_TRUE(waitUntil([&] { return shownTrayIcons().empty(); }, 5s));
        EXPECT_EQ(profileFiles(), before);
    }
    {
        SCOPED_TRACE("exit and start again on the same page");
        menu({"w"});
        EXPECT_EQ(launcher->waitForExit(10s), 0) << log("launcher");
        EXPECT_EQ(setting("Window", "Now"), "1");
        EXPECT_EQ(setting("Window", "Tray"), "1");
        EXPECT_EQ(setting("Title", "1"), "Second");

        startAndFocus();
        ASSERT_FALSE(HasFatalFailure());
        keys({"0"});
        expectLaunches(5);
        keys({"alt+F4"});
        EXPECT_EQ(launcher->waitForExit(10s), 0) << log("launcher");
        EXPECT_EQ(setting("Path", "10"), document.string());
        EXPECT_EQ(setting("Col", "0"), "8454016");
    }
}

} // namespace
} // namespace vnovla::test
