/*
 * Tests the launcher window's fixed layout, its two right-click menus and the menu items that
 * change or save window state. Each test calls the fixture's start with profile text, then finds
 * controls, menus and actions by object name. Menu contents are checked against the screen's own
 * menu model, so the window and the model must agree item by item. Tests that read a saved setting
 * close the window first, because the assertions read the store only after close.
 */
#include "ui/launcher_window_fixture.h"

#include "pages/launcher_menus.h"
#include "ui/gauge_widget.h"
#include "ui/launch_button.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

namespace vnovla {
namespace {

// Passes the byte count explicitly, so the whole string converts, embedded zero bytes included,
// rather than stopping at the first zero.
QString qt(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class LauncherWindowMenusTest : public test::LauncherWindowTest
{
protected:
    QAction* action(const char* name) const { return menuItem(name); }

    QMenu* menu(const char* name) const { return child<QMenu>(name); }
    // Whether that menu is up; one never popped up is not built yet.
    bool showing(const char* name) const
    {
        // Looks the menu up directly, so a menu with no object yet counts as not showing and the
        // test can ask before any popup has happened.
        const auto* built = window->findChild<QMenu*>(QLatin1String(name));
        return built != nullptr && built->isVisible();
    }

    // Sends only a press with no release; the tests expect the menu to be up after the press
    // alone.
    void rightClick(QWidget* widget) { QTest::mousePress(widget, Qt::RightButton); }

    // Reads the real window flag, so tests can compare it with the menu item's check mark
    // separately.
    bool onTop() const { return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
};

// ---- Layout ---------------------------------------------------------------------------------

TEST_F(LauncherWindowMenusTest, everyNamedControlIsThereAndThePopupControlsStartClosed)
{
    start("");
    // Makes every control exist before the name lookups; per the comment on showing, menus are
    // otherwise built only when first popped up.
    window->buildEveryControl();
    for (const char* name : {"Frame1",   "ScrNo",   "LblNo",    "TxtJanp",  "BtAll",     "LblTitle",
                             "TxtTitle", "BtTJanp", "Picture1", "PicCpu",   "PicButuri", "PicKasou",
                             "PicSys",   "PicGdi",  "PicUser",  "PicDrive", "LstJanp",   "Drive1",
                             "Bt0",      "Bt9",     "Label3_0", "Label3_9"}) {
        EXPECT_NE(window->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    }
    // The three popup controls start hidden and disabled, yet each must already carry an
    // accessible name.
    for (const char* name : {"TxtJanp", "TxtTitle", "LstJanp"}) {
        auto* control = child<QWidget>(name);
        ASSERT_TRUE(control);
        EXPECT_FALSE(control->isVisible()) << name;
        EXPECT_FALSE(control->isEnabled()) << name;
        EXPECT_FALSE(control->accessibleName().isEmpty()) << name;
    }
    EXPECT_FALSE(child<QWidget>("Drive1")->isVisible());
    EXPECT_EQ(child<QPushButton>("BtTJanp")->text(), QStringLiteral("▽"));
    EXPECT_EQ(child<QPushButton>("BtAll")->text(), QStringLiteral("ALL(&A)"));
    EXPECT_EQ(child<QWidget>("BtTJanp")->toolTip(),
              QStringLiteral("ページタイトルを選んでジャンプ"));
    // Equal minimum and maximum sizes fix the size in both directions.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the window cannot be resized";
}

TEST_F(LauncherWindowMenusTest, gaugeRowLiesEvenlyUnderTheButtonsInsideTheWindow)
{
    start("");
    const std::vector<const char*> names = {"PicCpu", "PicButuri", "PicKasou", "PicSys",
                                            "PicGdi", "PicUser",   "PicDrive"};
    // Bt0 in window coordinates; only its bottom is used, as the line every gauge must sit below.
    const QRect buttonRow(child<QWidget>("Bt0")->mapTo(window.get(), QPoint(0, 0)),
                          child<QWidget>("Bt0")->size());
    // Minus one means not yet seen: the first gauge sets previousLeft, the second sets pitch, and
    // from the third on each step must be within 1 pixel of the step before it. With lefts 10, 60
    // and 110, the steps are 50 and 50.
    int previousLeft = -1;
    int pitch = -1;
    for (const char* name : names) {
        auto* gauge = child<ui::GaugeWidget>(name);
        ASSERT_TRUE(gauge);
        const QRect inWindow(gauge->mapTo(window.get(), QPoint(0, 0)), gauge->size());
        EXPECT_TRUE(window->rect().contains(inWindow)) << name << " is cut off";
        EXPECT_GT(inWindow.top(), buttonRow.bottom()) << name;
        EXPECT_GT(gauge->width(), gauge->height() * 5) << name << " is a flat bar";
        EXPECT_FALSE(gauge->accessibleName().isEmpty()) << name;
        EXPECT_NE(gauge->barColour(), gauge->backgroundColour()) << name;
        if (previousLeft >= 0) {
            const int step = inWindow.left() - previousLeft;
            // A step wider than the gauge leaves a gap between neighbours.
            EXPECT_GT(step, gauge->width()) << name << " overlaps its neighbour";
            if (pitch >= 0) {
                EXPECT_NEAR(step, pitch, 1) << name;
            }
            pitch = step;
        }
        previousLeft = inWindow.left();
    }
    // Before a colour scheme applies, the processor gauge is light blue on dark blue.
    EXPECT_EQ(child<ui::GaugeWidget>("PicCpu")->barColour(), QColor(192, 192, 255));
    EXPECT_EQ(child<ui::GaugeWidget>("PicCpu")->backgroundColour(), QColor(0, 0, 192));
}

TEST_F(LauncherWindowMenusTest, pageNumberAndTitleAreCentredYellowOnBlackAboveNumberedSlots)
{
    start("");
    for (const char* name : {"LblNo", "LblTitle"}) {
        auto* label = child<QLabel>(name);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::yellow)) << name;
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::black)) << name;
        EXPECT_TRUE(label->autoFillBackground()) << name;
        EXPECT_EQ(label->alignment(), Qt::AlignCenter) << name;
    }
    EXPECT_TRUE(child<QLabel>("LblNo")->font().bold());
    for (int slot = 0; slot < 10; ++slot) {
        // qPrintable's pointer lives until the end of this full expression, which is long enough
        // for child to use it.
        auto* number = child<QLabel>(qPrintable(QStringLiteral("Label3_%1").arg(slot)));
        auto* button = child<ui::LaunchButton>(qPrintable(QStringLiteral("Bt%1").arg(slot)));
        ASSERT_TRUE(number && button);
        EXPECT_EQ(number->text(), QString::number(slot));
        EXPECT_NEAR(number->geometry().center().x(), button->geometry().center().x(), 2) << slot;
        // The number's bottom edge is at or below the button's, and its centre is within 2 pixels
        // of the button's centre across.
        EXPECT_GE(number->geometry().bottom(), button->geometry().bottom()) << slot;
    }
}

// ---- Menus ----------------------------------------------------------------------------------

TEST_F(LauncherWindowMenusTest, everyMenuItemHasAnActionWithItsCaptionAndState)
{
    // These settings give MnuTemae and mnuTime known check states to compare with the model.
    start("[Window]\nTime=False\nTemae=True\n");
    window->buildEveryControl();
    for (const pages::MenuRoot root :
         {pages::MenuRoot::Context, pages::MenuRoot::Button, pages::MenuRoot::Tray}) {
        const pages::MenuModel model = screen->menu(root);
        ASSERT_TRUE(menu(model.name.c_str()));
        // A breadth-first walk: each item's children are appended while the index moves forward.
        // An index is used because push_back can reallocate the vector; the stored pointers point
        // into the model, which does not change, so they stay valid.
        std::vector<const pages::MenuItem*> pending;
        for (const auto& item : model.items)
            pending.push_back(&item);
        for (std::size_t next = 0; next < pending.size(); ++next) {
            const pages::MenuItem& item = *pending[next];
            for (const auto& childItem : item.children)
                pending.push_back(&childItem);
            QAction* qtAction = action(item.name.c_str());
            ASSERT_TRUE(qtAction) << item.name;
            EXPECT_EQ(qtAction->isSeparator(), item.kind == pages::MenuItemKind::Separator);
            EXPECT_EQ(qtAction->menu() != nullptr, item.kind == pages::MenuItemKind::Submenu);
            if (item.kind != pages::MenuItemKind::Separator) {
                // Separators have no caption, so only other kinds compare text.
                EXPECT_EQ(qtAction->text(), qt(item.caption.japanese())) << item.name;
            }
            EXPECT_EQ(qtAction->isEnabled(), item.enabled) << item.name;
            EXPECT_EQ(qtAction->isChecked(), item.checked) << item.name;
        }
    }
}

TEST_F(LauncherWindowMenusTest, rightButtonOpensTheContextMenuOnTheBodyAndTheButtonMenuOnAButton)
{
    start("");
    // The body, a label and a gauge all pass the right button on to the window.
    for (const char* name :
         {"Frame1", "LblTitle", "LblNo", "PicDrive", "Label3_2", "BtAll", "BtTJanp", "ScrNo"}) {
        rightClick(child<QWidget>(name));
        QTRY_VERIFY2(showing("Mnu"), name);
        EXPECT_FALSE(showing("PopBtn")) << name;
        // Hidden before the next click, so that showing reflects only that click.
        menu("Mnu")->hide();
    }

    rightClick(child<QWidget>("Bt4"));
    QTRY_VERIFY(showing("PopBtn"));
    EXPECT_FALSE(showing("Mnu"));
    // A right-click on a launch button also makes its slot the current one.
    EXPECT_EQ(screen->buttons().CurrentSlot(), 4);
    menu("PopBtn")->hide();

    // A middle-button press marks the slot but opens neither menu.
    QTest::mousePress(child<QWidget>("Bt7"), Qt::MiddleButton);
    EXPECT_EQ(screen->buttons().CurrentSlot(), 7) << "any button marks the slot";
    EXPECT_FALSE(showing("PopBtn"));
    EXPECT_FALSE(showing("Mnu"));
}

TEST_F(LauncherWindowMenusTest, menuKeyOpensTheMenuOfTheFocusedControl)
{
    start("");
    const auto pressMenuKey = [](QWidget* widget) {
        // A keyboard-reason context menu event, as the Menu key produces, sent straight to the
        // widget.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), QPoint(1, 1));
        QApplication::sendEvent(widget, &event);
    };
    pressMenuKey(child<QWidget>("ScrNo"));
    QTRY_VERIFY(showing("Mnu"));
    menu("Mnu")->hide();

    pressMenuKey(child<QWidget>("Bt2"));
    QTRY_VERIFY(showing("PopBtn"));
    EXPECT_FALSE(showing("Mnu"));
    EXPECT_EQ(screen->buttons().CurrentSlot(), 2);
}

// Shift+F10 is the Menu key's twin on every desktop.
TEST_F(LauncherWindowMenusTest, shiftF10OpensTheMenuOfTheFocusedControl)
{
    start("");
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isActiveWindow(); }));
    // Rows alternate between body controls and launch buttons. The last row is Bt9, so the final
    // slot check expects 9.
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"ScrNo", "Mnu"}, {"Bt2", "PopBtn"}, {"BtAll", "Mnu"}, {"Bt9", "PopBtn"}};
    for (const auto& row : rows) {
        // A plain variable: lambdas may not capture structured bindings before C++20's fix
        // reached every compiler (clang 14).
        const char* const control = row.first;
        const char* const expected = row.second;
        SCOPED_TRACE(control);
        QWidget* focused = child<QWidget>(control);
        focused->setFocus();
        // Waits until focus has really arrived, since the key is meant to reach the focused
        // control.
        EXPECT_TRUE(QTest::qWaitFor([&] { return focused->hasFocus(); }));
        QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return showing(expected); }));
        // The menu that this row's control must not open.
        const char* other = std::string(expected) == "Mnu" ? "PopBtn" : "Mnu";
        EXPECT_FALSE(showing(other));
        menu(expected)->hide();
    }
    EXPECT_EQ(screen->buttons().CurrentSlot(), 9);
}

