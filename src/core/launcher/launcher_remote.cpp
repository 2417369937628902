// The launcher called up from outside its window: the global hot-key and requests over the
// local socket.

#include "launcher/launcher_screen.h"

namespace vnovla::launcher {

using pages::HotKeyAnswer;
using pages::RaiseResult;

RaiseResult LauncherScreen::Remote_Raise(std::optional<int> page)
{
    if (dialogs_.dialogOpen()) {
        // The dialog keeps the band and the focus it was given; the view puts it in front.
        view_.showRaised();
        return page ? RaiseResult::DialogOpen : RaiseResult::Done;
    }
    // A script may just have added the page asked for (vnovla-profile import).
    cursor_.refreshPageRange();
    const bool pageExists = !page || (*page >= 0 && *page <= cursor_.highestPage());
    if (page && pageExists)
        cursor_.goToPage(*page);
    view_.showRaised();
    // The window manager may have dropped the band while the window was minimised.
    top_.reassert();
    // Digits typed right after the hot-key start buttons, as they do with ScrNo focused;
    // a half-typed title or page number keeps the focus instead.
    if (!cursor_.anyPopupOpen())
        view_.focusPageScrollBar();
    return pageExists ? RaiseResult::Done : RaiseResult::NoSuchPage;
}

HotKeyAnswer LauncherScreen::HotKey_Press(bool launcherActive)
{
    if (launcherActive)
        return HotKeyAnswer::ReturnFocus;
    Remote_Raise();
    return HotKeyAnswer::Raised;
}

} // namespace vnovla::launcher
