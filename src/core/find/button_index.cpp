/*
 * Builds from the settings file a list of every button with a path on pages up to the highest
 * page, in page and slot order, and searches it with a query. update() rebuilds only when the
 * file's revision has changed, and reuses folded text from the previous build for buttons and
 * shared texts that stayed the same. Folders and page titles are stored once in shared_ and
 * referred to by index, so search() matches each word against each of them at most once. A search
 * can be narrowed to the hits of an earlier one, whose indexes hold only until the next rebuild.
 */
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
    // Two to five characters: one to four page digits, then the slot digit.
    if (key.size() < 2 || key.size() > 5)
        return std::nullopt;
    int page = 0;
    const char* first = key.data();
    const char* last = key.data() + key.size() - 1;
    const auto [end, error] = std::from_chars(first, last, page);
    if (error != std::errc() || end != last || *last < '0' || *last > '9')
        return std::nullopt;
    SlotKey parsed{page, *last - '0'};
    // Writing the parsed numbers back must give the same key, which rejects leading zeros: "007"
    // parses as page 0, slot 7, but that button's key is "07".
    if (pages::entryKey(parsed.page, parsed.slot) != key)
        return std::nullopt;
    return parsed;
}

} // namespace

bool ButtonIndex::update(profile::ProfileStore& store)
{
    const profile::ProfileStore::ReadScope scope(store);
    const std::uint64_t revision = store.settingsFile().revision();
    // Returns false when the file is unchanged, so the index is left as it was.
    if (built_ && revision == revision_)
        return false;
    built_ = true;
    revision_ = revision;
    // A change of the file is mostly a change of one button: what stayed as it was keeps its
    // folded text instead of being folded again.
    std::vector<IndexedButton> before = std::move(buttons_);
    std::vector<std::string> sharedBefore = std::move(shared_);
    std::unordered_map<std::string, std::uint32_t> sharedIndexBefore = std::move(sharedIndex_);
    // The old list is in page and slot order, so one forward-moving iterator finds each old button
    // as the sorted keys advance.
    auto previous = before.begin();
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

    // Pages have ten buttons and one title, and many buttons share a folder: each is read,
    // folded and later matched once.
    shared_.clear();
    sharedIndex_.clear();
    // Adds a text once and returns its index. A text already present in the previous build takes
    // its folded form from there rather than being folded again. Each old entry is moved from at
    // most once, since each text enters the new map only once.
    const auto share = [&](const std::string& text) {
        auto [known, added] = sharedIndex_.try_emplace(text, static_cast<std::uint32_t>(0));
        if (added) {
            known->second = static_cast<std::uint32_t>(shared_.size());
            const auto folded = sharedIndexBefore.find(text);
            shared_.push_back(folded != sharedIndexBefore.end()
                                  ? std::move(sharedBefore[folded->second])
                                  : foldedLines({text}));
        }
        return known->second;
    };
    int titlePage = -1;
    std::uint32_t title = 0;
    buttons_.reserve(keys.size());
    for (const SlotKey& key : keys) {
        const std::string entry = pages::entryKey(key.page, key.slot);
        std::string path = store.ReadSetting("Path", entry);
        // A key with an empty path is no button. A page's title is read only once one of its
        // buttons has a path, and only once per page, because the keys are sorted.
        if (path.empty())
            continue;
        if (key.page != titlePage) {
            titlePage = key.page;
            // A title and a folder of the same text are matched alike: one entry serves both.
            title = share(store.ReadSetting("Title", std::to_string(key.page)));
        }
        IndexedButton button{
            key.page, key.slot, store.ReadSetting("PopUp", entry), std::move(path), {}, 0, title};
        while (previous != before.end() &&
               (previous->page < key.page ||
                (previous->page == key.page && previous->slot < key.slot)))
            ++previous;
        // Old folded text is reused only when the tooltip and the path are both unchanged, since
        // the folded text is built from them.
        if (previous != before.end() && previous->page == key.page && previous->slot == key.slot &&
            previous->tooltip == button.tooltip && previous->path == button.path)
            button.folded = std::move(previous->folded);
        else
            button.folded = foldedLines({button.tooltip, pages::GetFileName(button.path)});
        button.folder = share(pages::GetFolder(button.path));
        buttons_.push_back(std::move(button));
    }
    return true;
}

std::vector<Hit> ButtonIndex::search(const Query& query, const std::vector<Hit>* within) const
{
    if (query.empty())
        return {};
    const std::vector<std::string>& words = query.words();
    // How each word matches each shared text, found as a button first needs it: unknown (-2),
    // no match (-1) or the kind.
    std::vector<std::vector<int>> sharedKinds(words.size(), std::vector<int>(shared_.size(), -2));
    const auto sharedKind = [&](std::size_t word, std::uint32_t text) {
        int& kind = sharedKinds[word][text];
        if (kind == -2) {
            const std::optional<MatchKind> found = matchWordInLines(shared_[text], words[word]);
            kind = found ? static_cast<int>(*found) : -1;
        }
        return kind;
    };
    // A button matches only if every word matches its own text, its folder or its title. For each
    // word the best kind counts, and the button's kind is the worst of these. Example: one word
    // matching at WordStart and another only at a weaker kind place the button under the weaker
    // kind.
    const auto match = [&](const IndexedButton& button) -> std::optional<MatchKind> {
        MatchKind worst = MatchKind::WordStart;
        for (std::size_t word = 0; word < words.size(); ++word) {
            int best = -1;
            if (const std::optional<MatchKind> own = matchWordInLines(button.folded, words[word]))
                best = static_cast<int>(*own);
            for (const std::uint32_t text : {button.folder, button.title}) {
                // WordStart is the lowest and best kind, so nothing checked later can improve on
                // it.
                if (best == static_cast<int>(MatchKind::WordStart))
                    break;
                const int kind = sharedKind(word, text);
                if (kind >= 0 && (best < 0 || kind < best))
                    best = kind;
            }
            if (best < 0)
                return std::nullopt;
            worst = std::max(worst, static_cast<MatchKind>(best));
        }
        return worst;
    };

    std::array<std::vector<Hit>, 3> byKind;
    const auto consider = [&](std::size_t index) {
        if (const std::optional<MatchKind> kind = match(buttons_[index]))
            byKind[static_cast<std::size_t>(*kind)].push_back({index, *kind});
    };
    if (within) {
        // In page order again, as a search of every button lists them.
        std::vector<std::size_t> candidates;
        candidates.reserve(within->size());
        for (const Hit& hit : *within)
            candidates.push_back(hit.button);
        // Sorting the indexes restores page order because buttons_ is built in page and slot
        // order. The earlier hits must come from this build, as their indexes are used directly.
        std::sort(candidates.begin(), candidates.end());
        for (const std::size_t index : candidates)
            consider(index);
    } else {
        for (std::size_t index = 0; index < buttons_.size(); ++index)
            consider(index);
    }
    // Buckets are joined best kind first, each in page order.
    std::vector<Hit> hits = std::move(byKind[0]);
    for (std::size_t kind = 1; kind < byKind.size(); ++kind)
        hits.insert(hits.end(), byKind[kind].begin(), byKind[kind].end());
    return hits;
}

} // namespace vnovla::find
