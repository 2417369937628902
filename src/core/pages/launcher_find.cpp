// What the launcher does with a button its find pop-up found on any page: starting it or
// showing it.

#include "pages/button_actions.h"
#include "pages/page_cursor.h"

#include "pages/item_kind.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "profile/profile_store.h"
#include "settings/options.h"

namespace vnovla::pages {

// Any page can be named, not only the shown one: the path is read straight from the profile by
// page and slot, and an empty path only returns focus to the page scroll bar.
void ButtonActions::startButton(int page, int slot)
{
    if (slot < 0 || slot >= kSlotCount || page < 0)
        return;
    const std::string path = store_.ReadSetting("Path", entryKey(page, slot));
    if (path.empty()) {
        view_.focusPageScrollBar();
        return;
    }
    const Item item = classifier_.classify(path);
    // The classifier's own problem text is shown for an item it rejects, and nothing is started.
    if (item.kind == ItemKind::Unusable) {
        services_.dialogs.message(item.problem, std::string(kApplicationTitle),
                                  platform::DialogIcon::Warning);
        return;
    }
    services_.shell.launch(launchRequest(item, classifier_.usableFolder(path)));
    // launchWait_ is zero or less unless BtAll_Click took a pause from the wait text; a positive
    // value holds each launch apart from the next.
    if (launchWait_ > 0)
        services_.clock.pause(launchWait_);
    if (options_.minimiseAfterLaunch == settings::CheckState::Checked)
        view_.minimise();
}

void ButtonActions::showButton(int page, int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    // Going to the page comes first, so that markSlot acts on the page that now holds the found
    // button.
    cursor_.goToPage(page);
    setCurrentSlot(slot);
    view_.markSlot(slot);
}

} // namespace vnovla::pages
