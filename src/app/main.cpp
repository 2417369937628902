// vnovla: the launcher's front program. A request for a running copy (--raise, --page N) is
// handed over from here, before any library of a window is loaded, so that a desktop
// shortcut's answer takes milliseconds; everything else starts vnovla-window in this process.

#include "platform/linux/hand_off.h"
#include "program_start.h"
#include "remote/remote_request.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

int main(int argc, char* argv[])
{
    namespace fs = std::filesystem;
    namespace linux_desktop = vnovla::platform::linux_desktop;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const vnovla::remote::CommandLine commandLine = vnovla::remote::parseCommandLine(args);
    if (!commandLine.error.empty()) {
        std::fprintf(stderr, "%s\n", commandLine.error.c_str());
        return 2;
    }
    for (const std::string_view arg : args)
        if (arg == "--version") {
            std::printf("vnovla %s\n表示: %s\n", VNOVLA_VERSION_TEXT,
                        vnovla::app::chooseDisplay().description.c_str());
            return 0;
        }

    const fs::path startedFrom = vnovla::app::startedFromFolder();
    // Without XDG_RUNTIME_DIR the window program finds the runtime folder Qt falls back to
    // and hands the request over from there.
    const auto runtime = linux_desktop::runtimeFolderFromEnvironment();
    int status = 0;
    if (commandLine.request && runtime &&
        linux_desktop::handOver(*runtime / linux_desktop::runtimeFileName(
                                               vnovla::app::programFolder(startedFrom), ".socket"),
                                *commandLine.request, status))
        return status;

    // Beside this program in the build tree and in a portable copy; in the installed tree's
    // libexec folder; at last where this build installs it.
    setenv(vnovla::app::kStartedFromVariable, startedFrom.c_str(), 1);
    const fs::path candidates[] = {startedFrom / "vnovla-window",
                                   startedFrom / VNOVLA_WINDOW_FROM_BINDIR,
                                   fs::path(VNOVLA_WINDOW_INSTALLED)};
    for (const fs::path& window : candidates)
        execv(window.c_str(), argv);
    std::fprintf(stderr, "vnovla: 本体 vnovla-window が %s にも %s にもありません。\n",
                 candidates[0].c_str(), candidates[2].c_str());
    return 1;
}
