/*
 * Runs the find pop-up: open clears the typed text and the hits, each edit of the box runs search,
 * and a chosen row is checked against the settings file before FoundButtonActions gets it. Hits
 * are positions into the index's buttons, read through button(row), which gives null for rows
 * outside the list. Edits that arrive while the pop-up is closed are ignored.
 */
#include "find/find_presenter.h"

#include "pages/path_procedures.h"
#include "profile/profile_store.h"

namespace vnovla::find {

FindPresenter::FindPresenter(profile::ProfileStore& store, FindView& view,
                             FoundButtonActions& actions)
    : store_(store), view_(view), actions_(actions), classifier_(store)
{}

void FindPresenter::open()
{
    open_ = true;
    typed_.clear();
    searched_.clear();
    hits_.clear();
    view_.openFind();
}

void FindPresenter::TxtFind_Change(const std::string& text)
{
    if (!open_)
        return;
    typed_ = text;
    search();
}

void FindPresenter::search()
{
    const Query query(typed_);
    if (query.empty()) {
        hits_.clear();
        searched_.clear();
    } else {
        const bool rebuilt = index_.update(store_);
        // Typing on only narrows the list: the buttons listed are the only ones to look at.
        const bool narrows = !rebuilt && !searched_.empty() && typed_.starts_with(searched_);
        hits_ = index_.search(query, narrows ? &hits_ : nullptr);
        searched_ = typed_;
    }
    view_.showMatches(matchCount());
}

const IndexedButton* FindPresenter::button(int row) const
{
    if (row < 0 || row >= matchCount())
        return nullptr;
    return &index_.buttons()[hits_[static_cast<std::size_t>(row)].button];
}

std::string FindPresenter::rowText(int row) const
{
    const IndexedButton* found = button(row);
    if (!found)
        return {};
    return std::to_string(found->page) + "-" + std::to_string(found->slot) + "  " + found->tooltip +
           "  " + pages::GetFileName(found->path);
}

pages::IconRequest FindPresenter::rowIcon(int row)
{
    const IndexedButton* found = button(row);
    if (!found)
        return {};
    const std::string key = pages::entryKey(found->page, found->slot);
    const profile::ProfileStore::ReadScope scope(store_);
    return pages::buttonFace(found->tooltip, found->path, store_.ReadSetting("Icon", key),
                             store_.ReadIconSetting("IconPath", key), classifier_)
        .icon;
}

void FindPresenter::LstFind_Choose(int row, FoundAction action)
{
    const IndexedButton* found = button(row);
    if (!open_ || !found)
        return;
    const int page = found->page;
    const int slot = found->slot;
    // The index keeps Path as it was read when the index was built; a slot whose stored Path
    // differs now is searched again instead of acted on.
    if (store_.ReadSetting("Path", pages::entryKey(page, slot)) != found->path) {
        search();
        return;
    }
    // findClosed is not called on this way out: the chosen action sees to the keyboard itself.
    open_ = false;
    view_.closeFind();
    hits_.clear();
    searched_.clear();
    if (action == FoundAction::Start)
        actions_.startFound(page, slot);
    else
        actions_.showFound(page, slot);
}

void FindPresenter::close()
{
    if (!open_)
        return;
    open_ = false;
    hits_.clear();
    searched_.clear();
    view_.closeFind();
    actions_.findClosed();
}

} // namespace vnovla::find
