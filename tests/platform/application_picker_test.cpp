// The application picker over GIO's real list of desktop entries, read from a test data folder
// that stands for the system's and the user's applications.

#include "platform/linux/gio_applications.h"
#include "ui/editor_dialog.h"
#include "ui/launcher_window_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace vnovla {
namespace {

const std::string kData = VNOVLA_TEST_DATA_DIR "/desktop";

// GLib reads the data folders and the language once, at its first use: before main.
const bool kDesktopFolders = [] {
    setenv("XDG_DATA_HOME", (kData + "/user").c_str(), 1);
    setenv("XDG_DATA_DIRS", (kData + "/system").c_str(), 1);
    setenv("LANGUAGE", "ja", 1);
    return true;
}();

TEST(GioApplications, listTheMenusEntriesWithTheUsersOwnInPlaceOfTheSystems)
{
    ASSERT_TRUE(kDesktopFolders);
    std::set<std::pair<std::string, std::string>> listed;
    for (const platform::Application& application :
         platform::linux_desktop::GioApplications().installed())
        listed.emplace(application.name, application.desktopFile);
    // Hidden, not displayed, broken and shadowed entries are left out; a missing program may
    // or may not be, as GLib decides.
    listed.erase({"Missing Program", kData + "/system/applications/vnovla-missing.desktop"});
    EXPECT_EQ(listed, (std::set<std::pair<std::string, std::string>>{
                          {"メモ帳", kData + "/system/applications/vnovla-memo.desktop"},
                          {"My Own Tool", kData + "/user/applications/vnovla-mine.desktop"}}));
}

class ApplicationPickerTest : public test::LauncherWindowTest
{
protected:
    ApplicationPickerTest() { applications = &installed; }

    // Runs act on the modal window of that name once it is shown, while trigger() runs.
    static void whileModal(const char* name, const std::function<void(QWidget&)>& act,
                           const std::function<void()>& trigger)
    {
        bool acted = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (acted || !modal || modal->objectName() != QLatin1String(name))
                return;
            acted = true;
            act(*modal);
        });
        poll.start();
        trigger();
        EXPECT_TRUE(acted) << name << " was not shown";
    }
    // Types "めも" into the picker's filter and takes the first row with Enter.
    static void pickMemo(QWidget& picker)
    {
        auto* filter = picker.findChild<QLineEdit*>(QStringLiteral("TxtApp"));
        auto* list = picker.findChild<QListView*>(QStringLiteral("LstApp"));
        ASSERT_TRUE(filter && list);
        EXPECT_FALSE(filter->accessibleName().isEmpty());
        EXPECT_FALSE(list->accessibleName().isEmpty());
        // メモ帳, My Own Tool, and Missing Program where GLib keeps it.
        EXPECT_GE(list->model()->rowCount(), 2);
        QTRY_VERIFY(filter->hasFocus());
        filter->setText(QStringLiteral("めも"));
        ASSERT_EQ(list->model()->rowCount(), 1);
        EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("メモ帳"));
        QTest::keyClick(filter, Qt::Key_Return);
    }
    void triggerButtonMenu(int slot, const char* item)
    {
        QTest::mousePress(child<QWidget>(QStringLiteral("Bt%1").arg(slot).toLatin1().constData()),
                          Qt::RightButton);
        QTRY_VERIFY(child<QMenu>("PopBtn")->isVisible());
        window->findChild<QAction*>(QLatin1String(item))->trigger();
    }

    platform::linux_desktop::GioApplications installed;
};

TEST_F(ApplicationPickerTest, theEditorsAppsButtonFillsPathAndTooltipFromThePicker)
{
    start("[Window]\nNow=0\n[Path]\n02=/usr/bin/taken\n");
    const std::string memo = kData + "/system/applications/vnovla-memo.desktop";
    whileModal(
        "FrmEdit",
        [&](QWidget& editor) {
            auto* apps = editor.findChild<QPushButton*>(QStringLiteral("BtApps"));
            ASSERT_NE(apps, nullptr);
            EXPECT_FALSE(apps->accessibleName().isEmpty());
            whileModal("FrmApps", pickMemo, [&] { QTest::mouseClick(apps, Qt::LeftButton); });
            EXPECT_EQ(editor.findChild<QLineEdit*>(QStringLiteral("TxtPath"))->text(),
                      QString::fromStdString(memo));
            EXPECT_EQ(editor.findChild<QLineEdit*>(QStringLiteral("TxtToll"))->text(),
                      QStringLiteral("メモ帳"));
            QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("BtOK")),
                              Qt::LeftButton);
        },
        [&] { triggerButtonMenu(3, "PopBtnEdit"); });
    EXPECT_EQ(store->ReadSetting("Path", "03"), memo);
    EXPECT_EQ(store->ReadSetting("PopUp", "03"), "メモ帳");

    // From the button menu of an empty button: registered at once.
    whileModal("FrmApps", pickMemo, [&] { triggerButtonMenu(5, "MnuBtApp"); });
    EXPECT_EQ(store->ReadSetting("Path", "05"), memo);
    EXPECT_EQ(store->ReadSetting("PopUp", "05"), "メモ帳");
    EXPECT_EQ(child<QWidget>("Bt5")->toolTip(), QStringLiteral("メモ帳"));
}

} // namespace
} // namespace vnovla
