/*
 * Decides which desktop commands of the context menu this session can run, and runs them. The
 * constructor walks a preference table of tools per command and keeps the first candidate whose
 * session matches and whose program the desktop service can start. It then records, in menu order,
 * every command that is runnable, either built in or through a tool. run checks that record, asks
 * for confirmation before the built-in destructive actions, and passes each result to one
 * critical-message report. currentDesktops splits a colon-separated desktop value into the
 * upper-case names the constructor compares against.
 */
#include "utilities/system_commands.h"

#include "platform/dialogs.h"
#include "platform/recent_documents.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>

namespace vnovla::utilities {

namespace {

// The caption of every confirmation and error box these commands show.
constexpr std::string_view kTitle = "VESKA NOVLA";

// One way to run a command: the sessions it belongs to (none: any session) and its line.
struct Candidate
{
    // Names in upper case, compared exactly against the upper-cased names from currentDesktops.
    std::initializer_list<std::string_view> desktops;
    // The first element is the program checked with canRun; the rest are its arguments.
    std::initializer_list<std::string_view> argv;
};

struct ToolCommand
{
    SystemCommand command;
    // Tried in order; the first candidate that fits is the one kept.
    std::initializer_list<Candidate> candidates;
};

// Mozc keeps its tools outside the search path.
#define VNOVLA_MOZC_TOOL(mode)                                                                     \
    Candidate{{}, {"/usr/lib/mozc/mozc_tool", "--mode=" mode}},                                    \
        Candidate{{}, {"/usr/libexec/mozc/mozc_tool", "--mode=" mode}}, Candidate                  \
    {                                                                                              \
        {},                                                                                        \
        {                                                                                          \
            "/usr/lib/x86_64-linux-gnu/mozc/mozc_tool", "--mode=" mode                             \
        }                                                                                          \
    }

// In order of preference: the session's own tool first, then tools that work anywhere.
// Session prompts for shutting down belong to their session and are never borrowed.
const std::array<ToolCommand, 7> kToolCommands{{
    {SystemCommand::FindFiles,
     {{{"KDE"}, {"kfind"}},
      {{"GNOME", "UNITY", "BUDGIE"}, {"gnome-search-tool"}},
      {{"MATE"}, {"mate-search-tool"}},
      {{}, {"catfish"}},
      {{}, {"fsearch"}},
      {{}, {"searchmonkey"}},
      {{}, {"gnome-search-tool"}},
      {{}, {"mate-search-tool"}},
      {{}, {"kfind"}}}},
    {SystemCommand::DateAndTime,
     {{{"GNOME", "UNITY", "BUDGIE"}, {"gnome-control-center", "datetime"}},
      {{"KDE"}, {"systemsettings", "kcm_clock"}},
      {{"KDE"}, {"kcmshell5", "clock"}},
      {{"CINNAMON", "X-CINNAMON"}, {"cinnamon-settings", "calendar"}},
      {{"MATE"}, {"mate-time-admin"}},
      {{}, {"time-admin"}},
      {{}, {"gnome-control-center", "datetime"}},
      {{}, {"systemsettings", "kcm_clock"}}}},
    {SystemCommand::ControlPanel,
     {{{"GNOME", "UNITY", "BUDGIE"}, {"gnome-control-center"}},
      {{"KDE"}, {"systemsettings"}},
      {{"XFCE"}, {"xfce4-settings-manager"}},
      {{"MATE"}, {"mate-control-center"}},
      {{"CINNAMON", "X-CINNAMON"}, {"cinnamon-settings"}},
      {{"LXQT"}, {"lxqt-config"}},
      {{}, {"gnome-control-center"}},
      {{}, {"systemsettings"}},
      {{}, {"xfce4-settings-manager"}},
      {{}, {"mate-control-center"}},
      {{}, {"lxqt-config"}}}},
    {SystemCommand::ImeProperties,
     {VNOVLA_MOZC_TOOL("config_dialog"),
      {{}, {"fcitx5-configtool"}},
      {{}, {"fcitx-configtool"}},
      {{}, {"ibus-setup"}}}},
    {SystemCommand::ImeDictionary, {VNOVLA_MOZC_TOOL("dictionary_tool")}},
    {SystemCommand::ImeWordRegistration, {VNOVLA_MOZC_TOOL("word_register_dialog")}},
    {SystemCommand::ShutDown,
     {{{"GNOME", "UNITY", "BUDGIE"}, {"gnome-session-quit", "--power-off"}},
      {{"KDE"}, {"qdbus6", "org.kde.LogoutPrompt", "/LogoutPrompt", "promptShutDown"}},
      {{"KDE"}, {"qdbus", "org.kde.ksmserver", "/KSMServer", "logout", "1", "2", "2"}},
      {{"XFCE"}, {"xfce4-session-logout"}},
      {{"MATE"}, {"mate-session-save", "--shutdown-dialog"}},
      {{"CINNAMON", "X-CINNAMON"}, {"cinnamon-session-quit", "--power-off"}},
      {{"LXQT"}, {"lxqt-leave"}},
      {{"LXDE"}, {"lxsession-logout"}}}},
}};

#undef VNOVLA_MOZC_TOOL

// The menu order that available_ keeps. Commands absent from kToolCommands are decided by canRun
// alone.
constexpr std::array kAllCommands{
    SystemCommand::FindFiles,           SystemCommand::DateAndTime,
    SystemCommand::EmptyTrash,          SystemCommand::ClearRecentDocuments,
    SystemCommand::OpenDocuments,       SystemCommand::OpenDesktop,
    SystemCommand::OpenTrash,           SystemCommand::ControlPanel,
    SystemCommand::ImeProperties,       SystemCommand::ImeDictionary,
    SystemCommand::ImeWordRegistration, SystemCommand::ShutDown,
};

std::string upper(std::string_view text)
{
    // Upper-cases byte by byte, so "kde" in the environment matches the table's "KDE".
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

bool belongs(const Candidate& candidate, const std::vector<std::string>& desktops)
{
    // A candidate with no sessions fits any session, including an empty list of sessions.
    if (candidate.desktops.size() == 0)
        return true;
    return std::any_of(
        candidate.desktops.begin(), candidate.desktops.end(), [&](std::string_view wanted) {
            return std::find(desktops.begin(), desktops.end(), wanted) != desktops.end();
        });
}

} // namespace

// The value is split on colons and empty pieces are dropped. For example, "ubuntu:GNOME" gives
// UBUNTU and GNOME, while "" or "::" gives none.
std::vector<std::string> currentDesktops(std::string_view xdgCurrentDesktop)
{
    std::vector<std::string> desktops;
    while (!xdgCurrentDesktop.empty()) {
        const std::size_t colon = xdgCurrentDesktop.find(':');
        const std::string_view name = xdgCurrentDesktop.substr(0, colon);
        if (!name.empty())
            desktops.push_back(upper(name));
        // Without this break, remove_prefix(npos + 1) would wrap to remove_prefix(0), and the loop
        // would never end.
        if (colon == std::string_view::npos)
            break;
        xdgCurrentDesktop.remove_prefix(colon + 1);
    }
    return desktops;
}

SystemCommands::SystemCommands(const std::vector<std::string>& desktops,
                               SystemCommandServices services)
    : services_(services)
{
    // Only the commands listed in kToolCommands get a tool; EmptyTrash, ClearRecentDocuments and
    // the folder commands never do.
    for (const ToolCommand& tool : kToolCommands) {
        for (const Candidate& candidate : tool.candidates) {
            // The desktop is asked about the program alone, not its arguments. A Mozc tool's
            // absolute path is passed as it stands, so each install location is tried in turn.
            if (!belongs(candidate, desktops) ||
                !services_.desktop.canRun(std::string(*candidate.argv.begin())))
                continue;
            tools_.emplace(tool.command,
                           std::vector<std::string>(candidate.argv.begin(), candidate.argv.end()));
            // Stopping at the first fit makes the table's order the preference. A session's own
            // tool wins over the tools that work anywhere.
            break;
        }
    }
    // This must run after tools_ is filled, because canRun reads it.
    for (const SystemCommand command : kAllCommands) {
        if (canRun(command))
            available_.push_back(command);
    }
}

// Maps the three folder-opening commands to their folders. Every other command gets none, and
// callers dereference the result only for those three.
std::optional<platform::SpecialFolder> SystemCommands::folderOf(SystemCommand command)
{
    switch (command) {
    case SystemCommand::OpenDocuments:
        return platform::SpecialFolder::Documents;
    case SystemCommand::OpenDesktop:
        return platform::SpecialFolder::Desktop;
    case SystemCommand::OpenTrash:
        return platform::SpecialFolder::Trash;
    case SystemCommand::FindFiles:
    case SystemCommand::DateAndTime:
    case SystemCommand::EmptyTrash:
    case SystemCommand::ClearRecentDocuments:
    case SystemCommand::ControlPanel:
    case SystemCommand::ImeProperties:
    case SystemCommand::ImeDictionary:
    case SystemCommand::ImeWordRegistration:
    case SystemCommand::ShutDown:
        break;
    }
    return std::nullopt;
}

bool SystemCommands::canRun(SystemCommand command) const
{
    switch (command) {
    // Both lists are plain files of the user's, which the launcher clears itself.
    case SystemCommand::EmptyTrash:
    case SystemCommand::ClearRecentDocuments:
        return true;
    case SystemCommand::OpenDocuments:
    case SystemCommand::OpenDesktop:
    case SystemCommand::OpenTrash:
        // The dereference holds because folderOf returns a folder for exactly these three cases.
        return services_.desktop.hasFolder(*folderOf(command));
    case SystemCommand::ShutDown:
        // Shutdown is offered with a session tool or, failing that, when the desktop service can
        // power off directly.
        return tools_.count(command) != 0 || services_.desktop.canPowerOff();
    case SystemCommand::FindFiles:
    case SystemCommand::DateAndTime:
    case SystemCommand::ControlPanel:
    case SystemCommand::ImeProperties:
    case SystemCommand::ImeDictionary:
    case SystemCommand::ImeWordRegistration:
        return tools_.count(command) != 0;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

bool SystemCommands::available(SystemCommand command) const
{
    // available_ holds at most the twelve commands of kAllCommands, so a linear search is enough.
    return std::find(available_.begin(), available_.end(), command) != available_.end();
}

std::vector<std::string> SystemCommands::toolFor(SystemCommand command) const
{
    const auto found = tools_.find(command);
    // An empty line for a command with no tool. run asks only for the tools of commands it has let
    // through.
    return found == tools_.end() ? std::vector<std::string>{} : found->second;
}

bool SystemCommands::confirmed(std::string_view question)
{
    // DefaultButton::Second makes No the default, so pressing Enter without thinking does not
    // confirm.
    return services_.dialogs.ask(std::string(question), std::string(kTitle),
                                 platform::DialogButtons::YesNo, platform::DialogIcon::Question,
                                 platform::DefaultButton::Second) == platform::Answer::Yes;
}

void SystemCommands::report(const platform::ActionResult& result)
{
    // Success is silent; only a failure shows its message.
    if (!result.ok)
        services_.dialogs.message(result.message, std::string(kTitle),
                                  platform::DialogIcon::Critical);
}

void SystemCommands::run(SystemCommand command)
{
    // A command the constructor did not record does nothing, even if the desktop has changed
    // since.
    if (!available(command))
        return;
    switch (command) {
    case SystemCommand::EmptyTrash:
        if (confirmed(kTrashConfirmation))
            report(services_.desktop.emptyTrash());
        return;
    case SystemCommand::ClearRecentDocuments:
        if (confirmed(kRecentConfirmation))
            report(services_.recentDocuments.clear());
        return;
    case SystemCommand::OpenDocuments:
    case SystemCommand::OpenDesktop:
    case SystemCommand::OpenTrash:
        report(services_.desktop.openFolder(*folderOf(command)));
        return;
    case SystemCommand::ShutDown:
        // A session's own shutdown prompt asks the user itself; logind does not.
        if (tools_.count(command) == 0) {
            if (confirmed(kPowerOffConfirmation))
                report(services_.desktop.powerOff());
            return;
        }
        // With a session tool the switch falls through to run it without asking here.
        break;
    case SystemCommand::FindFiles:
    case SystemCommand::DateAndTime:
    case SystemCommand::ControlPanel:
    case SystemCommand::ImeProperties:
    case SystemCommand::ImeDictionary:
    case SystemCommand::ImeWordRegistration:
        break;
    }
    // Reached by the tool commands and by a shutdown that has a session tool.
    report(services_.desktop.run(toolFor(command)));
}

} // namespace vnovla::utilities
