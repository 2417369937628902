#include "find/button_index.h"

#include "find/text_folding.h"
#include "pages/page_face.h"
#include "pages/path_procedures.h"
#include "profile/profile_store.h"
#include "settings/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <unordered_map>

namespace vnovla::find {

namespace {

struct SlotKey
{
    int page = 0;
    int slot = 0;
};

// The page and slot of an entry key as the launcher writes it ("04", "123"); other spellings
// ("007", " 12") are no key a read of a button would reach.
std::optional<SlotKey> slotKey(const std::string& key)
{
    if (key.size() < 2 || key.size() > 5)
        return std::nullopt;
    int page = 0;
    const char* first = key.data();
    const char* last = key.data() + key.size() - 1;
    const auto [end, error] = std::from_chars(first, last, page);
    if (error != std::errc() || end != last || *last < '0' || *last > '9')
        return std::nullopt;
    SlotKey parsed{page, *last - '0'};
    if (pages::entryKey(parsed.page, parsed.slot) != key)
        return std::nullopt;
    return parsed;
}

} // namespace

bool ButtonIndex::update(profile::ProfileStore& store)
{
    const profile::ProfileStore::ReadScope scope(store);
    const std::uint64_t revision = store.settingsFile().revision();
    if (built_ && revision == revision_)
        return false;
    built_ = true;
    revision_ = revision;
    buttons_.clear();

    const int highestPage = settings::readHighestPage(store);
    std::vector<SlotKey> keys;
    for (const std::string& key : store.settingsFile().keyNames("Path")) {
        const std::optional<SlotKey> parsed = slotKey(key);
        if (parsed && parsed->page <= highestPage)
            keys.push_back(*parsed);
    }
    std::sort(keys.begin(), keys.end(), [](const SlotKey& a, const SlotKey& b) {
        return a.page != b.page ? a.page < b.page : a.slot < b.slot;
    });

    // Pages have ten buttons and one title: each title is read and folded once.
    int titlePage = -1;
    std::string foldedTitle;
    // Many buttons share a folder.
    std::unordered_map<std::string, std::string> foldedFolders;
    buttons_.reserve(keys.size());
    for (const SlotKey& key : keys) {
        const std::string entry = pages::entryKey(key.page, key.slot);
        std::string path = store.ReadSetting("Path", entry);
        if (path.empty())
            continue;
        if (key.page != titlePage) {
            titlePage = key.page;
            foldedTitle = foldForMatching(store.ReadSetting("Title", std::to_string(key.page)));
        }
        IndexedButton button{
            key.page, key.slot, store.ReadSetting("PopUp", entry), std::move(path), {}};
        const std::string folder = pages::GetFolder(button.path);
        auto [known, added] = foldedFolders.try_emplace(folder);
        if (added)
            known->second = foldedLines({folder});
        button.folded = foldedLines({button.tooltip, pages::GetFileName(button.path)});
        button.folded += '\n';
        button.folded += known->second;
        button.folded += '\n';
        button.folded += foldedTitle;
        buttons_.push_back(std::move(button));
    }
    return true;
}

std::vector<Hit> ButtonIndex::search(const Query& query) const
{
    std::array<std::vector<Hit>, 3> byKind;
    if (query.empty())
        return {};
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        if (const std::optional<MatchKind> kind = matchLines(query, buttons_[index].folded))
            byKind[static_cast<std::size_t>(*kind)].push_back({index, *kind});
    }
    std::vector<Hit> hits = std::move(byKind[0]);
    for (std::size_t kind = 1; kind < byKind.size(); ++kind)
        hits.insert(hits.end(), byKind[kind].begin(), byKind[kind].end());
    return hits;
}

} // namespace vnovla::find
