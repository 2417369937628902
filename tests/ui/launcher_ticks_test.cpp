// The gauges, the alarm and the title clock in the launcher window, driven by fake readings
// and a fake clock.

#include "fakes/fake_monitors.h"
#include "ui/gauge_widget.h"
#include "ui/launcher_ticks.h"
#include "ui/launcher_window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>

namespace vnovla::test {
namespace {

constexpr std::int64_t kMb = 1024 * 1024;

class LauncherTicksTest : public LauncherWindowTest
{
protected:
    void open(const std::string& extra = {})
    {
        test::writeBytes(dir.path() / "Vnovla.ini", "[Window]\r\nTime=False\r\n" + extra);
        store = std::make_unique<profile::ProfileStore>(dir.path());
        build(pages::LauncherServices{shell, dialogs, clock, screens, recent, nullptr, nullptr,
                                      &readings, &sound, &wallClock});
        window->load();
        ticks = window->findChild<ui::LauncherTicks*>();
        ASSERT_NE(screen->alarm(), nullptr);
        ASSERT_NE(screen->monitors(), nullptr);
        ASSERT_NE(ticks, nullptr);
    }

    ui::GaugeWidget* gauge(const char* name) const { return child<ui::GaugeWidget>(name); }
    QAction* action(const char* name) const { return menuItem(name); }
    static QDialog* alarmDialog()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("FrmAlarm") && widget->isVisible())
                return qobject_cast<QDialog*>(widget);
        }
        return nullptr;
    }

    FakeReadings readings;
    FakeSound sound;
    FakeWallClock wallClock;
    ui::LauncherTicks* ticks = nullptr;
};

TEST_F(LauncherTicksTest, gaugesShowTheirReadingsFromTheStart)
{
    readings.cpu = 150;
    readings.memory = {512 * kMb, 128 * kMb, 0, 0};
    readings.space["/"] = {800 * kMb, 200 * kMb};
    open();

    EXPECT_EQ(gauge("PicCpu")->toolTip(), QStringLiteral("CPU使用率 150%"));
    EXPECT_EQ(gauge("PicCpu")->barPixels(), gauge("PicCpu")->width()) << "clipped to the box";
    EXPECT_EQ(gauge("PicButuri")->barPixels(), qRound(gauge("PicButuri")->width() * 0.75));
    EXPECT_EQ(gauge("PicDrive")->toolTip(), QStringLiteral("ﾄﾞﾗｲﾌﾞ/ 空200MB 総800MB 75%使用"));
    EXPECT_EQ(gauge("PicGdi")->toolTip(),
              QStringLiteral("リソースメーターがインストールされていません"));
    EXPECT_TRUE(ticks->secondTimer().isActive());
    EXPECT_EQ(ticks->secondTimer().interval(), 1000);
    EXPECT_FALSE(ticks->alarmTimer().isActive()) << "no alarm, no 100 ms check";
}

// The colour scheme's gauge background outlives the readings that repaint the gauges; the
// resource gauges, with no resource meter to read, keep their design colours.
TEST_F(LauncherTicksTest, storedGaugeBackgroundsStayThroughTheTicks)
{
    // The blue scheme in every gauge's pair of slots.
    std::string blue = "[Col]\r\n";
    for (int slot = 6; slot <= 18; slot += 2)
        blue += std::to_string(slot) + "=16777088\r\n" + std::to_string(slot + 1) + "=10485760\r\n";
    open(blue);
    struct Row
    {
        const char* name;
        QColor bar;
        QColor background;
    };
    const QColor lightCyan(128, 255, 255);
    const QColor darkBlue(0, 0, 160);
    const Row rows[] = {
        {"PicCpu", lightCyan, darkBlue},
        {"PicKasou", lightCyan, darkBlue},
        {"PicSys", QColor(192, 192, 192), QColor(0, 0, 0)},
        {"PicGdi", QColor(255, 192, 192), QColor(128, 64, 0)},
        {"PicUser", QColor(192, 255, 255), QColor(0, 128, 128)},
        {"PicDrive", lightCyan, darkBlue},
    };
    for (const int wait : {0, 1200}) {
        QTest::qWait(wait);
        for (const Row& row : rows) {
            EXPECT_EQ(gauge(row.name)->barColour(), row.bar) << row.name << " after " << wait;
            EXPECT_EQ(gauge(row.name)->backgroundColour(), row.background)
                << row.name << " after " << wait;
        }
    }
}

TEST_F(LauncherTicksTest, driveListOpensAboveTheGaugeAndClosesOnAChoice)
{
    readings.mounted = {{"/", "/"}, {"/mnt/data", "/mnt/data"}};
    readings.space["/mnt/data"] = {100 * kMb, 25 * kMb};
    open();
    QTest::mouseDClick(gauge("PicDrive"), Qt::LeftButton);
    auto* list = child<QComboBox>("Drive1");
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentIndex(), 0);
    const QPoint gaugeTop = gauge("PicDrive")->mapTo(window.get(), QPoint(0, 0));
    EXPECT_EQ(list->x(), gaugeTop.x());
    EXPECT_LT(list->y(), gaugeTop.y());
    EXPECT_EQ(list->width(), gauge("PicDrive")->width());

    // The keyboard alone picks the other drive.
    QTest::keyClick(list, Qt::Key_Down);
    list->activated(list->currentIndex()); // what choosing the highlighted entry reports
    EXPECT_FALSE(list->isVisible());
    screen->monitors()->tick();
    EXPECT_EQ(gauge("PicDrive")->toolTip(),
              QStringLiteral("ﾄﾞﾗｲﾌﾞ/mnt/data 空25MB 総100MB 75%使用"));
}

