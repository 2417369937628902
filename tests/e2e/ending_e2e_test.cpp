// Every way of ending the launcher ends its process, whatever other window is open at the
// time: a launcher left running without its window would hold the single-copy lock, and the
// next start would show nothing.

#include "e2e/x_desktop.h"
#include "profile/profile_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vnovla::test {
namespace {

namespace fs = std::filesystem;

// The launcher's layout in twips (a fixed client area 5580 wide): the centre of the first
// launch button and the distance between buttons.
constexpr double kLauncherWidth = 5580;
constexpr double kFirstButtonX = 340;
constexpr double kButtonY = 530;
constexpr double kButtonPitch = 540;

// The window, if any, that is opened before the launcher is ended; name() turns it into the trace
// text.
enum class Open { Nothing, Alarm, Options, Editor, CopyMove };

// The switch covers every enumerator, so the empty string comes back only for a value outside
// them.
const char* name(Open open)
{
    switch (open) {
    case Open::Nothing:
        return "nothing else";
    case Open::Alarm:
        return "the alarm";
    case Open::Options:
        return "the options";
    case Open::Editor:
        return "the button editor";
    case Open::CopyMove:
        return "copy/move";
    }
    return "";
}

// The build folder's path and the relative path are joined at compile time by string-literal
// concatenation.
const char* const kSessionManager = VNOVLA_BINARY_DIR "/tests/e2e/vnovla_e2e_session_manager";

enum class Way { MainMenu, TrayMenu, All, LaunchAndClose, CloseBox, Terminate, HangUp, SessionEnd };

const char* name(Way way)
{
    switch (way) {
    case Way::MainMenu:
        return "the main menu's 終了";
    case Way::TrayMenu:
        return "the tray menu's 終了";
    case Way::All:
        return "ALL, closing after it";
    case Way::LaunchAndClose:
        return "起動後ﾉﾌﾞﾗを閉じる";
    case Way::CloseBox:
        return "the close box (Alt+F4)";
    case Way::Terminate:
        return "SIGTERM";
    case Way::HangUp:
        return "SIGHUP";
    case Way::SessionEnd:
        return "the desktop session ending";
    }
    return "";
}

class EndingTest : public XDesktopTest
{
protected:
    EndingTest() : XDesktopTest(Tray::Trayer) {}

    // The session manager must be running and SESSION_MANAGER must be in the environment before
    // any startLauncher call, because the launcher inherits that environment and registers as it
    // starts.
    void SetUp() override
    {
        XDesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The desktop's session manager, which the launcher registers with as it starts.
        const fs::path address = dir / "logs" / "session-manager";
        sessionManager = std::make_unique<ChildProcess>(
            std::vector<std::string>{kSessionManager, address.string()}, environment,
            dir / "logs" / "session.out", dir / "logs" / "session.err");
        // The child writes its address to this file, so the file is read only once it exists.
        ASSERT_TRUE(waitUntil([&] { return fs::exists(address); }, 10s))
            << readBytes(dir / "logs" / "session.err");
        environment.set("SESSION_MANAGER", readBytes(address));
    }

    void TearDown() override { sessionManager.reset(); }

    // Empty when no focused window matches kCaption, which is what the assertions below test for.
    std::string launcherWindow() { return focusedWindow(kCaption); }

    // The "Menu" key opens the launcher's context menu; the launcher must hold the focus first, or
    // the keys go elsewhere.
    void menu(const std::vector<std::string>& path)
    {
        ASSERT_FALSE(launcherWindow().empty()) << log("launcher");
        std::vector<std::string> all{"Menu"};
        all.insert(all.end(), path.begin(), path.end());
        keys(all);
    }

