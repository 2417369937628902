/*
 * Renders a Text for the Japanese interface. Each value is rendered in Japanese first, then the
 * results are filled into the source's %1..%9 places.
 */
#include "texts/text.h"

namespace vnovla::texts {

std::string fill(std::string_view pattern, const std::vector<std::string>& values)
{
    std::string filled;
    filled.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            // The digit '1' maps to index 0, so "%3" takes values[2]. A %n past the last value
            // falls through, and both of its characters are kept.
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < values.size()) {
                filled += values[index];
                ++i;
                continue;
            }
        }
        filled += pattern[i];
    }
    return filled;
}

std::string Text::japanese() const
{
    // A verbatim value is shown exactly as given, even if it holds "%1".
    if (verbatim_ || values_.empty())
        return source_;
    std::vector<std::string> shown;
    shown.reserve(values_.size());
    for (const Text& value : values_)
        shown.push_back(value.japanese());
    return fill(source_, shown);
}

} // namespace vnovla::texts
