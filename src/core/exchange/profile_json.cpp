/*
 * Converts the launcher's page and button settings to a JSON document and back. exportJson walks
 * every page from 0 to the stored highest page and every slot, reading the settings file and the
 * icon file. planImport first caps the input size, then parses with StrictnessCheck watching for
 * duplicate keys and excess nesting, then has Planner check the structure and turn each listed
 * page into profile writes, reading current values to decide what must be cleared. importJson
 * writes a plan only when it carries no error, so a refused document leaves both files untouched.
 * Each refusal names the first offending entry by its path into the document.
 */
#include "exchange/profile_json.h"

#include "profile/encoding.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

namespace vnovla::exchange {
namespace {

using nlohmann::json;

// Buttons per page; slot numbers are single digits, which entryKey relies on.
constexpr int kSlots = 10;
// Used when the stored Window/Page value cannot be read as an integer.
constexpr int kDefaultHighestPage = 15;
// Document, page list, page, button list, button.
constexpr int kMaxDepth = 5;

// The page number followed by the slot digit, with no separator: page 12, slot 3 gives "123". The
// key is unambiguous only because the slot stays below 10.
std::string entryKey(int page, int slot)
{
    return std::to_string(page) + std::to_string(slot);
}

// The whole text must be a decimal int: trailing characters such as "15x", or a number beyond
// int's range, give nothing.
std::optional<int> storedInteger(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A readable value outside 0 to kHighestPossiblePage is clamped (2000 becomes 1000, -3 becomes 0);
// an unreadable one gives kDefaultHighestPage.
int storedHighestPage(profile::ProfileFile& settings)
{
    const auto page = storedInteger(settings.read("Window", "Page"));
    return page ? std::clamp(*page, 0, kHighestPossiblePage) : kDefaultHighestPage;
}

// The document itself, where no entry of it is at fault.
texts::Text wholeDocument()
{
    return VNOVLA_TEXT("(文書)");
}

// Refusal of one entry of the document: where (a path into the document, shown as it is, or the
// document itself) and why.
struct Refusal
{
    texts::Text entry;
    texts::Text reason;

    Refusal(texts::Text where, texts::Text why) : entry(std::move(where)), reason(std::move(why)) {}
    // A place built as a string is taken verbatim, not as a text with %1-style places, so a key
    // containing such characters is shown as it is.
    Refusal(const std::string& where, texts::Text why)
        : Refusal(texts::Text::verbatim(where), std::move(why))
    {}
    Refusal(const char* where, texts::Text why) : Refusal(std::string(where), std::move(why)) {}

    // Renders as "entry: reason", the form planImport returns as its error.
    texts::Text said() const { return texts::Text("%1: %2").arg(entry).arg(reason); }
};

// Duplicate keys, which a JSON reader silently resolves to the last one, and nesting deeper
// than the document has, found while parsing, with the entry they occur at.
class StrictnessCheck
{
public:
    // Called by nlohmann::json's parser for every event. The depth it passes counts the enclosing
    // containers, so the document object opens at 0 and a button object at 4, and any object or
    // array opened inside a button (depth 5) is refused. Returning false only makes the parser
    // discard that value; it does not stop parsing, so planImport reads the recorded refusal
    // afterwards.
    bool operator()(int depth, json::parse_event_t event, json& parsed)
    {
        using Event = json::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            // The new container first counts as the next element of an enclosing array, before its
            // own frame is pushed, so the path names where it sits.
            enterValue();
            if (depth >= kMaxDepth)
                fail(path(), VNOVLA_TEXT("入れ子が深すぎます"));
            // Arrays start at index -1, so enterValue for their first element makes it 0.
            frames_.push_back({event == Event::array_start, {}, {}, -1});
            return !refusal;
        case Event::object_end:
        case Event::array_end:
            if (!frames_.empty())
                frames_.pop_back();
            return !refusal;
        case Event::key: {
            // A key only occurs inside an object, so a frame is on the stack here. The key is
            // stored before path() is built, so a duplicate is reported at its own entry, e.g.
            // "pages[0].title".
            Frame& frame = frames_.back();
            frame.key = parsed.get<std::string>();
            if (!frame.keys.insert(frame.key).second)
                fail(path(), texts::Text(VNOVLA_TEXT("キー「%1」が二度あります")).arg(frame.key));
            return !refusal;
        }
        case Event::value:
            // Scalars advance an array's index just as containers do.
            enterValue();
            return !refusal;
        }
        return !refusal;
    }

    std::optional<Refusal> refusal;

private:
    struct Frame
    {
        bool array;
        std::set<std::string> keys;
        std::string key;
        long index;
    };

    void enterValue()
    {
        if (!frames_.empty() && frames_.back().array)
            ++frames_.back().index;
    }
    // Only the first problem is kept, so the import reports the first offending entry.
    void fail(texts::Text entry, texts::Text reason)
    {
        if (!refusal)
            refusal = Refusal{std::move(entry), std::move(reason)};
    }
    // Builds e.g. "pages[2].buttons[0].slot". An array adds its current index, and an object adds
    // its current key, preceded by a dot unless it comes first. An object that has not yet seen a
    // key adds nothing.
    texts::Text path() const
    {
        std::string text;
        for (const Frame& frame : frames_) {
            if (frame.array)
                text += "[" + std::to_string(frame.index) + "]";
            else if (!frame.key.empty() || !frame.keys.empty())
                text += (text.empty() ? "" : ".") + frame.key;
        }
        return text.empty() ? wholeDocument() : texts::Text::verbatim(text);
    }

    std::vector<Frame> frames_;
};

// Checks a parsed document and collects the writes it implies, without writing anything. plan()
// runs once; writes and iconWrites hold a usable result only when it returned nothing.
class Planner
{
public:
    Planner(profile::ProfileFile& settings, profile::ProfileFile& icons)
        : settings_(settings), icons_(icons)
    {}

