// The find pop-up on the real launcher window, driven by the keyboard alone.

#include "ui/launcher_window_fixture.h"

#include "ui/launch_button.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTest>

#include <string>

namespace vnovla {
namespace {

// Page 700 holds "メモ帳" in slot 3 (CP932), among other buttons on other pages.
const std::string kProfile = "[Window]\r\nPage=1000\r\nNow=2\r\n"
                             "[Path]\r\n7003=/usr/bin/mousepad\r\n05=/usr/bin/gimp\r\n"
                             "13=/usr/bin/memory-tool\r\n"
                             "[PopUp]\r\n7003=\x83\x81\x83\x82\x92\xa0\r\n05=Gimp\r\n";

// Fixture for the find pop-up: widget accessors look children up by object name, and the helpers
// type, read the listed rows and open the pop-up; each test calls start with the profile before
// openWithCtrlF.
class FindPopupTest : public test::LauncherWindowTest
{
protected:
    QLineEdit* box() const { return child<QLineEdit>("TxtFind"); }
    QListView* list() const { return child<QListView>("LstFind"); }
    QWidget* popup() const { return child<QWidget>("FraFind"); }

    // Types text key by key; QTest's own typing knows ASCII only.
    static void type(QWidget* widget, const QString& text)
    {
        // Each UTF-16 unit goes as one click carrying it as event text, so the line edit inserts
        // the kana or half-width letters as typed.
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
    }
    QStringList rows() const
    {
        QStringList shown;
        // Reads column 0's display text for every row, so an empty model gives an empty list.
        const QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, 0).data().toString();
        return shown;
    }
    void openWithCtrlF()
    {
        window->show();
        window->activateWindow();
        // Activation is asynchronous under the window system, so it waits until the window is
        // active before the shortcut is sent.
        QTRY_VERIFY(window->isActiveWindow());
        QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(popup()->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), box());
    }
};

TEST_F(FindPopupTest, ctrlFFindsByWidthAndScriptAndEnterStartsTheButton)
{
    start(kProfile);
    openWithCtrlF();
    EXPECT_FALSE(box()->accessibleName().isEmpty());
    EXPECT_FALSE(list()->accessibleName().isEmpty());
    EXPECT_TRUE(rows().isEmpty());

    // A half-width query finds the full-width tooltip; a row reads page-slot, tooltip, then the
    // path's last name.
    type(box(), QStringLiteral("ﾒﾓ"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("700-3  メモ帳  mousepad")});
    box()->clear();
    type(box(), QStringLiteral("めも"));
    // The tooltip's word start first, then the scattered letters of "memory" do not count:
    // hiragana never match Latin letters.
    ASSERT_EQ(rows(), QStringList{QStringLiteral("700-3  メモ帳  mousepad")});

    // Return starts the current row's path, closes the pop-up and hands focus to the page scroll
    // bar.
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_EQ(shell.openedPaths(), std::vector<std::string>{"/usr/bin/mousepad"});
    EXPECT_FALSE(popup()->isVisible());
    // Starting does not turn the page.
    EXPECT_EQ(child<QLabel>("LblNo")->text(), QStringLiteral("2"));
    EXPECT_EQ(QApplication::focusWidget(), child<QScrollBar>("ScrNo"));
}

TEST_F(FindPopupTest, arrowsMoveAltEnterShowsThePageAndEscCloses)
{
    start(kProfile);
    openWithCtrlF();
    type(box(), QStringLiteral("usr"));
    // All three paths contain "usr"; the first row is current at once, Down moves one row and
    // PageUp goes back to the top.
    ASSERT_EQ(rows().size(), 3);
    EXPECT_EQ(list()->currentIndex().row(), 0);
    QTest::keyClick(box(), Qt::Key_Down);
    QTest::keyClick(box(), Qt::Key_Down);
    EXPECT_EQ(list()->currentIndex().row(), 2);
    QTest::keyClick(box(), Qt::Key_PageUp);
    EXPECT_EQ(list()->currentIndex().row(), 0);
    QTest::keyClick(box(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), box()) << "the box keeps the keyboard";

    // Rows in page order: 0-5, 1-3, 700-3; the second is page 1's slot 3.
    QTest::keyClick(box(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(child<QLabel>("LblNo")->text(), QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), child<ui::LaunchButton>("Bt3"));

    openWithCtrlF();
    type(box(), QStringLiteral("gimp"));
    // Escape closes without starting anything, and the next Ctrl+F shows an empty box and list.
    QTest::keyClick(box(), Qt::Key_Escape);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(QApplication::focusWidget(), child<QScrollBar>("ScrNo"));
    // Opened again, it starts empty.
    openWithCtrlF();
    EXPECT_TRUE(box()->text().isEmpty());
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(FindPopupTest, aHugeQueryListsNothingAndWritesNothing)
{
    start(kProfile);
    const std::string before = test::readBytes(dir / "Vnovla.ini");
    openWithCtrlF();
    // One setText gives a 10,000-letter query in a single change; no row matches, so Return starts
    // nothing and the profile file keeps every byte.
    box()->setText(QString(10000, QLatin1Char('m')));
    EXPECT_TRUE(rows().isEmpty());
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(test::readBytes(dir / "Vnovla.ini"), before);
}

} // namespace
} // namespace vnovla
