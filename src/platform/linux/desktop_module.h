#pragma once

#include "platform/applications.h"
#include "platform/desktop_actions.h"
#include "platform/icons.h"
#include "platform/shell.h"
#include "platform/system_readings.h"
#include "windows_paths/windows_system.h"

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace vnovla::platform::linux_desktop {

// The desktop services built on GIO (starting items, their pictures, the system commands, the
// list of mounted drives), made by a module of their own that the program loads when they are
// first needed: GIO and the libraries it brings cost every start their loading and linking,
// and a warm start draws its first frame without any of them.
class DesktopModule
{
public:
    virtual ~DesktopModule() = default;

    // programFolder: where relative registered paths start from.
    virtual std::unique_ptr<Shell> shell(const std::string& programFolder) = 0;
    virtual std::unique_ptr<Icons> icons() = 0;
    // progressParent: where the progress of a long trash emptying is shown.
    virtual std::unique_ptr<DesktopActions> desktopActions(QWidget* progressParent) = 0;
    virtual std::vector<Drive> drives() = 0;
    virtual std::unique_ptr<Applications> applications() = 0;
    // What resolving Windows paths needs of the desktop: the mounted Windows disks, the
    // shortcuts' contents (liblnk), and whether smb:// addresses open.
    virtual std::vector<std::string> windowsMounts() = 0;
    virtual windows_paths::ShortcutReading readShortcut(const std::string& path) = 0;
    virtual bool opensNetworkShares() = 0;
};

} // namespace vnovla::platform::linux_desktop

// The module's one entry point, looked up by name once it is loaded.
extern "C" vnovla::platform::linux_desktop::DesktopModule* vnovla_desktop_module();
