/*
 * Tests the launcher's page list: the popup that edits the current page's title, adding a page
 * after the highest one, and deleting the highest page. Each test starts the fixture from settings
 * text, then drives the cursor page's event handlers or the generic menu command. It then checks
 * the exact settings bytes written, the dialogs raised and what the view was told to show. Answers
 * to confirmation questions are queued with setNextAnswer before the handler that asks.
 */
#include "launcher_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vnovla {
namespace {

using pages::KeyHandling;
using pages::PopupControl;
using pages::PopupState;
using platform::Answer;

constexpr int kEnter = pages::kEnterKey;
constexpr int kEscape = pages::kEscapeKey;

// ---- The title editor -------------------------------------------------------------------------

class TitleEditorTest : public test::LauncherFixture
{
protected:
    // Five pages with page 2 current and titled "Old", so the editor reads and writes key "2" of
    // [Title].
    void SetUp() override { start("[Window]\nPage=5\nNow=2\n[Title]\n2=Old\n"); }

    // Opens the editor, replaces its text and presses Enter, returning whether Enter was consumed.
    KeyHandling enter(const std::string& text)
    {
        screen->cursor().MnuTitle_Click();
        screen->cursor().TxtTitle_Change(text);
        return screen->cursor().TxtTitle_KeyPress(kEnter);
    }
    PopupState editor() const { return screen->cursor().popupState(PopupControl::TxtTitle); }
};

TEST_F(TitleEditorTest, opensWithTheShownTitleAndClosesThePageNumberBox)
{
    // The page number box is opened first so the test can show that opening the title editor
    // closes it; only the opening click fills the editor.
    screen->cursor().LblNo_DblClick();
    screen->cursor().MnuTitle_Click();
    EXPECT_EQ(view.titleEditorTexts, std::vector<std::string>{"Old"});
    EXPECT_EQ(screen->cursor().popupState(PopupControl::TxtJanp), PopupState::Closed);
    // A second open keeps the text being edited.
    screen->cursor().MnuTitle_Click();
    EXPECT_EQ(view.titleEditorTexts.size(), 1u);
}

TEST_F(TitleEditorTest, enterStoresTheTitleUnderTheCurrentPage)
{
    EXPECT_EQ(enter("開発ツール"), KeyHandling::Consumed);
    EXPECT_EQ(read("Title", "2"), "開発ツール");
    EXPECT_EQ(view.shownTitles, std::vector<std::string>{"開発ツール"});
    EXPECT_EQ(editor(), PopupState::Closed);

    // An empty title is still stored, written as "2=" with nothing after the equals sign.
    enter("");
    EXPECT_EQ(settingsBytes(), "[Window]\nPage=5\nNow=2\n[Title]\n2=\n");
}

TEST_F(TitleEditorTest, escapeKeepsTheOldTitle)
{
    screen->cursor().MnuTitle_Click();
    screen->cursor().TxtTitle_Change("New");
    // Keys other than Enter and Escape go on to the text box untouched.
    EXPECT_EQ(screen->cursor().TxtTitle_KeyPress('x'), KeyHandling::PassedOn);
    EXPECT_EQ(screen->cursor().TxtTitle_KeyPress(kEscape), KeyHandling::Consumed);
    EXPECT_EQ(read("Title", "2"), "Old");
    EXPECT_EQ(editor(), PopupState::Closed);
    EXPECT_TRUE(view.shownTitles.empty());
}

TEST_F(TitleEditorTest, aLineBreakInTheTitleCannotAddAKey)
{
    enter("a\n3=injected\r\nb");
    // Each CR and LF becomes one space, so "\r\n" leaves two spaces and "3=injected" stays inside
    // the value of key 2; no message is raised.
    EXPECT_EQ(settingsBytes(), "[Window]\nPage=5\nNow=2\n[Title]\n2=a 3=injected  b\n");
    EXPECT_TRUE(dialogs.messages.empty());
}

// A title is stored only as it reads back: blanks at its ends and quotes around it stay, and
// one a read would give back cut short is refused with the text left in the editor.
TEST_F(TitleEditorTest, aTitleIsStoredOnlyAsItReadsBack)
{
    EXPECT_EQ(enter(" \"仕事\" "), KeyHandling::Consumed);
    EXPECT_EQ(read("Title", "2"), " \"仕事\" ");
    EXPECT_EQ(view.shownTitles, std::vector<std::string>{" \"仕事\" "});

    const std::string before = settingsBytes();
    // 1024 bytes is one over the 1023-byte limit named in the message, so nothing is written and
    // the editor stays open for correction.
    enter(std::string(1024, 'x'));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "ページ 2 の「ページタイトル」が長すぎるため保存できません（1023バイトまで）。");
    EXPECT_EQ(editor(), PopupState::Open);
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(TitleEditorTest, aRefusedWriteIsReportedOnceAndKeepsTheTextInTheEditor)
{
    // Text that is not UTF-8 is one refusal that even a process allowed to write anywhere
    // meets.
    const std::string before = settingsBytes();
    // 0xFF can never appear in UTF-8, so the write is refused with a Critical message and the view
    // gets no new title.
    enter("bad \xff byte");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, platform::DialogIcon::Critical);
    EXPECT_EQ(editor(), PopupState::Open);
    EXPECT_TRUE(view.shownTitles.empty());
    EXPECT_EQ(settingsBytes(), before);
}

