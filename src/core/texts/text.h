#pragma once

#include "texts/text_mark.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vnovla::texts {

// A text the user reads, as core hands it to the windows: its Japanese source, with %1..%9
// where values go, and the values. The language is chosen where it is shown: the windows look
// the source up in the English table and fill the same values in (ui::translated), so both
// languages come from one entry and a number or a path never needs a pattern of its own.
//
// A value is a text of its own (a cause said in words is translated too) or, made with
// verbatim(), something shown as it is: a path, a number, a name the user typed.
class Text
{
public:
    Text() = default;
    // A text without values. Implicit: a fixed text is written where a Text is asked for.
    Text(const char* source) : source_(source) {}
    Text(std::string source) : source_(std::move(source)) {}
    Text(std::string_view source) : source_(source) {}

    // Something shown as it is, in either language.
    static Text verbatim(std::string_view shown)
    {
        Text text(shown);
        text.verbatim_ = true;
        return text;
    }

    // Fills the next %n: a text, or a path, a name or a number shown as they are.
    Text& arg(Text value) &
    {
        values_.push_back(std::move(value));
        return *this;
    }
    Text&& arg(Text value) &&
    {
        values_.push_back(std::move(value));
        return std::move(*this);
    }
    Text& arg(std::string_view shown) & { return arg(verbatim(shown)); }
    Text&& arg(std::string_view shown) && { return std::move(arg(verbatim(shown))); }
    Text& arg(const std::string& shown) & { return arg(verbatim(shown)); }
    Text&& arg(const std::string& shown) && { return std::move(arg(verbatim(shown))); }
    Text& arg(const char* shown) & { return arg(verbatim(shown)); }
    Text&& arg(const char* shown) && { return std::move(arg(verbatim(shown))); }
    template <typename Number, std::enable_if_t<std::is_integral_v<Number>, int> = 0>
    Text& arg(Number number) &
    {
        return arg(verbatim(std::to_string(number)));
    }
    template <typename Number, std::enable_if_t<std::is_integral_v<Number>, int> = 0>
    Text&& arg(Number number) &&
    {
        return std::move(arg(verbatim(std::to_string(number))));
    }

    const std::string& source() const { return source_; }
    const std::vector<Text>& values() const { return values_; }
    bool isVerbatim() const { return verbatim_; }
    bool empty() const { return source_.empty() && values_.empty(); }

    // The text as the Japanese interface shows it.
    std::string japanese() const;

    bool operator==(const Text&) const = default;

private:
    std::string source_;
    std::vector<Text> values_;
    bool verbatim_ = false;
};

// pattern with %1..%9 replaced by values[0..8] in one pass, so that a value holding "%2" (a
// path may) stays as it is. A % not followed by the number of a value is kept.
std::string fill(std::string_view pattern, const std::vector<std::string>& values);

} // namespace vnovla::texts
