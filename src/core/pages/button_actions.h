#pragma once

#include "pages/item_kind.h"
#include "pages/launcher_services.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vnovla::profile {
class ProfileStore;
}
namespace vnovla::settings {
struct Options;
}

namespace vnovla::pages {

class PageCursor;

// The launch buttons of the page shown: starting their items (a click, a digit key, ALL),
// files dropped on them, and the button menu's items that act on one slot.
class ButtonActions
{
public:
    // options is read at the moment of use, so changes the options dialog makes apply at once.
    ButtonActions(profile::ProfileStore& store, const settings::Options& options,
                  LauncherView& view, const LauncherServices& services, PageCursor& cursor);

    // Starts the item of a slot of the current page, unless a pop-up control is open.
    void Bt_Click(int slot);
    // Starts every item of the current page in slot order after the user confirms.
    void BtAll_Click();
    // Starts the item of CurrentSlot and closes the launcher; does nothing for an item
    // without a kind extension (an empty slot, a folder, a file that is neither a program nor
    // has an extension).
    void MnuBtEnd_Click();
    // Starts the item of a slot of any page as a click on its button does: an empty slot only
    // moves the focus; the launch wait and minimise-after-launch apply (launcher_find.cpp).
    void startButton(int page, int slot);
    // Shows the page and marks the slot's button (the keyboard focus, CurrentSlot).
    void showButton(int page, int slot);
    // Digit keys start the button of that slot, as a click would. No key is consumed.
    void Form_KeyPress(int characterCode);
    // Files dropped on a launch button, as local paths; only the first one counts.
    void Bt_OLEDragDrop(int slot, const std::vector<std::string>& paths);
    // Registers path with its tooltip on a free slot of the current page; a taken slot is
    // refused with "登録済みです".
    void registerOnFreeSlot(int slot, const std::string& path, const std::string& tooltip);
    // Clears the registration of CurrentSlot after the user confirms.
    void MnuBtCls_Click();
    // Opens the folder that holds the item of CurrentSlot.
    void MnuBtnFolder_Click();

    // The slot of the launch button last pressed with any mouse button or dropped on.
    void setCurrentSlot(int slot);
    int CurrentSlot() const { return currentSlot_; }
    // Milliseconds to pause after each launch; set only by an ALL run.
    int LaunchWait() const { return launchWait_; }

private:
    std::string slotPath(int slot);
    // A file dropped on a button whose path was written on Windows: a Windows program gets it
    // through Wine.
    void dropOnWindowsItem(const std::string& registered, const std::string& dropped);

    profile::ProfileStore& store_;
    const settings::Options& options_;
    LauncherView& view_;
    const LauncherServices& services_;
    PageCursor& cursor_;
    // What a registered item is and how it starts; the page face asks the same question.
    ItemClassifier classifier_;
    std::int16_t currentSlot_ = 0;
    std::int16_t launchWait_ = 0;
};

} // namespace vnovla::pages