// ---- Adding a page ----------------------------------------------------------------------------

class PageListTest : public test::LauncherFixture
{
};

TEST_F(PageListTest, addingAsksAboutTheNextPageAndShowsIt)
{
    // Page=4 is the highest page, so adding asks about page 5 with No as the default button;
    // answering No leaves the bytes as they were.
    start("[Window]\nPage=4\nNow=1\n");
    dialogs.setNextAnswer(Answer::No);
    screen->cursor().MnuPagePlus_Click();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, "Page 5 を追加してもよろしいですか？");
    EXPECT_EQ(dialogs.questions[0].defaultButton, platform::DefaultButton::Second);
    EXPECT_EQ(settingsBytes(), "[Window]\nPage=4\nNow=1\n");

    dialogs.setNextAnswer(Answer::Yes);
    // The generic AddPage command takes the same path as the menu click. Only Page is rewritten:
    // the file keeps Now=1 while the page shown in memory becomes the new page 5.
    screen->menuItem_Click(pages::LauncherCommand::AddPage);
    EXPECT_EQ(settingsBytes(), "[Window]\nPage=5\nNow=1\n");
    EXPECT_EQ(screen->cursor().highestPage(), 5);
    EXPECT_EQ(screen->cursor().currentPage(), 5);
    EXPECT_EQ(view.highestPage, 5);
    EXPECT_EQ(view.lastFace->pageNumber, "5");
    EXPECT_EQ(button(0).caption, "EMPTY");
}

TEST_F(PageListTest, theThousandthPageIsTheLast)
{
    // From Page=999 one add reaches 1000; the next add asks nothing and shows a Critical message,
    // leaving the highest page at 1000.
    start("[Window]\nPage=999\n");
    dialogs.setNextAnswer(Answer::Yes);
    screen->cursor().MnuPagePlus_Click();
    EXPECT_EQ(screen->cursor().highestPage(), 1000);

    screen->cursor().MnuPagePlus_Click();
    EXPECT_EQ(dialogs.questions.size(), 1u);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "これ以上登録できません");
    EXPECT_EQ(dialogs.messages[0].icon, platform::DialogIcon::Critical);
    EXPECT_EQ(screen->cursor().highestPage(), 1000);
}

// ---- Deleting the last page -------------------------------------------------------------------

TEST_F(PageListTest, deletingAPageWithARegisteredButtonBlanksItsKeysInOneWrite)
{
    // Page 5 owns button keys 50 to 59. Because key 57 holds a path, the question mentions
    // registered buttons. Every Path and PopUp key of the page is then blanked to " " in one
    // write: the existing key in place, the rest appended in order. Now follows the removed
    // current page down to 4.
    start("[Window]\nPage=5\nNow=5\n[Title]\n5=Five\n[Path]\n57=/opt/a\n[PopUp]\n57=A\n"
          "[Icon]\n57=2\n");
    dialogs.setNextAnswer(Answer::Yes);
    screen->cursor().MnuPageDel_Click();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, "Page 5 に登録済ボタンがありますが削除しますか？");
    // "Icon" stays: a page added again later shows nothing without a path.
    EXPECT_EQ(settingsBytes(), "[Window]\nPage=4\nNow=4\n[Title]\n5= \n"
                               "[Path]\n57= \n50= \n51= \n52= \n53= \n54= \n55= \n56= \n58= \n"
                               "59= \n"
                               "[PopUp]\n57= \n50= \n51= \n52= \n53= \n54= \n55= \n56= \n58= \n"
                               "59= \n"
                               "[Icon]\n57=2\n");
    EXPECT_EQ(screen->cursor().highestPage(), 4);
    EXPECT_EQ(screen->cursor().currentPage(), 4);
    EXPECT_EQ(view.highestPage, 4);
    EXPECT_EQ(view.lastFace->pageNumber, "4");
}

