// The copy/move dialog opened from the button menu of a real launcher window, worked with the
// keyboard and the mouse while it runs modally.

#include "ui/launcher_window_fixture.h"

#include "fakes/fake_icons.h"
#include "pages/icon_cache.h"
#include "platform/icons.h"
#include "ui/launch_button.h"
#include "ui/move_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vnovla {
namespace {

using platform::Answer;

// Colour at the centre of the button's icon drawn at 32 by 32; gives an invalid QColor when the
// icon yields no image, and that never equals red.
QColor pictureColour(const ui::LaunchButton* button)
{
    const QImage image = button->icon().pixmap(QSize(32, 32)).toImage();
    if (image.isNull())
        return {};
    return QColor(image.pixel(image.width() / 2, image.height() / 2));
}

// Builds the launcher much as the fixture's openWindow does, but gives the dialogs and the window
// one icon cache over fake icons, so a test can count the picture requests made.
class MoveDialogTest : public test::LauncherWindowTest
{
protected:
    // Pages 0 to 9, the launcher showing page 4; the launcher and the dialog share one cache.
    void startOnPage4(const std::string& moreSettings = "")
    {
        // The fake gives this program path a solid red picture, so pictureColour reads red from
        // any button that shows it.
        icons.colours["/opt/gimp/gimp"] = 0xffff0000;
        // Page=9 with Now=4, so the dialog's page steppers run from 0 to 9 and start on 4; any
        // extra settings are appended after the [Window] section.
        test::writeBytes(dir.path() / "Vnovla.ini", "[Window]\nPage=9\nNow=4\n" + moreSettings);
        store = std::make_unique<profile::ProfileStore>(dir.path());
        dialogWindows = std::make_unique<ui::DialogWindows>(ui::DialogServices{&cache});
        pages::LauncherServices services{shell,   dialogs, clock,
                                         screens, recent,  dialogWindows.get()};
        services.icons = &cache;
        build(services);
        dialogWindows->setParent(window.get());
        // The window reads from the same cache, so pictures already fetched for the dialog are
        // reused by the launcher.
        window->setIcons(&cache);
        window->load();
    }

    // Opens the dialog from the button menu of launch button 7 and runs body while it is open.
    // The dialog is closed afterwards in any case, so a failed check cannot hang the test.
    void withDialog(const std::function<void(ui::MoveDialog&)>& body)
    {
        bool ran = false;
        // The zero-delay shot runs inside the dialog's modal loop, because trigger() below returns
        // only once the dialog has closed; the lambda finds the dialog, runs the body, and rejects
        // the dialog if it is still open.
        QTimer::singleShot(0, [&] {
            auto* dialog = window->findChild<ui::MoveDialog*>(QStringLiteral("FrmMove"));
            if (dialog) {
                ran = true;
                dialog->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
                body(*dialog);
                if (dialog->isVisible())
                    dialog->reject();
            }
        });
        // The right-button press on Bt7 comes first, since the button menu is the one the move
        // item is triggered from.
        QTest::mousePress(child<ui::LaunchButton>("Bt7"), Qt::RightButton);
        auto* action = window->findChild<QAction*>(QStringLiteral("MnuBtMove"));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_TRUE(ran) << "the dialog did not open";
    }

