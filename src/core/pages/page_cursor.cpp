/*
 * PageCursor holds the page shown and the highest page, draws the page from the profile store
 * through the view, and records which pop-up controls are open. refreshPageRange rereads the page
 * count from the file, and ScrNo_Change and goToPage call it before they clamp the page they were
 * given and redraw. Pop-up state lives in popups_, and closing a control also tells the view to
 * hide it.
 */
#include "pages/page_cursor.h"

#include "pages/startup_state.h"
#include "platform/dialogs.h"
#include "profile/profile_store.h"
#include "settings/options.h"
#include "texts/write_texts.h"

#include <algorithm>
#include <span>

namespace vnovla::pages {

PageCursor::PageCursor(profile::ProfileStore& store, LauncherView& view, platform::Dialogs& dialogs,
                       SeenValues& seen)
    : store_(store), view_(view), dialogs_(dialogs), seen_(seen)
{}

void PageCursor::load(int highestPage, int page)
{
    highestPage_ = highestPage;
    currentPage_ = page;
    view_.showPageRange(highestPage_, currentPage_);
}

void PageCursor::refreshPageRange()
{
    const profile::ProfileStore::ReadScope scope(store_);
    const int highest = settings::readHighestPage(store_);
    // The count as the file holds it is no change of the launcher's to save at exit.
    const profile::ProfileWrite page{"Window", "Page", std::to_string(highest)};
    // Only a count stored in exactly this text is noted as seen; a count written another way stays
    // a change for the exit to save.
    if (store_.ReadSetting(page.section, page.key) == page.value)
        seen_.seen(std::span<const profile::ProfileWrite>(&page, 1));
    if (highest == highestPage_)
        return;
    highestPage_ = highest;
    // Example: with page 12 shown and a new count of 9, the cursor moves to page 9 and redraws; a
    // page still in range only gets the new range.
    const bool pageGone = currentPage_ > highestPage_;
    if (pageGone)
        currentPage_ = highestPage_;
    view_.showPageRange(highestPage_, currentPage_);
    if (pageGone)
        ShowPage();
}

void PageCursor::ShowPage()
{
    // Redrawing drops an unfinished title edit: it belonged to the page drawn before.
    popups_[static_cast<std::size_t>(PopupControl::TxtTitle)] = PopupState::Closed;
    view_.closePopup(PopupControl::TxtTitle);
    shownFace_ = readPageFace(store_, currentPage_);
    view_.showPage(shownFace_);
}

void PageCursor::ScrNo_Change(int page)
{
    refreshPageRange();
    // Unlike goToPage, this redraws even when the page is unchanged.
    currentPage_ = std::clamp(page, 0, highestPage_);
    ShowPage();
}

void PageCursor::goToPage(int page)
{
    refreshPageRange();
    page = std::clamp(page, 0, highestPage_);
    // The same page is neither redrawn nor re-sent to ScrNo.
    if (page == currentPage_)
        return;
    currentPage_ = page;
    view_.showPageRange(highestPage_, currentPage_);
    ShowPage();
}

void PageCursor::showFreeSlot(int slot)
{
    // at() throws for a slot outside 0..kSlotCount-1.
    shownFace_.buttons.at(static_cast<std::size_t>(slot)) = buttonFace("", "", "", "");
    view_.showPage(shownFace_);
}

void PageCursor::Form_MouseUp()
{
    closePopups();
    view_.focusPageScrollBar();
}

void PageCursor::closePopups()
{
    closePopupIfOpen(PopupControl::TxtTitle);
    closePopupIfOpen(PopupControl::TxtJanp);
    closePopupIfOpen(PopupControl::LstJanp);
}

void PageCursor::closePopupIfOpen(PopupControl control)
{
    if (popupState(control) == PopupState::Open)
        setPopupState(control, PopupState::Closed);
}

bool PageCursor::reportWrite(const profile::WriteStatus& status)
{
    // The cursor's writes concern the page shown: its title, the page count.
    return texts::reportWrite(dialogs_, status, texts::RefusalNaming::Button, kApplicationTitle);
}

void PageCursor::setPopupState(PopupControl control, PopupState state)
{
    popups_[static_cast<std::size_t>(control)] = state;
    // Opening only records the state; the view's open calls show the control.
    if (state == PopupState::Closed)
        view_.closePopup(control);
}

PopupState PageCursor::popupState(PopupControl control) const
{
    return popups_[static_cast<std::size_t>(control)];
}

bool PageCursor::anyPopupOpen() const
{
    return std::any_of(popups_.begin(), popups_.end(),
                       [](PopupState state) { return state == PopupState::Open; });
}

} // namespace vnovla::pages
