// The launcher's three pop-up menus: what they show and where a chosen command goes.

#include "launcher/launcher_screen.h"

#include "utilities/system_commands.h"

#include <variant>

namespace vnovla::launcher {

namespace {

// One handler per alternative of a variant; std::visit refuses to compile when one is missing.
template <class... Handlers> struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};
// Clang 14 does not deduce an aggregate's arguments by itself.
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

// Snapshots the clock and top marks and the page position into the state that the menu builders
// read. System commands appear only once setSystemCommands has supplied them.
pages::MenuModel LauncherScreen::menu(pages::MenuRoot root) const
{
    pages::MenuState state{clock_.checked(), top_.checked(), cursor_.currentPage(),
                           cursor_.highestPage()};
    if (services_.systemCommands)
        state.systemCommands = services_.systemCommands->availableCommands();
    switch (root) {
    case pages::MenuRoot::Context:
        return pages::contextMenu(state);
    case pages::MenuRoot::Button:
        // The button menu marks the slot as free when its caption on the shown page equals
        // kEmptyCaption.
        state.slotFree =
            cursor_.shownFace().buttons[static_cast<std::size_t>(buttons_.CurrentSlot())].caption ==
            pages::kEmptyCaption;
        return pages::buttonMenu(state);
    case pages::MenuRoot::Tray:
        return pages::trayMenu(state, cursor_.shownFace());
    }
    // Reached only for a root value outside the three cases above.
    return pages::contextMenu(state);
}

// Rebuilds all three menus and accepts the command if any of them shows it enabled. A click coming
// from a stale menu, or from any caller, is therefore checked against the current state. Each
// click costs three menu builds.
bool LauncherScreen::offered(const pages::MenuCommand& command) const
{
    for (const pages::MenuRoot root :
         {pages::MenuRoot::Context, pages::MenuRoot::Button, pages::MenuRoot::Tray}) {
        const pages::MenuModel current = menu(root);
        if (const pages::MenuItem* item = pages::findMenuCommand(current, command);
            item && item->enabled)
            return true;
    }
    return false;
}

// Dispatches on the command's alternative. An empty command does nothing, and alarm or system
// commands do nothing while their part is absent.
void LauncherScreen::menuItem_Click(const pages::MenuCommand& command)
{
    if (!offered(command))
        return;
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [this](pages::LauncherCommand launcher) { run(launcher); },
                   [this](pages::AlarmChoice alarm) {
                       if (alarm_)
                           alarm_->alarmMenu_Click(alarm);
                   },
                   [this](utilities::SystemCommand system) {
                       if (services_.systemCommands)
                           services_.systemCommands->run(system);
                   },
                   [this](pages::LaunchSlot launch) { buttons_.Bt_Click(launch.slot); },
               },
               command);
}

// Hands each launcher command to the part that owns it. Page stepping passes the neighbouring
// number; for example, on page 3, NextPage asks goToPage for 4.
void LauncherScreen::run(pages::LauncherCommand command)
{
    using pages::LauncherCommand;
    switch (command) {
    case LauncherCommand::JumpToPageNumber:
        return cursor_.LblNo_DblClick();
    case LauncherCommand::JumpToPageTitle:
        return cursor_.MnuTitleJanp_Click();
    case LauncherCommand::EditPageTitle:
        return cursor_.MnuTitle_Click();
    case LauncherCommand::AddPage:
        return cursor_.MnuPagePlus_Click();
    case LauncherCommand::DeletePage:
        return cursor_.MnuPageDel_Click();
    case LauncherCommand::ToggleClock:
        return mnuTime_Click();
    case LauncherCommand::ToggleAlwaysOnTop:
        return MnuTemae_Click();
    case LauncherCommand::Options:
        return dialogs_.MnuOption_Click();
    case LauncherCommand::ReadMe:
        return dialogs_.MnuReadme_Click();
    case LauncherCommand::Version:
        return dialogs_.MnuVer_Click();
    case LauncherCommand::End:
        // Ends the launcher by closing the window rather than by a call here.
        return view_.close();
    case LauncherCommand::EditButton:
        return dialogs_.PopBtnEdit_Click();
    case LauncherCommand::CopyOrMoveButton:
        return dialogs_.MnuBtMove_Click();
    case LauncherCommand::ClearButton:
        return buttons_.MnuBtCls_Click();
    case LauncherCommand::OpenButtonFolder:
        return buttons_.MnuBtnFolder_Click();
    case LauncherCommand::LaunchAndEnd:
        return buttons_.MnuBtEnd_Click();
    case LauncherCommand::PreviousPage:
        return cursor_.goToPage(cursor_.currentPage() - 1);
    case LauncherCommand::NextPage:
        return cursor_.goToPage(cursor_.currentPage() + 1);
    case LauncherCommand::LeaveTray:
        return tray_.MnuTrayExit_Click();
    // Without the find pop-up's view, the command does nothing.
    case LauncherCommand::FindButton:
        if (find_)
            find_->MnuFindBt_Click();
        return;
    case LauncherCommand::RegisterApplication:
        return dialogs_.MnuBtApp_Click();
    }
}

} // namespace vnovla::launcher
