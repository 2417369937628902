/*
 * Opens the options dialog, or its version tab, from the menus of a real launcher window and works
 * its controls, then reads the results from the store, the shared options, the launcher's label
 * palettes, and the fake shell and dialogs. openFromMenu queues a zero-delay check that runs
 * inside the dialog's modal loop and then triggers the menu item, which returns only once the
 * dialog is closed; the callback has to close the dialog itself, or a failure is recorded. Two
 * tests build dialogs directly to check their fixed sizes, and one only saves pictures of the tabs
 * when asked to.
 */
#include "ui/launcher_window_fixture.h"

#include "move/move_presenter.h"
#include "options/options_presenter.h"
#include "ui/alarm_dialog.h"
#include "ui/gauge_widget.h"
#include "ui/move_dialog.h"
#include "ui/options_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSize>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace vnovla {
namespace {

// Tests share the fixture's window and fakes; the helpers reach the modal dialog and read the
// launcher labels' colours.
class OptionsDialogTest : public test::LauncherWindowTest
{
protected:
    // Chooses a menu item of the launcher and, once the options dialog is up, runs `use` on
    // it. `use` must close the dialog.
    void openFromMenu(const char* item, const std::function<void(QDialog&)>& use)
    {
        bool opened = false;
        // The zero-delay shot fires inside the modal loop, where the active modal widget is the
        // options dialog itself.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), QStringLiteral("FrmOption"));
            opened = true;
            use(*dialog);
            // Rejecting ends the modal loop, so a callback that forgot to close the dialog fails
            // rather than hangs.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog->reject();
            }
        });
        // menuItem builds every menu first, so an item can be found before any menu has been
        // popped up.
        auto* action = menuItem(item);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_TRUE(opened);
    }

    template <typename Widget> static Widget* in(QDialog& dialog, const char* name)
    {
        auto* widget = dialog.findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QColor labelText(const char* name) const
    {
        // Text colour comes from the label's WindowText role; the background, below, comes from
        // its Window role.
        return child<QLabel>(name)->palette().color(QPalette::WindowText);
    }
    QColor labelBack(const char* name) const
    {
        return child<QLabel>(name)->palette().color(QPalette::Window);
    }
};

TEST_F(OptionsDialogTest, thePauseScrolledToItsEndIsSavedByOk)
{
    // Settings with CRLF line ends, giving a stored pause of 1500.
    start("[ALL]\r\nWait=1500\r\n");
    openFromMenu("MnuOption", [](QDialog& dialog) {
        auto* bar = in<QScrollBar>(dialog, "ScrAll");
        EXPECT_EQ(in<QLineEdit>(dialog, "TxtAll")->text(), QStringLiteral("1500"));
        bar->setFocus();
        // End moves the bar to its maximum, which the text box shows as 5000.
        QTest::keyClick(bar, Qt::Key_End);
        EXPECT_EQ(in<QLineEdit>(dialog, "TxtAll")->text(), QStringLiteral("5000"));
        QTest::mouseClick(in<QPushButton>(dialog, "BtOK"), Qt::LeftButton);
    });
    // OK writes the pause to the store and also updates the shared options object.
    EXPECT_EQ(store->ReadSetting("All", "Wait"), "5000");
    EXPECT_EQ(options.wait, 5000);
}

