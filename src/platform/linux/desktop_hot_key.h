#pragma once

#include "remote/hot_key.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vnovla::platform::linux_desktop {

class PortalHotKey;

// The global hot-key bound in KDE Plasma's own shortcut service (org.kde.kglobalaccel, run by
// KWin): the combination is set at once and System Settings lists it, under the launcher's
// name, where the user may change it. Asynchronous like the portal's binding.
class KdeGlobalAccelHotKey : public QObject
{
    Q_OBJECT

public:
    explicit KdeGlobalAccelHotKey(const QDBusConnection& bus, QObject* parent = nullptr);
    // The shortcut stays listed but inactive: the key is free while the launcher is not there.
    ~KdeGlobalAccelHotKey() override;
    KdeGlobalAccelHotKey(const KdeGlobalAccelHotKey&) = delete;
    KdeGlobalAccelHotKey& operator=(const KdeGlobalAccelHotKey&) = delete;

    // Sets the combination, at start and again whenever the options changed it.
    void bind(const remote::HotKey& hotKey);

Q_SIGNALS:
    void pressed();
    void bound();
    // Why this combination gives no hot-key; said again for each combination that fails.
    void unavailable(const QString& reason);

private Q_SLOTS:
    void shortcutPressed(const QString& component, const QString& shortcut, qlonglong timestamp);

private:
    void listen();

    QDBusConnection bus_;
    QStringList actionId_;
    QString componentPath_;
    bool registered_ = false;
};

// The global hot-key of a native Wayland window: asks the bus first whether KDE's own service
// runs there, then binds through it or through the desktop portal (remote/portal_shortcut.h
// decides which).
class DesktopHotKey : public QObject
{
    Q_OBJECT

public:
    explicit DesktopHotKey(const QDBusConnection& bus, QObject* parent = nullptr);
    ~DesktopHotKey() override;
    DesktopHotKey(const DesktopHotKey&) = delete;
    DesktopHotKey& operator=(const DesktopHotKey&) = delete;

    void bind(const remote::HotKey& hotKey);

Q_SIGNALS:
    void pressed();
    void bound();
    void unavailable(const QString& reason);

private:
    void choose(bool kdeServiceRunning);

    QDBusConnection bus_;
    std::unique_ptr<KdeGlobalAccelHotKey> kde_;
    std::unique_ptr<PortalHotKey> portal_;
    // The combination asked for before the service was chosen.
    std::optional<remote::HotKey> waiting_;
};

} // namespace vnovla::platform::linux_desktop
