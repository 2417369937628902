/*
 * Drives a real launcher window, built by the shared fixture over settings text written to a
 * temporary folder, and checks its launch buttons, labels, page scroll bar, keys, wheel, fixed
 * size and what closing saves or reports. Each fixture test begins with start(), which writes the
 * settings file, opens the profile store and loads the window. Clicks and keys go in through
 * QTest, and their effects are read back from the fake shell's recorded calls, the fake dialogs'
 * messages, widget texts and the store. One test outside the fixture counts the step scroll bar's
 * repaints on focus changes, using a paint-counting event filter and a focus-marking style.
 */
#include "ui/launcher_window_fixture.h"

#include "ui/launch_button.h"
#include "ui/step_scroll_bar.h"

#include <QCloseEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vnovla {
namespace {

using test::LauncherWindowTest;

// Page 0 with a document in slot 3 and a program in slot 5, page 1 with a folder in slot 2.
const std::string kPageZero = "[Path]\n"
                              "03=/home/user/文書/report.odt\n"
                              "05=/usr/bin/editor\n"
                              "12=/srv/data\n"
                              "[PopUp]\n"
                              "03=月例報告\n"
                              "[Title]\n"
                              "0=仕事\n";

TEST_F(LauncherWindowTest, registeredDocumentShowsItsTooltipAndKindAndLaunchesInItsFolder)
{
    start(kPageZero);
    // Bt3 is slot 3 of the page shown, page 0 here, so it carries the [Path] entry 03 and takes
    // its tooltip from the [PopUp] entry 03.
    auto* button = child<ui::LaunchButton>("Bt3");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->toolTip(), QStringLiteral("月例報告"));
    // The kind goes on the line under the picture, not after a stray carriage return.
    EXPECT_EQ(button->text(), QStringLiteral("\nodt"));
    // A registered button is drawn in bold; the empty button in the next test is not.
    EXPECT_TRUE(button->font().bold());
    EXPECT_EQ(child<QLabel>("LblTitle")->text(), QStringLiteral("仕事"));
    // No Now setting is given, so page 0 is shown and named by the [Title] entry 0.
    EXPECT_EQ(child<QLabel>("LblNo")->text(), QStringLiteral("0"));

    QTest::mouseClick(button, Qt::LeftButton);

    // The click reaches the shell exactly once, as an Open of the full path with the document's
    // folder, trailing separator kept, as the second argument.
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].kind, test::FakeShell::Kind::Open);
    EXPECT_EQ(shell.calls[0].path, "/home/user/文書/report.odt");
    EXPECT_EQ(shell.calls[0].second, "/home/user/文書/");
    // The clicked slot also becomes the screen's current slot.
    EXPECT_EQ(screen->buttons().CurrentSlot(), 3);
}

TEST_F(LauncherWindowTest, emptyButtonSaysSoAndLaunchesNothing)
{
    start(kPageZero);
    auto* button = child<ui::LaunchButton>("Bt7");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QStringLiteral("EMPTY"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("未登録"));
    EXPECT_FALSE(button->font().bold());

    QTest::mouseClick(button, Qt::LeftButton);

    // An empty slot records no shell call of any kind.
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(LauncherWindowTest, digitKeyLaunchesTheButtonOfThatSlot)
{
    start(kPageZero);
    // The key goes to the page scroll bar; digit 5 launches slot 5 of the page shown, which is the
    // program entry 05.
    QTest::keyClick(child<QScrollBar>("ScrNo"), Qt::Key_5);
    ASSERT_EQ(shell.openedPaths(), std::vector<std::string>{"/usr/bin/editor"});
}

TEST_F(LauncherWindowTest, scrollingToAnotherPageDrawsThatPage)
{
    start(kPageZero);
    auto* scrollBar = child<QScrollBar>("ScrNo");
    ASSERT_TRUE(scrollBar);
    // Setting the value directly changes the page: page 1's folder entry 12 lands on Bt2 with DIR
    // as its kind, and slot 3, filled only on page 0, reads EMPTY.
    scrollBar->setValue(1);
    EXPECT_EQ(child<QLabel>("LblNo")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<ui::LaunchButton>("Bt2")->text(), QStringLiteral("\nDIR"));
    EXPECT_EQ(child<ui::LaunchButton>("Bt3")->text(), QStringLiteral("EMPTY"));
}

TEST_F(LauncherWindowTest, allButtonSaysWhatItDoes)
{
    start("");
    EXPECT_EQ(child<QPushButton>("BtAll")->toolTip(),
              QStringLiteral("現在のページの登録ボタンをすべて実行します"));
}

// The scroll bar keeps the focus after almost every action: its arrow keys go the way its own
// arrow buttons do.
TEST_F(LauncherWindowTest, arrowKeysOnThePageScrollBarFollowThePages)
{
    // Each row first sets the bar back to page 2, so every expected page is one step away: 3 for
    // Right and Down, 1 for Left and Up.
    start("[Window]\nPage=5\nNow=2\n");
    auto* scrollBar = child<QScrollBar>("ScrNo");
    const std::vector<std::pair<Qt::Key, QString>> rows = {
        {Qt::Key_Right, QStringLiteral("3")},
        {Qt::Key_Down, QStringLiteral("3")},
        {Qt::Key_Left, QStringLiteral("1")},
        {Qt::Key_Up, QStringLiteral("1")},
    };
    for (const auto& [key, page] : rows) {
        scrollBar->setValue(2);
        QTest::keyClick(scrollBar, key);
        EXPECT_EQ(child<QLabel>("LblNo")->text(), page) << "key " << key;
    }
}

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    // Counts every Paint event, whatever caused it; the tests reset it between checks.
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Passes on to the base filter, which lets the event through, so counting never changes
        // what gets painted.
        return QObject::eventFilter(watched, event);
    }
};

