/*
 * Turns a refused profile write into a message that names the value by its field and page, as the
 * user sees it. name recognises a page title in section "Title", or a button field in one of three
 * sections, from the entry key, and writeRefusal wraps the result in the text for the refusal's
 * code. Any code or value it cannot name falls back to the write's own message.
 */
#include "pages/write_refusal.h"

#include "pages/launcher_services.h"
#include "platform/dialogs.h"
#include "profile/profile_file.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace vnovla::pages {

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    // Both ranges are given, so names of different length are unequal; letters compare without
    // case, byte by byte.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool digitsOnly(std::string_view text)
{
    // An empty key is not a number.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

struct Named
{
    std::string owner; // "ページ 1 のボタン 2 の", or empty where the field is enough
    std::string field;
};

std::optional<Named> name(const profile::WriteStatus& status, RefusalNaming naming)
{
    struct Field
    {
        std::string_view section;
        std::string_view name;
    };
    static constexpr Field kButtonFields[] = {
        {"Path", "登録するパス"},
        {"PopUp", "オンマウスで表示するテキスト"},
        {"IconPath", "アイコンファイルのパス"},
    };
    const std::string& key = status.key();
    // A "Title" entry is named for any numeric key, even one digit; the page number is the key
    // itself.
    if (sameName(status.section(), "Title") && digitsOnly(key)) {
        return Named{naming == RefusalNaming::Field ? "" : "ページ " + key + " の",
                     "ページタイトル"};
    }
    // A button key needs at least two digits, the page and the slot: key "123" gives page "12" and
    // slot "3".
    if (!digitsOnly(key) || key.size() < 2)
        return std::nullopt;
    for (const Field& field : kButtonFields) {
        if (!sameName(status.section(), field.section))
            continue;
        // The entry key is the page number followed by the slot digit.
        const std::string page = key.substr(0, key.size() - 1);
        const std::string slot = key.substr(key.size() - 1);
        switch (naming) {
        case RefusalNaming::Field:
            return Named{"", std::string(field.name)};
        case RefusalNaming::Button:
            return Named{"ボタン " + slot + " の", std::string(field.name)};
        case RefusalNaming::PageAndButton:
            // Built once, on the way out of the loop.
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation)
            return Named{"ページ " + page + " のボタン " + slot + " の", std::string(field.name)};
        }
    }
    return std::nullopt;
}

} // namespace

std::string writeRefusal(const profile::WriteStatus& status, RefusalNaming naming)
{
    using Code = profile::WriteStatus::Code;
    // The byte limit shown with both length refusals, from kMaxValueBytes.
    const std::string limit = "（" + std::to_string(profile::kMaxValueBytes) + "バイトまで）。";
    switch (status.code()) {
    case Code::InvalidValue:
        if (const auto named = name(status, naming))
            return named->owner + "「" + named->field +
                   "」に改行が含まれているため保存できません。改行を取り除いてください。";
        break;
    case Code::TooLong:
        if (const auto named = name(status, naming))
            return named->owner + "「" + named->field + "」が長すぎるため保存できません" + limit;
        break;
    case Code::WouldCut:
        // Another value than the one being saved: always named with its page.
        if (const auto named = name(status, RefusalNaming::PageAndButton))
            return "保存するとファイルが UTF-8 に切り替わり、" + named->owner + "「" +
                   named->field + "」が長すぎて読み返せなくなるため保存できません" + limit;
        break;
    // These codes are not worded here; they keep the write's own message.
    case Code::Ok:
    case Code::InvalidName:
    case Code::Unconvertible:
    case Code::Io:
    case Code::Busy:
        break;
    }
    return status.message();
}

bool reportLauncherWrite(platform::Dialogs& dialogs, const profile::WriteStatus& status)
{
    if (status.ok())
        return true;
    // Shown as a critical dialog under the application title; the caller learns of the failure
    // from false.
    dialogs.message(writeRefusal(status, RefusalNaming::Button), std::string(kApplicationTitle),
                    platform::DialogIcon::Critical);
    return false;
}

} // namespace vnovla::pages