    // Checks run in document order and stop at the first refusal: the top-level keys, then
    // version, highestPage and each page. A missing "version" is accepted, but a present one must
    // be the integer 1.
    std::optional<Refusal> plan(const json& document)
    {
        if (!document.is_object())
            return Refusal{wholeDocument(), VNOVLA_TEXT("オブジェクトではありません")};
        if (auto refused = onlyKeys(document, wholeDocument(), {"version", "highestPage", "pages"}))
            return refused;
        if (document.contains("version") &&
            (!document["version"].is_number_integer() || document["version"].get<long>() != 1))
            return Refusal{"version", VNOVLA_TEXT("対応している版は 1 だけです")};
        std::optional<int> highest;
        if (document.contains("highestPage")) {
            highest = page(document["highestPage"]);
            if (!highest)
                return Refusal{"highestPage", pageRange()};
        }
        if (!document.contains("pages") || !document["pages"].is_array())
            return Refusal{"pages", VNOVLA_TEXT("ページの配列がありません")};
        const json& pages = document["pages"];
        std::set<int> seen;
        int highestListed = -1;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const std::string entry = "pages[" + std::to_string(i) + "]";
            if (auto refused = planPage(pages[i], entry, seen))
                return refused;
            // planPage has just inserted this page into seen, so seen is not empty, and its
            // largest member is the highest page listed so far.
            highestListed = std::max(highestListed, *seen.rbegin());
            // Checked after each page, so the refusal names the first page beyond highestPage.
            if (highest && highestListed > *highest)
                return Refusal{
                    entry + ".page",
                    texts::Text(VNOVLA_TEXT("highestPage（%1）より後のページです")).arg(*highest)};
        }
        // With no "iconFile" anywhere in the document, the icon writes are dropped and the icon
        // file is left alone; those writes would otherwise clear every listed slot's picture. Once
        // any button has one, all listed pages' slots are written, which clears the pictures of
        // slots without one.
        if (!iconFileGiven_)
            iconWrites.clear();
        const int stored = storedHighestPage(settings_);
        // A given highestPage is written even when it equals the stored one. Otherwise the stored
        // value can only grow: with 15 stored, pages up to 20 write 20, and pages up to 3 write
        // nothing. An empty "pages" leaves highestListed at -1 and also writes nothing.
        const int newHighest = highest ? *highest : std::max(stored, highestListed);
        if (newHighest != stored || highest)
            writes.push_back({"Window", "Page", std::to_string(newHighest)});
        return std::nullopt;
    }

