// A text's values are filled in once, wherever they come from, and a refused value is named
// as the window that refuses it knows it.

#include "texts/text.h"
#include "texts/write_texts.h"

#include "fakes/fake_dialogs.h"

#include <gtest/gtest.h>

namespace vnovla::texts {
namespace {

TEST(Text, fillsEachValueOnceAndKeepsWhatIsNotAValue)
{
    const struct
    {
        Text text;
        const char* japanese;
    } rows[] = {
        {Text("Page %1 を追加").arg(12), "Page 12 を追加"},
        {Text("%2 と %1").arg("a").arg("b"), "b と a"},
        // A value holding "%1" (a path may) is not filled again.
        {Text("「%1」（%2）").arg("/tmp/%2%1").arg("x"), "「/tmp/%2%1」（x）"},
        // A per cent sign that names no value stays: "CPU使用率 %1%".
        {Text("CPU %1% %3 100%").arg(42), "CPU 42% %3 100%"},
        {Text("%1: %2").arg(Text("保存できません")).arg(Text("%1件").arg(3)),
         "保存できません: 3件"},
        {Text::verbatim("%1 stays"), "%1 stays"},
        {Text(""), ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.text.japanese(), row.japanese) << row.text.source();
    // A value made from a number or a path is shown as it is; a value made from a text is one.
    EXPECT_TRUE(Text("%1").arg(3).values().front().isVerbatim());
    EXPECT_FALSE(Text("%1").arg(Text("語")).values().front().isVerbatim());
}

TEST(WriteTexts, aRefusedValueIsNamedAsTheWindowKnowsItAndAnyOtherFailureKeepsItsText)
{
    using Code = profile::WriteStatus::Code;
    const struct
    {
        Code code;
        const char* section;
        const char* key;
        RefusalNaming naming;
        const char* japanese;
    } rows[] = {
        {Code::InvalidValue, "Path", "123", RefusalNaming::Button,
         "ボタン 3 "
         "の「登録するパス」に改行が含まれているため保存できません。改行を取り除いてください。"},
        {Code::TooLong, "popup", "123", RefusalNaming::PageAndButton,
         "ページ 12 のボタン 3 の「オンマウスで表示するテキスト」が長すぎるため保存できません（"
         "1023バイトまで）。"},
        {Code::TooLong, "IconPath", "05", RefusalNaming::Field,
         "「アイコンファイルのパス」が長すぎるため保存できません（1023バイトまで）。"},
        {Code::TooLong, "Title", "7", RefusalNaming::Button,
         "ページ 7 の「ページタイトル」が長すぎるため保存できません（1023バイトまで）。"},
        // Another value than the one saved: named with its page whatever the window.
        {Code::WouldCut, "Path", "45", RefusalNaming::Field,
         "保存するとファイルが UTF-8 に切り替わり、ページ 4 のボタン 5 の「登録するパス」が長すぎて"
         "読み返せなくなるため保存できません（1023バイトまで）。"},
        {Code::TooLong, "Window", "Left", RefusalNaming::Button, "元の文"},
        {Code::TooLong, "Path", "x1", RefusalNaming::Button, "元の文"},
        {Code::Io, "Path", "12", RefusalNaming::Button, "元の文"},
    };
    for (const auto& row : rows) {
        const auto status = profile::WriteStatus::failure(row.code, "元の文", row.section, row.key);
        EXPECT_EQ(writeFailure(status, row.naming).japanese(), row.japanese)
            << row.section << " " << row.key;
    }
}

TEST(WriteTexts, aFailedWriteIsShownOnceAndASuccessfulOneNotAtAll)
{
    test::FakeDialogs dialogs;
    EXPECT_TRUE(reportWrite(dialogs, {}, RefusalNaming::Button, "VESKA NOVLA"));
    EXPECT_TRUE(dialogs.messages.empty());
    const auto failed = profile::WriteStatus::failure(
        profile::WriteStatus::Code::Io,
        Text("「%1」を元に戻せませんでした（%2）。").arg("/p").arg(Text("使用中です")));
    EXPECT_FALSE(reportWrite(dialogs, failed, RefusalNaming::Button, "VESKA NOVLA"));
    ASSERT_EQ(dialogs.messages.size(), 1U);
    EXPECT_EQ(dialogs.messages[0].text, "「/p」を元に戻せませんでした（使用中です）。");
    EXPECT_EQ(dialogs.messages[0].caption, "VESKA NOVLA");
    EXPECT_EQ(dialogs.messages[0].icon, platform::DialogIcon::Critical);
    EXPECT_EQ(dialogs.shown.back(), failed.text()) << "handed over untranslated, with its values";
}

} // namespace
} // namespace vnovla::texts
