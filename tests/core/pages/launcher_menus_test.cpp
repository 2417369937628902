/*
 * Checks the launcher's menu models and what choosing their items does. The first tests build the
 * context, button and tray menus from a MenuState and a PageFace and walk every item, checking
 * names, commands, enabled and checked states, and tray captions. The choice tests run a
 * LauncherScreen over real profile files through LauncherFixture. They report commands the way the
 * window does, through menuItem_Click. Then they read the fake shell, dialogs and view to see
 * which launches, questions, page moves and closes happened.
 */
#include "pages/launcher_menus.h"

#include "launcher/launcher_screen.h"
#include "launcher_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace vnovla {
namespace {

using pages::MenuItem;
using pages::MenuItemKind;
using pages::MenuModel;
using pages::MenuRoot;
using pages::MenuState;

using pages::LauncherCommand;
using utilities::SystemCommand;

// Every item of a menu, depth-first, as the menus list them.
std::vector<const MenuItem*> allItems(const MenuModel& menu)
{
    // Used as a queue: every top item goes in first, then each item's children are appended as it
    // is reached, so the result lists level by level. The pointers point into the menu, which must
    // outlive the vector.
    std::vector<const MenuItem*> pending;
    for (const MenuItem& item : menu.items)
        pending.push_back(&item);
    for (std::size_t next = 0; next < pending.size(); ++next) {
        for (const MenuItem& child : pending[next]->children)
            pending.push_back(&child);
    }
    return pending;
}

// Slots past the tooltips given get 未登録, which the tray menu treats as an empty slot, so
// faceWithTooltips({}) gives a page with no registered slot.
pages::PageFace faceWithTooltips(const std::vector<std::string>& tooltips)
{
    pages::PageFace face;
    for (std::size_t slot = 0; slot < face.buttons.size(); ++slot)
        face.buttons[slot].tooltip = slot < tooltips.size() ? tooltips[slot] : "未登録";
    return face;
}

// ---- Structure ------------------------------------------------------------------------------

// The window finds actions by name and reports a choice by its command: an item that can be
// chosen without a command would do nothing, and a separator or submenu with one would never
// be reported.
TEST(LauncherMenus, everyNameIsUniqueAndOnlyItemsThatCanBeChosenCarryACommand)
{
    // One set over all three menus, so a name may not be repeated across menus either.
    std::set<std::string> seen;
    for (const MenuModel& menu : {pages::contextMenu(MenuState{}), pages::buttonMenu(),
                                  pages::trayMenu(MenuState{}, faceWithTooltips({}))}) {
        for (const MenuItem* item : allItems(menu)) {
            EXPECT_TRUE(seen.insert(item->name).second) << item->name;
            // Only Item and Check are choosable. Separator and Submenu must hold std::monostate as
            // their command, and the choosable kinds must hold something else.
            const bool choosable =
                item->kind == MenuItemKind::Item || item->kind == MenuItemKind::Check;
            EXPECT_EQ(std::holds_alternative<std::monostate>(item->command), !choosable)
                << item->name;
        }
    }
}

// ---- State ----------------------------------------------------------------------------------

// Only the desktop's commands depend on the desktop; the launcher's own are always there.
TEST(LauncherMenus, onlyTheDesktopsCommandsWaitForSomethingToRunThem)
{
    MenuState everything;
    // Fills the state with every SystemCommand value from 0 up to ShutDown, so each desktop
    // command is reported as available.
    for (int command = 0; command <= static_cast<int>(SystemCommand::ShutDown); ++command)
        everything.systemCommands.push_back(static_cast<SystemCommand>(command));
    for (const bool available : {false, true}) {
        for (const MenuModel& menu :
             {pages::contextMenu(available ? everything : MenuState{}), pages::buttonMenu()}) {
            for (const MenuItem* item : allItems(menu)) {
                if (item->kind == MenuItemKind::Separator || item->kind == MenuItemKind::Submenu)
                    continue;
                const bool desktops = std::holds_alternative<SystemCommand>(item->command);
                // When available is true every item must be enabled. When it is false, only items
                // whose command is a SystemCommand are greyed.
                EXPECT_EQ(item->enabled, available || !desktops) << item->name;
            }
        }
    }
}

// Check marks follow the launcher's state, the tray's page steps stop at the first and last
// page, and a submenu is greyed when none of its items can be chosen, and only then.
TEST(LauncherMenus, itemStatesFollowTheLauncherState)
{
    // Each row names one item and the enabled and checked states expected for it under one
    // MenuState.
    struct Row
    {
        MenuState state;
        std::string item;
        bool enabled;
        bool checked = false;
    };
    // Builds a state that differs from the default only in the desktop commands it lists.
    const auto desktopCan = [](std::vector<SystemCommand> commands) {
        MenuState state;
        state.systemCommands = std::move(commands);
        return state;
    };
    // The first flag of MenuState sets the check on mnuTime and the second the check on MnuTemae.
    // The third field is the current page and the fourth the highest. With 0 and 15, MnuTaskBack
    // is greyed, and with 15 and 15, MnuTaskNext is. With 0 and 0 both are. MnuIme needs
    // ImeWordRegistration, MnuSfolder needs OpenTrash, and MnuSonota needs either
    // ImeWordRegistration or FindFiles. MnuPage and MnuHelp stay enabled with no desktop commands.
    const Row rows[] = {
        {MenuState{false, true, 0, 15}, "mnuTime", true, false},
        {MenuState{true, false, 0, 15}, "mnuTime", true, true},
        {MenuState{true, false, 0, 15}, "MnuTemae", true, false},
        {MenuState{false, true, 0, 15}, "MnuTemae", true, true},
        {MenuState{true, true, 0, 15}, "MnuTaskBack", false},
        {MenuState{true, true, 0, 15}, "MnuTaskNext", true},
        {MenuState{true, true, 7, 15}, "MnuTaskBack", true},
        {MenuState{true, true, 15, 15}, "MnuTaskNext", false},
        {MenuState{true, true, 0, 0}, "MnuTaskBack", false},
        {MenuState{true, true, 0, 0}, "MnuTaskNext", false},
        {desktopCan({}), "MnuIme", false},
        {desktopCan({}), "MnuSfolder", false},
        {desktopCan({}), "MnuSonota", false},
        {desktopCan({}), "MnuPage", true},
        {desktopCan({}), "MnuHelp", true},
        {desktopCan({SystemCommand::ImeWordRegistration}), "MnuIme", true},
        {desktopCan({SystemCommand::ImeWordRegistration}), "MnuSfolder", false},
        {desktopCan({SystemCommand::ImeWordRegistration}), "MnuSonota", true},
        {desktopCan({SystemCommand::OpenTrash}), "MnuSfolder", true},
        {desktopCan({SystemCommand::OpenTrash}), "MnuIme", false},
        {desktopCan({SystemCommand::FindFiles}), "MnuSonota", true},
        {desktopCan({SystemCommand::FindFiles}), "MnuSfolder", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item + " on page " + std::to_string(row.state.currentPage));
        const MenuModel context = pages::contextMenu(row.state);
        const MenuModel tray = pages::trayMenu(row.state, faceWithTooltips({}));
        // An item may live in either the context menu or the tray menu, so the tray menu is
        // searched when the context menu has no item of that name.
        const MenuItem* item = pages::findMenuItem(context, row.item);
        if (item == nullptr)
            item = pages::findMenuItem(tray, row.item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->enabled, row.enabled);
        EXPECT_EQ(item->checked, row.checked);
    }
}

TEST(LauncherMenus, trayMenuListsSlotsByTheStartOfTheirTooltip)
{
    // The tray captions are "slot: " followed by at most fifteen characters of the tooltip,
    // numbered by slot within the page.
    const MenuModel tray = pages::trayMenu(
        MenuState{true, true, 2, 15},
        faceWithTooltips({"editor", "未登録", "あいうえおかきくけこさしすせそたちつ", "未登録です",
                          "0123456789abcdefXYZ"}));
    const auto app = [&](int slot) {
        return *pages::findMenuItem(tray, "MnuApp" + std::to_string(slot));
    };
    // Disabled only when the tooltip is exactly 未登録.
    EXPECT_EQ(app(0).caption.japanese(), "0: editor");
    EXPECT_TRUE(app(0).enabled);
    EXPECT_EQ(app(1).caption.japanese(), "1: 未登録");
    EXPECT_FALSE(app(1).enabled);
    // Fifteen characters, not fifteen bytes: no character is cut in half.
    EXPECT_EQ(app(2).caption.japanese(), "2: あいうえおかきくけこさしすせそ");
    EXPECT_TRUE(app(3).enabled) << "only exactly 未登録 marks an empty slot";
    // "0123456789abcdefXYZ" is cut after its fifteenth character, "e".
    EXPECT_EQ(app(4).caption.japanese(), "4: 0123456789abcde");
}

// ---- Choosing items -------------------------------------------------------------------------

class LauncherMenuChoiceTest : public test::LauncherFixture
{
protected:
    // Goes through the same entry the window uses, so commands nobody can choose reach the
    // screen's own checks.
    void choose(const pages::MenuCommand& command) { screen->menuItem_Click(command); }
};

TEST_F(LauncherMenuChoiceTest, checkItemsToggleAndAreSavedAtExit)
{
    // Time=True and Temae=False should start with the clock shown and without stay-on-top, and
    // each toggle should flip one of them.
    start("[Window]\nTime=True\nTemae=False\n");
    EXPECT_EQ(view.stayOnTop, pages::StayOnTop::Off);

    choose(LauncherCommand::ToggleAlwaysOnTop);
    choose(LauncherCommand::ToggleClock);

    EXPECT_EQ(view.stayOnTop, pages::StayOnTop::On);
    const MenuModel menu = screen->menu(MenuRoot::Context);
    EXPECT_TRUE(pages::findMenuItem(menu, "MnuTemae")->checked);
    EXPECT_FALSE(pages::findMenuItem(menu, "mnuTime")->checked);
    // The toggled values reach the file only through Form_Unload, as the strings True and False.
    ASSERT_TRUE(screen->Form_Unload({10, 20}).ok());
    EXPECT_EQ(store->ReadSetting("Window", "Temae"), "True");
    EXPECT_EQ(store->ReadSetting("Window", "Time"), "False");
}

// A command reported while its item is greyed, or that no item carries, does nothing.
TEST_F(LauncherMenuChoiceTest, commandsThatCannotBeChosenDoNothing)
{
    // Three pages with only slot 3 of page 0 registered, under key 03, while the current page is
    // 0.
    start("[Window]\nPage=3\nNow=0\n[Path]\n03=/usr/bin/editor\n");
    screen->buttons().setCurrentSlot(3);
    // Each command is refused for its own reason. The trailing comments say why each one cannot be
    // chosen in this state.
    for (const pages::MenuCommand& command : std::vector<pages::MenuCommand>{
             std::monostate{}, pages::LaunchSlot{4}, // an empty slot of the tray menu
             pages::LaunchSlot{10},                  // no such slot
             LauncherCommand::PreviousPage,          // already on the first page
             SystemCommand::EmptyTrash,              // the desktop's commands are not known yet
             pages::AlarmChoice::InOneMinute}) {     // no alarm in this window
        choose(command);
    }
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(screen->cursor().currentPage(), 0);
    // None of the commands may launch, ask, change page or close.
    EXPECT_EQ(view.closeCount, 0);
}

TEST_F(LauncherMenuChoiceTest, endClosesTheWindow)
{
    start("");
    choose(LauncherCommand::End);
    EXPECT_EQ(view.closeCount, 1);
}

TEST_F(LauncherMenuChoiceTest, launchThenCloseActsOnTheSlotLastPressed)
{
    // Keys are the page number followed by the slot digit: 03 is slot 3 and 05 slot 5 of page 0.
    start("[Path]\n03=/usr/bin/editor.sh\n05=/srv/data\n");
    screen->buttons().setCurrentSlot(5);
    // Slot 5 holds a folder. The command neither opens it nor closes the window.
    choose(LauncherCommand::LaunchAndEnd);
    EXPECT_TRUE(shell.calls.empty()) << "a folder is not launched";
    EXPECT_EQ(view.closeCount, 0);

    screen->buttons().setCurrentSlot(3);
    choose(LauncherCommand::LaunchAndEnd);
    // A program is opened and the window closes once, after the launch.
    EXPECT_EQ(shell.openedPaths(), std::vector<std::string>{"/usr/bin/editor.sh"});
    EXPECT_EQ(view.closeCount, 1);
}

TEST_F(LauncherMenuChoiceTest, trayMenuStepsPagesAndLaunchesSlotsOfTheShownPage)
{
    // Page=2 makes page 2 the last page, so the first NextPage from page 1 reaches it and the
    // second stays there. Key 24 is slot 4 of page 2, captioned from its PopUp name.
    start("[Window]\nPage=2\nNow=1\n[Path]\n24=/usr/bin/tool\n[PopUp]\n24=Tool\n");
    choose(LauncherCommand::NextPage);
    EXPECT_EQ(screen->cursor().currentPage(), 2);
    EXPECT_EQ(view.currentPage, 2) << "the scroll bar follows";
    EXPECT_EQ(pages::findMenuItem(screen->menu(MenuRoot::Tray), "MnuApp4")->caption.japanese(),
              "4: Tool");
    EXPECT_FALSE(pages::findMenuItem(screen->menu(MenuRoot::Tray), "MnuTaskNext")->enabled);

    choose(LauncherCommand::NextPage);
    EXPECT_EQ(screen->cursor().currentPage(), 2);

    // LaunchSlot counts within the page shown, so 4 here is the item under key 24.
    choose(pages::LaunchSlot{4});
    EXPECT_EQ(shell.openedPaths(), std::vector<std::string>{"/usr/bin/tool"});

    choose(LauncherCommand::PreviousPage);
    choose(LauncherCommand::PreviousPage);
    EXPECT_EQ(screen->cursor().currentPage(), 0);
    // Two PreviousPage steps from page 2 reach page 0, where the backward step is greyed.
    EXPECT_FALSE(pages::findMenuItem(screen->menu(MenuRoot::Tray), "MnuTaskBack")->enabled);
}

} // namespace
} // namespace vnovla
