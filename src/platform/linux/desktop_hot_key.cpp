/*
 * Binds the launcher's global hot key on Linux desktops. DesktopHotKey asks the bus whether KDE's
 * kglobalaccel service owns its name now, then gives that answer and XDG_CURRENT_DESKTOP to
 * chooseWaylandHotKeyService, makes a KdeGlobalAccelHotKey or a PortalHotKey, and forwards its
 * pressed, bound and unavailable signals as its own. A bind asked before that choice is kept and
 * replayed once a binder exists. KdeGlobalAccelHotKey registers its action once, sets the key with
 * setShortcut, and after the first accepted key asks for the component's object path to hear
 * globalShortcutPressed; later binds only emit bound.
 */
#include "platform/linux/desktop_hot_key.h"

#include "platform/linux/portal_hot_key.h"
#include "qt/qt_convert.h"
#include "qt/qt_text.h"
#include "remote/portal_shortcut.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QKeySequence>
#include <QList>

#include <string_view>
#include <type_traits>
#include <utility>

namespace vnovla::platform::linux_desktop {

namespace {

QString kdeService()
{
    return QStringLiteral("org.kde.kglobalaccel");
}

// The error's name alone when it carries no message.
QString errorText(const QDBusError& error)
{
    return error.message().isEmpty() ? error.name()
                                     : error.name() + QStringLiteral(": ") + error.message();
}

QDBusMessage kdeCall(const QString& method)
{
    return QDBusMessage::createMethodCall(kdeService(), QStringLiteral("/kglobalaccel"),
                                          QStringLiteral("org.kde.KGlobalAccel"), method);
}

// The service's SetShortcutFlag: the key is pressed for real (SetPresent), and the one given
// here replaces the one the service remembers (NoAutoloading): the launcher's options hold
// the combination.
constexpr uint kSetPresent = 2;
constexpr uint kNoAutoloading = 4;

} // namespace

// actionId_ holds the component and shortcut ids followed by their shown names; every call names
// the action by this list, and shortcutPressed matches its first two entries.
KdeGlobalAccelHotKey::KdeGlobalAccelHotKey(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus), actionId_{qt::fromUtf8(remote::kKdeComponent),
                                            qt::fromUtf8(remote::kPortalShortcutId),
                                            qt::fromUtf8(remote::kKdeComponentName),
                                            qt::translated(remote::kPortalShortcutDescription)}
{
    // Lets QList<int> travel over D-Bus, as setShortcut's argument and reply.
    qDBusRegisterMetaType<QList<int>>();
}

KdeGlobalAccelHotKey::~KdeGlobalAccelHotKey()
{
    // Only a hot key that sent doRegister is made inactive; the call is sent without waiting for a
    // reply.
    if (!registered_)
        return;
    QDBusMessage call = kdeCall(QStringLiteral("setInactive"));
    call << actionId_;
    bus_.send(call);
}

void KdeGlobalAccelHotKey::bind(const remote::HotKey& hotKey)
{
    // The service takes Qt's key codes (KWin 5.27 ends, on a marshalling fault, when asked
    // through setShortcutKeys, the QKeySequence variant of the same call).
    const QKeySequence sequence = QKeySequence::fromString(
        QString::fromStdString(remote::kdeShortcutText(hotKey)), QKeySequence::PortableText);
    // A text that parses to more or fewer than one key, or to an unknown key, is reported as
    // taken, and nothing is sent to the service.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
        Q_EMIT unavailable(qt::translated(remote::kdeTakenProblem(hotKey)));
        return;
    }
    // The key and its modifiers as one int, the form the reply is checked against.
    const int key = sequence[0].toCombined();
    // exchange returns the old value, so doRegister is sent at the first bind only; a later bind
    // just sets the new key.
    if (!std::exchange(registered_, true)) {
        // The bus keeps the order of one connection's calls: the action exists before its key
        // is set.
        QDBusMessage call = kdeCall(QStringLiteral("doRegister"));
        call << actionId_;
        bus_.send(call);
    }
    QDBusMessage call = kdeCall(QStringLiteral("setShortcut"));
    call << actionId_ << QVariant::fromValue(QList<int>{key}) << (kSetPresent | kNoAutoloading);
    // The watcher is a child of this object: destroyed with it, no reply handler runs on a freed
    // object. deleteLater frees it once handled.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, hotKey, key](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<QList<int>> reply = *w;
                if (reply.isError()) {
                    Q_EMIT unavailable(qt::translated(
                        remote::kdeCallProblem(errorText(reply.error()).toStdString())));
                    return;
                }
                // A key another shortcut holds comes back as none.
                if (!reply.value().contains(key)) {
                    Q_EMIT unavailable(qt::translated(remote::kdeTakenProblem(hotKey)));
                    return;
                }
                // An empty component path means no listen has succeeded yet: the first accepted
                // key starts listen, which emits bound after connecting, and later keys emit bound
                // at once.
                if (componentPath_.isEmpty())
                    listen();
                else
                    Q_EMIT bound();
            });
}

