#include "find/matching.h"

#include "find/text_folding.h"

#include <algorithm>

namespace vnovla::find {

namespace {

// A word begins where the text begins or after an ASCII character that is neither a letter
// nor a digit (a blank, a dot, a slash, a hyphen, a bracket). Japanese text has no blanks
// between words; there only the start of the text counts.
bool startsWord(std::string_view text, std::size_t at)
{
    if (at == 0)
        return true;
    const auto before = static_cast<unsigned char>(text[at - 1]);
    if (before >= 0x80)
        return false;
    const bool letterOrDigit = (before >= 'a' && before <= 'z') ||
                               (before >= 'A' && before <= 'Z') || (before >= '0' && before <= '9');
    return !letterOrDigit;
}

std::size_t codePointLength(std::string_view text, std::size_t at)
{
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return end - at;
}

// Whether the word's characters (whole UTF-8 sequences) appear in the text in order.
bool isScatteredIn(std::string_view text, std::string_view word)
{
    std::size_t from = 0;
    for (std::size_t at = 0; at < word.size();) {
        const std::size_t length = codePointLength(word, at);
        const std::size_t found = text.find(word.substr(at, length), from);
        if (found == std::string_view::npos)
            return false;
        from = found + length;
        at += length;
    }
    return true;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::optional<MatchKind> substringKind(std::string_view text, std::string_view word)
{
    if (word.empty() || word.size() > text.size())
        return std::nullopt;
    std::optional<MatchKind> kind;
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + 1)) {
        if (startsWord(text, at))
            return MatchKind::WordStart;
        kind = MatchKind::Substring;
    }
    return kind;
}

std::optional<MatchKind> wordInLines(std::string_view lines, std::string_view word)
{
    if (const std::optional<MatchKind> kind = substringKind(lines, word))
        return kind;
    // Scattered over the whole is quick to rule out; only then does each line count.
    if (word.empty() || !isScatteredIn(lines, word))
        return std::nullopt;
    std::size_t start = 0;
    while (start <= lines.size()) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string_view::npos)
            end = lines.size();
        if (isScatteredIn(lines.substr(start, end - start), word))
            return MatchKind::Scattered;
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace

std::optional<MatchKind> matchWordInLines(std::string_view lines, std::string_view word)
{
    return wordInLines(lines, word);
}

std::optional<MatchKind> matchWord(std::string_view text, std::string_view word)
{
    if (const std::optional<MatchKind> kind = substringKind(text, word))
        return kind;
    if (!word.empty() && isScatteredIn(text, word))
        return MatchKind::Scattered;
    return std::nullopt;
}

Query::Query(std::string_view typed)
{
    const std::string folded = foldForMatching(typed);
    blank_ = std::all_of(folded.begin(), folded.end(), isBlank);
    if (folded.size() > kLongestQueryBytes)
        return;
    std::size_t at = 0;
    while (at < folded.size()) {
        while (at < folded.size() && isBlank(folded[at]))
            ++at;
        std::size_t end = at;
        while (end < folded.size() && !isBlank(folded[end]))
            ++end;
        if (end > at) {
            std::string word = folded.substr(at, end - at);
            if (std::find(words_.begin(), words_.end(), word) == words_.end())
                words_.push_back(std::move(word));
        }
        at = end;
    }
    if (words_.size() > kMostQueryWords)
        words_.clear();
}

std::string foldedLines(const std::vector<std::string_view>& texts)
{
    std::string lines;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const std::string_view text = texts[index];
        if (index > 0)
            lines += '\n';
        std::string folded = foldForMatching(text);
        // A line break of the text itself would split it for the scattered match.
        std::replace(folded.begin(), folded.end(), '\n', ' ');
        lines += folded;
    }
    return lines;
}

std::optional<MatchKind> matchLines(const Query& query, std::string_view lines)
{
    if (query.empty())
        return std::nullopt;
    MatchKind worst = MatchKind::WordStart;
    for (const std::string& word : query.words()) {
        const std::optional<MatchKind> kind = wordInLines(lines, word);
        if (!kind)
            return std::nullopt;
        worst = std::max(worst, *kind);
    }
    return worst;
}

} // namespace vnovla::find