TEST_F(LauncherWindowMenusTest, alwaysOnTopTogglesTheWindowAndIsSavedAtClose)
{
    // A stored flag, how many times the menu item is triggered, and the on-top state and saved
    // value expected afterwards. A stored False toggled twice ends False and saves False.
    struct Row
    {
        const char* stored;
        int toggles;
        bool onTop;
        const char* saved;
    };
    for (const Row& row : {Row{"True", 0, true, "True"}, Row{"False", 0, false, "False"},
                           Row{"True", 1, false, "False"}, Row{"False", 1, true, "True"},
                           Row{"False", 2, false, "False"}}) {
        SCOPED_TRACE(std::string(row.stored) + " toggled " + std::to_string(row.toggles));
        // Each row starts the window afresh from its own profile.
        start(std::string("[Window]\nTemae=") + row.stored + "\n");
        for (int toggle = 0; toggle < row.toggles; ++toggle) {
            rightClick(child<QWidget>("Frame1"));
            QTRY_VERIFY(showing("Mnu"));
            action("MnuTemae")->trigger();
            menu("Mnu")->hide();
        }
        EXPECT_EQ(onTop(), row.onTop);
        EXPECT_EQ(action("MnuTemae")->isChecked(), row.onTop);
        // Qt hides a shown widget whose window flags change, so this checks that the toggle leaves
        // the window visible.
        EXPECT_TRUE(window->isVisible()) << "changing the flag keeps the window on screen";
        window->close();
        // The flag is written when the window closes, so the store is read only after close.
        EXPECT_EQ(store->ReadSetting("Window", "Temae"), row.saved);
    }
}

