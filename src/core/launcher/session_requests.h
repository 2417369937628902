#pragma once

#include "remote/remote_request.h"
#include "utilities/help.h"

#include <functional>
#include <string>
#include <string_view>

namespace vnovla::utilities {
class SystemCommands;
}

namespace vnovla::launcher {

class LauncherScreen;

// What the session around the window asks of the launcher: requests from second starts,
// shortcuts and scripts, the global hot-key, and the parts that come after start-up. The one
// door through which the program's main reaches the launcher.
class SessionRequests
{
public:
    explicit SessionRequests(LauncherScreen& launcher) : launcher_(launcher) {}

    // Brings the window up for request and gives the one-line reply to send back.
    std::string_view answer(const remote::Request& request);
    // The hot-key was pressed; true when the focus goes back to the window that had it.
    bool hotKeyPressed(bool launcherActive);
    // Where the user guide is looked for.
    void setHelpFolders(utilities::HelpFolders folders);
    // The desktop's commands, looked up once the user turns to the window.
    void systemCommandsReady(utilities::SystemCommands& commands);
    // Why the stored hot-key does not work, in the interface's language (empty when it does):
    // the options dialog shows it in its hot-key field.
    void hotKeyProblem(std::string problem);
    // Called after the options dialog's OK has stored the options (the hot-key among them).
    void whenOptionsSaved(std::function<void()> saved);

private:
    LauncherScreen& launcher_;
};

} // namespace vnovla::launcher
