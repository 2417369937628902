#include "find/button_index.h"
#include "find/matching.h"
#include "find/text_folding.h"
#include "profile/profile_store.h"
#include "support/bytes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vnovla::find {
namespace {

// ---- Folding --------------------------------------------------------------------------------

TEST(TextFolding, widthCaseAndKanaDifferencesFoldAway)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ﾒﾓ", "めも"},               // half-width katakana
        {"メモ帳", "めも帳"},         // full-width katakana, kanji unchanged
        {"めも", "めも"},             // hiragana stays
        {"ﾃﾞｽｸﾄｯﾌﾟ", "ですくとっぷ"}, // voiced marks join their letters
        {"ＡＢＣ１２", "abc12"},      // full-width Latin and digits
        {"Firefox", "firefox"},
        {"Straße", "strasse"}, // case folding, not just lower case
        {"①", "1"},            // compatibility forms
        {"ヴ", "ゔ"},
        {"ヷ", "ヷ"}, // no hiragana twin
        {"a\xff"
         "b",
         "a\xef\xbf\xbd"
         "b"}, // a broken byte counts as U+FFFD
        {"\x82\xa0", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"", ""},
    };
    for (const auto& [text, folded] : cases)
        EXPECT_EQ(foldForMatching(text), folded) << text;
}

// ---- Matching one word -------------------------------------------------------------------------

TEST(Matching, wordStartsBeatSubstringsWhichBeatScatteredLetters)
{
    struct Case
    {
        std::string text;
        std::string word;
        std::optional<MatchKind> kind;
    };
    const std::vector<Case> cases = {
        {"firefox", "fire", MatchKind::WordStart},
        {"firefox", "firefox", MatchKind::WordStart},
        {"mozilla firefox", "fire", MatchKind::WordStart},
        {"tool-box.desktop", "box", MatchKind::WordStart},
        {"/usr/bin/", "bin", MatchKind::WordStart},
        {"firefox", "fox", MatchKind::Substring},
        {"めも帳", "も帳", MatchKind::Substring},
        {"firefox", "ffx", MatchKind::Scattered},
        {"めも帳", "め帳", MatchKind::Scattered},
        {"firefox", "xof", std::nullopt},
        {"fire", "firefox", std::nullopt},
        {"firefox", "", std::nullopt},
        // A later word start wins over an earlier substring.
        {"boxed box", "box", MatchKind::WordStart},
        {"xbox box", "box", MatchKind::WordStart},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchWord(c.text, c.word), c.kind) << c.text << " / " << c.word;
}