TEST_F(LauncherWindowMenusTest, clockItemIsSavedAtClose)
{
    start("[Window]\nTime=True\n");
    EXPECT_TRUE(action("mnuTime")->isChecked());
    action("mnuTime")->trigger();
    EXPECT_FALSE(action("mnuTime")->isChecked());
    window->close();
    EXPECT_EQ(store->ReadSetting("Window", "Time"), "False");
}

TEST_F(LauncherWindowMenusTest, launchThenCloseStartsThePressedButtonAndEndsTheProgram)
{
    // Page 0 holds slot 6's path in the [Path] entry 06.
    start("[Window]\nNow=0\n[Path]\n06=/opt/tools/tool.sh\n");
    // Keeps page 0 shown, so button 6 stands for that entry.
    child<QScrollBar>("ScrNo")->setValue(0);
    rightClick(child<QWidget>("Bt6"));
    QTRY_VERIFY(showing("PopBtn"));
    // The item launches the pressed button's program and then ends the program.
    action("MnuBtEnd")->trigger();

    EXPECT_EQ(shell.openedPaths(), std::vector<std::string>{"/opt/tools/tool.sh"});
    EXPECT_FALSE(window->isVisible());
    // The profile had no Temae, yet True is saved: closing through this item still writes the
    // window state.
    EXPECT_EQ(store->ReadSetting("Window", "Temae"), "True") << "the state was saved";
}

TEST_F(LauncherWindowMenusTest, endItemClosesTheWindowAndSavesItsState)
{
    start("[Window]\nPage=5\nNow=0\n");
    child<QScrollBar>("ScrNo")->setValue(3);
    action("MnuEnd")->trigger();
    EXPECT_FALSE(window->isVisible());
    // The scroll bar's value is what is saved as Now.
    EXPECT_EQ(store->ReadSetting("Window", "Now"), "3");
}

} // namespace
} // namespace vnovla
