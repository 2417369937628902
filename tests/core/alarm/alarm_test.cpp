/*
 * Drives AlarmPresenter through fake clocks, sound, dialogs and view, stepping time by hand and
 * checking the played sounds, the presenter's state (Idle, Armed, Shown) and the ordered list of
 * events the view records. BandView writes "topmost" into that same list, so the moment the
 * launcher window goes back on top is checked in order with the alarm's own events. The due time
 * follows the steady FakeClock while the wall clock only feeds the captions. The clock caption
 * text, the dialog's placement on a screen and the mapping of a Windows sound path are tested as
 * well.
 */
#include "alarm/alarm_placement.h"
#include "alarm/alarm_presenter.h"
#include "alarm/clock_caption.h"
#include "fakes/fake_alarm_view.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_launcher_view.h"
#include "fakes/fake_monitors.h"
#include "fakes/fake_windows_system.h"
#include "pages/clock_mark.h"
#include "pages/top_band.h"
#include "settings/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vnovla::test {
namespace {

using alarm::AlarmState;
using test::FakeAlarmView;

// The launcher window as "always on top" moves it: its entering the band joins the alarm's
// events.
class BandView : public FakeLauncherView
{
public:
    // events_ refers to the fixture's view.events, which must outlive this view.
    explicit BandView(std::vector<std::string>& events) : events_(events) {}
    void setStayOnTop(pages::StayOnTop value) override
    {
        FakeLauncherView::setStayOnTop(value);
        // Only the move back on top is recorded, since that is the step the alarm tests check.
        if (value == pages::StayOnTop::On)
            events_.push_back("topmost");
    }

private:
    std::vector<std::string>& events_;
};

class AlarmFixture : public ::testing::Test
{
protected:
    using Events = std::vector<std::string>;

    // Every test starts with "always on top" unchecked.
    AlarmFixture() { setOnTop(false); }

    // "Always on top" checked or not; checked, the window is out of the band (as while one of
    // the launcher's dialogs is open), so that the alarm has to put it back.
    void setOnTop(bool on)
    {
        top.load(on);
        if (on)
            top.leave();
    }

    // Steps the 100 ms check for milliseconds, as the window's timer would.
    void run(int milliseconds)
    {
        // Each pass is one 100 ms tick, so run(59'900) makes 599 ticks; the loop stops early once
        // the presenter has turned the check off.
        for (int passed = 0; passed < milliseconds && view.checking; passed += 100) {
            clock.advance(100);
            presenter.TimerAlarm_Tick();
        }
    }