// A style that marks the scroll bar that has the focus.
class FocusMarkingStyle : public QProxyStyle
{
public:
    // Wraps a freshly made Fusion style; QProxyStyle takes ownership of that base style.
    FocusMarkingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        // Adds a small red square only on a focused scroll bar, so with this style a change of
        // focus changes the bar's pixels.
        if (control == CC_ScrollBar && option->state.testFlag(State_HasFocus))
            painter->fillRect(0, 0, 3, 3, Qt::red);
    }
};

// The page bar takes the focus as the window becomes active, right after its first frame: it
// is drawn again only where the style shows the focus, else the start paints twice.
TEST(StepScrollBarTest, focusRedrawsTheBarOnlyWhereTheStyleShowsIt)
{
    // Plain Fusion is expected to draw the bar with no repaint on either focus change, the marking
    // style with one each way.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    FocusMarkingStyle marking;
    const std::vector<std::pair<QStyle*, bool>> rows = {{fusion.get(), false}, {&marking, true}};
    for (const auto& [style, redrawn] : rows) {
        QWidget host;
        host.resize(100, 40);
        QPushButton other(&host);
        other.setGeometry(0, 20, 40, 20);
        ui::StepScrollBar bar(&host);
        bar.setGeometry(0, 0, 32, 17);
        bar.setStyle(style);
        bar.setFocusPolicy(Qt::StrongFocus);
        // The other button takes the focus first, so the bar gains it only later, once the window
        // is up.
        other.setFocus();
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        // Lets the start-up paints finish before the counter is installed, so they are not
        // counted.
        QTest::qWait(20);
        PaintCounter counter;
        bar.installEventFilter(&counter);

        bar.setFocus();
        QTest::qWait(20);
        ASSERT_TRUE(bar.hasFocus());
        EXPECT_EQ(counter.paints > 0, redrawn) << "focus in, marking style " << redrawn;

        counter.paints = 0;
        other.setFocus();
        QTest::qWait(20);
        EXPECT_EQ(counter.paints > 0, redrawn) << "focus out, marking style " << redrawn;
        // Sets the bar back to the application style before the bar is destroyed at the end of the
        // row.
        bar.setStyle(nullptr);
    }
}

