#pragma once

#include "find/find_presenter.h"
#include "find/find_view.h"

namespace vnovla::pages {
class ButtonActions;
class LauncherView;
class PageCursor;
} // namespace vnovla::pages
namespace vnovla::profile {
class ProfileStore;
}

namespace vnovla::launcher {

// The launcher's find pop-up: its presenter over the pop-up's view, and what the launcher does
// with the button found. It is started as a click on it starts it, or shown on its page with
// the button marked; either way, or when the pop-up closes, the keyboard goes back to the page
// scroll bar.
class LauncherFind : private find::FoundButtonActions
{
public:
    struct Parts
    {
        profile::ProfileStore& store;
        find::FindView& popup;
        pages::LauncherView& window;
        pages::PageCursor& cursor;
        pages::ButtonActions& buttons;
    };
    explicit LauncherFind(Parts parts);

    // Ctrl+F and "ボタンを検索(&F)...": one pop-up at a time over the title area, so the page
    // cursor's pop-up controls close first.
    void MnuFindBt_Click();
    // The pop-up's keys and clicks go here.
    find::FindPresenter& presenter() { return presenter_; }

private:
    void startFound(int page, int slot) override;
    void showFound(int page, int slot) override;
    void findClosed() override;

    pages::LauncherView& window_;
    pages::PageCursor& cursor_;
    pages::ButtonActions& buttons_;
    find::FindPresenter presenter_;
};

} // namespace vnovla::launcher