TEST_F(OptionsDialogTest, aSchemeConfirmedWithOkColoursTheLauncherAtOnce)
{
    start("");
    // Yellow page-number text is the colouring before any scheme is chosen.
    EXPECT_EQ(labelText("LblNo"), QColor(Qt::yellow));
    openFromMenu("MnuOption", [](QDialog& dialog) {
        // Index 3 is the fourth tab, which holds the scheme box.
        in<QTabWidget>(dialog, "TabStrip1")->setCurrentIndex(3);
        auto* schemes = in<QComboBox>(dialog, "CmbCol");
        schemes->setFocus();
        // Down from no choice to the first scheme, then on to "ブルー調".
        for (int step = 0; step < 3; ++step)
            QTest::keyClick(schemes, Qt::Key_Down);
        EXPECT_EQ(schemes->currentText(), QStringLiteral("ブルー調"));
        // Return in the dialog confirms it as OK does, as the colours checked below show.
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    const QColor lightCyan(128, 255, 255);
    const QColor darkBlue(0, 0, 160);
    // The scheme colours the page number, the title and the slot labels alike.
    for (const char* label : {"LblNo", "LblTitle", "Label3_0", "Label3_9"}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(labelText(label), lightCyan);
        EXPECT_EQ(labelBack(label), darkBlue);
    }
    // The CPU gauge takes the same bar and background colours.
    auto* cpu = child<ui::GaugeWidget>("PicCpu");
    EXPECT_EQ(cpu->barColour(), lightCyan);
    EXPECT_EQ(cpu->backgroundColour(), darkBlue);
    // The scheme is saved to the store as well.
    EXPECT_EQ(store->ReadSetting("Col", "1"), "10485760");
}

TEST_F(OptionsDialogTest, aSchemeLeftWithEscapeChangesNothing)
{
    const std::string before = "[Window]\r\nPage=4\r\n";
    start(before);
    const QColor back = labelBack("Label3_0");
    openFromMenu("MnuOption", [](QDialog& dialog) {
        auto* schemes = in<QComboBox>(dialog, "CmbCol");
        schemes->setFocus();
        QTest::keyClick(schemes, Qt::Key_Down);
        // Touching a colour label and the tray box adds more changes that Escape must throw away.
        QTest::mouseClick(in<QPushButton>(dialog, "LblCol_1"), Qt::LeftButton);
        QTest::mouseClick(in<QCheckBox>(dialog, "ChkTray"), Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    // After Escape the settings file must hold exactly the bytes written at the start.
    EXPECT_EQ(test::readBytes(dir / "Vnovla.ini"), before);
    EXPECT_EQ(labelText("LblNo"), QColor(Qt::yellow));
    EXPECT_EQ(labelBack("LblNo"), QColor(Qt::black));
    EXPECT_EQ(labelBack("Label3_0"), back);
    EXPECT_EQ(options.tray, settings::CheckState::Unchecked);
}

// The guide's address reads from its start; without a guide, the address and a click on it
// say that it is not installed.
TEST_F(OptionsDialogTest, versionInformationOpensOnTheVersionTab)
{
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "installed" : "missing");
        start("");
        // A fresh program folder whose long documentation folder is handed to the dialogs as a
        // help folder; readme.txt is written in it only in the installed row.
        test::TempDir program;
        // Longer than the field: its end would hide where the guide lies.
        const std::filesystem::path docs =
            program / "a-documentation-folder-with-a-long-name-that-the-field-cannot-show-whole";
        std::filesystem::create_directory(docs);
        if (installed)
            test::writeBytes(docs / "readme.txt", "guide");
        screen->dialogs().setHelpFolders({program.path(), docs});
        // start() builds a new store and window but reuses the same fakes, so their records are
        // cleared to cover this row only.
        dialogs.messages.clear();
        shell.calls.clear();
        openFromMenu("MnuVer", [&](QDialog& dialog) {
            auto* tabs = in<QTabWidget>(dialog, "TabStrip1");
            EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
            EXPECT_EQ(in<QLabel>(dialog, "Label1")->text(), QStringLiteral("VESKA NOVLA"));
            EXPECT_EQ(in<QLabel>(dialog, "LblVer")->text(), QStringLiteral("Ver 0.10"));
            auto* address = in<QLineEdit>(dialog, "TxtAdd");
            // The address takes no focus, and is shown from its first character, so the start of a
            // long path stays in view.
            EXPECT_EQ(address->focusPolicy(), Qt::NoFocus);
            EXPECT_EQ(address->cursorPosition(), 0) << "shown from its start";
            EXPECT_EQ(address->toolTip(), address->text());
            if (installed) {
                EXPECT_TRUE(address->text().startsWith(QStringLiteral("file:///")));
                EXPECT_TRUE(address->text().endsWith(QStringLiteral("/readme.txt")));
            } else {
                EXPECT_TRUE(address->text().contains(QStringLiteral("インストールされていません")))
                    << address->text().toStdString();
            }
            // Clicking the address opens the guide through the shell when it is installed, and
            // otherwise reports that it is missing.
            QTest::mouseClick(address, Qt::LeftButton);
            in<QPushButton>(dialog, "BtCancel")->click();
        });
        // Installed: one open from the click and another from ReadMe, with no messages; missing:
        // no opens and two messages, one from each.
        EXPECT_EQ(shell.openedPaths().size(), installed ? 1U : 0U);
        // ReadMe in the menu says the same.
        menuItem("MnuReadme")->trigger();
        EXPECT_EQ(shell.openedPaths().size(), installed ? 2U : 0U);
        ASSERT_EQ(dialogs.messages.size(), installed ? 0U : 2U);
        for (const auto& message : dialogs.messages)
            EXPECT_NE(message.text.find("インストールされていません"), std::string::npos);
    }
}

// A stored hot-key the launcher could not take is said in the hot-key field, by a warning
// sign, the field's tooltip and what a screen reader reads of it; a working one says nothing.
TEST_F(OptionsDialogTest, theHotKeyFieldSaysThatTheStoredHotKeyDoesNotWork)
{
    const QString problem = QStringLiteral("ホットキー Ctrl+Alt+Space を登録できません。");
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "fails" : "works");
        start("");
        // An empty string stands for a hot-key that works.
        screen->dialogs().setHotKeyProblem(fails ? problem.toStdString() : std::string());
        openFromMenu("MnuOption", [&](QDialog& dialog) {
            auto* field = in<QLineEdit>(dialog, "TxtHotKey");
            const auto* sign = field->findChild<QAction*>(QStringLiteral("HotKeyProblem"));
            // The sign is an action named HotKeyProblem that the field holds only while a problem
            // is set.
            EXPECT_EQ(sign != nullptr && field->actions().contains(sign), fails);
            EXPECT_EQ(field->toolTip().contains(problem), fails);
            EXPECT_EQ(field->accessibleDescription(), fails ? problem : QString());
            in<QPushButton>(dialog, "BtCancel")->click();
        });
    }
}

TEST_F(OptionsDialogTest, everyControlHasItsNameAndAnAccessibleName)
{
    start("");
    openFromMenu("MnuOption", [](QDialog& dialog) {
        const QStringList tabs = {QStringLiteral("設定1"), QStringLiteral("設定2"),
                                  QStringLiteral("ｱﾗｰﾑ"), QStringLiteral("ｶﾗｰ"),
                                  QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報")};
        auto* strip = in<QTabWidget>(dialog, "TabStrip1");
        // Five tabs, each checked against its expected text in order.
        ASSERT_EQ(strip->count(), tabs.size());
        for (int index = 0; index < strip->count(); ++index)
            EXPECT_EQ(strip->tabText(index), tabs[index]);
        for (const char* name :
             {"ChkWait",      "ScrAll",    "TxtAll",    "ChkEnd",   "ChkMin",
              "ChkStartMin",  "ChkTray",   "ChkEndTop", "ScrEndPG", "TxtEndPG",
              "ChkEndSaikin", "Option3_0", "Option3_1", "ChkShow",  "ChkAlarmSoundOn",
              "TxtSoundPath", "Option2_0", "Option2_1", "BtSound",  "CmbCol",
              "LblCol_0",     "LblCol_19", "TxtAdd",    "BtOK",     "BtCancel",
              "TxtHotKey"}) {
            auto* widget = in<QWidget>(dialog, name);
            // A missing widget has already failed inside `in`; skipping it avoids dereferencing
            // null.
            if (widget) {
                EXPECT_FALSE(widget->accessibleName().isEmpty()) << name;
            }
        }
        // With no Page setting, the end-page bar runs up to 15.
        EXPECT_EQ(in<QScrollBar>(dialog, "ScrEndPG")->maximum(), 15);
        EXPECT_EQ(in<QCheckBox>(dialog, "ChkStartMin")->toolTip().left(4),
                  QStringLiteral("「最小化"));
        dialog.close();
    });
}

// The hot-key row lives in the room the other settings already make the dialog take: no wider
// than the rest of its page or the other pages, and its page no taller than the tallest other.
TEST_F(OptionsDialogTest, theHotKeyRowLeavesTheDialogItsSize)
{
    start("");
    openFromMenu("MnuOption", [](QDialog& dialog) {
        auto* strip = in<QTabWidget>(dialog, "TabStrip1");
        // Largest size hint over every tab except index 1, the page that holds the hot-key row.
        QSize others;
        for (int index = 0; index < strip->count(); ++index)
            if (index != 1)
                others = others.expandedTo(strip->widget(index)->sizeHint());
        const QLayout* page = strip->widget(1)->layout();
        int rowWidth = 0;
        int restWidth = others.width();
        // On page 1, the top-level item whose sub-layout holds the hot-key field counts as the
        // row, and every other item adds to the width of the rest.
        for (int index = 0; index < page->count(); ++index) {
            QLayoutItem* item = page->itemAt(index);
            const bool row =
                item->layout() && item->layout()->indexOf(in<QLineEdit>(dialog, "TxtHotKey")) >= 0;
            int& width = row ? rowWidth : restWidth;
            width = std::max(width, item->sizeHint().width());
        }
        EXPECT_GT(rowWidth, 0);
        EXPECT_LE(rowWidth, restWidth);
        EXPECT_LE(strip->widget(1)->sizeHint().height(), others.height());
        dialog.close();
    });
}

// Both bars go the way of their own arrow buttons, as the launcher's page bar does: Right and
// Down forward, Left and Up back; one notch of the wheel is one small step.
TEST_F(OptionsDialogTest, keysAndTheWheelOnBothBarsFollowTheirArrows)
{
    start("[Window]\nPage=5\nEndTopNo=2\n[ALL]\nWait=1500\n");
    openFromMenu("MnuOption", [](QDialog& dialog) {
        struct Row
        {
            // Object names of the bar and of the text box that shows its value.
            const char* bar;
            const char* shown;
            int start;
            int key;        // or 0 for the wheel
            int wheelDelta; // with the wheel, in eighths of a degree
            const char* expected;
        };
        // ScrAll moves by 50 for each arrow and by 200 for Page Down from 1500; ScrEndPG moves by
        // 1 and stays on 5 when Right is pressed from 5; a wheel delta of -120 is one step forward
        // and +120 one step back.
        const Row rows[] = {
            {"ScrAll", "TxtAll", 1500, Qt::Key_Right, 0, "1550"},
            {"ScrAll", "TxtAll", 1500, Qt::Key_Down, 0, "1550"},
            {"ScrAll", "TxtAll", 1500, Qt::Key_Left, 0, "1450"},
            {"ScrAll", "TxtAll", 1500, Qt::Key_Up, 0, "1450"},
            {"ScrAll", "TxtAll", 1500, Qt::Key_PageDown, 0, "1700"},
            {"ScrAll", "TxtAll", 1500, 0, -120, "1550"},
            {"ScrEndPG", "TxtEndPG", 2, Qt::Key_Right, 0, "3"},
            {"ScrEndPG", "TxtEndPG", 2, Qt::Key_Down, 0, "3"},
            {"ScrEndPG", "TxtEndPG", 2, Qt::Key_Left, 0, "1"},
            {"ScrEndPG", "TxtEndPG", 2, Qt::Key_Up, 0, "1"},
            {"ScrEndPG", "TxtEndPG", 5, Qt::Key_Right, 0, "5"},
            {"ScrEndPG", "TxtEndPG", 2, 0, 120, "1"},
        };
        auto* tabs = in<QTabWidget>(dialog, "TabStrip1");
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.bar) + " from " + std::to_string(row.start) + " key " +
                         std::to_string(row.key) + " wheel " + std::to_string(row.wheelDelta));
            auto* bar = in<QScrollBar>(dialog, row.bar);
            QWidget* page = bar;
            // Walks up the parents until reaching the page widget that the tab widget holds, then
            // shows that page so the bar is visible when it takes keys and the wheel.
            while (page && tabs->indexOf(page) < 0)
                page = page->parentWidget();
            tabs->setCurrentWidget(page);
            bar->setValue(row.start);
            bar->setFocus();
            if (row.key != 0) {
                QTest::keyClick(bar, static_cast<Qt::Key>(row.key));
            } else {
                QWheelEvent wheel(QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), QPoint(),
                                  QPoint(0, row.wheelDelta), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(bar, &wheel);
            }
            EXPECT_EQ(in<QLineEdit>(dialog, row.shown)->text(), QLatin1String(row.expected));
        }
        dialog.reject();
    });
}