    // The button menu of slot 1, and one of its items by its key.
    void buttonMenu(const std::string& item)
    {
        const std::string window = launcherWindow();
        const std::optional<ScreenRect> place = placeOf(window);
        ASSERT_TRUE(place);
        // The window's width on screen over its width in twips gives the scale: a window 558
        // pixels wide gives 0.1, so slot 1's centre lands at left + (340 + 540) × 0.1 = left + 88
        // and top + 53.
        const double scale = place->width / kLauncherWidth;
        // Button "3" is the right button, which opens the button menu of slot 1, the slot the
        // profile fills.
        click(place->left + static_cast<int>((kFirstButtonX + kButtonPitch) * scale),
              place->top + static_cast<int>(kButtonY * scale), "3");
        keys({item});
    }

    // An ASSERT here returns only from this helper, so the caller checks HasFatalFailure before
    // ending the launcher.
    void open(Open what)
    {
        switch (what) {
        case Open::Nothing:
            ASSERT_FALSE(launcherWindow().empty()) << log("launcher");
            return;
        case Open::Alarm:
            // The alarm menu's fourth item asks for the minutes: 0 rings at the next tick.
            menu({"r", "Down", "Down", "Down", "Return"});
            ASSERT_FALSE(focusedWindow("時刻設定$").empty()) << log("launcher");
            keys({"0", "Return"});
            ASSERT_FALSE(focusedWindow("^VESKA NOVLA アラーム$").empty()) << log("launcher");
            return;
        case Open::Options:
            menu({"o"});
            ASSERT_FALSE(focusedWindow("^オプション$").empty()) << log("launcher");
            return;
        case Open::Editor:
            buttonMenu("e");
            ASSERT_FALSE(focusedWindow("^Page 0 : ").empty()) << log("launcher");
            return;
        case Open::CopyMove:
            buttonMenu("m");
            ASSERT_FALSE(focusedWindow("コピー/移動$").empty()) << log("launcher");
            return;
        }
    }

    // With Tray=1, minimising hides the window and shows exactly one tray icon, which the
    // tray-menu way then clicks.
    void toTray()
    {
        const std::string window = launcherWindow();
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(xdotool({"windowminimize", window}));
        ASSERT_TRUE(waitUntil([&] { return shownTrayIcons().size() == 1; }, 10s))
            << log("launcher");
    }

    // Each way only asks the launcher to end; the caller waits for the exit and checks its code.
    void end(Way way)
    {
        switch (way) {
        case Way::MainMenu:
            menu({"w"});
            return;
        case Way::TrayMenu: {
            toTray();
            const auto icons = shownTrayIcons();
            ASSERT_EQ(icons.size(), 1u);
            clickTrayIcon(icons.front(), "3");
            // Gives the tray menu time to appear before the keys are sent.
            std::this_thread::sleep_for(500ms);
            // 終了 is the menu's last item.
            keys({"Up", "Return"});
            return;
        }
        // ALL asks for confirmation in a window titled VESKA NOVLA; "y" confirms, and EndCheck=1
        // in the profile makes the launcher close after starting the buttons.
        case Way::All:
            ASSERT_FALSE(launcherWindow().empty());
            keys({"alt+a"});
            ASSERT_FALSE(focusedWindow("^VESKA NOVLA$").empty());
            keys({"y"});
            return;
        case Way::LaunchAndClose:
            buttonMenu("c");
            return;
        case Way::CloseBox:
            ASSERT_FALSE(launcherWindow().empty());
            keys({"alt+F4"});
            return;
        case Way::Terminate:
            launcher->sendSignal(SIGTERM);
            return;
        case Way::HangUp:
            launcher->sendSignal(SIGHUP);
            return;
        // session.out keeps lines from every earlier case, so only a count above the one taken
        // before this launch shows that this launcher registered.
        case Way::SessionEnd:
            ASSERT_TRUE(waitUntil([&] { return registrations() > registrationsBefore; }, 5s))
                << "the launcher did not register with the session manager";
            sessionManager->sendSignal(SIGUSR1);
            return;
        }
    }

    // Touched by opener.sh, so its existence proves that slot 1 was started.
    const fs::path record = dir / "records" / "started";
    std::unique_ptr<ChildProcess> sessionManager;
    std::size_t registrationsBefore = 0;

