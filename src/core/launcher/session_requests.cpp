/*
 * Forwards what the session asks to the LauncherScreen it was given, and turns its answers into
 * replies. A raise result maps to one of three reply strings, and the hot-key answer becomes a
 * plain bool.
 */
#include "launcher/session_requests.h"

#include "launcher/launcher_screen.h"

#include <utility>

namespace vnovla::launcher {

using pages::HotKeyAnswer;
using pages::RaiseResult;

std::string_view SessionRequests::answer(const remote::Request& request)
{
    // Done falls through to kReplyDone, as would any value outside the enum.
    switch (launcher_.Remote_Raise(request.page)) {
    case RaiseResult::NoSuchPage:
        return remote::kReplyNoPage;
    case RaiseResult::DialogOpen:
        return remote::kReplyDialogOpen;
    case RaiseResult::Done:
        break;
    }
    return remote::kReplyDone;
}

// True only for ReturnFocus; a raise gives false.
bool SessionRequests::hotKeyPressed(bool launcherActive)
{
    return launcher_.HotKey_Press(launcherActive) == HotKeyAnswer::ReturnFocus;
}

void SessionRequests::setHelpFolders(utilities::HelpFolders folders)
{
    launcher_.dialogs().setHelpFolders(std::move(folders));
}

// The launcher keeps the address of commands, so the object must outlive the launcher's use of it.
void SessionRequests::systemCommandsReady(utilities::SystemCommands& commands)
{
    launcher_.setSystemCommands(&commands);
}

void SessionRequests::hotKeyProblem(std::string problem)
{
    launcher_.dialogs().setHotKeyProblem(std::move(problem));
}

void SessionRequests::whenOptionsSaved(std::function<void()> saved)
{
    launcher_.dialogs().setOptionsSaved(std::move(saved));
}

} // namespace vnovla::launcher
