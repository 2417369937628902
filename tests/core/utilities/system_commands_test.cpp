/*
 * Tests how launcher menu commands find something to run them on a Linux desktop. currentDesktops
 * turns an XDG_CURRENT_DESKTOP value into session names, and SystemCommands is built from those
 * names and the fake dialogs, desktop actions and recent-document list. toolFor, availableCommands
 * and run are then checked against the programs, folders and power-off service that the fake
 * desktop reports. Deleting commands and a bare power-off ask first and act only on Yes, and each
 * failure is shown once. The last test builds a launcher screen with these commands to show that
 * its context menu follows the same availability.
 */
#include "utilities/system_commands.h"

#include "../pages/launcher_fixture.h"
#include "fakes/fake_desktop_actions.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_platform.h"
#include "pages/launcher_menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vnovla {
namespace {

using platform::Answer;
using platform::SpecialFolder;
using utilities::SystemCommand;
using Line = std::vector<std::string>;

// Pieces are split at colons, upper-cased and empty ones dropped, so "X-Cinnamon::" gives one name
// and an empty value gives none.
TEST(CurrentDesktops, splitsTheSessionListAndIgnoresCase)
{
    EXPECT_EQ(utilities::currentDesktops("ubuntu:GNOME"), (Line{"UBUNTU", "GNOME"}));
    EXPECT_EQ(utilities::currentDesktops("KDE"), (Line{"KDE"}));
    EXPECT_EQ(utilities::currentDesktops("X-Cinnamon::"), (Line{"X-CINNAMON"}));
    EXPECT_TRUE(utilities::currentDesktops("").empty());
}

class SystemCommandsTest : public ::testing::Test
{
protected:
    // Discovery reads the fakes as they are at this call, so each test fills desktop.programs,
    // folders or powerOffService before calling it.
    utilities::SystemCommands discover(const std::string& xdgCurrentDesktop)
    {
        return utilities::SystemCommands(utilities::currentDesktops(xdgCurrentDesktop),
                                         {dialogs, desktop, recent});
    }

