/*
 * Drives the move dialog's presenter through the shared fixture. Each test opens a settings text
 * with a starting page and a highest page, picks slots on the source and destination sides, and
 * presses a button. It then compares the file's bytes, the buttons drawn and the dialogs raised. A
 * slot's key in the [Path], [PopUp] and [Icon] sections is its page number followed by the slot
 * digit, so page 4 slot 7 is key 47. The tests cover single-slot and whole-page transfers, page
 * creation, the page steppers and title list, and a write refused by a read-only folder.
 */
#include "move_fixture.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vnovla {
namespace {

using move::Mode;
using move::Side;
using move::TitleListState;
using platform::Answer;
using platform::DialogIcon;

// ---- One slot --------------------------------------------------------------------------------

struct OneSlotCase
{
    const char* name;
    std::string settings;
    // Page and slot for each side; for the slots 0 to 9 used here the key is page * 10 + slot, so
    // page 3 and slot 9 give key 39.
    int sourcePage, sourceSlot, destinationPage, destinationSlot;
    Mode mode;
    std::string expected; // the settings file afterwards
};

// Lets gtest print a failing case by its name rather than by the bytes of its strings.
void PrintTo(const OneSlotCase& c, std::ostream* out)
{
    *out << c.name;
}

class OneSlotTest : public test::MoveFixture, public ::testing::WithParamInterface<OneSlotCase>
{
};

// Every case here passes the occupied-destination check, so no message may appear and the expected
// text is the whole file afterwards.
TEST_P(OneSlotTest, writesExactlyTheTransferTable)
{
    const OneSlotCase& c = GetParam();
    // Starts on page 0 with 9 as the highest page, so every page a case chooses lies in range.
    open(c.settings, 0, 9);
    choose(Side::Source, c.sourcePage, c.sourceSlot);
    choose(Side::Destination, c.destinationPage, c.destinationSlot);
    if (c.mode == Mode::Copy)
        presenter->BtCopy_Click();
    else
        presenter->BtMove_Click();
    EXPECT_EQ(settingsBytes(), c.expected);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The unregistered marker as a Shift_JIS profile stores it.
#define MARKER "\x96\xA2\x93o\x98^"

// Slot 2 of page 1 holds a registered button; the other sections follow with room for more.
std::string registeredWith(const std::string& morePaths = "", const std::string& morePopUps = "")
{
    // Key 12 is page 1, slot 2. morePaths lands inside [Path] and morePopUps inside [PopUp], so a
    // caller can give another slot a path alone, or a tooltip that registers it.
    return "[Path]\n12=/opt/gimp/gimp.desktop\n" + morePaths + "[PopUp]\n12=Gimp\n" + morePopUps +
           "[Icon]\n12=3\n";
}
const std::string kRegistered = registeredWith();

// Copy writes key 47 beside 12 in each section, and Move also overwrites 12 with a single blank. A
// source without an [Icon] entry gives index 0, and a missing tooltip gives the marker. Where the
// settings text starts empty, the expected file uses CRLF endings, while an LF file keeps LF.
// Moving page 2 slot 1 to page 6 slot 6 writes key 66 first and then blanks key 21.
INSTANTIATE_TEST_SUITE_P(
    MoveBt, OneSlotTest,
    ::testing::Values(
        OneSlotCase{"copy_leaves_the_source_as_it_is", kRegistered, 1, 2, 4, 7, Mode::Copy,
                    "[Path]\n12=/opt/gimp/gimp.desktop\n47=/opt/gimp/gimp.desktop\n"
                    "[PopUp]\n12=Gimp\n47=Gimp\n[Icon]\n12=3\n47=3\n"},
        OneSlotCase{"move_leaves_single_blanks_on_the_source", kRegistered, 1, 2, 4, 7, Mode::Move,
                    "[Path]\n12= \n47=/opt/gimp/gimp.desktop\n"
                    "[PopUp]\n12= \n47=Gimp\n[Icon]\n12= \n47=3\n"},
        OneSlotCase{"an_empty_index_arrives_as_0_and_a_missing_tooltip_as_the_marker",
                    "[Path]\n30=/usr/bin/vim\n", 3, 0, 3, 9, Mode::Copy,
                    "[Path]\n30=/usr/bin/vim\n39=/usr/bin/vim\n[PopUp]\n39=" MARKER
                    "\n[Icon]\n39=0\n"},
        OneSlotCase{"a_destination_with_a_path_but_no_tooltip_counts_as_empty",
                    registeredWith("50=/old\n"), 1, 2, 5, 0, Mode::Copy,
                    "[Path]\n12=/opt/gimp/gimp.desktop\n50=/opt/gimp/gimp.desktop\n"
                    "[PopUp]\n12=Gimp\n50=Gimp\n[Icon]\n12=3\n50=3\n"},
        OneSlotCase{"an_empty_source_writes_empty_path_marker_and_0", "", 2, 1, 6, 6, Mode::Copy,
                    "[Path]\r\n66=\r\n[PopUp]\r\n66=" MARKER "\r\n[Icon]\r\n66=0\r\n"},
        OneSlotCase{"an_empty_source_moved_receives_blanks", "", 2, 1, 6, 6, Mode::Move,
                    "[Path]\r\n66=\r\n21= \r\n[PopUp]\r\n66=" MARKER
                    "\r\n21= \r\n[Icon]\r\n66=0\r\n"
                    "21= \r\n"},
        OneSlotCase{"an_empty_slot_moved_onto_itself_is_left_cleared", "", 8, 8, 8, 8, Mode::Move,
                    "[Path]\r\n88= \r\n[PopUp]\r\n88= \r\n[Icon]\r\n88= \r\n"},
        OneSlotCase{"a_button_without_tooltip_moved_onto_itself_keeps_its_path",
                    "[Path]\n88=/usr/bin/vim\n", 8, 8, 8, 8, Mode::Move,
                    "[Path]\n88=/usr/bin/vim\n[PopUp]\n88=" MARKER "\n[Icon]\n88=0\n"}),
    test::NameFromSentence());

class MoveBtTest : public test::MoveFixture
{
};

TEST_F(MoveBtTest, anOccupiedDestinationIsRefusedAndNothingIsWritten)
{
    // Key 47 has a tooltip and therefore counts as registered, unlike a path alone.
    const std::string settings = registeredWith("", "47=Taken\n");
    open(settings, 1, 9);
    choose(Side::Source, 1, 2);
    choose(Side::Destination, 4, 7);
    // The refusal is a single critical message, and the file stays byte for byte as it was
    // written.
    presenter->BtMove_Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "コピー/移動先は登録済みです");
    EXPECT_EQ(dialogs.messages[0].caption, "VESKA NOVLA");
    EXPECT_EQ(dialogs.messages[0].icon, DialogIcon::Critical);
    EXPECT_EQ(settingsBytes(), settings);
    // A registered slot moved onto itself meets the same refusal.
    choose(Side::Destination, 1, 2);
    presenter->BtMove_Click();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(settingsBytes(), settings);
}

// Source slot 0 of page 1 (key 10) has a path but no tooltip. Moving it to page 2 slot 0 leaves
// the source drawn as EMPTY, while key 20 carries the marker and shows it as the unregistered
// tooltip.
TEST_F(MoveBtTest, bothSidesAreRedrawnAndTheMarkerStillCountsAsEmpty)
{
    open("[Path]\n10=/usr/bin/vim\n", 1, 9);
    choose(Side::Destination, 2, 0);
    presenter->BtMove_Click();
    EXPECT_EQ(shown(Side::Source, 0).caption, "EMPTY");
    EXPECT_EQ(shown(Side::Source, 0).tooltip, "未登録");
    EXPECT_EQ(shown(Side::Destination, 0).tooltip, "未登録");
    EXPECT_EQ(shown(Side::Destination, 0).icon.path, "/usr/bin/vim");
    // The carried marker is no registration: the slot takes the next transfer too.
    choose(Side::Source, 2, 0);
    choose(Side::Destination, 3, 0);
    // The first copy carries the marker on to key 30. The second copy finds 30 still counting as
    // empty, so no refusal appears.
    presenter->BtCopy_Click();
    presenter->BtCopy_Click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(store->ReadSetting("Path", "30"), "/usr/bin/vim");
}

// The separate icon file's [IconPath] entry 12 is not moved with the button.
TEST_F(MoveBtTest, theIconFileStaysWithItsSlot)
{
    const std::string icons = "[IconPath]\n12=/icons/gimp.ico\n";
    open(kRegistered, 1, 9, icons);
    // Option_Click picks source slot 2 directly, without changing the page.
    presenter->Option_Click(Side::Source, 2);
    choose(Side::Destination, 4, 7);
    presenter->BtMove_Click();
    EXPECT_EQ(iconBytes(), icons);
    // At the destination the button is drawn from its own path and index.
    EXPECT_EQ(shown(Side::Destination, 7).icon,
              (pages::IconRequest{pages::IconSource::RegisteredItem, "/opt/gimp/gimp.desktop", 3}));
    EXPECT_EQ(shown(Side::Source, 2).caption, "EMPTY");
}

// The drawn destination is stale by the time of the press. The check reads the file as it is then,
// refuses the copy, and redraws the destination with the tooltip it found; key 47 gets no path.
TEST_F(MoveBtTest, theDecisionRestsOnTheFileAsItIsNow)
{
    open(kRegistered, 1, 9);
    choose(Side::Destination, 4, 7);
    // Another program registers the destination while the dialog is open.
    test::writeBytes(dir / "Vnovla.ini", registeredWith("", "47=Elsewhere\n"));
    presenter->BtCopy_Click();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(shown(Side::Destination, 7).tooltip, "Elsewhere");
    EXPECT_EQ(store->ReadSetting("Path", "47"), "");
}

// A transfer carries the bytes the file holds, whole: CP932 spells some characters twice (NEC
// row 13, NEC-selected IBM extensions), and a conversion would store the other spelling, whose
// trail byte may be 0x5C. A slot cleared before (" ") is filled without the blank. A value a
// read gives back cut short is not moved: the source would lose its tail for good.
TEST_F(MoveBtTest, storedBytesTravelWholeOrNotAtAll)
{
    struct Row
    {
        const char* name;
        std::string path;
        std::string tooltip;
        std::string refusal; // empty when the transfer is made
    };
    // 1101 bytes, more than the 1023-byte limit that the refusal message names.
    const std::string longPath = "/" + std::string(1100, 'p');
    const Row rows[] = {
        {"NEC and IBM extension characters", "C:\\\x87\x9A\xED\x40\xEE\xEF.exe", "\x87\x9A", ""},
        {"bytes that are no Shift_JIS character", "C:\\bad\x81 name.exe", "x", ""},
        {"a tooltip in quotes", "/bin/q", "\"\x83\x81\x83\x43\x83\x93\"", ""},
        {"a path longer than a read returns", longPath, "long",
         "ページ 1 のボタン 0 の「登録するパス」が長すぎるため保存できません（1023バイトまで）。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.messages.clear();
        // Key 30 is already cleared with single blanks in all three sections, and every line ends
        // in CRLF, so the file after the move can be compared as a whole.
        const std::string before = "[Path]\r\n10=" + row.path +
                                   "\r\n30= \r\n[PopUp]\r\n10=" + row.tooltip +
                                   "\r\n30= \r\n[Icon]\r\n10=2\r\n30= \r\n";
        open(before, 1, 9);
        choose(Side::Destination, 3, 0);
        presenter->BtMove_Click();
        // A refusal must leave the file exactly as before; continue skips the checks for a
        // transfer that was made.
        if (!row.refusal.empty()) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, row.refusal);
            EXPECT_EQ(settingsBytes(), before);
            continue;
        }
        // gtest evaluates the streamed text only when the expectation fails, so messages[0] is
        // read only when a message exists.
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
        // Source key 10 becomes a single blank in each section. Key 30 takes the stored bytes
        // unchanged and loses its former blank.
        EXPECT_EQ(settingsBytes(), "[Path]\r\n10= \r\n30=" + row.path +
                                       "\r\n[PopUp]\r\n10= \r\n30=" + row.tooltip +
                                       "\r\n[Icon]\r\n10= \r\n30=2\r\n");
    }
}