    // Like the fixture's child(), but searches the dialog, and records a failure naming any widget
    // that is missing.
    template <typename Widget> static Widget* in(ui::MoveDialog& dialog, const QString& name)
    {
        auto* widget = dialog.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    static QString text(ui::MoveDialog& dialog, const char* label)
    {
        return in<QLabel>(dialog, QLatin1String(label))->text();
    }
    static void press(QWidget* widget, Qt::Key key)
    {
        // Gives the widget the focus first, so code that looks at the focus sees the same widget a
        // user's key would reach.
        widget->setFocus();
        QTest::keyClick(widget, key);
    }

    // Declared before the cache, which is built over it and so must come after it in member order.
    test::FakeIcons icons;
    pages::IconCache cache{icons};
};

TEST_F(MoveDialogTest, opensFromTheButtonMenuOnTheLaunchersPageWithEveryControlNamed)
{
    // Both sides start on the launcher's page 4, so each side shows this title.
    startOnPage4("[Title]\n4=Tools\n");
    withDialog([&](ui::MoveDialog& dialog) {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ボタンのコピー/移動"));
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "a fixed dialog border";
        // The controls of the two sides differ only by the side number 1 or 2 in their names; side
        // 1 is the source, side 2 the destination.
        for (const char* side : {"1", "2"}) {
            const QString n = QLatin1String(side);
            auto* stepper = in<QScrollBar>(dialog, QStringLiteral("ScrNo") + n);
            EXPECT_EQ(stepper->minimum(), 0);
            EXPECT_EQ(stepper->maximum(), 9);
            EXPECT_EQ(stepper->value(), 4);
            EXPECT_EQ(in<QLabel>(dialog, QStringLiteral("LblNo") + n)->text(), QStringLiteral("4"));
            EXPECT_EQ(in<QLabel>(dialog, QStringLiteral("LblTitle") + n)->text(),
                      QStringLiteral("Tools"));
            // The first option button of each side starts out checked.
            EXPECT_TRUE(in<QRadioButton>(dialog, QStringLiteral("Option%1_0").arg(n))->isChecked());
            EXPECT_FALSE(in<QListWidget>(dialog, QStringLiteral("LstJanp") + n)->isVisible());
            for (const QString& name :
                 QStringList{QStringLiteral("ScrNo") + n, QStringLiteral("BtTJanp") + n,
                             QStringLiteral("LstJanp") + n, QStringLiteral("Option%1_9").arg(n),
                             QStringLiteral("Bt%1_9").arg(n)})
                EXPECT_FALSE(in<QWidget>(dialog, name)->accessibleName().isEmpty())
                    << name.toStdString();
        }
        EXPECT_EQ(in<QLabel>(dialog, QStringLiteral("Label3_19"))->text(), QStringLiteral("0"));
        EXPECT_EQ(in<QLabel>(dialog, QStringLiteral("Label3_10"))->text(), QStringLiteral("9"));
        for (const char* name : {"Frame1", "Frame2", "Frame3", "Label1", "Picture1", "Picture2"})
            EXPECT_NE(dialog.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
        for (const char* name : {"BtPageMake", "BtCopy", "BtMove", "ChkMoveAll", "Command3"}) {
            auto* control = in<QAbstractButton>(dialog, QLatin1String(name));
            // Each of these buttons must read out exactly the text it shows, and must have a
            // tooltip.
            EXPECT_EQ(control->accessibleName(), control->text()) << name;
            EXPECT_FALSE(control->toolTip().isEmpty()) << name;
        }
        EXPECT_EQ(in<ui::LaunchButton>(dialog, QStringLiteral("Bt1_0"))->text(),
                  QStringLiteral("EMPTY"));
        EXPECT_EQ(in<ui::LaunchButton>(dialog, QStringLiteral("Bt1_0"))->toolTip(),
                  QStringLiteral("未登録"));
    });
}

TEST_F(MoveDialogTest, aKeyboardCopyShowsAtBothPlacesAndOnTheLauncherAfterEsc)
{
    // Entry 52 is page 5, slot 2, one page beyond the page the dialog opens on.
    startOnPage4("[Path]\n52=/opt/gimp/gimp\n[PopUp]\n52=Gimp\n");
    int requestsInDialog = -1;
    withDialog([&](ui::MoveDialog& dialog) {
        auto* source = in<QScrollBar>(dialog, QStringLiteral("ScrNo1"));
        // Right moves the source stepper from 4 to 5, where slot 2 holds the program.
        press(source, Qt::Key_Right);
        EXPECT_EQ(text(dialog, "LblNo1"), QStringLiteral("5"));
        auto* image = in<ui::LaunchButton>(dialog, QStringLiteral("Bt1_2"));
        EXPECT_EQ(image->toolTip(), QStringLiteral("Gimp"));
        EXPECT_EQ(pictureColour(image), QColor(Qt::red));
        // Arrow keys walk the option buttons of a side, checking each.
        press(in<QRadioButton>(dialog, QStringLiteral("Option1_0")), Qt::Key_Right);
        press(in<QRadioButton>(dialog, QStringLiteral("Option1_1")), Qt::Key_Right);
        EXPECT_TRUE(in<QRadioButton>(dialog, QStringLiteral("Option1_2"))->isChecked());
        // On the destination side Right moves from slot 0 to slot 1, so the copy goes to page 4,
        // slot 1.
        press(in<QRadioButton>(dialog, QStringLiteral("Option2_0")), Qt::Key_Right);
        EXPECT_TRUE(in<QRadioButton>(dialog, QStringLiteral("Option2_1"))->isChecked());
        press(in<QPushButton>(dialog, QStringLiteral("BtCopy")), Qt::Key_Space);
        auto* copied = in<ui::LaunchButton>(dialog, QStringLiteral("Bt2_1"));
        EXPECT_EQ(copied->toolTip(), QStringLiteral("Gimp"));
        EXPECT_EQ(pictureColour(copied), QColor(Qt::red));
        // A copy leaves the source entry in place.
        EXPECT_EQ(image->toolTip(), QStringLiteral("Gimp"));
        // Picture requests so far; the launcher must add none of its own when it redraws after the
        // dialog closes.
        requestsInDialog = static_cast<int>(icons.calls());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    // Entry 41 is page 4, slot 1, stored with its tooltip text and an Icon value of 0.
    EXPECT_EQ(store->ReadSetting("Path", "41"), "/opt/gimp/gimp");
    EXPECT_EQ(store->ReadSetting("PopUp", "41"), "Gimp");
    EXPECT_EQ(store->ReadSetting("Icon", "41"), "0");
    // Back on the launcher, page 4 shows the copy on Bt1, with the picture taken from the cache.
    EXPECT_EQ(child<ui::LaunchButton>("Bt1")->toolTip(), QStringLiteral("Gimp"));
    EXPECT_EQ(pictureColour(child<ui::LaunchButton>("Bt1")), QColor(Qt::red));
    EXPECT_EQ(static_cast<int>(icons.calls()), requestsInDialog)
        << "the launcher drew from the shared cache";
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(MoveDialogTest, aMoveEmptiesTheSourceAndARefusalShowsTheMessage)
{
    startOnPage4("[Path]\n42=/opt/gimp/gimp\n43=/x\n[PopUp]\n42=Gimp\n43=Taken\n");
    withDialog([&](ui::MoveDialog& dialog) {
        // Choosing source slot 2 and destination slot 3, which is already taken, must be refused
        // with one message while the dialog stays open.
        QTest::mouseClick(in<QRadioButton>(dialog, QStringLiteral("Option1_2")), Qt::LeftButton);
        QTest::mouseClick(in<QRadioButton>(dialog, QStringLiteral("Option2_3")), Qt::LeftButton);
        QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("BtMove")), Qt::LeftButton);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, "コピー/移動先は登録済みです");
        EXPECT_TRUE(dialog.isVisible());

        // Slot 5 is free, so the same move now goes through.
        QTest::mouseClick(in<QRadioButton>(dialog, QStringLiteral("Option2_5")), Qt::LeftButton);
        QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("BtMove")), Qt::LeftButton);
        // Both sides show page 4, so the emptied source slot 2 reads EMPTY on each side and the
        // moved entry appears in side 2's slot 5.
        EXPECT_EQ(in<ui::LaunchButton>(dialog, QStringLiteral("Bt1_2"))->text(),
                  QStringLiteral("EMPTY"));
        EXPECT_EQ(in<ui::LaunchButton>(dialog, QStringLiteral("Bt2_2"))->text(),
                  QStringLiteral("EMPTY"));
        EXPECT_EQ(in<ui::LaunchButton>(dialog, QStringLiteral("Bt2_5"))->toolTip(),
                  QStringLiteral("Gimp"));
        QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("Command3")), Qt::LeftButton);
    });
    // The launcher, also on page 4, shows the move once the dialog is closed.
    EXPECT_EQ(child<ui::LaunchButton>("Bt2")->text(), QStringLiteral("EMPTY"));
    EXPECT_EQ(child<ui::LaunchButton>("Bt5")->toolTip(), QStringLiteral("Gimp"));
}

