/*
 * Drives the launcher's button editor the way a user would: it is opened from a button's
 * right-click menu, worked with keys, input-method commits, drag-and-drop and file dialogs, then
 * checked through its widgets and the profile settings it stores. editSlot triggers the window's
 * Edit action and runs each test's checks from a timer while the modal editor is up, then cancels
 * whatever is left open. in, text and drop find controls by object name and send synthetic events
 * to them. Settings keys join the page digit and the slot, so page 0 slot 3 is "03". The last test
 * builds the editor and its presenter itself, with the real Qt file dialogs in place of the
 * fixture's fake ones.
 */
#include "ui/launcher_window_fixture.h"

#include "editor/editor_presenter.h"

#include "fakes/fake_icons.h"
#include "pages/icon_cache.h"
#include "platform/linux/qt_dialogs.h"
#include "ui/editor_dialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vnovla {
namespace {

// Builds a QString from UTF-8 bytes with an explicit length; the expected Japanese texts below are
// written as UTF-8 literals and compared through it.
QString qt(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class EditorDialogTest : public test::LauncherWindowTest
{
protected:
    // Opens the editor as a user does, from the button menu of slot `slot`, and runs `act` on
    // it while it is open. A dialog that `act` leaves open is cancelled so the test goes on.
    void editSlot(int slot, const std::function<void(ui::EditorDialog&)>& act)
    {
        // Buttons are named Bt0, Bt1 and so on, so slot 3 gives "Bt3".
        const QString button = QStringLiteral("Bt%1").arg(slot);
        QTest::mousePress(child<QWidget>(button.toLatin1().constData()), Qt::RightButton);
        QTRY_VERIFY(child<QMenu>("PopBtn")->isVisible());
        bool acted = false;
        // The 5 ms timer keeps firing while trigger() below runs the modal editor, which is the
        // only way act can run inside that dialog.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<ui::EditorDialog*>(QApplication::activeModalWidget());
            // The acted flag makes act run once, even though the dialog stays visible for several
            // more ticks while act works.
            if (!dialog || !dialog->isVisible() || acted)
                return;
            acted = true;
            act(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        poll.start();
        auto* edit = window->findChild<QAction*>(QStringLiteral("PopBtnEdit"));
        ASSERT_NE(edit, nullptr);
        // Triggering a disabled action would do nothing, and the poll would never find a dialog.
        ASSERT_TRUE(edit->isEnabled());
        edit->trigger();
        // acted is true only if the poll found a visible editor while trigger() was running.
        EXPECT_TRUE(acted) << "the editor was shown";
    }

    // Looks a control up by object name. A missing one is recorded as a failure that names it, and
    // nullptr is returned, so the test reports the problem rather than stopping.
    template <typename Widget> static Widget* in(ui::EditorDialog& dialog, const char* name)
    {
        auto* widget = dialog.findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Sends a drag-enter and then a drop, both carrying the given URLs, at the widget's centre.
    // Each event must be accepted, because a real drag is dropped only where entering was
    // accepted.
    static void drop(QWidget* target, const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        const QPointF at = QPointF(target->rect().center());
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
    }

    static QString text(ui::EditorDialog& dialog, const char* name)
    {
        return in<QLineEdit>(dialog, name)->text();
    }
};

TEST_F(EditorDialogTest, everyControlCarriesItsNameAndASpokenName)
{
    start("[Window]\nNow=0\n");
    editSlot(3, [&](ui::EditorDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("FrmEdit"));
        EXPECT_EQ(dialog.windowTitle(), qt("Page 0 :  ボタンNo. 3"));
        const std::vector<std::pair<const char*, std::string>> names = {
            {"Frame1", "【 登録するパス 】"},
            {"TxtPath", "登録するパス"},
            {"btOpen", "登録するパスを選ぶ"},
            {"BtApps", "インストールされたアプリから選ぶ"},
            {"Frame2", "【 オンマウスで表示するテキスト 】"},
            {"TxtToll", "オンマウスで表示するテキスト"},
            {"Frame3", "【 アイコン 】"},
            {"Frame4", "【 アイコンファイルのパス 】"},
            {"PicIcon", "アイコンのプレビュー"},
            {"ScrIcon", "ｱｲｺﾝｾﾚｸﾄ"},
            {"Label1", "ｱｲｺﾝｾﾚｸﾄ"},
            {"Command1", "関連ｱｲｺﾝ"},
            {"TIcPath", "アイコンファイルのパス"},
            {"BtIcpath", "アイコンファイルを選ぶ"},
            {"BtOK", "OK"},
            {"btCan", "キャンセル"},
        };
        for (const auto& [name, spoken] : names) {
            const QWidget* control = in<QWidget>(dialog, name);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->accessibleName(), qt(spoken)) << name;
        }
        EXPECT_EQ(in<QGroupBox>(dialog, "Frame1")->title(), qt("【 登録するパス 】"));
        EXPECT_EQ(in<QPushButton>(dialog, "BtOK")->text(), qt("OK(&O)"));
        // The icon frame's title is drawn in navy (0, 0, 0x80), while Label1 keeps the dialog's
        // own text colour.
        EXPECT_EQ(in<QGroupBox>(dialog, "Frame3")->palette().color(QPalette::WindowText),
                  QColor(0, 0, 0x80));
        EXPECT_EQ(in<QLabel>(dialog, "Label1")->palette().color(QPalette::WindowText),
                  dialog.palette().color(QPalette::WindowText));
        // Equal minimum and maximum sizes keep the dialog from being resized.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "fixed border";
        EXPECT_FALSE(dialog.windowFlags() &
                     (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // The icon index bar runs from 0 to 32767 in steps of one, for the arrows and for a click
        // on the track alike.
        const auto* index = in<QScrollBar>(dialog, "ScrIcon");
        EXPECT_EQ(index->minimum(), 0);
        EXPECT_EQ(index->maximum(), 32767);
        EXPECT_EQ(index->singleStep(), 1);
        EXPECT_EQ(index->pageStep(), 1);

        // Tab runs through the controls in the dialog's order.
        std::vector<QString> order;
        // Walks ten steps from TxtPath, skipping controls that take no focus, are disabled or are
        // windows. The tenth name is TxtPath again, so on a new slot the chain holds nine
        // reachable controls.
        QWidget* focus = in<QWidget>(dialog, "TxtPath");
        for (int step = 0; step < 10; ++step) {
            order.push_back(focus->objectName());
            focus = focus->nextInFocusChain();
            while (focus->focusPolicy() == Qt::NoFocus || !focus->isEnabled() || focus->isWindow())
                focus = focus->nextInFocusChain();
        }
        EXPECT_EQ(order,
                  (std::vector<QString>{QStringLiteral("TxtPath"), QStringLiteral("BtApps"),
                                        QStringLiteral("btOpen"), QStringLiteral("TxtToll"),
                                        QStringLiteral("ScrIcon"), QStringLiteral("btCan"),
                                        QStringLiteral("Command1"), QStringLiteral("BtIcpath"),
                                        QStringLiteral("TIcPath"), QStringLiteral("TxtPath")}))
            << "OK is skipped while it is disabled";
    });
}

// Typing only: a path, Tab to the tooltip, Enter saves; the button shows the new item.
TEST_F(EditorDialogTest, keyboardAloneRegistersASlot)
{
    start("[Window]\nNow=0\n");
    // The launcher stays on top except while the editor is open; both sides of that are checked
    // around editSlot.
    ASSERT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    editSlot(3, [&](ui::EditorDialog& dialog) {
        EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint)
            << "the editor must not hide behind the launcher";
        dialog.activateWindow();
        QWidget* path = in<QWidget>(dialog, "TxtPath");
        QTRY_VERIFY(path->hasFocus());
        EXPECT_FALSE(in<QPushButton>(dialog, "BtOK")->isEnabled());
        // With a trailing separator the last name is empty, so no tooltip is derived and OK stays
        // disabled. Backspace leaves /home/u/Work, and its last name, Work, becomes the tooltip.
        QTest::keyClicks(path, QStringLiteral("/home/u/Work/"));
        EXPECT_EQ(text(dialog, "TxtToll"), QString()) << "a folder with its separator";
        EXPECT_FALSE(in<QPushButton>(dialog, "BtOK")->isEnabled());
        QTest::keyClick(path, Qt::Key_Backspace);
        EXPECT_EQ(text(dialog, "TxtToll"), QStringLiteral("Work"));
        QTest::keyClicks(path, QStringLiteral("/notes.txt"));
        EXPECT_EQ(text(dialog, "TxtToll"), QStringLiteral("notes.txt"));
        // Three Tabs from TxtPath pass BtApps and btOpen and reach TxtToll, following the order
        // checked in the first test.
        for (int tab = 0; tab < 3; ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), in<QWidget>(dialog, "TxtToll"));
        // Ctrl+A selects the derived tooltip, so the committed string replaces it instead of being
        // appended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        // Japanese text arrives from the input method as a committed string.
        QInputMethodEvent commit;
        commit.setCommitString(qt("作業メモ"));
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), in<QWidget>(dialog, "ScrIcon"));
        // Two Right presses move the icon bar from 0 to 2, the index later stored as "2".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        EXPECT_EQ(in<QScrollBar>(dialog, "ScrIcon")->value(), 2);
        // Return saves and closes the editor, so the cancel step in editSlot finds nothing left to
        // reject.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(store->ReadSetting("Path", "03"), "/home/u/Work/notes.txt");
    EXPECT_EQ(store->ReadSetting("PopUp", "03"), "作業メモ");
    EXPECT_EQ(store->ReadSetting("Icon", "03"), "2");
    const auto* button = child<QAbstractButton>("Bt3");
    EXPECT_EQ(button->toolTip(), qt("作業メモ"));
    EXPECT_TRUE(button->text().contains(QStringLiteral("txt"))) << button->text().toStdString();
}

TEST_F(EditorDialogTest, escapeTheCloseBoxAndCancelWriteNothing)
{
    // Slot 5 starts with a stored path, a tooltip and icon index 4, so any save by the editor
    // would change the file.
    const std::string settings = "[Window]\nNow=0\n[Path]\n05=/bin/old.sh\n[PopUp]\n05=Old\n"
                                 "[Icon]\n05=4\n";
    enum class Way { Escape, CloseBox, EnterOnCancel };
    for (const Way way : {Way::Escape, Way::CloseBox, Way::EnterOnCancel}) {
        SCOPED_TRACE(static_cast<int>(way));
        // start() runs again for each way of closing, so every round begins from the same
        // settings.
        start(settings);
        // The profile's bytes before editing; after each way of closing, the file must match them
        // exactly.
        const std::string before = test::readBytes(dir.path() / "Vnovla.ini");
        editSlot(5, [&](ui::EditorDialog& dialog) {
            EXPECT_EQ(text(dialog, "TxtPath"), QStringLiteral("/bin/old.sh"));
            EXPECT_EQ(text(dialog, "TxtToll"), QStringLiteral("Old")) << "the stored tooltip";
            EXPECT_EQ(in<QScrollBar>(dialog, "ScrIcon")->value(), 0);
            EXPECT_TRUE(in<QPushButton>(dialog, "BtOK")->isEnabled());
            // Typing x makes the path differ from the stored one, so a save would show in the
            // file.
            QTest::keyClicks(in<QWidget>(dialog, "TxtPath"), QStringLiteral("x"));
            switch (way) {
            case Way::Escape:
                QTest::keyClick(&dialog, Qt::Key_Escape);
                break;
            case Way::CloseBox:
                dialog.close();
                break;
            case Way::EnterOnCancel:
                // Return on the focused Cancel button must cancel, not trigger OK.
                in<QWidget>(dialog, "btCan")->setFocus();
                QTest::keyClick(in<QWidget>(dialog, "btCan"), Qt::Key_Return);
                break;
            }
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(test::readBytes(dir.path() / "Vnovla.ini"), before);
        // No icon settings file may be created either.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "icon.ini"));
    }
}

TEST_F(EditorDialogTest, browsingAndDroppingFillTheFields)
{
    start("[Window]\nNow=0\n");
    // The fake dialog answers three file requests in order: a path, a cancellation (nullopt) and
    // an icon file.
    dialogs.fileAnswers = {std::string("/home/u/a.txt"), std::nullopt,
                           std::string("/icons/set.ico")};
    editSlot(1, [&](ui::EditorDialog& dialog) {
        QTest::mouseClick(in<QWidget>(dialog, "btOpen"), Qt::LeftButton);
        EXPECT_EQ(text(dialog, "TxtPath"), QStringLiteral("/home/u/a.txt"));
        EXPECT_EQ(text(dialog, "TxtToll"), QStringLiteral("a.txt"));
        QTest::mouseClick(in<QWidget>(dialog, "btOpen"), Qt::LeftButton); // cancelled
        EXPECT_EQ(text(dialog, "TxtPath"), QStringLiteral("/home/u/a.txt"));

        in<QScrollBar>(dialog, "ScrIcon")->setValue(3);
        // Choosing an icon file sets the index back to 0, here from 3.
        QTest::mouseClick(in<QWidget>(dialog, "BtIcpath"), Qt::LeftButton);
        EXPECT_EQ(text(dialog, "TIcPath"), QStringLiteral("/icons/set.ico"));
        EXPECT_EQ(in<QScrollBar>(dialog, "ScrIcon")->value(), 0);

        // Drops: three files on the path field take the first; a file on the icon-file frame
        // sets the icon file and keeps the index; a web address is no file and empties.
        in<QScrollBar>(dialog, "ScrIcon")->setValue(2);
        drop(in<QWidget>(dialog, "TxtPath"),
             {QUrl::fromLocalFile(QStringLiteral("/home/u/first.sh")),
              QUrl::fromLocalFile(QStringLiteral("/home/u/second.sh")),
              QUrl::fromLocalFile(QStringLiteral("/home/u/third.sh"))});
        EXPECT_EQ(text(dialog, "TxtPath"), QStringLiteral("/home/u/first.sh"));
        EXPECT_EQ(text(dialog, "TxtToll"), QStringLiteral("first.sh"));
        // A file dropped on Frame4, the frame around the icon-file field, fills TIcPath just as a
        // drop on the field does. Neither drop touches the index of 2 or the tooltip.
        drop(in<QWidget>(dialog, "Frame4"), {QUrl::fromLocalFile(QStringLiteral("/i/b.dll"))});
        EXPECT_EQ(text(dialog, "TIcPath"), QStringLiteral("/i/b.dll"));
        drop(in<QWidget>(dialog, "TIcPath"), {QUrl::fromLocalFile(QStringLiteral("/i/c.dll"))});
        EXPECT_EQ(text(dialog, "TIcPath"), QStringLiteral("/i/c.dll"));
        EXPECT_EQ(in<QScrollBar>(dialog, "ScrIcon")->value(), 2);
        EXPECT_EQ(text(dialog, "TxtToll"), QStringLiteral("first.sh"));
        // A URL that is no local file, dropped on the dialog, clears the path, so OK is disabled
        // again.
        drop(&dialog, {QUrl(QStringLiteral("https://example.org/a.txt"))});
        EXPECT_EQ(text(dialog, "TxtPath"), QString());
        EXPECT_FALSE(in<QPushButton>(dialog, "BtOK")->isEnabled());

        // A file dropped on the tooltip field sets the path, not the tooltip.
        drop(in<QWidget>(dialog, "TxtToll"), {QUrl::fromLocalFile(QStringLiteral("/bin/x"))});
        EXPECT_EQ(text(dialog, "TxtPath"), QStringLiteral("/bin/x"));
        QTest::mouseClick(in<QWidget>(dialog, "BtOK"), Qt::LeftButton);
    });
    // Three requests were made: two from btOpen and one from BtIcpath. The icon browser starts
    // from the path registered at that moment, /home/u/a.txt.
    ASSERT_EQ(dialogs.fileRequests.size(), 3u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "登録");
    EXPECT_EQ(dialogs.fileRequests[2].startFolder, "/home/u/a.txt");
    EXPECT_EQ(store->ReadSetting("Path", "01"), "/bin/x");
    // The index of 2 set before the drops survives them and is stored; the icon file goes to the
    // separate icon settings, read through ReadIconSetting.
    EXPECT_EQ(store->ReadSetting("Icon", "01"), "2");
    EXPECT_EQ(store->ReadIconSetting("IconPath", "01"), "/i/c.dll");
}

TEST_F(EditorDialogTest, previewShowsTheChosenIconAndTheAssociatedOne)
{
    test::FakeIcons fakeIcons;
    // The fake offers exactly two pictures for /opt/app/app.exe: index 1 of the item itself and
    // index 0 of its associated program.
    fakeIcons.available = {{pages::IconSource::RegisteredItem, "/opt/app/app.exe", 1},
                           {pages::IconSource::AssociatedProgram, "/opt/app/app.exe", 0}};
    pages::IconCache cache(fakeIcons);
    // Set before start() so that the editor opened from the window draws its preview through this
    // cache.
    dialogIcons = &cache;
    start("[Window]\nNow=0\n[Path]\n02=/opt/app/app.exe\n[PopUp]\n02=App\n");
    editSlot(2, [&](ui::EditorDialog& dialog) {
        const auto* preview = in<QLabel>(dialog, "PicIcon");
        EXPECT_TRUE(preview->pixmap().isNull()) << "index 0 of the file itself has no icon";
        in<QScrollBar>(dialog, "ScrIcon")->setValue(1);
        EXPECT_FALSE(preview->pixmap().isNull());
        in<QScrollBar>(dialog, "ScrIcon")->setValue(2);
        EXPECT_TRUE(preview->pixmap().isNull()) << "past the last icon";
        // Command1 switches the preview to the associated program's icon even though the bar still
        // stands at 2, past the item's last icon.
        QTest::mouseClick(in<QWidget>(dialog, "Command1"), Qt::LeftButton);
        EXPECT_FALSE(preview->pixmap().isNull());
        EXPECT_EQ(text(dialog, "TxtToll"), QStringLiteral("App")) << "nothing else changes";
    });
}

// Alt with a letter never types into a field: the access key of a disabled button, or a key
// no control carries, is swallowed; an enabled button's access key presses it.
TEST_F(EditorDialogTest, accessKeysOfDisabledButtonsAreNotTyped)
{
    start("[Window]\nNow=0\n");
    editSlot(4, [&](ui::EditorDialog& dialog) {
        dialog.activateWindow();
        QWidget* path = in<QWidget>(dialog, "TxtPath");
        EXPECT_TRUE(QTest::qWaitFor([&] { return path->hasFocus(); }));
        // Alt+O is OK's access key and OK is disabled while the path is empty; Alt+X belongs to no
        // control. In each field, neither letter may appear and neither key may enable OK.
        const std::vector<std::pair<const char*, Qt::Key>> swallowed = {{"TxtPath", Qt::Key_O},
                                                                        {"TxtPath", Qt::Key_X},
                                                                        {"TxtToll", Qt::Key_O},
                                                                        {"TIcPath", Qt::Key_X}};
        for (const auto& [field, key] : swallowed) {
            SCOPED_TRACE(field);
            QTest::keyClick(in<QWidget>(dialog, field), key, Qt::AltModifier);
            EXPECT_EQ(text(dialog, field), QString());
            EXPECT_FALSE(in<QPushButton>(dialog, "BtOK")->isEnabled());
        }
        QTest::keyClicks(path, QStringLiteral("/bin/sh"));
        // Alt+X still types nothing once the path is filled.
        QTest::keyClick(path, Qt::Key_X, Qt::AltModifier);
        EXPECT_EQ(text(dialog, "TxtPath"), QStringLiteral("/bin/sh"));
        ASSERT_TRUE(in<QPushButton>(dialog, "BtOK")->isEnabled());
        // With OK now enabled, Alt+O saves and closes, and the typed path reaches the profile.
        QTest::keyClick(path, Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }))
            << "OK's access key saves once OK is enabled";
    });
    EXPECT_EQ(store->ReadSetting("Path", "04"), "/bin/sh");
}

// The number beside the icon bar says which icon is shown; Page Up and Page Down step by ten.
TEST_F(EditorDialogTest, theIconNumberStandsBesideItsBarAndPageKeysStepByTen)
{
    start("[Window]\nNow=0\n");
    editSlot(2, [&](ui::EditorDialog& dialog) {
        auto* bar = in<QScrollBar>(dialog, "ScrIcon");
        const auto* number = in<QLabel>(dialog, "LblIconNo");
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->text(), QStringLiteral("0"));
        bar->setFocus();
        // Trace: PageDown takes 0 to 10 and then 20; PageUp gives 10, Right 11, Down 12, Up 11,
        // Left 10 and End 32767. PageDown at 32767 stays there, Home gives 0, PageUp at 0 stays at
        // 0, and a last PageDown gives 10.
        const std::vector<std::pair<Qt::Key, int>> rows = {
            {Qt::Key_PageDown, 10}, {Qt::Key_PageDown, 20}, {Qt::Key_PageUp, 10},
            {Qt::Key_Right, 11},    {Qt::Key_Down, 12},     {Qt::Key_Up, 11},
            {Qt::Key_Left, 10},     {Qt::Key_End, 32767},   {Qt::Key_PageDown, 32767},
            {Qt::Key_Home, 0},      {Qt::Key_PageUp, 0},    {Qt::Key_PageDown, 10},
        };
        for (const auto& [key, expected] : rows) {
            QTest::keyClick(bar, key);
            EXPECT_EQ(bar->value(), expected) << "key " << key;
            EXPECT_EQ(number->text(), QString::number(expected)) << "key " << key;
            // The label's spoken name ends with the same number as its text, so assistive tools
            // read the current index.
            EXPECT_TRUE(number->accessibleName().endsWith(QString::number(expected)));
        }
        // The label must be wide enough for the largest value and must not overlap the bar.
        EXPECT_LE(number->fontMetrics().horizontalAdvance(QStringLiteral("32767")),
                  number->width());
        EXPECT_TRUE(number->geometry().intersected(bar->geometry()).isEmpty());
        EXPECT_EQ(number->focusPolicy(), Qt::NoFocus) << "a label, not a field";
        // A click on the track still steps by one.
        EXPECT_EQ(bar->pageStep(), 1);
    });
    // editSlot cancels the editor, so none of these moves is stored.
    EXPECT_EQ(store->ReadSetting("Icon", "02"), "") << "cancelled: nothing stored";
}

// The title limit counts characters: a long Japanese name is an ordinary Linux file name.
TEST_F(EditorDialogTest, longJapaneseFileNamesGiveTheirTitle)
{
    start("[Window]\nNow=0\n");
    // 84 Japanese characters of three UTF-8 bytes each, plus ".txt", make 88 characters but 256
    // bytes, so a byte limit would reject a name that the character limit accepts.
    QString japanese84;
    for (int i = 0; i < 84; ++i)
        japanese84 += QChar(0x3042);
    const QString ascii249(249, QLatin1Char('n'));
    // 249 ASCII characters give their own title; 250 give none and leave OK disabled.
    const std::vector<std::pair<QString, QString>> rows = {
        {japanese84 + QStringLiteral(".txt"), japanese84 + QStringLiteral(".txt")},
        {ascii249, ascii249},
        {ascii249 + QLatin1Char('n'), QString()},
    };
    editSlot(6, [&](ui::EditorDialog& dialog) {
        for (const auto& [name, title] : rows) {
            auto* path = in<QLineEdit>(dialog, "TxtPath");
            // selectAll makes each committed path replace the previous row's.
            path->selectAll();
            // Japanese text arrives from the input method as a committed string.
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("/home/u/") + name);
            QApplication::sendEvent(path, &commit);
            EXPECT_EQ(text(dialog, "TxtToll"), title) << name.size() << " characters";
            EXPECT_EQ(in<QPushButton>(dialog, "BtOK")->isEnabled(), !title.isEmpty());
        }
    });
}