// ---- Whole page ------------------------------------------------------------------------------

class MoveBtAllTest : public test::MoveFixture
{
protected:
    // Ticks the whole-page check before every press, so the transfer covers the whole page rather
    // than one slot.
    void tickAndPress(Mode mode)
    {
        presenter->ChkMoveAll_Click(true);
        if (mode == Mode::Copy)
            presenter->BtCopy_Click();
        else
            presenter->BtMove_Click();
    }
};

TEST_F(MoveBtAllTest, aPageWithOneRegisteredSlotIsRefused)
{
    // Destination page 2 holds one registered slot, key 25, which is enough to refuse the whole
    // page.
    const std::string settings = registeredWith("", "25=Busy\n");
    open(settings, 1, 9);
    choose(Side::Destination, 2, 0);
    tickAndPress(Mode::Copy);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "移動先に空ページを設定してください");
    EXPECT_EQ(dialogs.messages[0].icon, DialogIcon::Critical);
    EXPECT_EQ(settingsBytes(), settings);
    // After a refusal the whole-page flag stays ticked.
    EXPECT_TRUE(presenter->moveAll());
}

TEST_F(MoveBtAllTest, copiesExactlyTheRegisteredSlotsToTheSameNumbers)
{
    // Slot 3 of the destination holds a path without tooltip: it counts as empty, and the
    // empty source slot 3 leaves it alone.
    open("[Path]\n10=/a\n19=/b\n33=/keep\n[PopUp]\n10=A\n[Icon]\n19=2\n", 1, 9);
    // The chosen slots 5 and 8 do not limit a whole-page transfer: keys 10 and 19 go to keys 30
    // and 39, keeping their slot numbers.
    presenter->Option_Click(Side::Source, 5);
    choose(Side::Destination, 3, 8);
    // The view's check is ticked too, so the test can see both the presenter and the view untick
    // it after a successful copy.
    view.moveAll = true;
    tickAndPress(Mode::Copy);
    // Key 30 gets icon 0 because key 10 has no icon, and key 39 gets the marker because key 19 has
    // no tooltip.
    EXPECT_EQ(settingsBytes(), "[Path]\n10=/a\n19=/b\n33=/keep\n30=/a\n39=/b\n"
                               "[PopUp]\n10=A\n30=A\n39=" MARKER "\n[Icon]\n19=2\n30=0\n39=2\n");
    EXPECT_FALSE(presenter->moveAll());
    EXPECT_FALSE(view.moveAll);
}

