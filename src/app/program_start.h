#pragma once

#include "remote/display_platform.h"
#include "remote/remote_request.h"

#include <filesystem>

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

// What the command line alone answers: a mistake (the message and the usage on standard
// error, 2), --help (the usage, 0), --version (0). -1 when the program is to go on.
int answerCommandLine(const remote::CommandLine& commandLine);

// The single-copy guard beside the profile itself, which holds whatever runtime folder each
// copy was started with: a lock on kRunningLockName in the profile folder, held for as long as
// the program runs and let go by the system when it ends, however it ends.
inline constexpr char kRunningLockName[] = ".vnovla-running.lock";
enum class FolderLock {
    Held,          // this copy is the folder's only one
    HeldByAnother, // another copy runs on the folder
    Unavailable,   // the lock cannot be made here (a read-only folder): the other guard decides
};
// failure: a reason for the user when the lock file is not what it should be (a link, say).
FolderLock lockProfileFolder(const std::filesystem::path& folder, std::string& failure);

} // namespace vnovla::app
