// The hot-key bound through the desktop portal, against a fake portal on a private session
// bus: what the launcher asks for, what an activation does, and each way the desktop can
// say no.

#include "platform/linux/portal_hot_key.h"

#include "remote/hot_key.h"
#include "support/qt_application.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <string_view>

namespace vnovla::test {
namespace {

using platform::linux_desktop::PortalHotKey;

// Well-known bus name that the fake portal claims on the private bus. startPortal polls for it and
// callPortal addresses it, so a test goes on only once the fake owns it.
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");

// Configuration for the private daemon: a Unix socket under /tmp, EXTERNAL authentication, and a
// default policy that lets any connection send, receive and own any name. It lists no service
// directory, so no name can be started on demand.
constexpr std::string_view kBusConfig = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Each test gets its own dbus-daemon child and client connection, made in SetUp and removed in
// TearDown; startPortal adds the fake portal as a second child on that bus.
class PortalHotKeyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus-daemon): "
                            "scripts/deps.sh test installs it";
        // A session bus of its own, which starts no service: a portal installed on this
        // machine must not answer in place of the fake one.
        writeBytes(dir_ / "bus.conf", kBusConfig);
        // --nofork keeps the daemon a child process that TearDown can terminate, and
        // --print-address makes its first output line the bus address read below.
        busDaemon_.start(daemon, {QStringLiteral("--config-file=%1")
                                      .arg(QString::fromStdString((dir_ / "bus.conf").string())),
                                  QStringLiteral("--print-address"), QStringLiteral("--nofork")});
        ASSERT_TRUE(busDaemon_.waitForStarted());
        // Waits until a whole line is buffered; each wait allows ten seconds, and a timeout fails
        // the setup instead of blocking.
        while (!busDaemon_.canReadLine())
            ASSERT_TRUE(busDaemon_.waitForReadyRead(10000)) << "dbus-daemon printed no address";
        address_ = QString::fromUtf8(busDaemon_.readLine().trimmed());
        // The connection is named so that TearDown can disconnect exactly this one by the same
        // name.
        bus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address_, QStringLiteral("portal-test")));
        ASSERT_TRUE(bus_->isConnected()) << bus_->lastError().message().toStdString();
    }

    void TearDown() override
    {
        // The connection object is dropped before the named connection is disconnected, and the
        // portal is stopped before the daemon it is connected to.
        bus_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("portal-test"));
        for (QProcess* process : {&portal_, &busDaemon_}) {
            process->terminate();
            process->waitForFinished();
        }
    }

    // Starts the fake portal in one of its modes ("accept", "no-shortcuts" or "refuse" here), with
    // its session bus pointed at the private daemon. It returns only once the portal name is
    // registered, within ten seconds, so the PortalHotKey built next finds it.
    void startPortal(const char* mode)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        portal_.setProcessEnvironment(environment);
        portal_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        portal_.start(QStringLiteral(VNOVLA_FAKE_PORTAL), {QString::fromLatin1(mode)});
        ASSERT_TRUE(portal_.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(bus_->interface()->isServiceRegistered(kPortal), 10000);
    }

    // Calls the fake portal's own test interface synchronously: "Bound" answers with what the
    // launcher asked to bind, and "Activate" makes the fake report an activation of the named
    // shortcut.
    QDBusMessage callPortal(const char* method, const QVariantList& arguments = {})
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            kPortal, QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("io.github.veska_novla.test.FakePortal"), QString::fromLatin1(method));
        call.setArguments(arguments);
        return bus_->call(call);
    }

    TempDir dir_;
    QProcess busDaemon_;
    QProcess portal_;
    QString address_;
    std::unique_ptr<QDBusConnection> bus_;
};

TEST_F(PortalHotKeyTest, theStoredCombinationIsProposedAndAnActivationPressesTheHotKey)
{
    startPortal("accept");
    PortalHotKey hotKey(*bus_);
    QSignalSpy bound(&hotKey, &PortalHotKey::bound);
    QSignalSpy pressed(&hotKey, &PortalHotKey::pressed);
    QSignalSpy unavailable(&hotKey, &PortalHotKey::unavailable);
    hotKey.bind(*remote::parseHotKey("Ctrl+Alt+Space"));
    QTRY_COMPARE_WITH_TIMEOUT(bound.count(), 1, 10000);
    // The fake reports the binding as id|description|trigger; Ctrl+Alt+Space is proposed as
    // CTRL+ALT+space.
    EXPECT_EQ(callPortal("Bound").arguments().value(0).toString(),
              QStringLiteral("raise|VESKA NOVLA を呼び出す|CTRL+ALT+space"));

    callPortal("Activate", {QStringLiteral("raise")});
    QTRY_COMPARE(pressed.count(), 1);
    // Another program's shortcut in a session of the same portal is not ours.
    callPortal("Activate", {QStringLiteral("other")});
    callPortal("Activate", {QStringLiteral("raise")});
    QTRY_COMPARE(pressed.count(), 2);
    // After the second "raise" the count is 2; the short wait gives a late signal for "other" time
    // to arrive before the count is checked again.
    QTest::qWait(50);
    EXPECT_EQ(pressed.count(), 2);

    // A combination changed in the options dialog is proposed again in the same session.
    hotKey.bind(*remote::parseHotKey("Super+F12"));
    QTRY_COMPARE_WITH_TIMEOUT(bound.count(), 2, 10000);
    // Super is proposed as LOGO, so Super+F12 becomes LOGO+F12.
    EXPECT_EQ(callPortal("Bound").arguments().value(0).toString(),
              QStringLiteral("raise|VESKA NOVLA を呼び出す|LOGO+F12"));
    EXPECT_EQ(unavailable.count(), 0);
}

TEST_F(PortalHotKeyTest, aDesktopThatCannotOrWillNotBindSaysWhyOnce)
{
    const struct
    {
        const char* portal; // nullptr: no portal on the bus at all
        const char* reason;
    } rows[] = {
        {nullptr, "ポータルがない"},
        {"no-shortcuts", "UnknownInterface"},
        {"refuse", "取り消され"},
    };
    // Each row builds a new PortalHotKey on the same bus; the row with no portal skips
    // startPortal, so nothing owns the portal name.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.portal ? row.portal : "no portal");
        if (row.portal != nullptr)
            startPortal(row.portal);
        PortalHotKey hotKey(*bus_);
        QSignalSpy unavailable(&hotKey, &PortalHotKey::unavailable);
        QSignalSpy bound(&hotKey, &PortalHotKey::bound);
        hotKey.bind(*remote::parseHotKey("Ctrl+Alt+Space"));
        QTRY_COMPARE_WITH_TIMEOUT(unavailable.count(), 1, 10000);
        const QString reason = unavailable.at(0).at(0).toString();
        // The reason must contain the row's text and also the text vnovla --raise.
        EXPECT_TRUE(reason.contains(QString::fromUtf8(row.reason))) << reason.toStdString();
        EXPECT_TRUE(reason.contains(QStringLiteral("vnovla --raise"))) << reason.toStdString();
        // A second bind after a refusal must stay silent: within 50 ms there is no second
        // unavailable signal and no bound signal.
        hotKey.bind(*remote::parseHotKey("Ctrl+Alt+K"));
        QTest::qWait(50);
        EXPECT_EQ(unavailable.count(), 1);
        EXPECT_EQ(bound.count(), 0);
        // Stops this row's fake, so that the next row's startPortal registers a fresh one on the
        // same bus.
        portal_.terminate();
        portal_.waitForFinished();
    }
}

} // namespace
} // namespace vnovla::test