TEST_F(MoveBtAllTest, aMoveClearsTheSourceSlots)
{
    open("[Path]\n10=/a\n[PopUp]\n10=A\n[Icon]\n10=1\n", 1, 9);
    choose(Side::Destination, 4, 0);
    tickAndPress(Mode::Move);
    // Key 10 moves to key 40, and key 10 is cleared to a single blank in every section; the loop
    // below checks that every source slot is drawn EMPTY.
    EXPECT_EQ(settingsBytes(), "[Path]\n10= \n40=/a\n[PopUp]\n10= \n40=A\n[Icon]\n10= \n40=1\n");
    for (int slot = 0; slot < pages::kSlotCount; ++slot)
        EXPECT_EQ(shown(Side::Source, slot).caption, "EMPTY") << slot;
}

TEST_F(MoveBtAllTest, aPageOfUnregisteredButtonsMovedOntoItselfKeepsThem)
{
    // No destination is chosen, so the page is transferred onto itself, and the unregistered
    // button at key 10 keeps its path instead of being blanked.
    open("[Path]\n10=/a\n", 1, 9);
    tickAndPress(Mode::Move);
    EXPECT_EQ(store->ReadSetting("Path", "10"), "/a");
}

// ---- Page creation ---------------------------------------------------------------------------

class PageMakeTest : public test::MoveFixture
{
};

