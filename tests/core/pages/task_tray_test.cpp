/*
 * Tests the launcher's task-tray behaviour and its stay-on-top band. TaskTrayTest sets the tray
 * option in the fixture's options, starts the screen, and drives the tray() handlers: resize
 * events, icon mouse events, menu items and icon loss. It then checks the fake view's icon count,
 * hidden state and stay-on-top value, and the ordered trayCalls log. Two plain tests cover the
 * tooltip format and a TopBand replay table. In that table each letter of a step string calls one
 * TopBand method, and the values sent to setStayOnTop are compared.
 */
#include "launcher/launcher_screen.h"
#include "launcher_fixture.h"
#include "pages/launcher_menus.h"
#include "pages/top_band.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vnovla {
namespace {

using pages::MenuRoot;
using pages::TrayMouse;
using pages::WindowState;
using Calls = std::vector<std::string>;

class TaskTrayTest : public test::LauncherFixture
{
protected:
    // Sets the tray check box, then starts with the given settings text, which is empty by
    // default.
    void startWithTray(bool trayOption, const std::string& settings = "")
    {
        options.tray = trayOption ? settings::CheckState::Checked : settings::CheckState::Unchecked;
        start(settings);
    }
    void minimise() { screen->tray().Form_Resize(WindowState::Minimised); }
};

TEST(TaskTrayTip, readsTheTitleAndTheVersionWithMinorAndRevisionRunTogether)
{
    // Minor and revision are joined with no separator: 1 and 0 give "0.10", and 2 and 9 give
    // "0.29".
    EXPECT_EQ(pages::trayTip(0, 1, 0), "VESKA NOVLA 0.10");
    EXPECT_EQ(pages::trayTip(0, 2, 9), "VESKA NOVLA 0.29");
}

TEST_F(TaskTrayTest, minimisingEntersTheTrayOnlyWithTheOptionAndATray)
{
    struct Row
    {
        bool option;
        bool hasTray;
        bool entered;
    };
    // The window enters the tray only in the first row, where the option is on and the view has a
    // tray.
    for (const Row row : {Row{true, true, true}, Row{false, true, false}, Row{true, false, false},
                          Row{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "option " << row.option << " tray " << row.hasTray);
        // The view is reset and the screen restarted for each row, so icons and calls from one row
        // do not carry into the next.
        view = test::FakeLauncherView{};
        view.hasTray = row.hasTray;
        startWithTray(row.option);
        minimise();
        EXPECT_EQ(screen->tray().inTray(), row.entered);
        EXPECT_EQ(view.windowHidden, row.entered) << "without a tray the window stays reachable";
        EXPECT_EQ(view.trayIcons, row.entered ? 1 : 0);
    }
}

TEST_F(TaskTrayTest, repeatedMinimiseStateChangesShowOneIcon)
{
    startWithTray(true);
    minimise();
    // A second minimise while already in the tray adds no second icon, and the log holds a single
    // "enter".
    minimise();
    EXPECT_EQ(view.trayIcons, 1);
    EXPECT_EQ(view.trayCalls, (Calls{"enter"}));
}

TEST_F(TaskTrayTest, leftReleaseRestoresWithTheTopmostRule)
{
    for (const bool onTop : {true, false}) {
        SCOPED_TRACE(onTop ? "always on top" : "not on top");
        view = test::FakeLauncherView{};
        startWithTray(true, onTop ? "[Window]\nTemae=True\n" : "[Window]\nTemae=False\n");
        minimise();
        // Cleared so that only what the restore sets is seen. With Temae=True the restore sets On.
        // Otherwise nothing is set, and an extra "front" call brings the window forward.
        view.stayOnTop.reset();
        screen->tray().trayIcon_Mouse(TrayMouse::LeftRelease);
        EXPECT_FALSE(screen->tray().inTray());
        EXPECT_EQ(view.trayIcons, 0);
        EXPECT_FALSE(view.windowHidden);
        if (onTop) {
            EXPECT_EQ(view.stayOnTop, pages::StayOnTop::On);
            EXPECT_EQ(view.trayCalls, (Calls{"enter", "remove", "restore"}));
        } else {
            EXPECT_FALSE(view.stayOnTop.has_value()) << "in front, but not kept on top";
            EXPECT_EQ(view.trayCalls, (Calls{"enter", "remove", "restore", "front"}));
        }
    }
}

TEST_F(TaskTrayTest, rightPressOpensTheTrayMenuAndLeaveItemRestoresWithoutTopmost)
{
    startWithTray(true);
    minimise();
    // A right press shows the tray menu and stays in the tray. The LeaveTray item then restores
    // without touching stay-on-top.
    screen->tray().trayIcon_Mouse(TrayMouse::RightPress);
    EXPECT_TRUE(screen->tray().inTray());
    view.stayOnTop.reset();
    screen->menuItem_Click(pages::LauncherCommand::LeaveTray);
    EXPECT_EQ(view.trayCalls, (Calls{"enter", "menu", "remove", "restore"}));
    EXPECT_FALSE(view.stayOnTop.has_value());
    EXPECT_FALSE(screen->tray().inTray());
}

TEST_F(TaskTrayTest, iconEventsOutsideTheTrayAndLeavingTwiceDoNothing)
{
    startWithTray(true);
    // Outside the tray, the icon events and the exit item log nothing.
    screen->tray().trayIcon_Mouse(TrayMouse::LeftRelease);
    screen->tray().trayIcon_Mouse(TrayMouse::RightPress);
    screen->tray().MnuTrayExit_Click();
    EXPECT_TRUE(view.trayCalls.empty());

    minimise();
    // Losing the icon leaves the tray once. The second loss adds no calls.
    screen->tray().trayIcon_Lost();
    screen->tray().trayIcon_Lost();
    EXPECT_EQ(view.trayCalls, (Calls{"enter", "remove", "restore"}));
}

TEST_F(TaskTrayTest, anyRestoreRemovesTheIconAndTheNextMinimiseAddsItAgain)
{
    startWithTray(true);
    minimise();
    // Any restore to Normal removes the icon, and the next minimise adds it again.
    screen->tray().Form_Resize(WindowState::Normal);
    EXPECT_FALSE(screen->tray().inTray());
    EXPECT_EQ(view.trayIcons, 0);
    minimise();
    EXPECT_EQ(view.trayIcons, 1);
}

TEST_F(TaskTrayTest, switchingTheOptionOffLeavesTheIconToTheNextRestore)
{
    startWithTray(true);
    minimise();
    // The option is cleared while in the tray. A Normal resize then leaves the window in the tray,
    // and only the icon's left release brings it back.
    options.tray = settings::CheckState::Unchecked;
    screen->tray().Form_Resize(WindowState::Normal);
    EXPECT_TRUE(screen->tray().inTray()) << "the option is read when the state changes";
    screen->tray().trayIcon_Mouse(TrayMouse::LeftRelease);
    EXPECT_FALSE(screen->tray().inTray());
    EXPECT_FALSE(view.windowHidden);
}

TEST_F(TaskTrayTest, exitInTheTrayRemovesTheIconBeforeSaving)
{
    startWithTray(true);
    minimise();
    // Unloading while in the tray removes the icon and leaves the tray. The window position is
    // still written to Window/Left.
    ASSERT_TRUE(screen->Form_Unload({40, 60}).ok());
    EXPECT_EQ(view.trayIcons, 0);
    EXPECT_FALSE(screen->tray().inTray());
    EXPECT_EQ(read("Window", "Left"), "600");
}

TEST_F(TaskTrayTest, trayMenuCutsHugeAndBrokenTooltipsSafely)
{
    const std::string longTip(10000, 'x');
    start("[PopUp]\n00=" + longTip +
          "\n01=\xff\xfe\xfd"
          "abc\n");
    const pages::MenuModel tray = screen->menu(MenuRoot::Tray);
    // A 10000-character tooltip becomes the slot prefix "0: " followed by its first 15 characters.
    EXPECT_EQ(pages::findMenuItem(tray, "MnuApp0")->caption.japanese(),
              "0: " + std::string(15, 'x'));
    // Undecodable bytes arrive as replacement characters, each counted as one.
    EXPECT_EQ(pages::findMenuItem(tray, "MnuApp1")->caption.japanese(), "1: \uFFFD\uFFFD\uFFFDabc");
}

// Every way in and out of the topmost band goes through its one owner, which knows where the
// window stands: the alarm asks only for what is missing.
TEST(TopBandTest, theBandFollowsTheCheckMarkWhoeverMovesTheWindow)
{
    using pages::StayOnTop;
    struct Row
    {
        // Each row holds the step letters, every value sent to setStayOnTop in order, and the
        // check state left at the end.
        const char* steps; // l: load checked, u: load unchecked, t: toggle, d: dialog opens,
                           // r: dialog closes, a: reassert, k: the alarm
        std::vector<StayOnTop> told;
        bool checked;
    };
    // Example "ldr": load checked sends On, the dialog opening sends Off and its closing sends On
    // again. In "lk" the alarm sends nothing because the band already holds On. In "ldk" it
    // restores the On that the dialog took away.
    const Row rows[] = {
        {"l", {StayOnTop::On}, true},
        {"u", {StayOnTop::Off}, false},
        {"lt", {StayOnTop::On, StayOnTop::Off}, false},
        {"ldr", {StayOnTop::On, StayOnTop::Off, StayOnTop::On}, true},
        {"udr", {StayOnTop::Off, StayOnTop::Off}, false},
        {"lk", {StayOnTop::On}, true}, // already in the band: nothing to ask
        {"ldk", {StayOnTop::On, StayOnTop::Off, StayOnTop::On}, true},
        {"uk", {StayOnTop::Off}, false}, // unchecked: the alarm leaves the band alone
        {"la", {StayOnTop::On, StayOnTop::On}, true},
        {"ua", {StayOnTop::Off, StayOnTop::Off}, false},
    };
    // Replaces the fake's setStayOnTop so that every value is kept in order for comparison.
    struct Recording : test::FakeLauncherView
    {
        std::vector<StayOnTop> told;
        void setStayOnTop(StayOnTop value) override { told.push_back(value); }
    };
    for (const Row& row : rows) {
        // A fresh view and TopBand for each row keep rows from affecting one another.
        Recording view;
        pages::TopBand top(view);
        for (const char* step = row.steps; *step != '\0'; ++step) {
            switch (*step) {
            case 'l':
                top.load(true);
                break;
            case 'u':
                top.load(false);
                break;
            case 't':
                top.toggle();
                break;
            case 'd':
                top.leave();
                break;
            case 'r':
                top.restore();
                break;
            case 'a':
                top.reassert();
                break;
            // 'k', the alarm, lands here, as would any letter not listed.
            default:
                top.keepOnTop();
                break;
            }
        }
        EXPECT_EQ(view.told, row.told) << row.steps;
        EXPECT_EQ(top.checked(), row.checked) << row.steps;
    }
}

} // namespace
} // namespace vnovla
