/*
 * Tests the launcher's page navigation: the parser that turns typed text into a page number, the
 * page-number box, and the title list. The readPageNumber table runs every case against a last
 * page of 5 and fixes the rounding, comparison and rejection rules. The box and list tests drive
 * the cursor handlers on a LauncherFixture. Through the fake view and dialogs they check which
 * page is shown, whether each popup is open and where focus goes. The box is opened by a double
 * click on the page label before any text is set, which the type helper does in that order.
 */
#include "pages/page_number.h"

#include "launcher_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vnovla {
namespace {

using pages::KeyHandling;
using pages::PageNumberEntry;
using pages::PageNumberKind;
using pages::PopupControl;
using pages::PopupState;
using platform::Answer;

// Enter and Escape are the only keys the box and list handlers are shown to consume; other keys
// come back as PassedOn.
constexpr int kEnter = pages::kEnterKey;
constexpr int kEscape = pages::kEscapeKey;

// ---- Typed page numbers ---------------------------------------------------------------------

TEST(PageNumber, typedTextAgainstPagesZeroToFive)
{
    struct Row
    {
        std::string text;
        PageNumberEntry expected;
    };
    // A default-constructed entry is the result for text that is not a page at all.
    const PageNumberEntry notAPage{};
    // A beyond result carries the last page, 5, so the caller can offer that page instead.
    const PageNumberEntry beyond{PageNumberKind::BeyondLastPage, 5};
    const auto page = [](int number) { return PageNumberEntry{PageNumberKind::Page, number}; };
    // Values far past any int, such as 9999999999 or a 1 followed by 400 zeros, still come back as
    // beyond the last page rather than failing.
    const std::vector<Row> rows = {
        {"3", page(3)},
        {"0", page(0)},
        {"00003", page(3)},
        {"+2", page(2)},
        {"  4  ", page(4)},
        {"\t1", page(1)},
        // Halves go to the even neighbour; anything past the half rounds up.
        {"2.5", page(2)},
        {"3.5", page(4)},
        {"0.5", page(0)},
        {"2.50001", page(3)},
        {"2.4999", page(2)},
        {"3.", page(3)},
        {".6", page(1)},
        // Compared before rounding: 5.2 is beyond page 5 although it rounds to 5.
        {"5", page(5)},
        {"5.000", page(5)},
        {"5.2", beyond},
        {"7", beyond},
        {"  7  ", beyond},
        {"9999999999", beyond},
        {"1" + std::string(400, '0'), beyond},
        // Zero with a sign is still page 0; only what rounds below 0 is not a page.
        {"-0", page(0)},
        {"-0.5", page(0)},
        {"-0.6", notAPage},
        {"-1", notAPage},
        {"-99999999999", notAPage},
        // Full-width input from a Japanese input method means the same number.
        {"０３", page(3)},
        {"３．５", page(4)},
        {"\u3000２\u3000", page(2)},
        {"－１", notAPage},
        // An exponent moves the point, as in any double-precision number text.
        {"1e1", beyond},
        {"1e0", page(1)},
        {"25e-1", page(2)},
        {"5E-1", page(0)},
        {"-6e-1", notAPage},
        {"1e999999999", beyond},
        {"0e999999999", page(0)},
        {"7e-999999999", page(0)},
        {"1e", notAPage},
        {"e1", notAPage},
        {"1e1.5", notAPage},
        // Anything that is not a decimal number is not a page.
        {"", notAPage},
        {"   ", notAPage},
        {"abc", notAPage},
        {"0x3", notAPage},
        {"1 2", notAPage},
        {"3a", notAPage},
        {"-", notAPage},
        {".", notAPage},
        {"1,5", notAPage},
        {"inf", notAPage},
        {"nan", notAPage},
    };
    // The text is printed in quotes on failure so leading and trailing blanks stay visible.
    for (const auto& row : rows)
        EXPECT_EQ(pages::readPageNumber(row.text, 5), row.expected) << '"' << row.text << '"';
}

// With 1000 as the last page there are 1001 pages, 0 to 1000. 999.5 is a half and goes to the even
// 1000. 1000.1 rounds to 1000 but is compared first, so it is beyond, as 5.2 is above.
TEST(PageNumber, theThousandthPageIsReachable)
{
    EXPECT_EQ(pages::readPageNumber("1000", 1000), (PageNumberEntry{PageNumberKind::Page, 1000}));
    EXPECT_EQ(pages::readPageNumber("999.5", 1000), (PageNumberEntry{PageNumberKind::Page, 1000}));
    EXPECT_EQ(pages::readPageNumber("1e3", 1000), (PageNumberEntry{PageNumberKind::Page, 1000}));
    EXPECT_EQ(pages::readPageNumber("1000.1", 1000),
              (PageNumberEntry{PageNumberKind::BeyondLastPage, 1000}));
    EXPECT_EQ(pages::readPageNumber("10000", 1000),
              (PageNumberEntry{PageNumberKind::BeyondLastPage, 1000}));
}

// ---- The page-number box ----------------------------------------------------------------------

class PageNumberBoxTest : public test::LauncherFixture
{
protected:
    // The fixture starts with 5 as the last page and page 1 shown, so any jump away from 1 is
    // visible.
    void SetUp() override { start("[Window]\nPage=5\nNow=1\n"); }

