// The launcher window's side of the task tray: the icon, hiding and restoring the window,
// and its state changes reported to the screen's tray.
#include "ui/launcher_window.h"

#include "launcher/launcher_screen.h"
#include "ui/qt_convert.h"
#include "ui/tray_icon.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QString>
#include <QTimer>

#include <string>

namespace vnovla::ui {

namespace {

// How long after a restore from the tray a report of a minimised window is taken as stale.
constexpr qint64 kRestoreSettleMs = 500;

} // namespace

// Made when the window first goes to the tray, not at start-up: asking the desktop for a
// notification area talks to the session bus, which a start that never uses the tray should
// not wait for.
void LauncherWindow::buildTrayIcon()
{
    if (trayIcon_)
        return;
    trayIcon_ = new TrayIcon(menu(pages::MenuRoot::Tray), this);
    connect(trayIcon_, &TrayIcon::leftReleased, this,
            [this] { screen_->tray().trayIcon_Mouse(pages::TrayMouse::LeftRelease); });
    connect(trayIcon_, &TrayIcon::rightPressed, this,
            [this] { screen_->tray().trayIcon_Mouse(pages::TrayMouse::RightPress); });
    connect(trayIcon_, &TrayIcon::lost, this, [this] { screen_->tray().trayIcon_Lost(); });
}

bool LauncherWindow::trayAvailable() const
{
    return TrayIcon::available();
}

void LauncherWindow::enterTray()
{
    hide();
    buildTrayIcon();
    trayIcon_->show(convert::fromUtf8(
        pages::trayTip(VNOVLA_VERSION_MAJOR, VNOVLA_VERSION_MINOR, VNOVLA_VERSION_PATCH)));
}

void LauncherWindow::removeTrayIcon()
{
    if (trayIcon_)
        trayIcon_->hide();
}

void LauncherWindow::restoreWindow()
{
    showNormal();
    sinceRestore_.start();
}

void LauncherWindow::bringToFront()
{
    raise();
    activateWindow();
}

void LauncherWindow::popUpTrayMenu()
{
    // The menu closes on Esc or a click elsewhere only when the launcher owns the keyboard.
    activateWindow();
    QCoreApplication::processEvents();
    syncMenus();
    popUp(pages::MenuRoot::Tray, QCursor::pos());
}

void LauncherWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Before the screen is attached nothing of the window is shown yet.
    if (!screen_)
        return;
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        screen_->Form_Activate();
    if (event->type() != QEvent::WindowStateChange)
        return;
    // Later, once the change is complete: showMinimized() changes the state before it shows
    // the window, which would show a window the tray had just hidden.
    // A hidden window's state changes are the tray's own doing: withdrawing the minimised
    // window makes X11 report it as no longer minimised, which is no restore by the user.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        // The window manager may map a window withdrawn while minimised as minimised again
        // when it comes back; that is no minimise by the user, so the restore is repeated.
        if (isMinimized() && sinceRestore_.isValid() &&
            !sinceRestore_.hasExpired(kRestoreSettleMs)) {
            showNormal();
            return;
        }
        screen_->tray().Form_Resize(isMinimized() ? pages::WindowState::Minimised
                                                  : pages::WindowState::Normal);
    });
}

} // namespace vnovla::ui
