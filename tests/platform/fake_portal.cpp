// fake_portal: a stand-in for the desktop portal's global shortcuts on a private session bus.
//
// Usage: fake_portal accept|refuse|no-shortcuts
//   accept        binds every shortcut asked for
//   refuse        answers BindShortcuts as a user who cancelled the desktop's dialog
//   no-shortcuts  a portal without the GlobalShortcuts interface
// Tests drive it through io.github.veska_novla.test.FakePortal on the portal's object:
// Bound() returns "id|description|preferred_trigger" of the last binding, Activate(id) emits
// Activated for it.

#include "platform/linux/portal_hot_key.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QTimer>

#include <cstdio>

namespace {

using vnovla::platform::linux_desktop::PortalShortcut;

// The object path every handled call arrives on; Activated signals are sent from it too.
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// A virtual object receives every call on the registered path and answers by member name alone;
// only Get looks at an interface name.
class FakePortal : public QDBusVirtualObject
{
public:
    FakePortal(QDBusConnection bus, QString mode) : bus_(std::move(bus)), mode_(std::move(mode)) {}

    // No introspection data: clients must call members by name.
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        const QString member = message.member();
        const QList<QVariant> arguments = message.arguments();
        // Get: only the GlobalShortcuts interface exists, and any property asked for on it is the
        // uint 1; in no-shortcuts mode even that is an error.
        if (member == QLatin1String("Get")) {
            if (mode_ == QLatin1String("no-shortcuts") || arguments.value(0) != kShortcuts)
                return reply(message.createErrorReply(
                    QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
                    QStringLiteral("no such interface")));
            return reply(message.createReply(QVariant::fromValue(QDBusVariant(uint(1)))));
        }
        if (member == QLatin1String("CreateSession")) {
            // The session path is built from the caller and its session_handle_token and kept,
            // because Activate sends its signals for this session.
            const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(0));
            session_ = objectPath(QStringLiteral("session"), message.service(),
                                  options.value(QStringLiteral("session_handle_token")));
            return answer(message, options,
                          {0u, QVariantMap{{QStringLiteral("session_handle"), session_}}});
        }
        if (member == QLatin1String("BindShortcuts")) {
            // Argument 1 is the shortcut list; decoding it needs the PortalShortcut metatypes that
            // main registers.
            const auto shortcuts = qdbus_cast<QList<PortalShortcut>>(arguments.value(1));
            QList<PortalShortcut> bound;
            for (const PortalShortcut& shortcut : shortcuts) {
                const QString description =
                    shortcut.properties.value(QStringLiteral("description")).toString();
                const QString trigger =
                    shortcut.properties.value(QStringLiteral("preferred_trigger")).toString();
                // Overwritten for each shortcut, so Bound() reports only the last one of the list.
                bound_ = shortcut.id + QLatin1Char('|') + description + QLatin1Char('|') + trigger;
                // Each shortcut is echoed back with its preferred trigger returned as
                // trigger_description.
                bound.append({shortcut.id,
                              {{QStringLiteral("description"), description},
                               {QStringLiteral("trigger_description"), trigger}}});
            }
            // Argument 3 holds the options, whose handle_token names the request path the response
            // is sent on.
            const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(3));
            // Response code 1 with no results, as for a cancelled dialog; otherwise code 0 with
            // the bound shortcuts.
            if (mode_ == QLatin1String("refuse"))
                return answer(message, options, {1u, QVariantMap()});
            return answer(
                message, options,
                {0u, QVariantMap{{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}}});
        }
        if (member == QLatin1String("Bound"))
            return reply(message.createReply(bound_));
        if (member == QLatin1String("Activate")) {
            QDBusMessage signal =
                QDBusMessage::createSignal(kPortalPath, kShortcuts, QStringLiteral("Activated"));
            // Activated carries the session path, the id given to Activate, a timestamp of 0 and
            // empty options.
            signal << QVariant::fromValue(QDBusObjectPath(session_)) << arguments.value(0)
                   << QVariant::fromValue(qulonglong(0)) << QVariantMap();
            bus_.send(signal);
            return reply(message.createReply());
        }
        // False tells Qt D-Bus the message was not handled here.
        return false;
    }

private:
    // The caller's unique name loses its first character and has dots turned to underscores:
    // ":1.42" with token "t" gives /org/freedesktop/portal/desktop/request/1_42/t for kind
    // "request".
    static QString objectPath(const QString& kind, QString sender, const QVariant& token)
    {
        sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
        return kPortalPath + QLatin1Char('/') + kind + QLatin1Char('/') + sender +
               QLatin1Char('/') + token.toString();
    }

    // Returns whether the connection accepted the message for sending.
    bool reply(const QDBusMessage& message) { return bus_.send(message); }

    // As the portal does: the request's path at once, its result later as a signal on it.
    bool answer(const QDBusMessage& call, const QVariantMap& options, QVariantList response)
    {
        const QString request = objectPath(QStringLiteral("request"), call.service(),
                                           options.value(QStringLiteral("handle_token")));
        reply(call.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        // The 10 ms delay lets the caller receive the request path and subscribe to Response
        // before the signal goes out; response is captured by value, and this stays valid because
        // the portal lives on main's stack until exec returns.
        QTimer::singleShot(10, [this, request, response] {
            QDBusMessage signal = QDBusMessage::createSignal(
                request, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"));
            signal.setArguments(response);
            bus_.send(signal);
        });
        return true;
    }

    QDBusConnection bus_;
    QString mode_;
    QString session_;
    QString bound_;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The metatypes must be registered before any BindShortcuts arrives, or the shortcut list
    // cannot be decoded.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    // Exit code 2 for wrong usage, 1 when registration fails.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fake_portal accept|refuse|no-shortcuts\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakePortal portal(bus, QString::fromLocal8Bit(argv[1]));
    // The object is registered before the service name, so a client that sees the name appear
    // finds the object ready.
    if (!bus.registerVirtualObject(kPortalPath, &portal) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "fake_portal: cannot register on the session bus\n");
        return 1;
    }
    return QCoreApplication::exec();
}