TEST_F(PageMakeTest, yesAddsThePageAndShowsItOnTheDestinationSide)
{
    // Highest page 999; answering Yes writes Page=1000 and moves only the destination side to the
    // new page, while the source stays on page 4.
    open("[Window]\nPage=999\n", 4, 999);
    dialogs.setNextAnswer(Answer::Yes);
    presenter->BtPageMake_Click();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, "Page 1000 を追加してもよろしいですか？");
    EXPECT_EQ(dialogs.questions[0].icon, DialogIcon::Question);
    EXPECT_EQ(dialogs.questions[0].defaultButton, platform::DefaultButton::Second);
    EXPECT_EQ(settingsBytes(), "[Window]\nPage=1000\n");
    EXPECT_EQ(presenter->highestPage(), 1000);
    EXPECT_EQ(view.at(Side::Source).highestPage, 1000);
    EXPECT_EQ(view.at(Side::Source).page, 4);
    EXPECT_EQ(view.at(Side::Destination).page, 1000);
    EXPECT_EQ(view.at(Side::Destination).face->pageNumber, "1000");

    // At 1000 a second press asks nothing, shows a refusal and leaves the file as it is.
    presenter->BtPageMake_Click();
    EXPECT_EQ(dialogs.questions.size(), 1u);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "これ以上登録できません");
    EXPECT_EQ(settingsBytes(), "[Window]\nPage=1000\n");
}

TEST_F(PageMakeTest, noChangesNothing)
{
    // Declining leaves the file, the highest page and the destination page as they were.
    open("[Window]\nPage=9\n", 4, 9);
    presenter->BtPageMake_Click(); // the default answer is No
    EXPECT_EQ(settingsBytes(), "[Window]\nPage=9\n");
    EXPECT_EQ(presenter->highestPage(), 9);
    EXPECT_EQ(view.at(Side::Destination).page, 4);
}

// ---- Sides and the title list ----------------------------------------------------------------

class SidesTest : public test::MoveFixture
{
};

