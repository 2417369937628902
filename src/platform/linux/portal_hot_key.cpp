/*
 * Binds one global hot-key through the desktop portal's GlobalShortcuts interface on the session
 * bus. The first bind reads the interface version, then createSession and bindShortcuts each go
 * through request. A request listens for the Response signal on the request path derived from a
 * handle token, and the response arrives in sessionCreated or shortcutsBound. pendingRequest_ is
 * the single path being listened on, and each response slot clears it. sessionHandle_ is set only
 * by a successful session, and activated uses it to filter the portal's Activated signals into
 * pressed. Any failure goes through fail, which emits unavailable at most once and makes every
 * later bind do nothing.
 */
#include "platform/linux/portal_hot_key.h"

#include "qt/qt_convert.h"
#include "qt/qt_text.h"

#include "remote/portal_shortcut.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <optional>
#include <utility>

namespace vnovla::platform::linux_desktop {

namespace {

// The portal's well-known service name, object path and interface names, shared by every call and
// signal subscription.
QString portalService()
{
    return QStringLiteral("org.freedesktop.portal.Desktop");
}
QString portalPath()
{
    return QStringLiteral("/org/freedesktop/portal/desktop");
}
QString shortcutsInterface()
{
    return QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
}
QString requestInterface()
{
    return QStringLiteral("org.freedesktop.portal.Request");
}

// The portal documents it as a string; some portals send an object path.
QString pathText(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

QString errorText(const QDBusError& error)
{
    // Gives "name: message", or just the error name when there is no message.
    return error.message().isEmpty() ? error.name()
                                     : error.name() + QStringLiteral(": ") + error.message();
}

} // namespace

PortalHotKey::PortalHotKey(const QDBusConnection& bus, QObject* parent) : QObject(parent), bus_(bus)
{
    // Registering the metatypes lets PortalShortcut lists be marshalled as BindShortcuts arguments
    // and cast back out of its answer.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
}

void PortalHotKey::bind(const remote::HotKey& hotKey)
{
    // The comparison comes before the assignment. The newest combination is always kept, even when
    // no rebinding happens now.
    const bool changed = !(hotKey == hotKey_);
    hotKey_ = hotKey;
    if (failed_)
        return;
    if (started_) {
        // A binding under way takes the combination it was started with; the desktop lets the
        // user change it later anyway.
        if (changed && !sessionHandle_.isEmpty() && pendingRequest_.isEmpty())
            bindShortcuts();
        return;
    }
    // Set before any asynchronous step, so a second bind during start-up never begins a second
    // session.
    started_ = true;
    if (!bus_.isConnected()) {
        fail(remote::portalVersionProblem(std::nullopt, errorText(bus_.lastError()).toStdString()));
        return;
    }
    // Properties.Get on the GlobalShortcuts interface's "version". remote::portalVersionProblem
    // decides whether the version is enough.
    QDBusMessage call = QDBusMessage::createMethodCall(
        portalService(), portalPath(), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    call << shortcutsInterface() << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *w;
        std::optional<std::uint32_t> version;
        bool number = false;
        if (!reply.isError()) {
            const uint value = reply.value().variant().toUInt(&number);
            // An error reply leaves the version empty. A reply that is not a number counts as
            // version 0.
            version = number ? value : 0;
        }
        if (const texts::Text problem =
                remote::portalVersionProblem(version, errorText(reply.error()).toStdString());
            !problem.empty()) {
            fail(problem);
            return;
        }
        createSession();
    });
}

void PortalHotKey::createSession()
{
    // The counter makes each token unique for this connection, for example "vnovla1" and then
    // "vnovla2", so two requests never share a response path.
    const QString token = QStringLiteral("vnovla%1").arg(++requests_);
    const QVariantMap options{{QStringLiteral("handle_token"), token},
                              {QStringLiteral("session_handle_token"), QStringLiteral("vnovla")}};
    // The slot's signature has to match the Response signal's arguments (ua{sv}), or the bus
    // connection cannot deliver it.
    request(QStringLiteral("CreateSession"), {options}, token,
            SLOT(sessionCreated(uint, QVariantMap)));
}

void PortalHotKey::bindShortcuts()
{
    const QString token = QStringLiteral("vnovla%1").arg(++requests_);
    const PortalShortcut shortcut{
        qt::fromUtf8(remote::kPortalShortcutId),
        {{QStringLiteral("description"), qt::translated(remote::kPortalShortcutDescription)},
         {QStringLiteral("preferred_trigger"),
          QString::fromStdString(remote::portalTrigger(hotKey_))}}};
    // No parent window: the portal's dialog, where a desktop shows one, stands on its own.
    request(QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(sessionHandle_)),
             QVariant::fromValue(QList<PortalShortcut>{shortcut}), QString(),
             QVariantMap{{QStringLiteral("handle_token"), token}}},
            token, SLOT(shortcutsBound(uint, QVariantMap)));
}