TEST_F(MoveDialogTest, aWholePageMoveClearsTheTickAndARefusedOneKeepsIt)
{
    // Page 4 holds slots 0 and 1, page 6 already has slot 0 taken, and page 7 is empty.
    startOnPage4("[Path]\n40=/a\n41=/b\n60=/c\n[PopUp]\n60=Busy\n");
    withDialog([&](ui::MoveDialog& dialog) {
        auto* all = in<QCheckBox>(dialog, QStringLiteral("ChkMoveAll"));
        press(all, Qt::Key_Space);
        ASSERT_TRUE(all->isChecked());
        // A whole-page move onto page 6, where slot 0 is taken, is refused with one message and
        // the box stays ticked.
        in<QScrollBar>(dialog, QStringLiteral("ScrNo2"))->setValue(6);
        QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("BtMove")), Qt::LeftButton);
        EXPECT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(all->isChecked());

        // Page 7 is empty, so the same move goes through and the tick is cleared.
        in<QScrollBar>(dialog, QStringLiteral("ScrNo2"))->setValue(7);
        QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("BtMove")), Qt::LeftButton);
        EXPECT_FALSE(all->isChecked());
        // Slot 1 now holds /b, which has no [PopUp] text: its tooltip is the one an empty slot
        // shows, yet its caption is not EMPTY.
        EXPECT_EQ(in<ui::LaunchButton>(dialog, QStringLiteral("Bt2_1"))->toolTip(),
                  QStringLiteral("未登録"));
        EXPECT_NE(in<ui::LaunchButton>(dialog, QStringLiteral("Bt2_1"))->text(),
                  QStringLiteral("EMPTY"));
    });
    // The entry for /b moved from key 41 to key 71, leaving 41 empty.
    EXPECT_EQ(store->ReadSetting("Path", "71"), "/b");
    EXPECT_EQ(store->ReadSetting("Path", "41"), "");
}

