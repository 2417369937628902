#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnovla::find {

// How well a typed word matches a text, best first. A list of matches shows the better kinds
// first.
enum class MatchKind {
    WordStart, // the text, or one of its words, begins with the typed word
    Substring, // the typed word stands somewhere inside a word
    Scattered, // the typed characters appear in this order, with others between them
};

// What the user typed, folded (foldForMatching) and cut into words at blanks. Every word must
// match for the whole to match.
class Query
{
public:
    explicit Query(std::string_view typed);

    // A query without words matches nothing: an empty search box lists nothing, not
    // everything. So does a query too long for any stored text.
    bool empty() const { return words_.empty(); }
    // Nothing but blanks was typed (a filter then leaves everything in).
    bool blank() const { return blank_; }
    const std::vector<std::string>& words() const { return words_; }

private:
    std::vector<std::string> words_;
    bool blank_ = true;
};

// How one typed word (folded) matches one folded text; nothing when it does not.
std::optional<MatchKind> matchWord(std::string_view text, std::string_view word);

// Texts folded and joined one per line, the form matchLines searches.
std::string foldedLines(const std::vector<std::string_view>& texts);

// How one typed word matches texts made by foldedLines: found in the whole (a line start
// counts as a word start) or, failing that, scattered within one line.
std::optional<MatchKind> matchWordInLines(std::string_view lines, std::string_view word);

// How a query matches texts made by foldedLines: each word is looked for in the whole (a line
// start counts as a word start) and, failing that, scattered within one line. The worst kind
// over the words; nothing when a word matches nowhere or the query is empty.
std::optional<MatchKind> matchLines(const Query& query, std::string_view lines);

// Queries longer than this (in bytes, folded) match nothing: no stored value is that long,
// and the list stays quick whatever is pasted into the box.
inline constexpr std::size_t kLongestQueryBytes = 4096;
// So many words and more match nothing for the same reason.
inline constexpr std::size_t kMostQueryWords = 32;

} // namespace vnovla::find
