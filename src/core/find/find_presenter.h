#pragma once

#include "find/button_index.h"
#include "find/find_view.h"
#include "pages/item_kind.h"
#include "pages/page_face.h"

#include <string>
#include <vector>

namespace vnovla::profile {
class ProfileStore;
}

namespace vnovla::find {

// What the user does with the selected match.
enum class FoundAction {
    Start,    // Enter
    ShowPage, // Alt+Enter or a double-click
};

// The find pop-up (TxtFind with its list LstFind): searches every registered button of every
// page as the user types and hands the chosen one to the launcher.
class FindPresenter
{
public:
    FindPresenter(profile::ProfileStore& store, FindView& view, FoundButtonActions& actions);

    // Ctrl+F or the main menu's item.
    void open();
    // The search box's text as the user edits it: the list follows at once.
    void TxtFind_Change(const std::string& text);
    // Enter, Alt+Enter or a double-click on a row. A button that no longer holds what was found
    // (another program changed the file meanwhile) is not started: the list is searched again.
    void LstFind_Choose(int row, FoundAction action);
    // Esc, or the focus went elsewhere.
    void close();

    bool isOpen() const { return open_; }
    int matchCount() const { return static_cast<int>(hits_.size()); }
    // "700-3  メモ帳  mousepad.desktop": page and slot, tooltip, the item's file name.
    std::string rowText(int row) const;
    // The picture of the row's button, as the button itself shows it now.
    pages::IconRequest rowIcon(int row);

private:
    const IndexedButton* button(int row) const;
    void search();

    profile::ProfileStore& store_;
    FindView& view_;
    FoundButtonActions& actions_;
    pages::ItemClassifier classifier_;
    ButtonIndex index_;
    std::string typed_;
    // The text hits_ were found for; empty when they were found for no text.
    std::string searched_;
    std::vector<Hit> hits_;
    bool open_ = false;
};

} // namespace vnovla::find
