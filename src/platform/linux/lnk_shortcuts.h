#pragma once

#include "windows_paths/windows_system.h"

#include <string>

namespace vnovla::platform::linux_desktop {

// Reads a Windows shortcut (.lnk) with liblnk: its target, arguments, working folder and
// icon location, the texts of a Japanese Windows (code page 932) where they are not Unicode.
// A file that is not a shortcut, or a damaged one, gives a failure that says so.
windows_paths::ShortcutReading readShortcutFile(const std::string& path);

} // namespace vnovla::platform::linux_desktop
