// The desktop module: the services of desktop_module.h, built into a shared object of their
// own (vnovla-desktop.so) so that only this object, not the window program, needs GIO.

#include "platform/linux/desktop_module.h"

#include "platform/linux/gio_applications.h"
#include "platform/linux/gio_icons.h"
#include "platform/linux/gio_shell.h"
#include "platform/linux/linux_desktop_actions.h"
#include "platform/linux/lnk_shortcuts.h"
#include "platform/linux/unix_drives.h"
#include "platform/linux/windows_mounts.h"

namespace vnovla::platform::linux_desktop {
namespace {

// Each call builds a new service object that the caller owns; drives, Windows mounts, shortcut
// reading and network shares pass straight through to the free functions of the same purpose.
class GioDesktopModule final : public DesktopModule
{
public:
    std::unique_ptr<Shell> shell(const std::string& programFolder) override
    {
        return std::make_unique<GioShell>(programFolder);
    }

    std::unique_ptr<Icons> icons() override { return std::make_unique<GioIcons>(); }

    std::unique_ptr<DesktopActions> desktopActions(QWidget* progressParent) override
    {
        auto actions = std::make_unique<LinuxDesktopActions>();
        // The actions take progressParent as their Qt parent, which the header names as the place
        // where a long trash emptying shows its progress.
        actions->setParent(progressParent);
        return actions;
    }

    std::vector<Drive> drives() override { return localDrives(); }

    std::unique_ptr<Applications> applications() override
    {
        return std::make_unique<GioApplications>();
    }

    std::vector<std::string> windowsMounts() override { return linux_desktop::windowsMounts(); }

    windows_paths::ShortcutReading readShortcut(const std::string& path) override
    {
        return readShortcutFile(path);
    }

    bool opensNetworkShares() override { return linux_desktop::opensNetworkShares(); }
};

} // namespace
} // namespace vnovla::platform::linux_desktop

// Exported with C linkage and default visibility, so that the loader can find the symbol by this
// exact name even when the object's other symbols are hidden.
extern "C" __attribute__((visibility("default"))) vnovla::platform::linux_desktop::DesktopModule*
vnovla_desktop_module()
{
    // Built on the first call and kept until the object is unloaded or the program ends: every
    // call returns the same pointer, and the caller must never delete it.
    static vnovla::platform::linux_desktop::GioDesktopModule module;
    return &module;
}
