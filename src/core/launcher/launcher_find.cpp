/*
 * LauncherFind is itself the FoundButtonActions its presenter is given, so the presenter calls
 * back into it to start or show the button found or to report that the pop-up closed.
 */
#include "launcher/launcher_find.h"

#include "pages/button_actions.h"
#include "pages/launcher_view.h"
#include "pages/page_cursor.h"

namespace vnovla::launcher {

LauncherFind::LauncherFind(Parts parts)
    : window_(parts.window), cursor_(parts.cursor), buttons_(parts.buttons),
      presenter_(parts.store, parts.popup, *this)
{}

void LauncherFind::MnuFindBt_Click()
{
    cursor_.closePopups();
    presenter_.open();
}

void LauncherFind::startFound(int page, int slot)
{
    // The keyboard goes back to the scroll bar before the start, as in findClosed; showFound does
    // not move it.
    window_.focusPageScrollBar();
    buttons_.startButton(page, slot);
}

void LauncherFind::showFound(int page, int slot)
{
    buttons_.showButton(page, slot);
}

void LauncherFind::findClosed()
{
    window_.focusPageScrollBar();
}

} // namespace vnovla::launcher