// One notch of the wheel is the next or the previous page, as the bar's arrows are; a touch
// pad's small turns add up to a notch.
TEST_F(LauncherWindowTest, theWheelTurnsOnePagePerNotch)
{
    // Page=9 gives pages 0 to 9, starting on page 4, so every row has room to move either way.
    start("[Window]\nPage=9\nNow=4\n");
    auto* scrollBar = child<QScrollBar>("ScrNo");
    // A negative delta is the next page: -120 from 4 gives 5, +120 gives 3, -240 is two notches
    // and gives 6, a lone -60 stays on 4, two -60 turns add up to one notch and give 5, and -120
    // then +120 cancel back to 4.
    const std::vector<std::pair<std::vector<int>, QString>> rows = {
        {{-120}, QStringLiteral("5")},     {{120}, QStringLiteral("3")},
        {{-240}, QStringLiteral("6")},     {{-60}, QStringLiteral("4")},
        {{-60, -60}, QStringLiteral("5")}, {{-120, 120}, QStringLiteral("4")},
    };
    for (const auto& [deltas, page] : rows) {
        scrollBar->setValue(4);
        for (const int delta : deltas) {
            // Angle delta only, vertical, with no pixel delta and no inversion, as one wheel turn
            // of the given size.
            QWheelEvent wheel(QPointF(5, 5), scrollBar->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(scrollBar, &wheel);
        }
        EXPECT_EQ(child<QLabel>("LblNo")->text(), page) << "wheel " << deltas.front();
    }
}

TEST_F(LauncherWindowTest, windowKeepsItsSizeWhenResized)
{
    start("");
    const QSize size = window->size();
    EXPECT_GT(size.width(), size.height() * 4) << "a strip, wider than it is high";
    // Asking for double the size is undone: the window keeps the size it had after loading.
    window->resize(size * 2);
    EXPECT_EQ(window->size(), size);
    for (const char* name : {"Bt0", "Bt9", "BtAll", "LblTitle", "ScrNo"}) {
        auto* widget = child<QWidget>(name);
        ASSERT_TRUE(widget);
        // Maps the child's origin into window coordinates, so a child is fully shown only if this
        // whole rectangle lies inside the window.
        const QRect inWindow(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
        EXPECT_TRUE(window->rect().contains(inWindow)) << name << " is cut off";
    }
}

TEST_F(LauncherWindowTest, closingSavesTheWindowStateOnce)
{
    start("[Window]\nNow=0\nPage=7\n");
    child<QScrollBar>("ScrNo")->setValue(4);
    // The second close must neither write again nor raise a message; the store holds the page
    // moved to and leaves Page as it was.
    window->close();
    window->close();
    EXPECT_EQ(store->ReadSetting("Window", "Now"), "4");
    EXPECT_EQ(store->ReadSetting("Window", "Page"), "7");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LauncherWindowTest, failedSaveAtCloseIsReportedOnce)
{
    start("[Window]\nNow=0\n");
    // A folder where the settings file should be makes its replacement fail.
    std::filesystem::remove(dir.path() / "Vnovla.ini");
    std::filesystem::create_directory(dir.path() / "Vnovla.ini");
    // Two closes over the unwritable file must yield exactly one critical message, with the
    // program's caption.
    window->close();
    window->close();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, platform::DialogIcon::Critical);
    EXPECT_EQ(dialogs.messages[0].caption, "VESKA NOVLA");
}

// A script holds the profile's write lock (flock(1)) while the user saves a title: the save
// waits for it, and meanwhile the window shows the busy cursor and goes on painting.
TEST_F(LauncherWindowTest, aSaveWaitingForAnotherProgramsLockShowsTheWaitAndKeepsPainting)
{
    start("[Window]\nPage=3\n");
    // The holder takes the lock file beside the settings file, touches this marker, and then keeps
    // the lock for 1.5 seconds.
    const std::filesystem::path ready = dir / "locked";
    QProcess holder;
    holder.start(QStringLiteral("flock"),
                 {QString::fromStdString((dir / ".Vnovla.ini.lock").string()), QStringLiteral("-c"),
                  QStringLiteral("touch '%1'; sleep 1.5").arg(QString::fromStdString(ready))});
    QElapsedTimer waited;
    waited.start();
    // Polls for the marker for up to 10 seconds, so the save starts only once the lock is surely
    // held.
    while (!std::filesystem::exists(ready) && waited.elapsed() < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(ready)) << "flock(1) did not take the lock";

    PaintCounter counter;
    window->installEventFilter(&counter);
    bool busyShown = false;
    QTimer tick;
    tick.setInterval(100);
    // Samples the override cursor and asks for a repaint every 100 ms; a timer can only fire if
    // the save keeps the event loop turning while it waits.
    QObject::connect(&tick, &QTimer::timeout, window.get(), [&] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        busyShown = busyShown || (cursor && cursor->shape() == Qt::WaitCursor);
        window->update();
    });
    tick.start();
    QElapsedTimer saving;
    saving.start();
    // Opening the title editor, typing and pressing Enter saves the title, and that save blocks on
    // the held lock.
    screen->cursor().MnuTitle_Click();
    screen->cursor().TxtTitle_Change("待った");
    screen->cursor().TxtTitle_KeyPress(pages::kEnterKey);
    const qint64 savedAfter = saving.elapsed();
    tick.stop();

    // 700 ms is well under the holder's 1.5-second sleep, leaving room for the time already spent
    // before the save started.
    EXPECT_GE(savedAfter, 700) << "the save did not wait for the lock";
    EXPECT_EQ(store->ReadSetting("Title", "0"), "待った");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(busyShown);
    // Three paints or more over a wait of about a second of 100 ms ticks show that painting went
    // on.
    EXPECT_GE(counter.paints, 3);
    // The busy cursor is gone again once the save returns.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Reaps the holder process before the temporary folder goes away.
    holder.waitForFinished(5000);
}

} // namespace
} // namespace vnovla
