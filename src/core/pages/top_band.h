#pragma once

#include "pages/launcher_view.h"

namespace vnovla::pages {

// "Always on top" (MnuTemae) has this one owner: whether the user wants the launcher in the
// topmost band, and whether the window was last put there. The menu, a dialog, the tray, a
// request from outside and the alarm all move the window in or out of the band through here.
class TopBand
{
public:
    explicit TopBand(LauncherView& view) : view_(view) {}

    bool checked() const { return checked_; }
    // Start-up: the stored check mark, and the window follows it.
    void load(bool checked);
    // MnuTemae: the check mark flips and the window follows it.
    void toggle();
    // Out of the band while one of the launcher's dialogs is open: a dialog must not hide
    // behind the window that opened it.
    void leave();
    // Back into the band when checked (a dialog closed, the window came back from the tray).
    void restore();
    // The band as checked, in or out: the window manager may have dropped it while the window
    // was minimised.
    void reassert();
    // Into the band when checked and not there already (the alarm going off or ending).
    void keepOnTop();

private:
    void put(bool inBand);

    LauncherView& view_;
    bool checked_ = true;
    // What the window was last told; it starts as a normal window.
    bool inBand_ = false;
};

} // namespace vnovla::pages
