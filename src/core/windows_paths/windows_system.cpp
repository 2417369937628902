/*
 * Implements the local WindowsSystem over std::filesystem and the process environment, and hands
 * mounts, shortcut reading and network-share support to provider functions given through
 * setProviders. Without a provider these answer no mounts, a failure text, or false. currentSystem
 * returns the system a test put in place through useSystem, else the one function-local
 * LocalWindowsSystem, so every resolution asks whichever is set at that moment.
 */
#include "windows_paths/windows_system.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vnovla::windows_paths {

namespace {

WindowsSystem* replacement = nullptr;

} // namespace

EntryType LocalWindowsSystem::entry(const std::string& path) const
{
    std::error_code error;
    // status follows symbolic links, so a Wine dosdevices link reports its target's type; an error
    // or a dangling link gives None.
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status))
        return EntryType::None;
    return std::filesystem::is_directory(status) ? EntryType::Folder : EntryType::File;
}

std::vector<std::string> LocalWindowsSystem::list(const std::string& folder) const
{
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads keep the listing from throwing: a folder that cannot be opened
    // gives no names, and an error partway stops the loop with the names read so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        names.push_back(it->path().filename().string());
    return names;
}

std::optional<std::string> LocalWindowsSystem::variable(std::string_view name) const
{
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

std::vector<std::string> LocalWindowsSystem::windowsMounts() const
{
    return providers_.windowsMounts ? providers_.windowsMounts() : std::vector<std::string>{};
}

ShortcutReading LocalWindowsSystem::readShortcut(const std::string& path) const
{
    if (providers_.readShortcut)
        return providers_.readShortcut(path);
    return {std::nullopt, VNOVLA_TEXT("ショートカットを読む機能が読み込まれていません。")};
}

bool LocalWindowsSystem::opensNetworkShares() const
{
    return providers_.opensNetworkShares && providers_.opensNetworkShares();
}

LocalWindowsSystem& localSystem()
{
    // Built at the first call and kept for the program's life.
    static LocalWindowsSystem system;
    return system;
}

WindowsSystem& currentSystem()
{
    return replacement ? *replacement : localSystem();
}

void useSystem(WindowsSystem* system)
{
    replacement = system;
}

} // namespace vnovla::windows_paths
