#pragma once

#include "pages/launcher_services.h"

namespace vnovla::settings {
struct Options;
}

namespace vnovla::pages {

class TopBand;

// The launcher in the task tray: whether the window waits there as an icon, and what the
// icon's mouse and the tray menu do.
class TaskTray
{
public:
    TaskTray(const settings::Options& options, LauncherView& view, TopBand& top);

    // The window's state changed. With the tray option on, a minimised window leaves the
    // screen and the taskbar for a tray icon, and any restore removes the icon again. Without
    // a tray on this desktop the window stays on the taskbar, so that it stays reachable.
    void Form_Resize(WindowState state);
    // A left release on the icon restores the window (on top again when "always on top" is
    // checked); a right press opens the tray menu.
    void trayIcon_Mouse(TrayMouse event);
    // "トレイから出す": restores the window without touching the topmost band.
    void MnuTrayExit_Click();
    // The notification area went away while the window was in it: the window comes back.
    void trayIcon_Lost() { MnuTrayExit_Click(); }
    bool inTray() const { return inTray_; }
    // The program ends: an icon left behind by an ended program would lead nowhere.
    void removeForExit();

private:
    const settings::Options& options_;
    LauncherView& view_;
    TopBand& top_;
    bool inTray_ = false;
};

} // namespace vnovla::pages