    std::vector<profile::ProfileWrite> writes;
    std::vector<profile::ProfileWrite> iconWrites;

private:
    static texts::Text pageRange()
    {
        return texts::Text(VNOVLA_TEXT("ページ番号は 0 から %1 までの整数です"))
            .arg(kHighestPossiblePage);
    }

    // Signed and unsigned JSON integers pass, but a float such as 2.0 does not.
    static std::optional<int> page(const json& value)
    {
        if (!value.is_number_integer())
            return std::nullopt;
        const long number = value.get<long>();
        if (number < 0 || number > kHighestPossiblePage)
            return std::nullopt;
        return static_cast<int>(number);
    }

    // Refuses at the first key not in allowed, naming it after the entry, as "pages[1].colour".
    static std::optional<Refusal> onlyKeys(const json& object, const texts::Text& entry,
                                           std::initializer_list<std::string_view> allowed)
    {
        for (const auto& item : object.items()) {
            if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end())
                return Refusal{texts::Text("%1.%2").arg(entry).arg(item.key()),
                               VNOVLA_TEXT("知らない項目です")};
        }
        return std::nullopt;
    }

    // A text that can be stored as one value in file: one line, short enough to read back
    // whole.
    static std::optional<Refusal> text(const json& object, const char* key,
                                       const std::string& entry, profile::ProfileFile& file,
                                       std::string& out)
    {
        // A missing key is no error: the value becomes empty, which put() turns into clearing any
        // stored value.
        if (!object.contains(key)) {
            out.clear();
            return std::nullopt;
        }
        const json& value = object[key];
        const std::string where = entry + "." + key;
        if (!value.is_string())
            return Refusal{where, VNOVLA_TEXT("文字列ではありません")};
        out = value.get<std::string>();
        // The three-character view includes the NUL, which a plain C-string literal would cut off.
        if (out.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return Refusal{where, VNOVLA_TEXT("改行または NUL 文字が含まれています")};
        // The limit is in bytes as the target file encodes them, so each value is measured in the
        // encoding of the file it goes to: the icon file for "iconFile", the settings file
        // otherwise.
        if (profile::storedBytes(out, file.encoding()) > profile::kMaxValueBytes)
            return Refusal{where, texts::Text(VNOVLA_TEXT("長すぎます（%1バイトまで）"))
                                      .arg(profile::kMaxValueBytes)};
        return std::nullopt;
    }

    std::optional<Refusal> planPage(const json& item, const std::string& entry, std::set<int>& seen)
    {
        if (!item.is_object())
            return Refusal{entry, VNOVLA_TEXT("オブジェクトではありません")};
        if (auto refused =
                onlyKeys(item, texts::Text::verbatim(entry), {"page", "title", "buttons"}))
            return refused;
        // A page object without "page" is refused the same way as one out of range.
        const auto number = item.contains("page") ? page(item["page"]) : std::nullopt;
        if (!number)
            return Refusal{entry + ".page", pageRange()};
        if (!seen.insert(*number).second)
            return Refusal{entry + ".page",
                           texts::Text(VNOVLA_TEXT("ページ %1 が二度あります")).arg(*number)};
        std::string title;
        if (auto refused = text(item, "title", entry, settings_, title))
            return refused;
        // Per slot: path, tooltip, icon, iconFile. Slots the page does not list stay empty and are
        // therefore cleared below.
        std::string slots[kSlots][4];
        bool given[kSlots] = {};
        if (item.contains("buttons")) {
            const json& buttons = item["buttons"];
            if (!buttons.is_array())
                return Refusal{entry + ".buttons", VNOVLA_TEXT("配列ではありません")};
            for (std::size_t b = 0; b < buttons.size(); ++b) {
                const std::string where = entry + ".buttons[" + std::to_string(b) + "]";
                const json& button = buttons[b];
                if (!button.is_object())
                    return Refusal{where, VNOVLA_TEXT("オブジェクトではありません")};
                if (auto refused = onlyKeys(button, texts::Text::verbatim(where),
                                            {"slot", "path", "tooltip", "icon", "iconFile"}))
                    return refused;
                const json* slotValue = button.contains("slot") ? &button["slot"] : nullptr;
                // The slot must be an integer from 0 to 9; a missing slot, a float or a string is
                // refused.
                if (!slotValue || !slotValue->is_number_integer() || slotValue->get<long>() < 0 ||
                    slotValue->get<long>() >= kSlots)
                    return Refusal{where + ".slot",
                                   VNOVLA_TEXT("ボタン番号は 0 から 9 までの整数です")};
                const auto slot = static_cast<std::size_t>(slotValue->get<long>());
                if (given[slot])
                    return Refusal{where + ".slot",
                                   texts::Text(VNOVLA_TEXT("ボタン %1 が二度あります")).arg(slot)};
                given[slot] = true;
                if (auto refused = text(button, "path", where, settings_, slots[slot][0]))
                    return refused;
                if (auto refused = text(button, "tooltip", where, settings_, slots[slot][1]))
                    return refused;
                if (auto refused = text(button, "iconFile", where, icons_, slots[slot][3]))
                    return refused;
                // Kept across all pages; plan() uses it to decide whether the icon file is touched
                // at all.
                iconFileGiven_ = iconFileGiven_ || button.contains("iconFile");
                // The icon index may be a non-negative JSON number, stored as its decimal text, or
                // a string of digits as exportJson writes it. An empty or missing icon passes and
                // clears the index.
                if (button.contains("icon") && button["icon"].is_number_unsigned()) {
                    slots[slot][2] = std::to_string(button["icon"].get<unsigned long>());
                } else {
                    if (auto refused = text(button, "icon", where, settings_, slots[slot][2]))
                        return refused;
                    if (slots[slot][2].find_first_not_of("0123456789") != std::string::npos)
                        return Refusal{where + ".icon",
                                       VNOVLA_TEXT("アイコン番号は 0 以上の整数です")};
                }
            }
        }
        // Each listed page writes its title and all ten slots, so it is replaced whole.
        put(writes, settings_, "Title", std::to_string(*number), title);
        for (int slot = 0; slot < kSlots; ++slot) {
            const std::string key = entryKey(*number, slot);
            const auto& values = slots[slot];
            put(writes, settings_, "Path", key, values[0]);
            put(writes, settings_, "PopUp", key, values[1]);
            put(writes, settings_, "Icon", key, values[2]);
            put(iconWrites, icons_, "IconPath", key, values[3]);
        }
        return std::nullopt;
    }

    // An empty value clears a stored one with " ", as the launcher does; a key that holds
    // nothing already is not added to the file.
    static void put(std::vector<profile::ProfileWrite>& to, profile::ProfileFile& file,
                    const char* section, const std::string& key, const std::string& value)
    {
        // Example: a slot the document leaves empty gets " " written if the file holds a value for
        // it, and gets no write at all if the file holds none.
        if (!value.empty())
            to.push_back({section, key, value});
        else if (!file.read(section, key).empty())
            to.push_back({section, key, " "});
    }

    profile::ProfileFile& settings_;
    profile::ProfileFile& icons_;
    bool iconFileGiven_ = false;
};

} // namespace

