/*
 * Moves the launcher window after the screens change. Every added, removed or primary-changed
 * screen, and every change to a watched screen's available area, restarts one single-shot timer,
 * so a burst of changes runs place once, 300 ms after the last change. Window moves outside a
 * pending burst keep before_ up to date, so place hands the launcher screen the position from
 * before the burst.
 */
#include "ui/screen_watch.h"

#include "launcher/launcher_screen.h"
#include "ui/launcher_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace vnovla::ui {

namespace {

// Long enough for the desktop to report every monitor of a dock and their panels.
constexpr int kSettleMilliseconds = 300;

} // namespace

ScreenWatch::ScreenWatch(LauncherWindow& window, launcher::LauncherScreen& screen)
    : window_(window), screen_(screen), before_(framePosition())
{
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &ScreenWatch::place);
    auto* application = qGuiApp;
    connect(application, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        changed();
    });
    connect(application, &QGuiApplication::screenRemoved, this, &ScreenWatch::changed);
    connect(application, &QGuiApplication::primaryScreenChanged, this, &ScreenWatch::changed);
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    window_.installEventFilter(this);
}

bool ScreenWatch::eventFilter(QObject* watched, QEvent* event)
{
    // Moves while the timer runs come from the rearrangement itself, so they must not overwrite
    // the position to restore.
    if (event->type() == QEvent::Move && !settle_.isActive())
        before_ = framePosition();
    return QObject::eventFilter(watched, event);
}

void ScreenWatch::watch(QScreen* screen)
{
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenWatch::changed);
}

void ScreenWatch::changed()
{
    settle_.start();
}

void ScreenWatch::place()
{
    // A maximised or full-screen window is the window manager's to place.
    if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const auto placed = screen_.Screens_Change(before_);
    // When the launcher screen gives no placement, the window goes back to before_, and that
    // becomes the new starting point.
    const platform::PixelPoint target = placed.value_or(before_);
    if (target != framePosition())
        window_.move(target.x, target.y);
    before_ = target;
}

platform::PixelPoint ScreenWatch::framePosition() const
{
    const QPoint frame = window_.frameGeometry().topLeft();
    return {frame.x(), frame.y()};
}

} // namespace vnovla::ui
