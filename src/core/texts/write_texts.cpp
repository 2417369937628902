/*
 * Turns a refused profile write into a message that names the field, button or page the user
 * edited, and shows that message. writeFailure looks up the entry's section in a table of whole
 * sentences. It picks the sentence by the write's code and by how much of the place the caller
 * wants named, then fills in the page, the slot and the byte limit. Entries outside the table, and
 * codes other than a line break, an overlong value or a cut, keep the write's own text.
 */
#include "texts/write_texts.h"

#include "platform/dialogs.h"
#include "profile/profile_file.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace vnovla::texts {

namespace {

// Letter case is ignored byte by byte through tolower, so "title" matches "Title". The
// four-iterator std::equal also requires equal lengths.
bool sameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// An empty key counts as not a number, so it never gets a sentence.
bool digitsOnly(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// The sentences for one stored value, whole, so that each language can order its words:
// indexed by RefusalNaming. A button's are filled with its slot (Button) or its page and
// slot (PageAndButton), a title's with its page, then the byte limit where there is one.
struct Sentences
{
    // The profile section these sentences describe, matched against the refused entry regardless
    // of case.
    std::string_view section;
    bool title; // named by its page alone
    // For a title the Button and PageAndButton sentences are the same, because a title has only
    // its page to name.
    const char* lineBreak[3];
    const char* tooLong[3];
    const char* wouldCut; // always names the page: it is another value than the one saved
};

// clang-format off
constexpr Sentences kSentences[] = {
    {"Path", false,
     {VNOVLA_TEXT("「登録するパス」に改行が含まれているため保存できません。改行を取り除いてください。"),
      VNOVLA_TEXT("ボタン %1 の「登録するパス」に改行が含まれているため保存できません。改行を取り除いてください。"),
      VNOVLA_TEXT("ページ %1 のボタン %2 の「登録するパス」に改行が含まれているため保存できません。改行を取り除いてください。")},
     {VNOVLA_TEXT("「登録するパス」が長すぎるため保存できません（%1バイトまで）。"),
      VNOVLA_TEXT("ボタン %1 の「登録するパス」が長すぎるため保存できません（%2バイトまで）。"),
      VNOVLA_TEXT("ページ %1 のボタン %2 の「登録するパス」が長すぎるため保存できません（%3バイトまで）。")},
     VNOVLA_TEXT("保存するとファイルが UTF-8 に切り替わり、ページ %1 のボタン %2 の「登録するパス」が長すぎて読み返せなくなるため保存できません（%3バイトまで）。")},
    {"PopUp", false,
     {VNOVLA_TEXT("「オンマウスで表示するテキスト」に改行が含まれているため保存できません。改行を取り除いてください。"),
      VNOVLA_TEXT("ボタン %1 の「オンマウスで表示するテキスト」に改行が含まれているため保存できません。改行を取り除いてください。"),
      VNOVLA_TEXT("ページ %1 のボタン %2 の「オンマウスで表示するテキスト」に改行が含まれているため保存できません。改行を取り除いてください。")},
     {VNOVLA_TEXT("「オンマウスで表示するテキスト」が長すぎるため保存できません（%1バイトまで）。"),
      VNOVLA_TEXT("ボタン %1 の「オンマウスで表示するテキスト」が長すぎるため保存できません（%2バイトまで）。"),
      VNOVLA_TEXT("ページ %1 のボタン %2 の「オンマウスで表示するテキスト」が長すぎるため保存できません（%3バイトまで）。")},
     VNOVLA_TEXT("保存するとファイルが UTF-8 に切り替わり、ページ %1 のボタン %2 の「オンマウスで表示するテキスト」が長すぎて読み返せなくなるため保存できません（%3バイトまで）。")},
    {"IconPath", false,
     {VNOVLA_TEXT("「アイコンファイルのパス」に改行が含まれているため保存できません。改行を取り除いてください。"),
      VNOVLA_TEXT("ボタン %1 の「アイコンファイルのパス」に改行が含まれているため保存できません。改行を取り除いてください。"),
      VNOVLA_TEXT("ページ %1 のボタン %2 の「アイコンファイルのパス」に改行が含まれているため保存できません。改行を取り除いてください。")},
     {VNOVLA_TEXT("「アイコンファイルのパス」が長すぎるため保存できません（%1バイトまで）。"),
      VNOVLA_TEXT("ボタン %1 の「アイコンファイルのパス」が長すぎるため保存できません（%2バイトまで）。"),
      VNOVLA_TEXT("ページ %1 のボタン %2 の「アイコンファイルのパス」が長すぎるため保存できません（%3バイトまで）。")},
     VNOVLA_TEXT("保存するとファイルが UTF-8 に切り替わり、ページ %1 のボタン %2 の「アイコンファイルのパス」が長すぎて読み返せなくなるため保存できません（%3バイトまで）。")},
    {"Title", true,
     {VNOVLA_TEXT("「ページタイトル」に改行が含まれているため保存できません。改行を取り除いてください。"),
      VNOVLA_TEXT("ページ %1 の「ページタイトル」に改行が含まれているため保存できません。改行を取り除いてください。"),
      VNOVLA_TEXT("ページ %1 の「ページタイトル」に改行が含まれているため保存できません。改行を取り除いてください。")},
     {VNOVLA_TEXT("「ページタイトル」が長すぎるため保存できません（%1バイトまで）。"),
      VNOVLA_TEXT("ページ %1 の「ページタイトル」が長すぎるため保存できません（%2バイトまで）。"),
      VNOVLA_TEXT("ページ %1 の「ページタイトル」が長すぎるため保存できません（%2バイトまで）。")},
     VNOVLA_TEXT("保存するとファイルが UTF-8 に切り替わり、ページ %1 の「ページタイトル」が長すぎて読み返せなくなるため保存できません（%2バイトまで）。")},
};
// clang-format on

// The refused entry's sentences, or none for an entry the user does not know by a field.
const Sentences* sentencesFor(const profile::WriteStatus& status)
{
    // Only the first row whose section matches decides. A key that is not all digits, or a button
    // key of one digit with no page before it, gives no sentences, and the write's own text is
    // shown.
    const std::string& key = status.key();
    for (const Sentences& sentences : kSentences) {
        if (!sameName(status.section(), sentences.section))
            continue;
        // A button's entry key is the page number followed by the slot digit.
        if (!digitsOnly(key) || (!sentences.title && key.size() < 2))
            return nullptr;
        return &sentences;
    }
    return nullptr;
}

Text named(const char* source, const Sentences& sentences, const std::string& key,
           RefusalNaming naming)
{
    Text text(source);
    if (sentences.title) {
        // A title's key is its page number alone, so the whole key becomes %1.
        if (naming != RefusalNaming::Field)
            text.arg(key);
        return text;
    }
    // For key "123" the page is "12" and the slot is "3". sentencesFor guarantees at least two
    // digits, so the page is never empty.
    const std::string page = key.substr(0, key.size() - 1);
    const std::string slot = key.substr(key.size() - 1);
    // The order of the arg calls fixes the numbering. With PageAndButton the page is %1 and the
    // slot is %2. With Button the slot is %1. With Field neither is added, so the caller's byte
    // limit becomes %1.
    if (naming == RefusalNaming::PageAndButton)
        text.arg(page);
    if (naming != RefusalNaming::Field)
        text.arg(slot);
    return text;
}

} // namespace

Text writeFailure(const profile::WriteStatus& status, RefusalNaming naming)
{
    using Code = profile::WriteStatus::Code;
    const Sentences* sentences = sentencesFor(status);
    if (!sentences)
        return status.text();
    // The enumerators Field, Button and PageAndButton, as 0..2, index the three-sentence arrays,
    // so their order must follow the arrays' order.
    const auto index = static_cast<std::size_t>(naming);
    switch (status.code()) {
    case Code::InvalidValue:
        return named(sentences->lineBreak[index], *sentences, status.key(), naming);
    case Code::TooLong:
        return named(sentences->tooLong[index], *sentences, status.key(), naming)
            .arg(profile::kMaxValueBytes);
    case Code::WouldCut:
        // WouldCut always names the page and the slot, whatever naming was asked for. So "1203"
        // fills page "120", slot "3", then the limit as %3. A title fills its page and the limit
        // as %1 and %2.
        return named(sentences->wouldCut, *sentences, status.key(), RefusalNaming::PageAndButton)
            .arg(profile::kMaxValueBytes);
    // These codes have no sentence of their own and fall through to the write's text.
    case Code::Ok:
    case Code::InvalidName:
    case Code::Unconvertible:
    case Code::Io:
    case Code::Busy:
        break;
    }
    return status.text();
}

bool reportWrite(platform::Dialogs& dialogs, const profile::WriteStatus& status,
                 RefusalNaming naming, std::string_view caption)
{
    // An ok status shows nothing and lets the caller carry on.
    if (status.ok())
        return true;
    dialogs.message(writeFailure(status, naming), std::string(caption),
                    platform::DialogIcon::Critical);
    return false;
}

} // namespace vnovla::texts