    test::FakeDialogs dialogs;
    test::FakeDesktopActions desktop;
    test::FakeRecentDocuments recent;
};

TEST_F(SystemCommandsTest, theSessionsOwnToolWinsOverOnesThatWorkAnywhere)
{
    struct Row
    {
        std::string desktop;
        std::vector<std::string> programs;
        SystemCommand command;
        Line expected;
    };
    // A tool tied to the running session wins: with catfish and kfind both present, KDE gets kfind
    // and XFCE gets catfish. The mozc tool comes before ibus-setup for IME settings, and the date
    // row passes "datetime" to the GNOME control center. An empty expectation means nothing runs
    // the command, as for word registration with only ibus-setup.
    const std::vector<Row> rows = {
        {"KDE", {"catfish", "kfind"}, SystemCommand::FindFiles, {"kfind"}},
        {"XFCE", {"catfish", "kfind"}, SystemCommand::FindFiles, {"catfish"}},
        {"ubuntu:GNOME",
         {"systemsettings", "gnome-control-center"},
         SystemCommand::DateAndTime,
         {"gnome-control-center", "datetime"}},
        {"KDE",
         {"systemsettings", "gnome-control-center"},
         SystemCommand::ControlPanel,
         {"systemsettings"}},
        {"XFCE",
         {"gnome-control-center", "xfce4-settings-manager"},
         SystemCommand::ControlPanel,
         {"xfce4-settings-manager"}},
        {"", {"lxqt-config"}, SystemCommand::ControlPanel, {"lxqt-config"}},
        {"GNOME",
         {"ibus-setup", "/usr/lib/mozc/mozc_tool"},
         SystemCommand::ImeProperties,
         {"/usr/lib/mozc/mozc_tool", "--mode=config_dialog"}},
        {"GNOME", {"ibus-setup"}, SystemCommand::ImeProperties, {"ibus-setup"}},
        {"GNOME", {"ibus-setup"}, SystemCommand::ImeWordRegistration, {}},
        {"GNOME",
         {"/usr/libexec/mozc/mozc_tool"},
         SystemCommand::ImeDictionary,
         {"/usr/libexec/mozc/mozc_tool", "--mode=dictionary_tool"}},
        {"XFCE",
         {"gnome-session-quit", "xfce4-session-logout"},
         SystemCommand::ShutDown,
         {"xfce4-session-logout"}},
        // Another session's prompt would act on a session that is not running.
        {"openbox", {"gnome-session-quit"}, SystemCommand::ShutDown, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.desktop + " " + std::to_string(static_cast<int>(row.command)));
        // The program set is replaced for each row, so no row sees another row's programs.
        desktop.programs = {row.programs.begin(), row.programs.end()};
        EXPECT_EQ(discover(row.desktop).toolFor(row.command), row.expected);
    }
}

TEST_F(SystemCommandsTest, itemsWithNothingToRunThemAreDisabledInTheMenu)
{
    desktop.programs = {"catfish"};
    desktop.folders = {SpecialFolder::Documents, SpecialFolder::Trash};
    utilities::SystemCommands commands = discover("openbox");
    // Under openbox with only catfish, Documents and Trash, finding uses catfish and both deleting
    // commands are listed. Each folder command appears only for a folder the fake reports, and
    // nothing offers date, IME or shutdown.
    EXPECT_EQ(commands.availableCommands(),
              (std::vector<SystemCommand>{SystemCommand::FindFiles, SystemCommand::EmptyTrash,
                                          SystemCommand::ClearRecentDocuments,
                                          SystemCommand::OpenDocuments, SystemCommand::OpenTrash}));

    // Each checked item below is enabled exactly when its command is in this list.
    pages::MenuState state;
    state.systemCommands = commands.availableCommands();
    const pages::MenuModel menu = pages::contextMenu(state);
    for (const auto& [name, enabled] :
         std::vector<std::pair<std::string, bool>>{{"MnuFind", true},
                                                   {"MnuDate", false},
                                                   {"MnuDeskTopOpen", false},
                                                   {"MnuGomiOpen", true},
                                                   {"MnuImePro", false},
                                                   {"MnuWinEnd", false}}) {
        EXPECT_EQ(pages::findMenuItem(menu, name)->enabled, enabled) << name;
    }
    EXPECT_EQ(pages::findMenuItem(menu, "MnuWinEnd")->caption, "Windowsのシャットダウン(Q)");

    // A power-off service alone makes shutdown available under openbox, where no session prompt
    // exists.
    desktop.powerOffService = true;
    EXPECT_TRUE(discover("openbox").available(SystemCommand::ShutDown))
        << "logind stands in for a prompt";
}

TEST_F(SystemCommandsTest, deletingCommandsActOnlyAfterYes)
{
    utilities::SystemCommands commands = discover("");
    // Each deleting command is run with No and then with Yes, one queued answer per run, so four
    // questions are asked and each deletion happens once.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        dialogs.setNextAnswer(answer);
        commands.run(SystemCommand::EmptyTrash);
        dialogs.setNextAnswer(answer);
        commands.run(SystemCommand::ClearRecentDocuments);
    }
    EXPECT_EQ(desktop.trashEmptied, 1);
    EXPECT_EQ(recent.clearCount, 1);
    ASSERT_EQ(dialogs.questions.size(), 4U);
    // Index 1 is the recent-documents question of the No pass; the trash question of that pass is
    // index 0.
    EXPECT_EQ(dialogs.questions[1].text, utilities::kRecentConfirmation);
    EXPECT_EQ(dialogs.questions[1].caption, "VESKA NOVLA");
    EXPECT_EQ(dialogs.questions[1].defaultButton, platform::DefaultButton::Second);
    EXPECT_EQ(dialogs.questions[1].icon, platform::DialogIcon::Question);

    // A closed box counts as No: Enter on the default button deletes nothing either.
    commands.run(SystemCommand::EmptyTrash);
    // No answer was queued for this third run, and the trash count is unchanged.
    EXPECT_EQ(desktop.trashEmptied, 1);
}