// The program's own icon in every size the title bar, the task bar and Alt+Tab draw, as the
// program sets it once its window is up; the alarm's icon stands in for it while an alarm is
// set, and it comes back whole however the alarm dialog is closed.
TEST_F(LauncherTicksTest, alarmIconDialogAndItsEnd)
{
    QIcon own;
    for (const int side : {16, 32, 48, 64}) {
        QPixmap picture(side, side);
        picture.fill(Qt::darkBlue);
        own.addPixmap(picture);
    }
    QApplication::setWindowIcon(own);
    const QList<QSize> ownSizes = own.availableSizes();
    open();
    window->show();
    ASSERT_NE(window->windowHandle(), nullptr);

    const std::function<void(QDialog*)> ends[] = {
        [](QDialog* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OKButton")),
                              Qt::LeftButton);
        },
        // The title bar's close box rather than "OK": the icon comes back all the same.
        [](QDialog* dialog) { dialog->close(); },
    };
    for (const auto& end : ends) {
        sound.played.clear();
        action("MnuAlarm1m")->trigger();
        EXPECT_TRUE(ticks->alarmTimer().isActive());
        EXPECT_NE(window->windowIcon().cacheKey(), own.cacheKey());

        clock.advance(60'000);
        screen->alarm()->TimerAlarm_Tick();
        EXPECT_FALSE(ticks->alarmTimer().isActive());
        EXPECT_EQ(sound.played, (std::vector<std::string>{"beep"}));
        QDialog* dialog = alarmDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("VESKA NOVLA アラーム"));
        EXPECT_EQ(dialog->parentWidget(), nullptr) << "shown without an owner";

        end(dialog);
        EXPECT_EQ(alarmDialog(), nullptr);
        EXPECT_EQ(window->windowIcon().cacheKey(), own.cacheKey());
        EXPECT_EQ(window->windowIcon().availableSizes(), ownSizes);
        // What the window system is given (_NET_WM_ICON on X11).
        EXPECT_EQ(window->windowHandle()->icon().availableSizes(), ownSizes);
    }
    QApplication::setWindowIcon(QIcon());
}

// At first both windows would stand in the middle of the screen, and the launcher may stay on
// top of every window: the dialog opens where the launcher leaves it free, wide enough for
// its whole caption.
TEST_F(LauncherTicksTest, theAlarmDialogOpensClearOfTheLauncherWithItsWholeCaption)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    screens.screens = {{free.x(), free.y(), free.width(), free.height()}};
    open();
    // Where a window manager puts a new window of no stored place.
    window->move(free.center() - window->rect().center());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    action("MnuAlarm1m")->trigger();
    clock.advance(60'000);
    screen->alarm()->TimerAlarm_Tick();
    QDialog* dialog = alarmDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_FALSE(dialog->frameGeometry().intersects(window->frameGeometry()));
    EXPECT_TRUE(free.contains(dialog->frameGeometry()));

    QFont captionFont = dialog->font();
    captionFont.setBold(true);
    const int caption = QFontMetrics(captionFont).horizontalAdvance(dialog->windowTitle());
    EXPECT_GE(dialog->width(), caption + 60) << "the caption, the icon and the buttons";
    for (const char* name : {"Image1", "Label1", "OKButton"}) {
        const auto* control = dialog->findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(dialog->rect().contains(control->geometry())) << name;
    }
    dialog->close();
}

TEST_F(LauncherTicksTest, enterOnTheDialogPressesOk)
{
    open();
    action("MnuAlarm1m")->trigger();
    clock.advance(60'000);
    screen->alarm()->TimerAlarm_Tick();
    QDialog* dialog = alarmDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_EQ(alarmDialog(), nullptr);
    EXPECT_EQ(screen->alarm()->state(), alarm::AlarmState::Idle);
}

TEST_F(LauncherTicksTest, titleClockFollowsItsMenuItem)
{
    open();
    const QString title = window->windowTitle();
    EXPECT_TRUE(title.startsWith(QStringLiteral("VESKA NOVLA Ver.")));
    wallClock.now = {2026, 12, 10, 4, 9, 5, 7};
    screen->alarm()->tick();
    EXPECT_EQ(window->windowTitle(), title) << "the clock starts off here";

    action("mnuTime")->trigger();
    screen->alarm()->tick();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("09:05:07  2026/12/10(木)"));
    action("mnuTime")->trigger();
    EXPECT_EQ(window->windowTitle(), title);
}

} // namespace
} // namespace vnovla::test
