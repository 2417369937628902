#pragma once

#include "remote/display_platform.h"
#include "remote/launcher_session.h"
#include "remote/remote_request.h"

#include <filesystem>
#include <optional>
#include <string>

// What both of the launcher's programs decide the same way before anything else: the front
// program `vnovla`, which hands a request to a running copy, and `vnovla-window`, which it
// starts otherwise. No Qt here: the front program must stay light.
namespace vnovla::app {

// The environment variable through which the front program tells vnovla-window its own folder.
inline constexpr char kStartedFromVariable[] = "VNOVLA_STARTED_FROM";

// The folder of the `vnovla` program the user started: the front program's own, which
// vnovla-window learns from kStartedFromVariable (and takes out of the environment, so that
// the programs the launcher starts do not see it).
std::filesystem::path startedFromFolder();

// The profile folder (VNOVLA_HOME, a Vnovla.ini beside the program, or the configuration
// folder), made when it is missing.
std::filesystem::path programFolder(const std::filesystem::path& startedFrom);

// The window system the launcher runs on, from the environment.
remote::DisplayChoice chooseDisplay();

// The command line of either program, and the exit status when it alone answers: a mistake
// (the message and the usage on standard error, 2), --help (the usage, 0), --version (0).
struct Invocation
{
    remote::CommandLine commandLine;
    std::optional<int> status; // nothing: the program goes on
};
Invocation readCommandLine(int argc, char* argv[]);

// A profile folder's files in the user's runtime folder, which can always be written: the
// single-copy lock and the socket the running copy takes requests on, named after the folder
// itself so that a read-only profile folder still starts and two profile folders run a copy
// each. Both programs find them here, the front program without Qt.
struct SessionFiles
{
    std::filesystem::path lock;
    std::filesystem::path socket;
};
// runtime: the runtime folder; nothing without one (then there are no such files).
std::optional<SessionFiles> sessionFiles(const std::optional<std::filesystem::path>& runtime,
                                         const std::filesystem::path& folder);
// The runtime folder as the environment names it (XDG_RUNTIME_DIR, or the toolkit's fallback).
std::optional<std::filesystem::path> runtimeFolder();

// VNOVLA_EXIT_AFTER_FIRST_FRAME=1 is for start-up benchmarks (bench/startup.sh): the program
// ends as soon as the window has painted for the first time, saves nothing and prints the
// milliseconds since main() began on standard error. Repeated runs leave the profile as it was.
bool exitAfterFirstFrame();

// The single-copy guard beside the profile itself, which holds whatever runtime folder each
// copy was started with: a lock on kRunningLockName in the profile folder, held for as long as
// the program runs and let go by the system when it ends, however it ends.
inline constexpr char kRunningLockName[] = ".vnovla-running.lock";
using remote::FolderLock;
// failure: a reason for the user when the lock file is not what it should be (a link, say).
FolderLock lockProfileFolder(const std::filesystem::path& folder, texts::Text& failure);

} // namespace vnovla::app