TEST_F(MoveDialogTest, steppersStopAtBothEndsUnderKeysAndTheWheel)
{
    startOnPage4();
    withDialog([&](ui::MoveDialog& dialog) {
        auto* stepper = in<QScrollBar>(dialog, QStringLiteral("ScrNo2"));
        // End and Right leave the stepper on 9, its maximum, and the three forward notches that
        // follow cannot pass it.
        press(stepper, Qt::Key_End);
        press(stepper, Qt::Key_Right);
        // The wheel turns the page like a spin box: away from the user is the next page.
        for (const int delta : {120, 120, 120}) {
            QWheelEvent wheel(QPointF(5, 5), stepper->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(stepper, &wheel);
        }
        EXPECT_EQ(stepper->value(), 9);
        EXPECT_EQ(text(dialog, "LblNo2"), QStringLiteral("9"));
        // Home and Left stop at 0, while side 1 stays on page 4 throughout.
        press(stepper, Qt::Key_Home);
        press(stepper, Qt::Key_Left);
        EXPECT_EQ(text(dialog, "LblNo2"), QStringLiteral("0"));
        EXPECT_EQ(text(dialog, "LblNo1"), QStringLiteral("4"));
    });
}

TEST_F(MoveDialogTest, theTitleListJumpsOneSideAndEscClosesOnlyTheList)
{
    startOnPage4("[Title]\n2=Games\n");
    withDialog([&](ui::MoveDialog& dialog) {
        auto* list = in<QListWidget>(dialog, QStringLiteral("LstJanp1"));
        // Space on the jump button shows side 1's page list and gives it the focus.
        press(in<QPushButton>(dialog, QStringLiteral("BtTJanp1")), Qt::Key_Space);
        ASSERT_TRUE(list->isVisible());
        EXPECT_TRUE(list->hasFocus());
        // One row for each page from 0 to 9, with the side's page 4 as the current row.
        EXPECT_EQ(list->count(), 10);
        EXPECT_EQ(list->currentRow(), 4);
        // Escape hides only the list; the dialog stays open.
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_FALSE(list->isVisible());
        EXPECT_TRUE(dialog.isVisible());

        press(in<QPushButton>(dialog, QStringLiteral("BtTJanp1")), Qt::Key_Space);
        // Two rows up from 4 reaches page 2, whose title is Games.
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Up);
        EXPECT_TRUE(list->isVisible()) << "the arrows only move the selection";
        // Return jumps side 1 to page 2, hides the list and gives the focus back to the stepper,
        // while side 2 stays on page 4.
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(text(dialog, "LblTitle1"), QStringLiteral("Games"));
        EXPECT_EQ(in<QScrollBar>(dialog, QStringLiteral("ScrNo1"))->value(), 2);
        EXPECT_TRUE(in<QScrollBar>(dialog, QStringLiteral("ScrNo1"))->hasFocus());
        EXPECT_EQ(text(dialog, "LblNo2"), QStringLiteral("4"));
    });
}

TEST_F(MoveDialogTest, aNewPageReachesBothStepperAndTheLauncher)
{
    startOnPage4();
    // The fake answers Yes to the question the new page asks.
    dialogs.setNextAnswer(Answer::Yes);
    withDialog([&](ui::MoveDialog& dialog) {
        // Adding a page asks once, naming page 10, one past the highest page 9; both steppers grow
        // to 10, and only side 2 moves onto the new page.
        press(in<QPushButton>(dialog, QStringLiteral("BtPageMake")), Qt::Key_Space);
        ASSERT_EQ(dialogs.questions.size(), 1u);
        EXPECT_EQ(dialogs.questions[0].text, "Page 10 を追加してもよろしいですか？");
        EXPECT_EQ(in<QScrollBar>(dialog, QStringLiteral("ScrNo1"))->maximum(), 10);
        EXPECT_EQ(in<QScrollBar>(dialog, QStringLiteral("ScrNo2"))->maximum(), 10);
        EXPECT_EQ(in<QScrollBar>(dialog, QStringLiteral("ScrNo2"))->value(), 10);
        EXPECT_EQ(text(dialog, "LblNo2"), QStringLiteral("10"));
        EXPECT_EQ(text(dialog, "LblNo1"), QStringLiteral("4"));
        // A picture of the dialog is saved only when this environment variable names a file.
        if (const char* path = std::getenv("VNOVLA_MOVE_SCREENSHOT"))
            dialog.grab().save(QString::fromLocal8Bit(path));
    });
    // The new page also reaches the launcher's scroll bar, the screen's highest page and the
    // stored Page setting.
    EXPECT_EQ(child<QScrollBar>("ScrNo")->maximum(), 10);
    EXPECT_EQ(screen->cursor().highestPage(), 10);
    EXPECT_EQ(store->ReadSetting("Window", "Page"), "10");
}

} // namespace
} // namespace vnovla