    // Opens the box through a double click on the page label, then sets its text as if the user
    // had typed it.
    void type(const std::string& text)
    {
        screen->cursor().LblNo_DblClick();
        screen->cursor().TxtJanp_Change(text);
    }
    PopupState box() const { return screen->cursor().popupState(PopupControl::TxtJanp); }
};

// The box is filled once with the current page, "1".
TEST_F(PageNumberBoxTest, opensWithTheCurrentPageNumber)
{
    screen->cursor().LblNo_DblClick();
    EXPECT_EQ(view.pageNumberBoxTexts, std::vector<std::string>{"1"});
    EXPECT_EQ(box(), PopupState::Open);
}

// The focus count is taken after typing, so only the focus change caused by Enter is counted. No
// question is asked because 3 does not pass the last page.
TEST_F(PageNumberBoxTest, enterOnAnExistingPageShowsItClosesTheBoxAndFocusesTheScrollBar)
{
    type("3");
    const int focus = view.focusCount;
    EXPECT_EQ(screen->cursor().TxtJanp_KeyPress(kEnter), KeyHandling::Consumed);
    EXPECT_EQ(screen->cursor().currentPage(), 3);
    EXPECT_EQ(view.lastFace->pageNumber, "3");
    EXPECT_EQ(view.currentPage, 3);
    EXPECT_EQ(box(), PopupState::Closed);
    EXPECT_EQ(view.focusCount, focus + 1);
    EXPECT_TRUE(dialogs.questions.empty());
}

// While the box is open, a double click on the label or on the box acts like Enter. "2.5" goes to
// the even 2 and "3.5" to 4. The second type call reopens the box, which the first jump closed.
TEST_F(PageNumberBoxTest, doubleClicksJumpWhenTheBoxIsOpen)
{
    type("2.5");
    screen->cursor().LblNo_DblClick();
    EXPECT_EQ(screen->cursor().currentPage(), 2);

    type("3.5");
    screen->cursor().TxtJanp_DblClick();
    EXPECT_EQ(screen->cursor().currentPage(), 4);
    EXPECT_EQ(box(), PopupState::Closed);
}

// 1e1 is 10, past the last page 5, so Enter asks first, with the second button as the default.
TEST_F(PageNumberBoxTest, aNumberBeyondTheLastPageAsksAboutTheLastPage)
{
    type("1e1");
    dialogs.setNextAnswer(Answer::No);
    screen->cursor().TxtJanp_KeyPress(kEnter);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, "全ページ数は 5 です。5 ページ目を表示しますか？");
    EXPECT_EQ(dialogs.questions[0].defaultButton, platform::DefaultButton::Second);
    // No: the box stays open with the text, ready to be corrected.
    EXPECT_EQ(screen->cursor().currentPage(), 1);
    EXPECT_EQ(box(), PopupState::Open);

    // Answering Yes on a second Enter shows the last page and closes the box.
    dialogs.setNextAnswer(Answer::Yes);
    screen->cursor().TxtJanp_KeyPress(kEnter);
    EXPECT_EQ(screen->cursor().currentPage(), 5);
    EXPECT_EQ(view.lastFace->pageNumber, "5");
    EXPECT_EQ(box(), PopupState::Closed);
}