// Dialogs of a fixed layout tell the window manager so: equal least and greatest sizes (which
// also takes away maximising) and no maximise button.
TEST_F(OptionsDialogTest, fixedDialogsCannotBeResizedOrMaximised)
{
    start("[Window]\nPage=3\n");
    // Each dialog is built directly and filled by its presenter or constructor; the presenters are
    // locals that are gone once the lambda returns the filled dialog.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>> rows = {
        {"options",
         [&] {
             auto dialog = std::make_unique<ui::OptionsDialog>();
             options::OptionsPresenter filling(*store, options, *dialog, dialogs, {}, {0, 1, 0});
             filling.Form_Load();
             return dialog;
         }},
        {"copy and move",
         [&] {
             auto dialog = std::make_unique<ui::MoveDialog>(nullptr);
             move::MovePresenter filling(*store, dialogs, *dialog);
             filling.Form_Load(0, 3);
             return dialog;
         }},
        {"alarm", [] { return std::make_unique<ui::AlarmDialog>(QIcon()); }},
    };
    for (const auto& [name, make] : rows) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> dialog = make();
        // The unique_ptr stays the only owner: closing must not delete the dialog as well.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        const QWindow* window = dialog->windowHandle();
        ASSERT_NE(window, nullptr);
        // A least size equal to the greatest, and both equal to the dialog's size, mark a fixed
        // dialog.
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        EXPECT_EQ(window->minimumSize(), dialog->size());
        EXPECT_FALSE(dialog->windowFlags() &
                     (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
        // Every tab fits in that one size.
        if (auto* tabs = dialog->findChild<QTabWidget*>()) {
            for (int index = 0; index < tabs->count(); ++index) {
                tabs->setCurrentIndex(index);
                EXPECT_EQ(dialog->size(), window->minimumSize()) << "tab " << index;
            }
        }
        // Hidden before the next row; the unique_ptr destroys the dialog at the end of the loop
        // body.
        dialog->hide();
    }
}

// Under a display, VNOVLA_SCREENSHOTS=<folder> saves a picture of each tab for a look by eye.
TEST_F(OptionsDialogTest, screenshotsOfEachTab)
{
    const char* folder = std::getenv("VNOVLA_SCREENSHOTS");
    // Skipped unless the variable names a folder.
    if (!folder)
        GTEST_SKIP() << "set VNOVLA_SCREENSHOTS to a folder to save the pictures";
    start("");
    openFromMenu("MnuOption", [folder](QDialog& dialog) {
        auto* strip = in<QTabWidget>(dialog, "TabStrip1");
        for (int index = 0; index < strip->count(); ++index) {
            strip->setCurrentIndex(index);
            // A short wait lets the new tab paint before it is grabbed.
            QTest::qWait(100);
            // Saves the pictures as options-tab0.png, options-tab1.png and so on, in the given
            // folder.
            dialog.grab().save(QStringLiteral("%1/options-tab%2.png")
                                   .arg(QString::fromLocal8Bit(folder))
                                   .arg(index));
        }
        dialog.reject();
    });
}

} // namespace
} // namespace vnovla