TEST_F(SidesTest, aStepperPushedPastEitherEndStaysInRange)
{
    // Stepper values are clamped to the range from 0 to the highest page: -1 gives 0 and 12 gives
    // 9, and the destination's drawn page number follows.
    open("", 0, 9);
    presenter->ScrNo_Change(Side::Source, -1);
    EXPECT_EQ(presenter->page(Side::Source), 0);
    presenter->ScrNo_Change(Side::Destination, 12);
    EXPECT_EQ(presenter->page(Side::Destination), 9);
    EXPECT_EQ(view.at(Side::Destination).page, 9);
    EXPECT_EQ(view.at(Side::Destination).face->pageNumber, "9");
}

TEST_F(SidesTest, theTitleListTogglesAndJumpsOneSideOnly)
{
    open("[Title]\n0=Start\n2=Games\n", 1, 3);
    // The list holds one row for each page from 0 to 3, blank where [Title] has no entry, and
    // selects row 1, the current page. A second TitleJanp closes the list again.
    presenter->TitleJanp(Side::Destination);
    EXPECT_TRUE(view.at(Side::Destination).titleListOpen);
    EXPECT_EQ(view.at(Side::Destination).titles,
              (std::vector<std::string>{"Start", "", "Games", ""}));
    EXPECT_EQ(view.at(Side::Destination).titleRow, 1);
    presenter->TitleJanp(Side::Destination);
    EXPECT_EQ(presenter->titleList(Side::Destination), TitleListState::Closed);

    presenter->TitleJanp(Side::Destination);
    // Picking row 2 moves only the destination to page 2. It shows that page's title, closes the
    // list and sets focus once, while the source stays on page 1.
    presenter->LstJanp(Side::Destination, 2);
    EXPECT_FALSE(view.at(Side::Destination).titleListOpen);
    EXPECT_EQ(view.at(Side::Destination).face->title, "Games");
    EXPECT_EQ(view.at(Side::Destination).focusCount, 1);
    EXPECT_EQ(presenter->page(Side::Source), 1);
    // A choice reported while the list is closed is none.
    presenter->LstJanp(Side::Destination, 0);
    EXPECT_EQ(presenter->page(Side::Destination), 2);
}

// ---- Writes that fail ------------------------------------------------------------------------

class FailedWriteTest : public test::MoveFixture
{
};

// Runs body as an ordinary user: root writes into read-only folders, so a root test run hands
// the folder to "nobody" and lets a child process with that identity do the work. Gives
// whether body's checks held.
template <typename Body> bool asOrdinaryUser(const std::filesystem::path& folder, Body body)
{
    // Without root, the read-only folder already refuses the write, so body runs in this process.
    if (::geteuid() != 0)
        return body();
    constexpr uid_t kNobody = 65534;
    // The files and the folder are handed to nobody, so the child can still use them after
    // dropping privileges; a failed chown gives false.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (::chown(entry.path().c_str(), kNobody, kNobody) != 0)
            return false;
    if (::chown(folder.c_str(), kNobody, kNobody) != 0)
        return false;
    const pid_t pid = ::fork();
    // The group is dropped before the user, because after setuid the process can no longer change
    // its group. _exit skips the test framework's exit handling in the child, whose exit status is
    // all the parent sees.
    if (pid == 0) {
        const bool held = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && body();
        ::_exit(held ? 0 : 1);
    }
    int status = 0;
    // Retries waitpid until it returns a result, for instance after an interrupting signal.
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(FailedWriteTest, aReadOnlyProfileShowsWhyAndKeepsBothButtons)
{
    open(kRegistered, 1, 9);
    presenter->Option_Click(Side::Source, 2);
    choose(Side::Destination, 4, 7);
    // Expectations recorded in a forked child never reach the parent's results, so the checks are
    // also collected into ok and returned through the exit status.
    const bool held = asOrdinaryUser(dir.path(), [this] {
        // With only owner read and execute on the folder, the test expects the move to fail with a
        // message naming Vnovla.ini, and expects the file and the source button to stay unchanged.
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
        presenter->BtMove_Click();
        // Write permission is restored before the checks, so the second move can succeed.
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
        bool ok = dialogs.messages.size() == 1u &&
                  dialogs.messages[0].text.find("Vnovla.ini") != std::string::npos &&
                  settingsBytes() == kRegistered && shown(Side::Source, 2).tooltip == "Gimp";
        // The dialog stays usable once the file can be written again.
        presenter->BtMove_Click();
        ok = ok && store->ReadSetting("Path", "47") == "/opt/gimp/gimp.desktop";
        EXPECT_TRUE(ok) << (dialogs.messages.empty() ? "no message" : dialogs.messages[0].text);
        return ok;
    });
    EXPECT_TRUE(held);
}

} // namespace
} // namespace vnovla