TEST_F(PageListTest, deletingAPageWithoutButtonsLeavesTheShownPage)
{
    // The current page 2 is not the deleted page, so it stays shown and is not redrawn. The file
    // still gets Now=4, while with no registered button only the Title key is blanked, appended as
    // a new section.
    start("[Window]\nPage=5\nNow=2\n[Path]\n57= \n");
    const int shown = view.showPageCount;
    dialogs.setNextAnswer(Answer::Yes);
    screen->menuItem_Click(pages::LauncherCommand::DeletePage);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    // A cleared slot (" ") counts as free.
    EXPECT_EQ(dialogs.questions[0].text, "Page 5 は登録ボタンはありません。削除しますか？");
    EXPECT_EQ(settingsBytes(), "[Window]\nPage=4\nNow=4\n[Path]\n57= \n[Title]\n5= \n");
    EXPECT_EQ(screen->cursor().highestPage(), 4);
    EXPECT_EQ(screen->cursor().currentPage(), 2);
    EXPECT_EQ(view.highestPage, 4);
    EXPECT_EQ(view.showPageCount, shown);
}

TEST_F(PageListTest, answeringNoDeletesNothing)
{
    start("[Window]\nPage=5\n");
    // No answer is queued, so the question gets No.
    screen->cursor().MnuPageDel_Click(); // the default answer is No
    EXPECT_EQ(settingsBytes(), "[Window]\nPage=5\n");
    EXPECT_EQ(screen->cursor().highestPage(), 5);
}

TEST_F(PageListTest, theOnlyPageCannotBeDeleted)
{
    // Page=0 means a single page: a message is shown before any question and nothing is written.
    start("[Window]\nPage=0\n");
    dialogs.setNextAnswer(Answer::Yes);
    screen->cursor().MnuPageDel_Click();
    EXPECT_TRUE(dialogs.questions.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, pages::kOnlyPageMessage);
    EXPECT_EQ(settingsBytes(), "[Window]\nPage=0\n");
    EXPECT_EQ(screen->cursor().highestPage(), 0);
}

TEST_F(PageListTest, aPageDeletedAndAddedAgainIsEmptyWithoutTitle)
{
    // After deletion the title and path keys hold " ", so the re-added page 5 shows an empty title
    // and an EMPTY first button.
    start("[Window]\nPage=5\nNow=5\n[Title]\n5=Five\n[Path]\n50=/opt/a\n");
    dialogs.setNextAnswer(Answer::Yes);
    screen->cursor().MnuPageDel_Click();
    dialogs.setNextAnswer(Answer::Yes);
    screen->cursor().MnuPagePlus_Click();
    EXPECT_EQ(view.lastFace->pageNumber, "5");
    EXPECT_EQ(view.lastFace->title, "");
    EXPECT_EQ(button(0).caption, "EMPTY");
}

TEST_F(PageListTest, addingAndDeletingCloseThePopUps)
{
    start("[Window]\nPage=5\n");
    // No answers are queued, so both questions get No; the popups still close although no page is
    // added or deleted.
    screen->cursor().LblNo_DblClick();
    screen->cursor().MnuPagePlus_Click();
    EXPECT_EQ(screen->cursor().popupState(PopupControl::TxtJanp), PopupState::Closed);
    screen->cursor().MnuTitleJanp_Click();
    screen->cursor().MnuPageDel_Click();
    EXPECT_EQ(screen->cursor().popupState(PopupControl::LstJanp), PopupState::Closed);
}

} // namespace
} // namespace vnovla
