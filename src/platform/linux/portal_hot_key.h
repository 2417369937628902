#pragma once

#include "remote/hot_key.h"
#include "texts/text.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace vnovla::platform::linux_desktop {

// One shortcut as BindShortcuts takes it and its answer gives it back: (sa{sv}).
struct PortalShortcut
{
    QString id;
    QVariantMap properties;
};

inline QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

inline const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

// The global hot-key on a native Wayland session: one shortcut bound through the desktop
// portal's global shortcuts. Every call to the bus is asynchronous, so that a slow or absent
// portal never holds up the window.
class PortalHotKey : public QObject
{
    Q_OBJECT

public:
    explicit PortalHotKey(const QDBusConnection& bus, QObject* parent = nullptr);

    // Asks the portal for the combination: a session first, then the binding. Called again
    // (the options dialog changed the combination), it binds again in the same session.
    void bind(const remote::HotKey& hotKey);

Q_SIGNALS:
    void pressed();
    void bound();
    // Why no hot-key will come; sent once.
    void unavailable(const QString& reason);

private Q_SLOTS:
    void sessionCreated(uint code, const QVariantMap& results);
    void shortcutsBound(uint code, const QVariantMap& results);
    void activated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp,
                   const QVariantMap& options);

private:
    void createSession();
    void bindShortcuts();
    // Calls a GlobalShortcuts method whose answer arrives as the Response signal of the
    // request with this handle token, received by the slot `responseSlot`.
    void request(const QString& method, const QVariantList& arguments, const QString& token,
                 const char* responseSlot);
    void listenForResponse(const QString& path, const char* responseSlot, bool listen);
    void fail(const texts::Text& reason);

    QDBusConnection bus_;
    remote::HotKey hotKey_;
    QString sessionHandle_;
    QString pendingRequest_;
    int requests_ = 0;
    bool started_ = false;
    bool failed_ = false;
};

} // namespace vnovla::platform::linux_desktop

Q_DECLARE_METATYPE(vnovla::platform::linux_desktop::PortalShortcut)
