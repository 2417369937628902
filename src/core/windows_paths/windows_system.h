#pragma once

#include "texts/text.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnovla::windows_paths {

enum class EntryType {
    None,
    File, // anything that is not a folder
    Folder,
};

// What a Windows shortcut (.lnk) holds, as written on Windows: the paths are Windows paths.
struct Shortcut
{
    std::string target;         // the local path, else the network (UNC) path
    std::string relativeTarget; // the target relative to the shortcut, when that is all it has
    std::string arguments;      // one Windows command line
    std::string workingFolder;
    std::string iconLocation;
    int iconIndex = 0;
};

struct ShortcutReading
{
    std::optional<Shortcut> shortcut;
    // Why nothing could be read; empty when shortcut holds the reading.
    texts::Text failure;
};

// What resolving a Windows path asks the system. The launcher's one instance is the local
// file system; tests give a fake.
class WindowsSystem
{
public:
    virtual ~WindowsSystem() = default;

    // Follows symbolic links, as Wine's dosdevices links must be followed.
    virtual EntryType entry(const std::string& path) const = 0;
    // The names in a folder; empty when it cannot be read.
    virtual std::vector<std::string> list(const std::string& folder) const = 0;
    virtual std::optional<std::string> variable(std::string_view name) const = 0;
    // The mount points of Windows file systems (NTFS, exFAT, FAT) that are mounted now.
    virtual std::vector<std::string> windowsMounts() const = 0;
    virtual ShortcutReading readShortcut(const std::string& path) const = 0;
    // Whether the desktop opens smb:// addresses (GIO with gvfs).
    virtual bool opensNetworkShares() const = 0;
};

// The real system: files through std::filesystem, variables from the environment. Mounts,
// shortcuts and network shares come from the desktop module, which the program loads only
// when one is first asked for; without a provider there are none.
class LocalWindowsSystem final : public WindowsSystem
{
public:
    struct Providers
    {
        std::function<std::vector<std::string>()> windowsMounts;
        std::function<ShortcutReading(const std::string&)> readShortcut;
        std::function<bool()> opensNetworkShares;
    };

    EntryType entry(const std::string& path) const override;
    std::vector<std::string> list(const std::string& folder) const override;
    std::optional<std::string> variable(std::string_view name) const override;
    std::vector<std::string> windowsMounts() const override;
    ShortcutReading readShortcut(const std::string& path) const override;
    bool opensNetworkShares() const override;

    void setProviders(Providers providers) { providers_ = std::move(providers); }

private:
    Providers providers_;
};

// The system every resolution asks: the local one unless a test put another in its place.
WindowsSystem& currentSystem();
LocalWindowsSystem& localSystem();
// Null puts the local system back.
void useSystem(WindowsSystem* system);

} // namespace vnovla::windows_paths