// Each text here is "not a page" in the parser table. Enter closes the box, shows no page
// (showPageCount is unchanged) and raises no dialog.
TEST_F(PageNumberBoxTest, textThatIsNoPageClosesTheBoxQuietly)
{
    for (const std::string text : {"abc", "", "-1", "1e"}) {
        type(text);
        const int shown = view.showPageCount;
        screen->cursor().TxtJanp_KeyPress(kEnter);
        EXPECT_EQ(screen->cursor().currentPage(), 1) << text;
        EXPECT_EQ(view.showPageCount, shown) << text;
        EXPECT_EQ(box(), PopupState::Closed) << text;
    }
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

// A key other than Enter or Escape is left to the text box. The form-level key handler then
// launches nothing while the box is open.
TEST_F(PageNumberBoxTest, escapeClosesAndOtherKeysAreTypedAsUsual)
{
    type("4");
    EXPECT_EQ(screen->cursor().TxtJanp_KeyPress('4'), KeyHandling::PassedOn);
    // A digit typed into the open box is text, not a launch.
    screen->buttons().Form_KeyPress('4');
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(screen->cursor().TxtJanp_KeyPress(kEscape), KeyHandling::Consumed);
    EXPECT_EQ(box(), PopupState::Closed);
    EXPECT_EQ(screen->cursor().currentPage(), 1);
}

// ---- The title list ---------------------------------------------------------------------------

class TitleListTest : public test::LauncherFixture
{
protected:
    // Page=3 gives four pages, 0 to 3, with page 2 current. Page 1 has a title, and page 3 has
    // only a blank.
    void SetUp() override { start("[Window]\nPage=3\nNow=2\n[Title]\n1=Tools\n3= \n"); }
    PopupState list() const { return screen->cursor().popupState(PopupControl::LstJanp); }
};

TEST_F(TitleListTest, listsEveryPagesTitleWithTheCurrentPageSelected)
{
    screen->cursor().MnuTitleJanp_Click();
    // A page without a title and a cleared title (" ") both give an empty row.
    EXPECT_EQ(view.titleList, (std::vector<std::string>{"", "Tools", "", ""}));
    // The selected row is the current page, 2.
    EXPECT_EQ(view.titleListRow, 2);
    EXPECT_EQ(list(), PopupState::Open);
}

TEST_F(TitleListTest, listsAllThousandAndOnePages)
{
    // Page=1000 yields 1001 rows, and the last one is page 1000's title. A double click on the
    // title label opens the list as the menu does.
    start("[Window]\nPage=1000\n[Title]\n1000=Last\n");
    screen->cursor().LblTitle_DblClick();
    ASSERT_EQ(view.titleList.size(), 1001u);
    EXPECT_EQ(view.titleList.back(), "Last");
}

TEST_F(TitleListTest, theFirstChangeOfSelectionJumpsAndCloses)
{
    screen->cursor().MnuTitleJanp_Click();
    const int focus = view.focusCount;
    // The first selection change jumps to row 3, closes the list and moves focus. A later change
    // on the closed list is ignored.
    screen->cursor().LstJanp_Click(3);
    EXPECT_EQ(screen->cursor().currentPage(), 3);
    EXPECT_EQ(view.lastFace->pageNumber, "3");
    EXPECT_EQ(list(), PopupState::Closed);
    EXPECT_EQ(view.focusCount, focus + 1);
    // A selection change reported after the list closed is no choice.
    screen->cursor().LstJanp_Click(0);
    EXPECT_EQ(screen->cursor().currentPage(), 3);
}

// Escape closes the list and leaves page 2. A letter is passed on. Enter with 0 as the second
// argument jumps to page 0.
TEST_F(TitleListTest, keysEnterJumpsAndEscapeClosesWithoutAChange)
{
    screen->cursor().MnuTitleJanp_Click();
    EXPECT_EQ(screen->cursor().LstJanp_KeyPress(kEscape, 0), KeyHandling::Consumed);
    EXPECT_EQ(list(), PopupState::Closed);
    EXPECT_EQ(screen->cursor().currentPage(), 2);

    screen->cursor().MnuTitleJanp_Click();
    EXPECT_EQ(screen->cursor().LstJanp_KeyPress('a', 0), KeyHandling::PassedOn);
    EXPECT_EQ(screen->cursor().LstJanp_KeyPress(kEnter, 0), KeyHandling::Consumed);
    EXPECT_EQ(screen->cursor().currentPage(), 0);
}

// The button toggles the list. An open count of 1 shows that the second click closed the list
// rather than reopening it.
TEST_F(TitleListTest, theTriangleButtonOpensAndClosesTheList)
{
    screen->cursor().BtTJanp_Click();
    EXPECT_EQ(list(), PopupState::Open);
    screen->cursor().BtTJanp_Click();
    EXPECT_EQ(list(), PopupState::Closed);
    EXPECT_EQ(view.titleListOpenCount, 1);
    EXPECT_EQ(screen->cursor().currentPage(), 2);
}

// A title edit for page 2 is opened and typed into, then abandoned when the list opens. The edit
// closes, and Title/2 in the settings stays empty.
TEST_F(TitleListTest, openingTheListDropsAnUnfinishedTitleEdit)
{
    screen->cursor().MnuTitle_Click();
    screen->cursor().TxtTitle_Change("half typed");
    screen->cursor().MnuTitleJanp_Click();
    EXPECT_EQ(screen->cursor().popupState(PopupControl::TxtTitle), PopupState::Closed);
    EXPECT_EQ(read("Title", "2"), "");
}

// The menu commands lead to the same popups that the label and menu-item handlers open.
TEST_F(TitleListTest, menuItemsReachTheHandlers)
{
    screen->menuItem_Click(pages::LauncherCommand::JumpToPageTitle);
    EXPECT_EQ(list(), PopupState::Open);
    screen->menuItem_Click(pages::LauncherCommand::JumpToPageNumber);
    EXPECT_EQ(screen->cursor().popupState(PopupControl::TxtJanp), PopupState::Open);
}

} // namespace
} // namespace vnovla