// Shift+F10 opens a field's own menu, as the Menu key does.
TEST_F(EditorDialogTest, shiftF10OpensTheFocusedFieldsMenu)
{
    start("[Window]\nNow=0\n");
    editSlot(1, [&](ui::EditorDialog& dialog) {
        dialog.activateWindow();
        // For each field, Shift+F10 must open a QMenu as the active popup. The menu is closed
        // before the next field, so that field can take focus.
        for (const char* field : {"TxtPath", "TxtToll", "TIcPath"}) {
            SCOPED_TRACE(field);
            QWidget* widget = in<QWidget>(dialog, field);
            widget->setFocus();
            EXPECT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }));
            QTest::keyClick(widget, Qt::Key_F10, Qt::ShiftModifier);
            EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget(); }));
            if (QWidget* menu = QApplication::activePopupWidget()) {
                EXPECT_TRUE(qobject_cast<QMenu*>(menu));
                menu->close();
            }
        }
    });
}

// The real file dialog, on the folder of a test: what each type lists, under which label, and
// where it opens.
TEST_F(EditorDialogTest, browseDialogsListLinuxProgramsAndImagesUnderTheirLabels)
{
    // Qt's file dialog keeps its history among the user's settings: the test has its own.
    qputenv("XDG_CONFIG_HOME",
            QFile::encodeName(QString::fromStdString((dir.path() / "config").string())));
    // The dialogs open on this folder. Only tool gets the execute bit, so it is listed among
    // programs while readme is not.
    const std::filesystem::path folder = dir.path() / "files";
    std::filesystem::create_directories(folder);
    const QStringList names = {
        QStringLiteral("tool"),      QStringLiteral("app.desktop"), QStringLiteral("win.exe"),
        QStringLiteral("notes.txt"), QStringLiteral("readme"),      QStringLiteral("set.dll"),
        QStringLiteral("a.ico"),     QStringLiteral("a.bmp"),       QStringLiteral("pic.png"),
        QStringLiteral("UPPER.PNG"), QStringLiteral("pic.svg"),     QStringLiteral("a.xpm")};
    for (const QString& name : names)
        test::writeBytes(folder / name.toStdString(), "x");
    std::filesystem::permissions(folder / "tool", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    // With the path empty, the program browser is expected to open in the current folder, so the
    // test moves there and moves back at the end.
    std::filesystem::current_path(folder);

    test::writeBytes(dir.path() / "Vnovla.ini", "[Window]\nNow=0\n");
    store = std::make_unique<profile::ProfileStore>(dir.path());
    platform::linux_desktop::QtDialogs realDialogs;
    std::string iconFolder;
    ui::EditorDialog editor;
    // Uses the real Qt dialogs and no icon cache; the editor is attached to the presenter before
    // open(0, 1) fills it for page 0, slot 1.
    editor::EditorPresenter presenter(editor, {*store, realDialogs, nullptr, iconFolder});
    editor.attach(presenter);
    presenter.open(0, 1);
    editor.show();

    const QString here = QString::fromStdString(folder.string());
    const auto sorted = [](QStringList list) {
        list.sort();
        return list;
    };
    struct Row
    {
        const char* button;
        QString typedPath;
        QString name; // filled in the dialog's name field
        std::vector<std::pair<QString, QStringList>> types;
    };
    // Each row names a browse button, the path typed first, the name expected in the dialog's name
    // field, and each type in order with its label and its sorted listing. The program type lists
    // app.desktop and the executable tool beside win.exe, and *.png also matches UPPER.PNG.
    const std::vector<Row> rows = {
        {"btOpen",
         QString(),
         QString(),
         {{QStringLiteral("実行ﾌｧｲﾙ(*.exe)"),
           {QStringLiteral("app.desktop"), QStringLiteral("tool"), QStringLiteral("win.exe")}},
          {QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ(*.txt)"), {QStringLiteral("notes.txt")}},
          {QStringLiteral("すべてのﾌｧｲﾙ(*.*)"), sorted(names)}}},
        {"BtIcpath",
         here + QStringLiteral("/notes.txt"),
         QStringLiteral("notes.txt"),
         {{QStringLiteral("*.dll"), {QStringLiteral("set.dll")}},
          {QStringLiteral("*.exe"), {QStringLiteral("win.exe")}},
          {QStringLiteral("*.ico"), {QStringLiteral("a.ico")}},
          {QStringLiteral("*.bmp"), {QStringLiteral("a.bmp")}},
          {QStringLiteral("*.png"), {QStringLiteral("UPPER.PNG"), QStringLiteral("pic.png")}},
          {QStringLiteral("*.svg"), {QStringLiteral("pic.svg")}},
          {QStringLiteral("*.xpm"), {QStringLiteral("a.xpm")}},
          {QStringLiteral("すべてのﾌｧｲﾙ(*.*)"), sorted(names)}}},
    };
    // Closed by the caller whatever is found, so that a failure cannot leave it waiting.
    const auto inspect = [&](QFileDialog& fileDialog, const Row& row) {
        // Both rows expect the test folder. The first reaches it from the current folder; the
        // second reaches it from the typed path's folder, with that file's name filled in.
        EXPECT_EQ(fileDialog.directory().absolutePath(), here);
        EXPECT_EQ(fileDialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(),
                  row.name);
        // Object names of the widgets inside Qt's own file dialog.
        auto* types = fileDialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* view = fileDialog.findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_TRUE(types && view);
        ASSERT_EQ(types->count(), static_cast<int>(row.types.size()));
        types->setFocus();
        for (int index = 0; index < types->count(); ++index) {
            // Not a structured binding: clang 14 cannot capture one in the lambda below.
            const auto& type = row.types[static_cast<std::size_t>(index)];
            const auto& label = type.first;
            const auto& files = type.second;
            // The first type is already selected; each later one is reached with Down on the
            // focused combo box.
            if (index > 0)
                QTest::keyClick(types, Qt::Key_Down);
            EXPECT_EQ(types->currentText(), label) << "shown as it is";
            const auto listed = [view] {
                QStringList shown;
                const QAbstractItemModel* model = view->model();
                for (int item = 0; item < model->rowCount(view->rootIndex()); ++item)
                    shown << model->index(item, 0, view->rootIndex()).data().toString();
                shown.sort();
                return shown;
            };
            // The file model fills the view asynchronously, so the listing is awaited rather than
            // read once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == files; }))
                << label.toStdString() << ": " << listed().join(QLatin1Char(' ')).toStdString();
        }
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        // The second row's path is typed into the field that the cancelled first row left empty.
        if (!row.typedPath.isEmpty())
            QTest::keyClicks(in<QLineEdit>(editor, "TxtPath"), row.typedPath);
        bool inspected = false;
        QTimer poll;
        poll.setInterval(5);
        // The same polling as in editSlot: inspect runs once inside the modal file dialog's loop,
        // and the dialog is rejected afterwards.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* fileDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!fileDialog || !fileDialog->isVisible() || inspected)
                return;
            inspected = true;
            inspect(*fileDialog, row);
            fileDialog->reject();
        });
        poll.start();
        QTest::mouseClick(in<QWidget>(editor, row.button), Qt::LeftButton);
        EXPECT_TRUE(inspected) << "the file dialog was shown";
        // The first row expects an empty path, the second the typed one.
        EXPECT_EQ(text(editor, "TxtPath"), row.typedPath) << "cancelled: nothing changes";
    }
    // Restores the working folder for the tests that follow.
    std::filesystem::current_path(workingFolder);
}

} // namespace
} // namespace vnovla