// pendingRequest_ always names the path being listened on. Only one request is outstanding at a
// time, because bind rebinds only while pendingRequest_ is empty.
void PortalHotKey::request(const QString& method, const QVariantList& arguments,
                           const QString& token, const char* responseSlot)
{
    // Listening before the call: the answer may come as soon as the call arrives.
    pendingRequest_ = QString::fromStdString(
        remote::portalRequestPath(bus_.baseService().toStdString(), token.toStdString()));
    listenForResponse(pendingRequest_, responseSlot, true);
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService(), portalPath(), shortcutsInterface(), method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, responseSlot](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *w;
                if (reply.isError()) {
                    // If the call itself failed, no Response will come, so the listener is removed
                    // before failing.
                    listenForResponse(pendingRequest_, responseSlot, false);
                    pendingRequest_.clear();
                    fail(remote::portalCallProblem(errorText(reply.error()).toStdString()));
                    return;
                }
                // A portal that predates handle tokens answers on a path of its own choosing.
                const QString path = reply.value().path();
                // An empty pendingRequest_ means the Response already came and its slot
                // disconnected, so nothing is left to move.
                if (pendingRequest_.isEmpty() || path == pendingRequest_)
                    return;
                // Moves the subscription from the predicted path to the one the portal returned.
                listenForResponse(pendingRequest_, responseSlot, false);
                pendingRequest_ = path;
                listenForResponse(pendingRequest_, responseSlot, true);
            });
}

void PortalHotKey::listenForResponse(const QString& path, const char* responseSlot, bool listen)
{
    if (listen)
        bus_.connect(portalService(), path, requestInterface(), QStringLiteral("Response"), this,
                     responseSlot);
    else
        bus_.disconnect(portalService(), path, requestInterface(), QStringLiteral("Response"), this,
                        responseSlot);
}

void PortalHotKey::sessionCreated(uint code, const QVariantMap& results)
{
    // std::exchange empties pendingRequest_ and unsubscribes in one step. That empty value tells
    // request's reply handler that no listener needs moving.
    listenForResponse(std::exchange(pendingRequest_, {}), SLOT(sessionCreated(uint, QVariantMap)),
                      false);
    const QString session = pathText(results.value(QStringLiteral("session_handle")));
    if (const texts::Text problem = remote::portalResponseProblem(
            remote::PortalStep::CreateSession, {code, session.toStdString(), {}});
        !problem.empty()) {
        fail(problem);
        return;
    }
    sessionHandle_ = session;
    // Activated is a single subscription on the portal object, covering all sessions, so activated
    // checks the session itself.
    bus_.connect(portalService(), portalPath(), shortcutsInterface(), QStringLiteral("Activated"),
                 this, SLOT(activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    bindShortcuts();
}

void PortalHotKey::shortcutsBound(uint code, const QVariantMap& results)
{
    listenForResponse(std::exchange(pendingRequest_, {}), SLOT(shortcutsBound(uint, QVariantMap)),
                      false);
    remote::PortalResponse response{code, {}, {}};
    const QVariant shortcuts = results.value(QStringLiteral("shortcuts"));
    // An a(sa{sv}) value arrives as a still-marshalled QDBusArgument. Any other type leaves
    // shortcutIds empty, and portalResponseProblem judges that.
    if (shortcuts.metaType() == QMetaType::fromType<QDBusArgument>()) {
        for (const PortalShortcut& shortcut : qdbus_cast<QList<PortalShortcut>>(shortcuts))
            response.shortcutIds.push_back(shortcut.id.toStdString());
    }
    if (const texts::Text problem =
            remote::portalResponseProblem(remote::PortalStep::BindShortcuts, response);
        !problem.empty()) {
        fail(problem);
        return;
    }
    Q_EMIT bound();
}

void PortalHotKey::activated(const QDBusObjectPath& session, const QString& id, qulonglong,
                             const QVariantMap&)
{
    // Only this session's shortcut, with the one id this class binds, counts as a press.
    if (session.path() == sessionHandle_ && id == qt::fromUtf8(remote::kPortalShortcutId))
        Q_EMIT pressed();
}

void PortalHotKey::fail(const texts::Text& reason)
{
    // std::exchange returns the old flag, so only the first failure emits unavailable.
    if (std::exchange(failed_, true))
        return;
    Q_EMIT unavailable(qt::translated(reason));
}

} // namespace vnovla::platform::linux_desktop
