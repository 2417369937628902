#include "program_start.h"

#include "profile/program_folder.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

namespace vnovla::app {

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> environmentPath(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return fs::path(value);
}

} // namespace

fs::path startedFromFolder()
{
    if (auto front = environmentPath(kStartedFromVariable)) {
        unsetenv(kStartedFromVariable);
        return *front;
    }
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

fs::path programFolder(const fs::path& startedFrom)
{
    profile::ProgramFolderInputs inputs;
    inputs.vnovlaHome = environmentPath("VNOVLA_HOME");
    inputs.executableFolder = startedFrom;
    inputs.xdgConfigHome = environmentPath("XDG_CONFIG_HOME");
    inputs.home = environmentPath("HOME");
    const fs::path folder = profile::resolveProgramFolder(inputs);
    // A first start has no configuration folder yet; the profile files are made on save.
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder;
}

remote::DisplayChoice chooseDisplay()
{
    const auto text = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value == nullptr ? std::nullopt : std::optional<std::string>(value);
    };
    return remote::chooseDisplay({text("QT_QPA_PLATFORM"), text("VNOVLA_PLATFORM"), text("DISPLAY"),
                                  text("WAYLAND_DISPLAY")});
}

} // namespace vnovla::app
