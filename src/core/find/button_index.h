#pragma once

#include "find/matching.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vnovla::profile {
class ProfileStore;
}

namespace vnovla::find {

// One registered button of any page, as the settings file held it when the index was built.
struct IndexedButton
{
    int page = 0;
    int slot = 0;
    std::string tooltip; // "PopUp"
    std::string path;    // "Path"
    // Tooltip and file name, folded, one per line: a typed word, which holds no line break,
    // matches within one of them.
    std::string folded;
    // The folded folder and page title, which many buttons share: matched once per search.
    std::uint32_t folder = 0;
    std::uint32_t title = 0;
};

struct Hit
{
    std::size_t button = 0; // into ButtonIndex::buttons()
    MatchKind kind = MatchKind::WordStart;
};

// Every registered button of every page, ready to be searched by what the user types. The
// index is built from the settings file and built again whenever the file changed (whoever
// changed it), so a search never answers from an old copy.
class ButtonIndex
{
public:
    // Brings the index up to date with the settings file; true when it was built afresh.
    bool update(profile::ProfileStore& store);

    // The buttons that match, better kinds first and, within a kind, in page and slot order.
    // With within (an earlier search's hits over the same index, for a query this one only
    // narrows: the text typed on), only those buttons are looked at.
    std::vector<Hit> search(const Query& query, const std::vector<Hit>* within = nullptr) const;

    const std::vector<IndexedButton>& buttons() const { return buttons_; }

private:
    std::vector<IndexedButton> buttons_;
    // Folded folders and page titles, each once.
    std::vector<std::string> shared_;
    std::unordered_map<std::string, std::uint32_t> sharedIndex_;
    std::uint64_t revision_ = 0;
    bool built_ = false;
};

} // namespace vnovla::find