void KdeGlobalAccelHotKey::listen()
{
    // Asks for the object path of the launcher's component, where the service emits
    // globalShortcutPressed.
    QDBusMessage call = kdeCall(QStringLiteral("getComponent"));
    call << qt::fromUtf8(remote::kKdeComponent);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            Q_EMIT unavailable(
                qt::translated(remote::kdeCallProblem(errorText(reply.error()).toStdString())));
            return;
        }
        componentPath_ = reply.value().path();
        // Connected by name, so shortcutPressed must stay a slot with exactly this signature; a
        // mismatch means no connection and no presses.
        bus_.connect(kdeService(), componentPath_, QStringLiteral("org.kde.kglobalaccel.Component"),
                     QStringLiteral("globalShortcutPressed"), this,
                     SLOT(shortcutPressed(QString, QString, qlonglong)));
        Q_EMIT bound();
    });
}

void KdeGlobalAccelHotKey::shortcutPressed(const QString& component, const QString& shortcut,
                                           qlonglong)
{
    // The component emits this for its shortcuts by id; only the launcher's own action counts as a
    // press.
    if (component == actionId_.at(0) && shortcut == actionId_.at(1))
        Q_EMIT pressed();
}

DesktopHotKey::DesktopHotKey(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus)
{
    // Without a bus the choice is made at once, as if the KDE service were not running.
    if (!bus_.isConnected()) {
        choose(false);
        return;
    }
    // Whether the service runs now, not whether the bus could start it.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    call << kdeService();
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<bool> reply = *w;
        // A failed call counts as the service not running.
        choose(!reply.isError() && reply.value());
    });
}

DesktopHotKey::~DesktopHotKey() = default;

void DesktopHotKey::bind(const remote::HotKey& hotKey)
{
    // Before choose has made a binder, the hot key is kept; a later bind in that time replaces the
    // earlier one.
    if (kde_)
        kde_->bind(hotKey);
    else if (portal_)
        portal_->bind(hotKey);
    else
        waiting_ = hotKey;
}

void DesktopHotKey::choose(bool kdeServiceRunning)
{
    // Empty when unset.
    const QByteArray desktops = qgetenv("XDG_CURRENT_DESKTOP");
    // One generic lambda for both binders, which declare the same three signals.
    const auto forward = [this](auto* binder) {
        using Binder = std::remove_pointer_t<decltype(binder)>;
        connect(binder, &Binder::pressed, this, &DesktopHotKey::pressed);
        connect(binder, &Binder::bound, this, &DesktopHotKey::bound);
        connect(binder, &Binder::unavailable, this, &DesktopHotKey::unavailable);
    };
    switch (remote::chooseWaylandHotKeyService(
        std::string_view(desktops.constData(), static_cast<std::size_t>(desktops.size())),
        kdeServiceRunning)) {
    case remote::WaylandHotKeyService::KdeGlobalAccel:
        kde_ = std::make_unique<KdeGlobalAccelHotKey>(bus_);
        forward(kde_.get());
        break;
    case remote::WaylandHotKeyService::Portal:
        portal_ = std::make_unique<PortalHotKey>(bus_);
        forward(portal_.get());
        break;
    }
    // waiting_ is emptied before the replay so that bind, now finding a binder, passes the hot key
    // on instead of keeping it again.
    if (waiting_)
        bind(*std::exchange(waiting_, std::nullopt));
}

} // namespace vnovla::platform::linux_desktop
