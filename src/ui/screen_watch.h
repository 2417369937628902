#pragma once

#include "platform/pixel_geometry.h"

#include <QObject>
#include <QTimer>

class QScreen;

namespace vnovla::launcher {
class LauncherScreen;
}

namespace vnovla::ui {

class LauncherWindow;

// Watches the screens while the launcher runs: when a monitor is plugged in or out (or a
// panel changes a screen's free area), the window goes where the launcher screen says, the place
// kept for the new arrangement or the primary screen's nearest edge. A burst of changes (a
// dock brings several monitors at once) is answered once, when it has settled. The place the
// window leaves is where it stood before the burst: Qt and the window manager may move it
// meanwhile.
class ScreenWatch : public QObject
{
public:
    ScreenWatch(LauncherWindow& window, launcher::LauncherScreen& screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QScreen* screen);
    void changed();
    void place();
    platform::PixelPoint framePosition() const;

    LauncherWindow& window_;
    launcher::LauncherScreen& screen_;
    QTimer settle_;
    platform::PixelPoint before_;
};

} // namespace vnovla::ui
