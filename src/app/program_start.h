#pragma once

#include "remote/display_platform.h"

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

} // namespace vnovla::app
