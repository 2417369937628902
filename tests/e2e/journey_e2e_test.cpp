// A user's first session with the launcher, driven through the X server as the user would:
// keys, clicks and a drag from another program. Each step checks what it left in the profile
// files and, where it starts something, what the desktop's default application was handed.

#include "e2e/x_desktop.h"
#include "profile/profile_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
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

// The launcher's layout in twips (a fixed client area 5580 wide): the centre of the first
// launch button and the distance between buttons.
constexpr double kLauncherWidth = 5580;
constexpr double kFirstButtonX = 340;
constexpr double kButtonY = 530;
constexpr double kButtonPitch = 540;
// The copy/move dialog (5760 wide): the right arrow of the destination's page stepper and the
// move button.
constexpr double kMoveDialogWidth = 5760;
constexpr double kDestinationNextX = 480;
constexpr double kDestinationNextY = 2607;
constexpr double kMoveButtonX = 2827;
constexpr double kMoveButtonY = 1987;

struct ScreenPoint
{
    int x = 0;
    int y = 0;
};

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
        writeBytes(notes, "notes\n");
        writeBytes(plan, "plan\n");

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

    // Whether the setting takes the value within moments (the launcher writes as it acts).
    bool settingBecomes(const char* section, const std::string& key, const std::string& value)
    {
        const bool reached = waitUntil([&] { return setting(section, key) == value; }, 5s);
        if (!reached)
            ADD_FAILURE() << section << "/" << key << " is \"" << setting(section, key)
                          << "\", not \"" << value << "\"\n"
                          << log("launcher");
        return reached;
    }

    std::map<std::string, std::string> profileFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(profileFolder()))
            files[entry.path().string()] = entry.is_regular_file() ? readBytes(entry.path()) : "";
        return files;
    }

    std::vector<std::string> recordedLaunches() const
    {
        return lines(readBytes(dir / "records" / "launches"));
    }

    // Waits for the default application to have been handed these documents, in this order,
    // one per launch, since the session began.
    void expectLaunched(const std::vector<fs::path>& documents)
    {
        for (const fs::path& document : documents)
            launched.push_back(document.string());
        EXPECT_TRUE(waitUntil([&] { return recordedLaunches().size() >= launched.size(); }, 10s))
            << log("launcher");
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(recordedLaunches(), launched);
    }

    void startAndFocus()
    {
        launcher = startLauncher("launcher");
        window = focusedWindow(kMainWindow);
        ASSERT_FALSE(window.empty()) << log("launcher");
    }

    // A point of a window whose layout is fixed (in twips for the launcher's windows), given in
    // the layout's units and the window's width in them, on the screen.
    ScreenPoint at(const std::string& shown, double layoutWidth, double x, double y)
    {
        const std::optional<ScreenRect> place = placeOf(shown);
        EXPECT_TRUE(place) << "window " << shown << " is not on the screen";
        if (!place)
            return {};
        const double scale = place->width / layoutWidth;
        return {place->left + static_cast<int>(x * scale),
                place->top + static_cast<int>(y * scale)};
    }

    ScreenPoint slotCentre(int slot)
    {
        return at(window, kLauncherWidth, kFirstButtonX + kButtonPitch * slot, kButtonY);
    }

    // Registers a file on a launch button of the shown page by dragging it there from another
    // program. Under load about one drop in four reached the button without the file's URL
    // although the source saw it accepted; a second drag is allowed for that, and reported.
    void registerByDrop(const fs::path& file, int slot, const std::string& key)
    {
        for (int attempt = 1; attempt <= 2; ++attempt) {
            dropOnSlot(file, slot);
            if (waitUntil([&] { return setting("Path", key) == file.string(); }, 5s))
                return;
            std::cerr << "the drop of " << file << " registered nothing; dragging again\n";
        }
        ADD_FAILURE() << "two drops of " << file << " registered nothing\n"
                      << log("launcher") << readBytes(profileFolder() / "Vnovla.ini");
    }

    void dropOnSlot(const fs::path& file, int slot)
    {
        ChildProcess source({kDragSource, file.string()}, environment, dir / "logs" / "drag.out",
                            dir / "logs" / "drag.err");
        const std::string sourceWindow = focusedWindow("^vnovla drag source$");
        ASSERT_FALSE(sourceWindow.empty()) << readBytes(dir / "logs" / "drag.err");
        // The middle of the source's square window.
        const ScreenPoint from = at(sourceWindow, 2, 1, 1);
        const ScreenPoint to = slotCentre(slot);
        ASSERT_TRUE(xdotool({"mousemove", std::to_string(from.x), std::to_string(from.y)}));
        ASSERT_TRUE(xdotool({"mousedown", "1"}));
        const fs::path said = dir / "logs" / "drag.out";
        ASSERT_TRUE(waitUntil([&] { return readBytes(said) == "dragging\n"; }, 10s))
            << readBytes(dir / "logs" / "drag.err");
        // An X drag moves in steps, and the source sends no new position while the target has
        // not answered the last one: the pointer stays on the button until it has.
        for (int step = 1; step <= 16; ++step) {
            const int along = std::min(step, 10);
            const int x = from.x + (to.x - from.x) * along / 10 + step % 2;
            const int y = from.y + (to.y - from.y) * along / 10;
            ASSERT_TRUE(xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
            std::this_thread::sleep_for(150ms);
        }
        std::this_thread::sleep_for(500ms);
        ASSERT_TRUE(xdotool({"mouseup", "1"}));
        EXPECT_TRUE(waitUntil([&] { return readBytes(said) == "dragging\ndropped\n"; }, 10s))
            << readBytes(said);
    }

    // The button menu of a launch button, and one of its items by its key.
    void buttonMenu(int slot, const std::string& item)
    {
        const ScreenPoint centre = slotCentre(slot);
        click(centre.x, centre.y, "3");
        keys({item});
    }

    // The launcher's context menu from the keyboard, and items by their keys.
    void menu(const std::vector<std::string>& path)
    {
        ASSERT_FALSE(focusedWindow(kMainWindow).empty());
        std::vector<std::string> all{"Menu"};
        all.insert(all.end(), path.begin(), path.end());
        keys(all);
    }

    void typeText(const std::string& text)
    {
        ASSERT_TRUE(xdotool({"type", "--delay", "50", text}));
    }

    void expectClosed(const std::string& namePattern)
    {
        EXPECT_TRUE(waitUntil([&] { return visibleWindows(namePattern).empty(); }, 5s))
            << namePattern << " is still open";
    }

    const fs::path notes = dir / "docs" / "notes.txt";
    const fs::path plan = dir / "docs" / "plan.txt";
    std::vector<std::string> launched;
    std::string window;
};

