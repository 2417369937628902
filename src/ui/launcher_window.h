#pragma once

#include "find/find_view.h"
#include "pages/launcher_menus.h"
#include "pages/launcher_services.h"
#include "pages/launcher_view.h"
#include "ui/lock_wait_cursor.h"
#include "ui/surface_drag.h"

#include <QElapsedTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QFrame;
class QIcon;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;

namespace vnovla::launcher {
class LauncherScreen;
struct LauncherViews;
} // namespace vnovla::launcher
namespace vnovla::platform {
class Icons;
}

namespace vnovla::ui {

class FindPopup;
class GaugeRow;
class LaunchButton;
class LauncherAlarm;
class LauncherTicks;
class NormalPositionTracker;
class TrayIcon;

// The launcher window (FrmMain): one page of ten launch buttons under a strip with the page
// scroll bar, the page number, the ALL button and the page title, and the gauge row. It
// implements the views of launcher::LauncherScreen, which is built over them and handed back
// (attach); from then on it forwards every event to the screen's parts and draws what they
// tell it to.
class LauncherWindow : public QWidget, public pages::LauncherView, private find::FindView
{
    Q_OBJECT

public:
    explicit LauncherWindow(QWidget* parent = nullptr);
    ~LauncherWindow() override;

    // What the screen is built over: this window, its gauge row, its alarm and its find pop-up.
    launcher::LauncherViews views();
    // The screen built over views(); it outlives the window's use of it. Builds the menus.
    void attach(launcher::LauncherScreen& screen);
    // Runs the start-up sequence and shows the window, minimised if the settings say so.
    void load();

    // Where button pictures come from; set before load(). Without it buttons show no picture.
    void setIcons(platform::Icons* icons);

    // The controls the first frame does not show (the pop-up controls, the drive list, the find
    // pop-up, the menus) are built when first opened. This builds them now, closed, for a
    // caller that looks every control up by its name.
    void buildEveryControl();
    // The menu of that root, built when first asked for: popped up, or offered by the tray icon.
    // Needs the screen attached.
    QMenu* menu(pages::MenuRoot root);

    // LauncherView
    void showPage(const pages::PageFace& face) override;
    void closePopup(pages::PopupControl control) override;
    void focusPageScrollBar() override;
    void showPageRange(int highestPage, int page) override;
    void setStayOnTop(pages::StayOnTop stayOnTop) override;
    void minimise() override;
    void showRaised() override;
    // Hides QWidget::close on purpose: the screen ends the program through this.
    void close() override;
    void openPageNumberBox(const std::string& text) override;
    void openTitleList(const std::vector<std::string>& titles, int selectedRow) override;
    void openTitleEditor(const std::string& text) override;
    void showTitle(const std::string& title) override;
    void markSlot(int slot) override;
    void showHint(int slot, const std::string& text) override;
    void applyColours(const options::WindowColours& colours) override;
    bool trayAvailable() const override;
    void enterTray() override;
    void removeTrayIcon() override;
    void restoreWindow() override;
    void bringToFront() override;
    void popUpTrayMenu() override;

Q_SIGNALS:
    // The window has unloaded (its state saved, a failed save reported): the program ends now,
    // whatever other window (alarm, options, editor, copy/move, a message) is still open.
    void unloaded();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The right button on the window body, or on a child that passes it on, opens the
    // context menu.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The menu key opens the same menu as the right button on the focused control.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The controls (launcher_window_layout.cpp).
    void buildLayout();
    // The pop-up controls, built closed when first needed (launcher_window_layout.cpp).
    QLineEdit* pageNumberEntry();
    QLineEdit* titleEditor();
    QListWidget* titleList();
    // Double-clicks on the labels and on the page-number box; true when the event is used up.
    bool filterDoubleClick(QObject* watched);
    // Keys in the pop-up controls; true when the page cursor consumed the key.
    bool filterPopupKey(QObject* watched, const QKeyEvent* key);
    // Drags and drops on the launch buttons; true when the event was a drag or drop there.
    bool filterDrop(QObject* watched, QEvent* event);
    int slotOf(const QObject* watched) const;
    // A pop-up control closed (and at first): hidden and disabled.
    static void closeControl(QWidget* control);
    // A pop-up control opened: enabled and shown over the controls it overlaps.
    static void openControl(QWidget* control);
    // Ctrl+F, and the find pop-up when first opened (launcher_window_find.cpp).
    void buildFind();
    FindPopup* findPopup();
    // find::FindView, for the screen's find pop-up: passed on to the pop-up, which is built
    // when it first opens.
    void openFind() override;
    void showMatches(int count) override;
    void closeFind() override;
    // The tray icon and its reports (launcher_window_tray.cpp).
    void buildTrayIcon();
    void popUp(pages::MenuRoot root, const QPoint& globalPosition);
    void syncMenus();
    QRect place(double left, double top, double width, double height) const;

    launcher::LauncherScreen* screen_ = nullptr;
    platform::Icons* icons_ = nullptr;
    double dpi_ = 96.0;
    NormalPositionTracker* normalPosition_;

    QFrame* frame_ = nullptr;
    QScrollBar* pageScrollBar_ = nullptr;
    QLabel* pageNumber_ = nullptr;
    QLineEdit* pageNumberEntry_ = nullptr;
    QPushButton* allButton_ = nullptr;
    QLabel* pageTitle_ = nullptr;
    QLineEdit* titleEditor_ = nullptr;
    QPushButton* titleJumpButton_ = nullptr;
    QWidget* buttonRow_ = nullptr;
    std::array<LaunchButton*, pages::kSlotCount> launchButtons_{};
    std::array<QLabel*, pages::kSlotCount> slotNumbers_{};
    GaugeRow* gauges_ = nullptr;
    QListWidget* titleList_ = nullptr;
    FindPopup* findPopup_ = nullptr;

    // By pages::MenuRoot.
    std::array<QMenu*, 3> menus_{};
    TrayIcon* trayIcon_ = nullptr;
    QElapsedTimer sinceRestore_;

    bool unloaded_ = false;
    // A left press on the window's surface moves the window once the mouse moves.
    SurfaceDrag surfaceDrag_;
    // The release that ends a double-click must not dismiss what the double-click opened.
    bool releaseEndsDoubleClick_ = false;
    // The timers of the gauges, the alarm and the clock, and what the alarm shows.
    LauncherTicks* ticks_ = nullptr;
    LauncherAlarm* alarm_ = nullptr;
    // Every save of the launcher and its dialogs shows a wait for another program's lock.
    LockWaitCursor lockWait_;
};

} // namespace vnovla::ui
