// vnovla: the launcher's front program. A request for a running copy (--raise, --page N) is
// handed over from here, before any library of a window is loaded, so that a desktop
// shortcut's answer takes milliseconds; with no copy running, the request starts one detached
// and returns once it answered. Everything else starts vnovla-window in this process.

#include "platform/linux/hand_off.h"
#include "program_start.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

int main(int argc, char* argv[])
{
    namespace fs = std::filesystem;
    namespace linux_desktop = vnovla::platform::linux_desktop;
    const vnovla::app::Invocation invocation = vnovla::app::readCommandLine(argc, argv);
    if (invocation.status)
        return *invocation.status;

    const fs::path startedFrom = vnovla::app::startedFromFolder();
    // Beside this program in the build tree and in a portable copy; in the installed tree's
    // libexec folder; at last where this build installs it.
    setenv(vnovla::app::kStartedFromVariable, startedFrom.c_str(), 1);
    const std::vector<fs::path> windowPrograms = {startedFrom / "vnovla-window",
                                                  startedFrom / VNOVLA_WINDOW_FROM_BINDIR,
                                                  fs::path(VNOVLA_WINDOW_INSTALLED)};

    if (const auto& request = invocation.commandLine.request) {
        const auto files = vnovla::app::sessionFiles(vnovla::app::runtimeFolder(),
                                                     vnovla::app::programFolder(startedFrom));
        if (files) {
            const auto status = linux_desktop::handOverRequest(files->socket, *request,
                                                               std::chrono::milliseconds(0));
            if (status)
                return *status;
        }
        // No copy runs: one is started for the request, and the caller goes on once its
        // window is shown, as it would with a copy already running.
        const linux_desktop::StartedLauncher started = linux_desktop::startForRequest(
            windowPrograms, argv, std::chrono::steady_clock::now() + linux_desktop::kStartTime);
        if (started.reply)
            return linux_desktop::replyStatus(*request, *started.reply);
        if (started.status)
            return *started.status;
        std::fprintf(stderr, "vnovla: 起動した vnovla が応答しません。\n");
        return 1;
    }

    for (const fs::path& window : windowPrograms)
        execv(window.c_str(), argv);
    std::fprintf(stderr, "vnovla: 本体 vnovla-window が %s にも %s にもありません。\n",
                 windowPrograms[0].c_str(), windowPrograms[2].c_str());
    return 1;
}