TEST_F(JourneyTest, aFirstSessionIsSetUpUsedAndFoundAgainAfterARestart)
{
    {
        SCOPED_TRACE("first start: the profile folder is made, its files at the first save");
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
        registerByDrop(notes, 0, "00");
        EXPECT_EQ(setting("PopUp", "00"), "notes.txt");
        ASSERT_FALSE(focusedWindow(kMainWindow).empty());
        keys({"0"});
        expectLaunched({notes});
    }
    {
        SCOPED_TRACE("edit the button's tooltip");
        buttonMenu(0, "e");
        ASSERT_FALSE(focusedWindow("^Page 0 : ").empty());
        // From the path past its application and browse buttons to the tooltip.
        keys({"Tab", "Tab", "Tab", "ctrl+a"});
        typeText("Edited tip");
        keys({"Return"});
        expectClosed("^Page 0 : ");
        EXPECT_EQ(setting("PopUp", "00"), "Edited tip");
        EXPECT_EQ(setting("Path", "00"), notes.string());
    }
    {
        SCOPED_TRACE("move the button to the next page");
        buttonMenu(0, "m");
        const std::string dialog = focusedWindow("コピー/移動$");
        ASSERT_FALSE(dialog.empty());
        // Both sides open on slot 0 of the shown page; the destination steps on to page 1.
        for (const ScreenPoint& point :
             {at(dialog, kMoveDialogWidth, kDestinationNextX, kDestinationNextY),
              at(dialog, kMoveDialogWidth, kMoveButtonX, kMoveButtonY)})
            click(point.x, point.y);
        settingBecomes("Path", "10", notes.string());
        keys({"Escape"});
        expectClosed("コピー/移動$");
        EXPECT_EQ(setting("PopUp", "10"), "Edited tip");
        EXPECT_EQ(words(setting("Path", "00")), std::vector<std::string>{});
    }
    {
        SCOPED_TRACE("switch pages by number, name the page, switch back and by its title");
        menu({"p", "j"});
        typeText("1");
        keys({"Return", "0"});
        expectLaunched({notes});
        menu({"p", "c", "ctrl+a"});
        typeText("Second");
        keys({"Return"});
        settingBecomes("Title", "1", "Second");

        menu({"p", "j"});
        typeText("0");
        keys({"Return", "0"});
        std::this_thread::sleep_for(500ms);
        EXPECT_EQ(recordedLaunches(), launched) << "page 0's slot 0 is empty now";
        // The title list opens on the current page's row; the next row is page 1.
        menu({"p", "l", "Down"});
        keys({"0"});
        expectLaunched({notes});
    }
    {
        SCOPED_TRACE("ALL starts every button of the page in slot order after asking");
        registerByDrop(plan, 3, "13");
        const auto before = profileFiles();
        ASSERT_FALSE(focusedWindow(kMainWindow).empty());
        keys({"alt+a"});
        ASSERT_FALSE(focusedWindow("^VESKA NOVLA$").empty());
        keys({"y"});
        expectLaunched({notes, plan});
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
        keys({"3"});
        expectLaunched({plan});
        keys({"alt+F4"});
        EXPECT_EQ(launcher->waitForExit(10s), 0) << log("launcher");
        EXPECT_EQ(setting("Path", "10"), notes.string());
        EXPECT_EQ(setting("Col", "0"), "8454016");
    }
}

TEST_F(JourneyTest, aButtonOnPage700OfTheLargestProfileIsFoundByTypingAndStarted)
{
    fs::create_directories(profileFolder());
    for (const char* name : {"Vnovla.ini", "icon.ini"})
        fs::copy_file(fs::path(VNOVLA_TEST_DATA_DIR) / "profiles" / "large" / name,
                      profileFolder() / name);
    profile::ProfileFile settings(profileFolder() / "Vnovla.ini");
    ASSERT_TRUE(settings.write("Path", "7003", notes.string()).ok());
    ASSERT_TRUE(settings.write("PopUp", "7003", "Quarterly notes").ok());
    startAndFocus();
    ASSERT_FALSE(HasFatalFailure());
    const auto before = profileFiles();

    keys({"ctrl+f"});
    typeText("quarterly");
    keys({"Return"});
    expectLaunched({notes});
    // Started where it is: the launcher stays on its page and writes nothing.
    EXPECT_EQ(profileFiles(), before);
    keys({"alt+F4"});
    EXPECT_EQ(launcher->waitForExit(10s), 0) << log("launcher");
    EXPECT_EQ(setting("Window", "Now"), "500");
}

} // namespace
} // namespace vnovla::test
