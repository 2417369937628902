#pragma once

#include <QObject>
#include <QTimer>

class QMenu;
class QSystemTrayIcon;

namespace vnovla::ui {

// The launcher's one icon in the desktop's notification area. It reports the left release
// and the right press on the icon, and that the notification area went away while the icon
// was shown, so that a hidden window never becomes unreachable.
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    // menu: the icon's menu, which the launcher pops up itself on the right press; a
    // StatusNotifierItem host (KDE Plasma, GNOME's AppIndicator extension and most Wayland
    // panels) draws the menu itself from the one the icon offers, and reports no press.
    explicit TrayIcon(QMenu* menu, QObject* parent = nullptr);

    static bool available();
    void show(const QString& tip);
    void hide();
    bool isShown() const;

Q_SIGNALS:
    void leftReleased();
    void rightPressed();
    void lost();

private:
    QSystemTrayIcon* icon_ = nullptr;
    QTimer watch_;
};

} // namespace vnovla::ui
