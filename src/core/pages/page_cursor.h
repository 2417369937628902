#pragma once

#include "pages/launcher_services.h"
#include "pages/page_face.h"
#include "profile/write_status.h"

#include <array>
#include <string>

namespace vnovla::profile {
class ProfileStore;
}

namespace vnovla::pages {

class SeenValues;

// The page cursor of the launcher window: the page shown and the page range (ScrNo), the
// drawing of the page, and the small pop-up controls that move between pages or name them
// (the page-number box, the title list, the title editor), with adding and deleting pages.
class PageCursor
{
public:
    // seen notes the page count read from the file, which the exit then leaves alone.
    PageCursor(profile::ProfileStore& store, LauncherView& view, platform::Dialogs& dialogs,
               SeenValues& seen);

    // Start-up: the page range and the start page, shown in ScrNo (the page is drawn apart).
    void load(int highestPage, int page);
    // Takes the page count from the settings file as it is now; the page range, and the page
    // when it no longer exists, are shown afresh if it changed. Every action that depends on
    // the page count calls it first.
    void refreshPageRange();
    // Draws the current page afresh from the profile files and closes the title editor.
    void ShowPage();
    // The page scroll bar moved to page (by the user or by page navigation).
    void ScrNo_Change(int page);
    // Shows page (in range) and redraws when it differs from the current page.
    void goToPage(int page);
    int currentPage() const { return currentPage_; }
    int highestPage() const { return highestPage_; }
    // The page as it was drawn last (the tray menu lists it).
    const PageFace& shownFace() const { return shownFace_; }
    // A slot's registration was cleared: its button shows the free slot at once.
    void showFreeSlot(int slot);

    // ---- Page navigation (launcher_navigation.cpp) ----
    // Opens the page-number box with the current page, or jumps when it is already open
    // (also MnuPageJanp).
    void LblNo_DblClick();
    // The page-number box's text as the user edits it.
    void TxtJanp_Change(std::string text);
    void TxtJanp_DblClick();
    // Enter jumps, Esc closes the box; both are consumed.
    KeyHandling TxtJanp_KeyPress(int characterCode);
    // Opens the title list: every page's title, the current page's row selected.
    void MnuTitleJanp_Click();
    void LblTitle_DblClick() { MnuTitleJanp_Click(); }
    // The "▽" button: opens the title list, or closes it when open.
    void BtTJanp_Click();
    // The selected row of the title list changed: jumps to that page and closes the list.
    void LstJanp_Click(int row);
    KeyHandling LstJanp_KeyPress(int characterCode, int selectedRow);

    // ---- Page titles and the page list (launcher_page_list.cpp) ----
    void MnuTitle_Click();
    // The title editor's text as the user edits it.
    void TxtTitle_Change(std::string text);
    // Enter stores the title as typed (line breaks become blanks), Esc drops it.
    KeyHandling TxtTitle_KeyPress(int characterCode);
    // Adds a page after the last one, after the user confirms.
    void MnuPagePlus_Click();
    // Deletes the last page, after the user confirms; the only page cannot be deleted.
    void MnuPageDel_Click();

    // Another pop-up takes the title area (the find pop-up): an unfinished number or title is
    // dropped and the controls close.
    void closePopups();
    // A mouse button released on the window's surface: dismisses the open pop-up controls
    // (an unfinished title edit or page number is dropped) and focuses the page scroll bar.
    void Form_MouseUp();
    // Pop-up controls are opened and closed by page navigation and the title editor; while
    // one is open, launch buttons and digit keys start nothing.
    void setPopupState(PopupControl control, PopupState state);
    PopupState popupState(PopupControl control) const;
    bool anyPopupOpen() const;

private:
    void jumpToTypedPage();
    void closePopupIfOpen(PopupControl control);
    // Tells the user once why a write failed; true when it succeeded.
    bool reportWrite(const profile::WriteStatus& status);

    profile::ProfileStore& store_;
    LauncherView& view_;
    platform::Dialogs& dialogs_;
    SeenValues& seen_;
    // The page count as last read from the settings file.
    int highestPage_ = 15;
    int currentPage_ = 0;
    PageFace shownFace_;
    std::string pageNumberText_;
    std::string titleText_;
    std::array<PopupState, kPopupControlCount> popups_{PopupState::Closed, PopupState::Closed,
                                                       PopupState::Closed};
};

} // namespace vnovla::pages
