#pragma once

#include "platform/desktop_actions.h"
#include "texts/text_mark.h"
#include "utilities/system_command.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnovla::platform {
class Dialogs;
class RecentDocuments;
} // namespace vnovla::platform

namespace vnovla::utilities {

inline constexpr std::string_view kRecentConfirmation =
    VNOVLA_TEXT("「最近使ったファイル」のリスト情報を削除しますか？");
inline constexpr std::string_view kTrashConfirmation =
    VNOVLA_TEXT("ごみ箱の中のすべてのファイルを完全に削除しますか？");
inline constexpr std::string_view kPowerOffConfirmation =
    VNOVLA_TEXT("コンピュータの電源を切りますか？");

// The desktop sessions named in XDG_CURRENT_DESKTOP ("ubuntu:GNOME" names two), in order.
std::vector<std::string> currentDesktops(std::string_view xdgCurrentDesktop);

struct SystemCommandServices
{
    platform::Dialogs& dialogs;
    platform::DesktopActions& desktop;
    platform::RecentDocuments& recentDocuments;
};

// The one-shot desktop commands of the context menu: which tool runs each on this desktop,
// found once at start-up, and what choosing one does. A command with nothing to run it is
// shown but cannot be chosen.
class SystemCommands
{
public:
    SystemCommands(const std::vector<std::string>& desktops, SystemCommandServices services);

    // The commands that can be chosen on this desktop, in the menu's order.
    std::vector<SystemCommand> availableCommands() const { return available_; }
    bool available(SystemCommand command) const;
    // The program line a command starts; empty for commands that are not programs or when
    // nothing was found to run them.
    std::vector<std::string> toolFor(SystemCommand command) const;

    // Runs a chosen command; a command that is not available does nothing.
    void run(SystemCommand command);

private:
    static std::optional<platform::SpecialFolder> folderOf(SystemCommand command);
    bool canRun(SystemCommand command) const;
    bool confirmed(std::string_view question);
    void report(const platform::ActionResult& result);

    SystemCommandServices services_;
    std::map<SystemCommand, std::vector<std::string>> tools_;
    std::vector<SystemCommand> available_;
};

} // namespace vnovla::utilities
