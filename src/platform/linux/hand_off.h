#pragma once

#include "remote/remote_request.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// A second start's side of the request to the running launcher, with no Qt at all: the
// launcher's front program runs it before it loads anything of a window, so that a shortcut's
// `vnovla --raise` answers in a few milliseconds.
namespace vnovla::platform::linux_desktop {

// The name of a profile folder's file in the runtime folder (the single-copy lock, the request
// socket): "vnovla-" and 16 hex digits of the SHA-256 of the folder's canonical path, then
// extension. One name per folder, so that two profile folders run a copy each.
std::string runtimeFileName(const std::filesystem::path& folder, std::string_view extension);

// The user's runtime folder as named by XDG_RUNTIME_DIR; nothing when it is unset or relative.
std::optional<std::filesystem::path> runtimeFolderFromEnvironment();

// Sends request to the launcher listening at socketPath and returns its one-line reply;
// nothing when no launcher listens there or none answered within timeoutMs.
std::optional<std::string> sendRequest(const std::filesystem::path& socketPath,
                                       const remote::Request& request, int timeoutMs);

// Hands request to the copy listening at socketPath and says on standard error what went
// wrong, if anything. True when a copy answered (status is then the exit status the second
// start ends with); false when none listens.
bool handOver(const std::filesystem::path& socketPath, const remote::Request& request, int& status);

} // namespace vnovla::platform::linux_desktop
