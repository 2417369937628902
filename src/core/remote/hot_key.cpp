/*
 * Reads, writes and checks the global hot-key combination. parseHotKey splits the text at each
 * "+", takes every part before the last as a modifier bit and the last as an X keysym name, and
 * formatHotKey writes a HotKey in a spelling that parseHotKey reads back. readHotKey and
 * hotKeyError both rest on parseHotKey, so a text is accepted or refused the same way everywhere.
 */
#include "remote/hot_key.h"

#include "profile/profile_store.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace vnovla::remote {

namespace {

std::string lower(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string_view trimmed(std::string_view text)
{
    // Only spaces and tabs count as blanks, and only at the two ends.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Spelling in the settings file (lower case) -> X keysym name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kNamedKeys{{
    {"space", "space"},   {"tab", "Tab"},       {"return", "Return"},
    {"enter", "Return"},  {"escape", "Escape"}, {"esc", "Escape"},
    {"insert", "Insert"}, {"delete", "Delete"}, {"home", "Home"},
    {"end", "End"},       {"pageup", "Prior"},  {"prior", "Prior"},
    {"pagedown", "Next"}, {"next", "Next"},     {"left", "Left"},
    {"right", "Right"},   {"up", "Up"},         {"down", "Down"},
    {"pause", "Pause"},   {"print", "Print"},   {"backspace", "BackSpace"},
    {"menu", "Menu"},
}};

// Aliases share one bit, so "ctrl+control" is a repeated modifier and parseHotKey refuses it.
constexpr std::array<std::pair<std::string_view, unsigned>, 8> kModifierNames{{
    {"ctrl", kControl},
    {"control", kControl},
    {"alt", kAlt},
    {"shift", kShift},
    {"super", kSuper},
    {"win", kSuper},
    {"meta", kSuper},
    {"mod4", kSuper},
}};

std::optional<std::string> keyName(std::string_view part)
{
    const std::string name = lower(part);
    // A single letter or digit is its own keysym once lower-cased: "A" gives "a".
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return name;
    for (const auto& [spelling, keysym] : kNamedKeys)
        if (name == spelling)
            return std::string(keysym);
    // F1 to F24: one or two digits with no leading zero, so "f0" and "f05" are refused before
    // std::stoi, and "f25" fails the range check.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' &&
        std::all_of(name.begin() + 1, name.end(),
                    [](unsigned char c) { return std::isdigit(c) != 0; }) &&
        name[1] != '0') {
        const int number = std::stoi(name.substr(1));
        if (number <= 24) {
            // Appended, not concatenated: GCC 12 warns falsely (-Wrestrict) on "F" + string.
            std::string key = "F";
            key += std::to_string(number);
            return key;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<HotKey> parseHotKey(std::string_view text)
{
    HotKey hotKey;
    bool haveKey = false;
    while (true) {
        const std::size_t plus = text.find('+');
        const std::string_view part = trimmed(text.substr(0, plus));
        // The last part is the key; every part before it must be a modifier, each once.
        if (plus == std::string_view::npos) {
            if (const auto key = keyName(part)) {
                hotKey.key = *key;
                haveKey = true;
            }
            // A last part that names no key leaves haveKey false, so "Ctrl+" and "Ctrl+Foo" are
            // refused below.
            break;
        }
        const std::string name = lower(part);
        const auto modifier =
            std::find_if(kModifierNames.begin(), kModifierNames.end(),
                         [&name](const auto& entry) { return entry.first == name; });
        // An empty part, such as the one "Ctrl++" leaves before its second "+", is no modifier, so
        // the text is refused.
        if (modifier == kModifierNames.end() || (hotKey.modifiers & modifier->second) != 0)
            return std::nullopt;
        hotKey.modifiers |= modifier->second;
        text.remove_prefix(plus + 1);
    }
    // "Shift+a" parses its parts but is refused here, while "ctrl + alt + Space" gives Control|Alt
    // with key "space".
    if (!haveKey || (hotKey.modifiers & (kControl | kAlt | kSuper)) == 0)
        return std::nullopt;
    return hotKey;
}

std::string formatHotKey(const HotKey& hotKey)
{
    std::string text;
    constexpr std::array<std::pair<unsigned, std::string_view>, 4> kOrder{{
        {kControl, "Ctrl+"},
        {kAlt, "Alt+"},
        {kShift, "Shift+"},
        {kSuper, "Super+"},
    }};
    for (const auto& [modifier, name] : kOrder)
        if ((hotKey.modifiers & modifier) != 0)
            text += name;
    // Single-character keys are shown in upper case and "space" as "Space". Other keysyms such as
    // "Prior" are written as stored, and keyName reads them back because it lower-cases before
    // matching.
    if (hotKey.key.size() == 1)
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(hotKey.key[0])));
    else if (hotKey.key == "space")
        text += "Space";
    else
        text += hotKey.key;
    return text;
}

HotKey readHotKey(profile::ProfileStore& store)
{
    if (auto hotKey = parseHotKey(store.ReadSetting("Window", "HotKey")))
        return *hotKey;
    // kDefaultHotKey parses, so this dereference has a value.
    return *parseHotKey(kDefaultHotKey);
}

texts::Text hotKeyError(std::string_view text)
{
    // An empty Text means the combination is valid; otherwise the refused text becomes the
    // message's %1.
    if (parseHotKey(text))
        return {};
    return texts::Text(VNOVLA_TEXT("「%1」はホットキーとして読めません。Ctrl、Alt、Super のどれかと"
                                   "1つのキーを「+」でつないでください（例: Ctrl+Alt+Space）。"))
        .arg(text);
}

} // namespace vnovla::remote