    // Counts the "registered" lines the session manager has printed so far.
    std::size_t registrations() const
    {
        const auto said = lines(readBytes(dir / "logs" / "session.out"));
        return static_cast<std::size_t>(std::count(said.begin(), said.end(), "registered"));
    }
};

TEST_F(EndingTest, everyWayOfEndingEndsTheProcessWhateverWindowIsOpen)
{
    const fs::path opener = dir / "opener.sh";
    // The opener only touches the record file, so starting slot 1 leaves a trace the test can wait
    // for.
    writeBytes(opener, "#!/bin/sh\ntouch '" + record.string() + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    const std::string profile =
        "[Window]\nTime=False\nTray=1\n[ALL]\nEndCheck=1\n[Path]\n01=" + opener.string() +
        "\n[PopUp]\n01=Opener\n";

    struct Case
    {
        Open open;
        Way way;
    };
    // Two windows times eight ways, plus three modal windows times three signals, gives 25 cases.
    std::vector<Case> cases;
    for (const Open open : {Open::Nothing, Open::Alarm})
        for (const Way way : {Way::MainMenu, Way::TrayMenu, Way::All, Way::LaunchAndClose,
                              Way::CloseBox, Way::Terminate, Way::HangUp, Way::SessionEnd})
            cases.push_back({open, way});
    // A modal dialog holds the window's own ways of ending until it closes; the others still
    // end the program.
    for (const Open open : {Open::Options, Open::Editor, Open::CopyMove})
        for (const Way way : {Way::Terminate, Way::HangUp, Way::SessionEnd})
            cases.push_back({open, way});

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(name(c.way)) + " with " + name(c.open) + " open");
        // Written fresh each case without Temae, so a Temae of True at the end can only come from
        // this launcher saving on its way out.
        writeBytes(dir / "program" / "Vnovla.ini", profile);
        // Removed so that a start from an earlier case cannot satisfy the check below.
        fs::remove(record);
        registrationsBefore = registrations();
        launcher = startLauncher("launcher");
        open(c.open);
        // When the window could not be opened, ending is skipped, but the launcher is still waited
        // on and released.
        if (!HasFatalFailure())
            end(c.way);
        EXPECT_EQ(launcher->waitForExit(10s), 0) << log("launcher");
        // Only these two ways start slot 1 before ending.
        if (c.way == Way::All || c.way == Way::LaunchAndClose) {
            EXPECT_TRUE(waitUntil([&] { return fs::exists(record); }, 5s)) << "slot 1 started";
        }
        EXPECT_EQ(profile::ProfileFile(dir / "program" / "Vnovla.ini").read("Window", "Temae"),
                  "True")
            << "the window state was not saved";
        // The launcher is released before the next case; after a fatal failure the remaining cases
        // are not run.
        launcher.reset();
        if (HasFatalFailure())
            return;
    }
}

// The alarm closed while the launcher waits in the tray is not the last window closing: the
// launcher runs on in the tray.
TEST_F(EndingTest, closingTheAlarmWhileInTheTrayKeepsTheLauncherRunning)
{
    writeBytes(dir / "program" / "Vnovla.ini", "[Window]\nTime=False\nTray=1\n");
    launcher = startLauncher("launcher");
    open(Open::Alarm);
    ASSERT_FALSE(HasFatalFailure());
    // The alarm must be open before the launcher goes to the tray, so that closing it is not the
    // last window closing.
    toTray();
    ASSERT_FALSE(focusedWindow("^VESKA NOVLA アラーム$").empty());
    // Return closes the alarm.
    keys({"Return"});
    EXPECT_TRUE(waitUntil([&] { return visibleWindows("^VESKA NOVLA アラーム$").empty(); }, 5s));
    // Gives a launcher that wrongly ends time to do so before its state is checked.
    std::this_thread::sleep_for(1s);
    // exitCode() must hold nothing, meaning the process has not ended.
    EXPECT_FALSE(launcher->exitCode()) << log("launcher");
    EXPECT_EQ(shownTrayIcons().size(), 1u);
}

} // namespace
} // namespace vnovla::test