TEST_F(SystemCommandsTest, failuresAreReportedOnceAndNothingElseHappens)
{
    desktop.programs = {"catfish"};
    desktop.result = {false, "ごみ箱の一部のファイルを削除できませんでした"};
    recent.result = {false, "recent list is read-only"};
    utilities::SystemCommands commands = discover("");
    dialogs.setNextAnswer(Answer::Yes);
    commands.run(SystemCommand::EmptyTrash);
    dialogs.setNextAnswer(Answer::Yes);
    commands.run(SystemCommand::ClearRecentDocuments);
    commands.run(SystemCommand::FindFiles);
    // There is one message per failing command, in the order run. The trash and recent-list
    // failures show the text each action returned, and the third, from starting catfish for
    // FindFiles, is checked for its critical icon.
    ASSERT_EQ(dialogs.messages.size(), 3U);
    EXPECT_EQ(dialogs.messages[0].text, "ごみ箱の一部のファイルを削除できませんでした");
    EXPECT_EQ(dialogs.messages[1].text, "recent list is read-only");
    EXPECT_EQ(dialogs.messages[2].icon, platform::DialogIcon::Critical);
}

TEST_F(SystemCommandsTest, shutdownUsesTheSessionPromptElseAsksBeforePoweringOff)
{
    desktop.programs = {"xfce4-session-logout"};
    // Under XFCE the session's logout tool is started directly, with no question of ours before
    // it.
    discover("XFCE").run(SystemCommand::ShutDown);
    EXPECT_EQ(desktop.started, (std::vector<Line>{{"xfce4-session-logout"}}));
    EXPECT_TRUE(dialogs.questions.empty()) << "the session's prompt asks for itself";

    desktop.powerOffService = true;
    utilities::SystemCommands bare = discover("openbox");
    // No answer is queued for this run, so nothing powers off; the second run, answered Yes,
    // powers off once.
    bare.run(SystemCommand::ShutDown);
    EXPECT_EQ(desktop.poweredOff, 0) << "No is the default answer";
    dialogs.setNextAnswer(Answer::Yes);
    bare.run(SystemCommand::ShutDown);
    EXPECT_EQ(desktop.poweredOff, 1);
    EXPECT_EQ(dialogs.questions.back().text, utilities::kPowerOffConfirmation);
}

TEST_F(SystemCommandsTest, foldersAndToolsStartAndUnavailableItemsDoNothing)
{
    desktop.folders = {SpecialFolder::Desktop};
    desktop.programs = {"kfind"};
    utilities::SystemCommands commands = discover("KDE");
    for (const SystemCommand command : {SystemCommand::OpenDesktop, SystemCommand::OpenDocuments,
                                        SystemCommand::FindFiles, SystemCommand::DateAndTime})
        commands.run(command);
    // Only the Desktop folder and kfind exist, so OpenDocuments and DateAndTime, with nothing to
    // run them, leave no trace.
    EXPECT_EQ(desktop.opened, std::vector<SpecialFolder>{SpecialFolder::Desktop});
    EXPECT_EQ(desktop.started, (std::vector<Line>{{"kfind"}}));
}

class SystemCommandMenuTest : public test::LauncherFixture
{
};

TEST_F(SystemCommandMenuTest, theContextMenuRunsAvailableCommandsThroughThePresenter)
{
    test::FakeDesktopActions desktop;
    desktop.programs = {"catfish"};
    // With no session names, only tools that work anywhere count: catfish gives FindFiles, and
    // nothing gives DateAndTime.
    utilities::SystemCommands commands({}, {dialogs, desktop, recent});
    test::writeBytes(dir / "Vnovla.ini", "");
    // The store and screen are rebuilt over an empty profile so that the screen gets these
    // commands in its services.
    store = std::make_unique<profile::ProfileStore>(dir.path());
    screen = std::make_unique<launcher::LauncherScreen>(
        *store, options, launcher::LauncherViews{view},
        pages::LauncherServices{shell, dialogs, clock, screens, recent, &childWindows, &commands});
    screen->Form_Load();

    const pages::MenuModel menu = screen->menu(pages::MenuRoot::Context);
    EXPECT_TRUE(pages::findMenuItem(menu, "MnuFind")->enabled);
    EXPECT_FALSE(pages::findMenuItem(menu, "MnuDate")->enabled);
    screen->menuItem_Click(SystemCommand::FindFiles);
    screen->menuItem_Click(SystemCommand::DateAndTime);
    // The click on the disabled DateAndTime starts nothing, so catfish is the only program
    // started.
    EXPECT_EQ(desktop.started, (std::vector<Line>{{"catfish"}}));
}

} // namespace
} // namespace vnovla