// Every page from 0 to the stored highest page is exported, including pages without buttons. A
// slot appears only if at least one of its four values is stored. The icon index stays the string
// it is stored as, which planImport accepts back.
std::string exportJson(profile::ProfileFile& settings, profile::ProfileFile& icons)
{
    // Keys in the order a reader expects them, not sorted.
    using json = nlohmann::ordered_json;
    const profile::ProfileFile::ReadScope scope(settings);
    const profile::ProfileFile::ReadScope iconScope(icons);
    const int highest = storedHighestPage(settings);
    json pages = json::array();
    for (int page = 0; page <= highest; ++page) {
        json buttons = json::array();
        for (int slot = 0; slot < kSlots; ++slot) {
            const std::string key = entryKey(page, slot);
            std::string path = settings.read("Path", key);
            std::string tooltip = settings.read("PopUp", key);
            std::string icon = settings.read("Icon", key);
            std::string iconFile = icons.read("IconPath", key);
            if (path.empty() && tooltip.empty() && icon.empty() && iconFile.empty())
                continue;
            json button = {{"slot", slot},
                           {"path", std::move(path)},
                           {"tooltip", std::move(tooltip)},
                           {"icon", std::move(icon)}};
            if (!iconFile.empty())
                button["iconFile"] = std::move(iconFile);
            buttons.push_back(std::move(button));
        }
        // The title is read even when empty, so every page object carries "page", "title" and
        // "buttons".
        pages.push_back({{"page", page},
                         {"title", settings.read("Title", std::to_string(page))},
                         {"buttons", std::move(buttons)}});
    }
    // The dump below indents by two spaces and, with ensure_ascii off, leaves non-ASCII titles and
    // paths unescaped.
    const json document = {{"version", 1}, {"highestPage", highest}, {"pages", std::move(pages)}};
    // Invalid bytes in a value (a broken file) become U+FFFD rather than failing the export.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

namespace {

// Where the parser stopped, as a person finds it in an editor: the line and the byte in it.
// The parser's own text is English and names its internals.
texts::Text parseErrorPlace(std::string_view input, std::size_t byte)
{
    // error.byte counts the bytes read, including the failing one, so it is one past that byte's
    // index. A count beyond the input means the parser read past the end: the input stopped before
    // the document did.
    if (byte > input.size())
        return VNOVLA_TEXT("途中で終わっています");
    const std::string_view before = input.substr(0, byte == 0 ? 0 : byte - 1);
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column =
        lineStart == std::string_view::npos ? before.size() + 1 : before.size() - lineStart;
    return texts::Text(VNOVLA_TEXT("%1 行目の %2 バイト目に誤りがあります")).arg(line).arg(column);
}

} // namespace

ImportPlan planImport(std::string_view input, profile::ProfileFile& settings,
                      profile::ProfileFile& icons)
{
    ImportPlan plan;
    // Checked before parsing, so an oversized input is never parsed; the limit is shown in whole
    // MiB.
    if (input.size() > kMaxImportBytes) {
        plan.error =
            Refusal{wholeDocument(), texts::Text(VNOVLA_TEXT("大きすぎます（%1 MiB まで）"))
                                         .arg(kMaxImportBytes / (std::size_t{1024} * 1024))}
                .said();
        return plan;
    }
    StrictnessCheck check;
    json document;
    try {
        // parse() returns normally even when the callback has recorded a refusal, so check.refusal
        // is examined before the document is used.
        document = json::parse(input, std::ref(check));
    } catch (const json::parse_error& error) {
        plan.error =
            Refusal{wholeDocument(), texts::Text(VNOVLA_TEXT("JSON として読めません（%1）"))
                                         .arg(parseErrorPlace(input, error.byte))}
                .said();
        return plan;
    } catch (const json::exception&) {
        plan.error =
            Refusal{wholeDocument(), VNOVLA_TEXT("JSON として読めません（扱えない値があります）")}
                .said();
        return plan;
    }
    // Values after the first refusal were discarded rather than built, so the document cannot be
    // trusted past this point.
    if (check.refusal) {
        plan.error = check.refusal->said();
        return plan;
    }
    const profile::ProfileFile::ReadScope scope(settings);
    const profile::ProfileFile::ReadScope iconScope(icons);
    Planner planner(settings, icons);
    if (const auto refused = planner.plan(document)) {
        plan.error = refused->said();
        return plan;
    }
    // Moved only on success; on any refusal both write lists stay empty and error is set.
    plan.writes = std::move(planner.writes);
    plan.iconWrites = std::move(planner.iconWrites);
    return plan;
}

profile::WriteStatus importJson(std::string_view json, profile::ProfileFile& settings,
                                profile::ProfileFile& icons)
{
    ImportPlan plan = planImport(json, settings, icons);
    // The error text is empty exactly when planning succeeded, so it alone decides; on refusal
    // nothing is written.
    if (!plan.error.empty())
        return profile::WriteStatus::failure(
            profile::WriteStatus::Code::InvalidValue,
            texts::Text(VNOVLA_TEXT("取り込みを中止しました。プロファイルは変更していません: %1"))
                .arg(plan.error));
    // Without icon writes only the settings file is written, and the icon file is not opened for
    // writing.
    if (plan.iconWrites.empty())
        return settings.write(plan.writes, profile::Backup::First);
    // Two files cannot be replaced in one step: both are checked first, and should the icon
    // file still refuse its part the settings get back their bytes, so that no button ends up
    // with another's picture.
    return profile::writeTogether(settings, plan.writes, icons, plan.iconWrites,
                                  profile::Backup::First);
}

} // namespace vnovla::exchange