    FakeClock clock;
    FakeWallClock wallClock;
    FakeSound sound;
    FakeDialogs dialogs;
    settings::Options options;
    FakeAlarmView view;
    // Declaration order is construction order: view comes before launcher, which holds its event
    // list, top wraps launcher, and presenter needs all of them.
    BandView launcher{view.events};
    pages::TopBand top{launcher};
    pages::ClockMark clockMark;
    alarm::AlarmPresenter presenter{
        {clock, wallClock, sound, dialogs}, options, view, top, clockMark, "VESKA NOVLA Ver.0.10"};
};

TEST_F(AlarmFixture, oneMinuteGoesOffWithinOneCheckOfItsTime)
{
    presenter.alarmMenu_Click(pages::AlarmChoice::InOneMinute);
    EXPECT_EQ(presenter.state(), AlarmState::Armed);
    // Arming swaps in the alarm icon and starts the 100 ms check.
    EXPECT_EQ(view.events, (Events{"alarm icon", "check on"}));
    run(59'900);
    EXPECT_TRUE(sound.played.empty());
    run(100);
    EXPECT_EQ(sound.played, (std::vector<std::string>{"beep"}));
    // At 60 s the 600th tick fires: the check stops first, then the window comes to the front and
    // the dialog opens.
    EXPECT_EQ(view.events, (Events{"alarm icon", "check on", "check off", "front", "dialog"}));
    EXPECT_EQ(presenter.state(), AlarmState::Shown);

    // Closing the dialog puts the own icon back and returns to Idle.
    presenter.FrmAlarm_Unload();
    EXPECT_EQ(view.events.back(), "own icon");
    EXPECT_EQ(presenter.state(), AlarmState::Idle);
}

TEST_F(AlarmFixture, rearmingMovesTheDueTime)
{
    // After one minute of a five-minute alarm, re-arming for one minute counts from the re-arm,
    // and the alarm icon is not set a second time.
    presenter.alarmMenu_Click(pages::AlarmChoice::InFiveMinutes);
    run(60'000);
    presenter.alarmMenu_Click(pages::AlarmChoice::InOneMinute);
    run(59'900);
    EXPECT_TRUE(sound.played.empty());
    run(100);
    EXPECT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(view.events.front(), "alarm icon");
    EXPECT_EQ(std::count(view.events.begin(), view.events.end(), "alarm icon"), 1);
}

TEST_F(AlarmFixture, armedBeforeMidnightGoesOffAfterIt)
{
    wallClock.now = {2026, 12, 9, 3, 23, 58, 30};
    presenter.alarmMenu_Click(pages::AlarmChoice::InThreeMinutes);
    // The wall clock jumps across midnight, yet 180 s of the steady clock still set the alarm off
    // once.
    wallClock.now = {2026, 12, 10, 4, 0, 1, 30};
    run(180'000);
    EXPECT_EQ(sound.played.size(), 1u);
}

TEST_F(AlarmFixture, typedMinutes)
{
    struct Row
    {
        std::optional<std::string> typed;
        std::optional<int> dueAfterMilliseconds; // nothing: refused
    };
    // Minutes may be fractional (1.5 is 90 000 ms, 1e-1 is 6 000 ms), padded with blanks or in
    // full-width digits; zero and negatives fall due at once. A comma decimal, a unit, 1e9, inf,
    // nan, a doubled sign, empty text and a cancelled dialog are refused.
    const Row rows[] = {
        {"1.5", 90'000}, {"0", 0},    {"-1", 0},   {" 2 ", 120'000},   {"０５", 300'000},
        {"1e-1", 6'000}, {"abc", {}}, {"", {}},    {std::nullopt, {}}, {"1e9", {}},
        {"1,5", {}},     {"inf", {}}, {"nan", {}}, {"5分", {}},        {"--1", {}},
    };
    for (const Row& row : rows) {
        FakeClock freshClock;
        FakeDialogs freshDialogs;
        FakeAlarmView freshView;
        FakeSound freshSound;
        // Each row gets its own presenter and fakes, so a row's armed alarm or message cannot leak
        // into the next.
        alarm::AlarmPresenter fresh{{freshClock, wallClock, freshSound, freshDialogs},
                                    options,
                                    freshView,
                                    top,
                                    clockMark,
                                    "title"};
        if (row.typed)
            freshDialogs.inputAnswers.push_back(*row.typed);
        fresh.alarmMenu_Click(pages::AlarmChoice::AtChosenTime);
        ASSERT_EQ(freshDialogs.inputPrompts.size(), 1u);
        EXPECT_EQ(freshDialogs.inputPrompts[0].prompt, "分単位で入力してください。");
        EXPECT_EQ(freshDialogs.inputPrompts[0].caption, "ｱﾗｰﾑ時刻設定");
        const std::string typed = row.typed.value_or("(cancel)");
        if (!row.dueAfterMilliseconds) {
            ASSERT_EQ(freshDialogs.messages.size(), 1u) << typed;
            EXPECT_EQ(freshDialogs.messages[0].text, "時刻の指定が正しくありません。");
            EXPECT_EQ(freshDialogs.messages[0].caption, "VESKA NOVLA");
            EXPECT_EQ(fresh.state(), AlarmState::Idle) << typed;
            EXPECT_TRUE(freshView.events.empty()) << typed;
            continue;
        }
        EXPECT_TRUE(freshDialogs.messages.empty()) << typed;
        freshClock.advance(*row.dueAfterMilliseconds - 1);
        fresh.TimerAlarm_Tick();
        // A tick one millisecond early leaves the alarm Armed; the tick at the due time shows it.
        if (*row.dueAfterMilliseconds > 0) {
            EXPECT_EQ(fresh.state(), AlarmState::Armed) << typed;
        }
        freshClock.advance(1);
        fresh.TimerAlarm_Tick();
        EXPECT_EQ(fresh.state(), AlarmState::Shown) << typed;
    }
}

TEST_F(AlarmFixture, refusedEntryLeavesAPendingAlarmAlone)
{
    presenter.MnuAlarm1m_Click();
    dialogs.inputAnswers.push_back("abc");
    // Arming a one-minute alarm and then typing a refused entry leaves that alarm armed.
    presenter.MnuAlarmSum_Click();
    EXPECT_EQ(presenter.state(), AlarmState::Armed);
    run(60'000);
    EXPECT_EQ(sound.played.size(), 1u);
}

TEST_F(AlarmFixture, soundAndDialogFollowTheOptions)
{
    struct Row
    {
        settings::CheckState soundOn;
        settings::AlarmSound sound;
        bool wavePlays;
        settings::CheckState show;
        bool onTop;
        std::vector<std::string> played;
        Events events; // after arming
    };
    using settings::AlarmSound;
    using settings::CheckState;
    // A checked wave option plays the file; when it will not play, the beep follows it. Greyed
    // counts as off for both the sound and the dialog, and with the dialog off the own icon comes
    // straight back. "topmost" appears only when always on top is checked.
    const Row rows[] = {
        {CheckState::Checked,
         AlarmSound::Beep,
         true,
         CheckState::Unchecked,
         false,
         {"beep"},
         {"check off", "own icon"}},
        {CheckState::Checked,
         AlarmSound::WaveFile,
         true,
         CheckState::Checked,
         true,
         {"a.wav"},
         {"check off", "topmost", "front", "dialog"}},
        // A wave file that will not play is replaced by the beep.
        {CheckState::Checked,
         AlarmSound::WaveFile,
         false,
         CheckState::Checked,
         false,
         {"a.wav", "beep"},
         {"check off", "front", "dialog"}},
        {CheckState::Greyed,
         AlarmSound::Beep,
         true,
         CheckState::Greyed,
         false,
         {},
         {"check off", "own icon"}},
    };
    for (const Row& row : rows) {
        options.alarmSoundOn = row.soundOn;
        options.sound = row.sound;
        options.soundPath = "a.wav";
        options.alarmShow = row.show;
        sound.wavePlays = row.wavePlays;
        sound.played.clear();
        setOnTop(row.onTop);
        // arm(0) is due at once; the events are cleared so only the firing's events are compared,
        // and the unload returns to Idle for the next row.
        presenter.arm(0);
        view.events.clear();
        presenter.TimerAlarm_Tick();
        EXPECT_EQ(sound.played, row.played);
        EXPECT_EQ(view.events, row.events);
        presenter.FrmAlarm_Unload();
    }
}

TEST_F(AlarmFixture, closingTheDialogKeepsTheIconOfANewerAlarm)
{
    setOnTop(true);
    presenter.arm(0);
    presenter.TimerAlarm_Tick();
    presenter.MnuAlarm1m_Click();
    // A dialog of the launcher took the window out of the band meanwhile.
    top.leave();
    view.events.clear();
    presenter.FrmAlarm_Unload();
    // Closing the dialog of a fired alarm puts the window back on top but keeps the newer alarm's
    // icon and state.
    EXPECT_EQ(view.events, (Events{"topmost"}));
    EXPECT_EQ(presenter.state(), AlarmState::Armed);
}

// ---- Clock --------------------------------------------------------------------------------

TEST(ClockCaption, timeTwoBlanksAndTheJapaneseDate)
{
    struct Row
    {
        platform::LocalTime time;
        const char* caption;
    };
    // Year 999 is padded to four digits; the fourth field picks the weekday shown, 0 giving 日 and
    // 6 giving 土.
    const Row rows[] = {
        {{2026, 12, 10, 4, 9, 5, 7}, "09:05:07  2026/12/10(木)"},
        {{2026, 12, 13, 0, 0, 0, 0}, "00:00:00  2026/12/13(日)"},
        {{999, 1, 2, 6, 23, 59, 59}, "23:59:59  0999/01/02(土)"},
    };
    for (const Row& row : rows) {
        // Prefilled text shows clockCaption replaces the string rather than appending to it.
        std::string out = "old text";
        alarm::clockCaption(out, row.time);
        EXPECT_EQ(out, row.caption);
    }
}

TEST_F(AlarmFixture, clockRewritesTheCaptionOnlyWhileOnAndOnlyWhenItChanges)
{
    presenter.startClock();
    EXPECT_EQ(view.caption, "VESKA NOVLA Ver.0.10");
    wallClock.now = {2026, 12, 9, 3, 23, 59, 59};
    presenter.tick();
    EXPECT_EQ(view.caption, "23:59:59  2026/12/09(水)");
    presenter.tick();
    // Two sets: the title at start and the first time text; the repeated second is not set again.
    EXPECT_EQ(view.captions, 2) << "the same text is not set again";
    wallClock.now = {2026, 12, 10, 4, 0, 0, 0};
    presenter.tick();
    EXPECT_EQ(view.caption, "00:00:00  2026/12/10(木)");

    clockMark.set(false);
    // Turning the clock off puts the title back at once, and later ticks leave it.
    presenter.clockSwitched();
    EXPECT_EQ(view.caption, "VESKA NOVLA Ver.0.10") << "at once, not at the next tick";
    wallClock.now.second = 1;
    presenter.tick();
    EXPECT_EQ(view.caption, "VESKA NOVLA Ver.0.10");
}

// The dialog opens in the middle unless the launcher, which may stay on top, stands there.
TEST(AlarmDialogPlaceTest, theLauncherNeverCoversTheDialog)
{
    const platform::PixelRect screen{0, 0, 1024, 768};
    struct Row
    {
        const char* name;
        platform::PixelRect launcher;
        platform::PixelPoint expected;
    };
    // The dialog's frame is 240 × 150.
    const Row rows[] = {
        {"launcher elsewhere: the middle", {0, 0, 372, 95}, {392, 309}},
        {"both in the middle: below the launcher", {326, 336, 372, 95}, {392, 439}},
        {"no room below the launcher: above it", {326, 400, 372, 300}, {392, 242}},
        {"a tall launcher across the middle: beside it", {100, 20, 300, 728}, {408, 309}},
        {"nowhere free: the middle", {0, 0, 1024, 768}, {392, 309}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(alarm::alarmDialogPlace(screen, row.launcher, 240, 150), row.expected);
    }
    // A screen that does not start at the origin: the second monitor.
    EXPECT_EQ(alarm::alarmDialogPlace({1024, 0, 1280, 1024}, {1478, 464, 372, 95}, 240, 150),
              (platform::PixelPoint{1544, 567}));
}

// A sound path written on Windows plays from the folder its drive is mapped to; the option
// keeps the text as written.
TEST_F(AlarmFixture, aWindowsSoundPathPlaysFromTheMappedDrive)
{
    FakeWindowsSystem system;
    // The file is registered with a different letter case than the option's path, so the lookup
    // must match names in any case.
    system.add("/mnt/win/WINDOWS/Media/表示音.wav");
    windows_paths::useSystem(&system);
    options.alarmSoundOn = settings::CheckState::Checked;
    options.sound = settings::AlarmSound::WaveFile;
    options.soundPath = "C:\\windows\\media\\表示音.wav";
    options.soundDriveFolder = "/mnt/win";
    presenter.arm(0);
    presenter.TimerAlarm_Tick();
    // The fake system is removed right after the tick, so later tests use none.
    windows_paths::useSystem(nullptr);
    EXPECT_EQ(sound.played, (std::vector<std::string>{"/mnt/win/WINDOWS/Media/表示音.wav"}));
    // The option keeps the Windows text as written; only the played path is mapped.
    EXPECT_EQ(options.soundPath, "C:\\windows\\media\\表示音.wav");
}

} // namespace
} // namespace vnovla::test
