// Page navigation of the launcher window: the page-number box TxtJanp and the title list
// LstJanp.

#include "pages/page_cursor.h"

#include "pages/page_number.h"
#include "platform/dialogs.h"
#include "profile/profile_store.h"

#include <string>
#include <utility>
#include <vector>

namespace vnovla::pages {

// A double click while the box is open takes the typed text as a jump. Otherwise it opens the box
// preset to the current page.
void PageCursor::LblNo_DblClick()
{
    if (popupState(PopupControl::TxtJanp) == PopupState::Open) {
        jumpToTypedPage();
        return;
    }
    pageNumberText_ = std::to_string(currentPage_);
    view_.openPageNumberBox(pageNumberText_);
    // The box is marked open only after the view has opened it; from then on TxtJanp_KeyPress
    // handles Enter and Escape.
    popups_[static_cast<std::size_t>(PopupControl::TxtJanp)] = PopupState::Open;
}

void PageCursor::TxtJanp_Change(std::string text)
{
    // The text is only stored; nothing is checked until a jump is asked for.
    pageNumberText_ = std::move(text);
}

void PageCursor::TxtJanp_DblClick()
{
    if (popupState(PopupControl::TxtJanp) == PopupState::Open)
        jumpToTypedPage();
}

KeyHandling PageCursor::TxtJanp_KeyPress(int characterCode)
{
    // While the box is closed, every key is passed on untouched.
    if (popupState(PopupControl::TxtJanp) != PopupState::Open)
        return KeyHandling::PassedOn;
    if (characterCode == kEnterKey) {
        jumpToTypedPage();
        return KeyHandling::Consumed;
    }
    if (characterCode == kEscapeKey) {
        setPopupState(PopupControl::TxtJanp, PopupState::Closed);
        return KeyHandling::Consumed;
    }
    return KeyHandling::PassedOn;
}

void PageCursor::jumpToTypedPage()
{
    // The range is read again first, so the typed number is checked against the file as it is now.
    refreshPageRange();
    const PageNumberEntry entry = readPageNumber(pageNumberText_, highestPage_);
    switch (entry.kind) {
    // Text that names no page just closes the box, and the shown page stays as it was.
    case PageNumberKind::NotAPage:
        view_.focusPageScrollBar();
        setPopupState(PopupControl::TxtJanp, PopupState::Closed);
        return;
    case PageNumberKind::Page:
        goToPage(entry.page);
        view_.focusPageScrollBar();
        setPopupState(PopupControl::TxtJanp, PopupState::Closed);
        return;
    // A number past the last page offers the last page instead; with highestPage_ 15, both %1 and
    // %2 read 15.
    case PageNumberKind::BeyondLastPage: {
        const std::string last = std::to_string(highestPage_);
        const platform::Answer answer = dialogs_.ask(
            texts::Text(VNOVLA_TEXT("全ページ数は %1 です。%2 ページ目を表示しますか？"))
                .arg(last)
                .arg(last),
            std::string(kApplicationTitle), platform::DialogButtons::YesNo,
            platform::DialogIcon::Question, platform::DefaultButton::Second);
        // No keeps the box open with the text as typed, so the user can correct it.
        if (answer != platform::Answer::Yes)
            return;
        goToPage(highestPage_);
        setPopupState(PopupControl::TxtJanp, PopupState::Closed);
        return;
    }
    }
}

void PageCursor::MnuTitleJanp_Click()
{
    closePopupIfOpen(PopupControl::TxtTitle);
    refreshPageRange();
    std::vector<std::string> titles;
    // There is one row per page, 0 through highestPage_, hence the +1; row i is page i, which
    // LstJanp_Click relies on.
    titles.reserve(static_cast<std::size_t>(highestPage_) + 1);
    {
        // Up to 1001 reads: the file is checked for changes once, not a thousand times.
        const profile::ProfileStore::ReadScope scope(store_);
        for (int page = 0; page <= highestPage_; ++page)
            titles.push_back(store_.ReadSetting("Title", std::to_string(page)));
    }
    // The list selects the current row while it opens; only after that does a change of the
    // selection count as the user's choice.
    view_.openTitleList(titles, currentPage_);
    popups_[static_cast<std::size_t>(PopupControl::LstJanp)] = PopupState::Open;
}

void PageCursor::BtTJanp_Click()
{
    // An open title editor is closed before the list opens or closes.
    closePopupIfOpen(PopupControl::TxtTitle);
    // The button toggles: while the list is open, a click closes it and returns focus.
    if (popupState(PopupControl::LstJanp) == PopupState::Open) {
        setPopupState(PopupControl::LstJanp, PopupState::Closed);
        view_.focusPageScrollBar();
        return;
    }
    MnuTitleJanp_Click();
}

void PageCursor::LstJanp_Click(int row)
{
    if (popupState(PopupControl::LstJanp) != PopupState::Open)
        return;
    // Rows are page numbers. A row outside 0 to highestPage_, such as a negative one, closes the
    // list without moving.
    if (row >= 0 && row <= highestPage_)
        goToPage(row);
    setPopupState(PopupControl::LstJanp, PopupState::Closed);
    view_.focusPageScrollBar();
}

KeyHandling PageCursor::LstJanp_KeyPress(int characterCode, int selectedRow)
{
    if (popupState(PopupControl::LstJanp) != PopupState::Open)
        return KeyHandling::PassedOn;
    if (characterCode == kEnterKey) {
        // Enter acts as a click on the selected row, including its range check.
        LstJanp_Click(selectedRow);
        return KeyHandling::Consumed;
    }
    if (characterCode == kEscapeKey) {
        setPopupState(PopupControl::LstJanp, PopupState::Closed);
        return KeyHandling::Consumed;
    }
    return KeyHandling::PassedOn;
}

} // namespace vnovla::pages