TEST(Matching, everyWordMustMatchAndTheWorstCounts)
{
    const std::string lines = foldedLines({"メモ帳", "mousepad.desktop", "/usr/share/", "道具"});
    struct Case
    {
        std::string typed;
        std::optional<MatchKind> kind;
    };
    const std::vector<Case> cases = {
        {"ﾒﾓ", MatchKind::WordStart},
        {"めも", MatchKind::WordStart},
        {"MOUSE", MatchKind::WordStart},
        {"desktop", MatchKind::WordStart}, // after the dot
        {"share", MatchKind::WordStart},   // the folder
        {"道具", MatchKind::WordStart},    // the page title
        {"めも pad", MatchKind::Substring},
        {"めも mpd", MatchKind::Scattered},
        {"めも　ｍｏｕｓｅ", MatchKind::WordStart}, // a full-width blank parts words too
        {"めも xyz", std::nullopt},
        // Scattered letters stay within one text: "帳" ends the tooltip, "m" starts the name.
        {"帳m", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchLines(Query(c.typed), lines), c.kind) << c.typed;
}

TEST(Matching, absurdQueriesMatchNothingQuickly)
{
    const std::string lines = foldedLines({"a", "b"});
    EXPECT_FALSE(matchLines(Query(std::string(10000, 'a')), lines));
    EXPECT_FALSE(Query(std::string(10000, 'a')).blank());
    EXPECT_TRUE(Query(" \t　").blank());
    std::string manyWords;
    for (int word = 0; word < 5000; ++word)
        manyWords += "a" + std::to_string(word) + " ";
    EXPECT_TRUE(Query(manyWords).empty());
    // Repeated words count once.
    std::string repeated;
    for (int word = 0; word < 1000; ++word)
        repeated += "a ";
    EXPECT_EQ(Query(repeated).words(), std::vector<std::string>{"a"});
}

// ---- The index over a profile -------------------------------------------------------------------

class ButtonIndexTest : public ::testing::Test
{
protected:
    void write(const std::string& settings) { test::writeBytes(dir / "Vnovla.ini", settings); }

    // The hits as "page-slot" in their order.
    std::vector<std::string> found(const std::string& typed)
    {
        index.update(store);
        std::vector<std::string> keys;
        for (const Hit& hit : index.search(Query(typed))) {
            const IndexedButton& button = index.buttons()[hit.button];
            keys.push_back(std::to_string(button.page) + "-" + std::to_string(button.slot));
        }
        return keys;
    }

    test::TempDir dir;
    profile::ProfileStore store{dir.path()};
    ButtonIndex index;
};

TEST_F(ButtonIndexTest, ranksByKindThenPageAndSlot)
{
    write("[Window]\nPage=20\n"
          "[Path]\n"
          "125=/opt/box/xbox\n" // substring in its file name, folder is a word start
          "31=/usr/bin/notes\n"
          "30=/usr/bin/boxer\n" // word start, page 3
          "07=/usr/bin/abox\n"  // substring, page 0
          "09=/usr/bin/bxo\n"
          "192=/usr/bin/b_o_x\n" // scattered
          "[PopUp]\n31=Box of notes\n");
    EXPECT_EQ(found("box"), (std::vector<std::string>{"3-0", "3-1", "12-5", "0-7", "19-2"}));
}

TEST_F(ButtonIndexTest, findsByTooltipFileNameFolderAndPageTitleWhateverTheWidthOrScript)
{
    // CP932: "メモ帳" as the tooltip of page 700 slot 3, "ﾂｰﾙ" as the title of page 5.
    write("[Window]\r\nPage=1000\r\n[Title]\r\n5=\xc2\xb0\xd9\r\n"
          "[Path]\r\n7003=/usr/bin/mousepad\r\n51=/home/u/\x95\xb6\x8f\x91/plan.ods\r\n"
          "[PopUp]\r\n7003=\x83\x81\x83\x82\x92\xa0\r\n");
    EXPECT_EQ(found("ﾒﾓ"), std::vector<std::string>{"700-3"});
    EXPECT_EQ(found("めも"), std::vector<std::string>{"700-3"});
    EXPECT_EQ(found("MOUSEPAD"), std::vector<std::string>{"700-3"});
    EXPECT_EQ(found("文書"), std::vector<std::string>{"5-1"});   // the folder
    EXPECT_EQ(found("つーる"), std::vector<std::string>{"5-1"}); // the page title
    EXPECT_EQ(found(""), std::vector<std::string>{});
}

TEST_F(ButtonIndexTest, leavesOutFreeSlotsPagesBeyondTheLastAndForeignKeys)
{
    write("[Window]\nPage=3\n[Path]\n"
          "00=/bin/tool\n01= \n02=\n"     // cleared and empty slots
          "40=/bin/tool\n"                // a page beyond the last
          "007=/bin/tool\nx1=/bin/tool\n" // no key a button reads
          "[PopUp]\n01=tool\n");
    EXPECT_EQ(found("tool"), std::vector<std::string>{"0-0"});
}

TEST_F(ButtonIndexTest, brokenBytesInATooltipMatchNothingButLeaveTheRestFound)
{
    write("[Window]\nPage=1\n[Path]\n00=/bin/a\n01=/bin/b\n"
          "[PopUp]\n00=\x83\xff\x83\x81\n01=\x83\x81\x83\x82\n");
    EXPECT_EQ(found("め"), (std::vector<std::string>{"0-1", "0-0"}));
    EXPECT_EQ(found("めも"), std::vector<std::string>{"0-1"});
}

TEST_F(ButtonIndexTest, isBuiltAgainOnlyWhenTheFileChanged)
{
    write("[Path]\n00=/bin/alpha\n");
    EXPECT_TRUE(index.update(store));
    EXPECT_FALSE(index.update(store));
    EXPECT_EQ(found("alpha"), std::vector<std::string>{"0-0"});
    // Another program (vnovla-profile, say) registers a button a moment later.
    profile::ProfileStore other(dir.path());
    ASSERT_TRUE(other.WriteSetting("Path", "11", "/bin/beta").ok());
    EXPECT_EQ(found("beta"), std::vector<std::string>{"1-1"});
    // The launcher's own write counts as well.
    ASSERT_TRUE(store.WriteSetting("PopUp", "00", "gamma").ok());
    EXPECT_EQ(found("gamma"), std::vector<std::string>{"0-0"});
    std::filesystem::remove(dir / "Vnovla.ini");
    EXPECT_EQ(found("alpha"), std::vector<std::string>{});
}

} // namespace
} // namespace vnovla::find
