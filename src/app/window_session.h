#pragma once

#include "platform/linux/remote_socket.h"
#include "program_start.h"
#include "remote/display_platform.h"
#include "remote/launcher_session.h"
#include "ui/after_first_paint.h"
#include "ui/first_paint_exit.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QApplication;
class QWidget;

namespace vnovla::launcher {
class SessionRequests;
}
namespace vnovla::profile {
class ProfileStore;
}
namespace vnovla::ui {
class DialogWindows;
class LauncherWindow;
} // namespace vnovla::ui
namespace vnovla::platform::linux_desktop {
class DesktopHotKey;
class QtDialogs;
class UnixSignals;
class X11HotKey;
} // namespace vnovla::platform::linux_desktop

// The Qt side of the window program's session: each class carries out what the rules in
// remote/launcher_session.h decide.
namespace vnovla::app {

// The runtime folder the front program also finds (runtimeFolder()), made by the toolkit when
// missing and refused when another user owns it; nothing then, or without one.
std::optional<std::filesystem::path> preparedRuntimeFolder();

// What the launcher sets in its environment for the toolkit alone: the programs it starts get
// the user's values back once the toolkit has read them (restore()).
class ToolkitEnvironment
{
public:
    explicit ToolkitEnvironment(const remote::DisplayChoice& display);
    void restore() const;

private:
    struct Saved
    {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved_;
};

// One copy per profile folder at a time. Two guards: the lock beside the profile holds
// whatever runtime folder each copy was started with; the runtime folder's stands where the
// profile folder cannot be written. Both are held for as long as this object lives.
class SingleCopyGuard
{
public:
    SingleCopyGuard(const std::filesystem::path& folder, const std::optional<SessionFiles>& files,
                    bool request);
    const remote::StartPlan& plan() const { return plan_; }
    // The exit status when this start ends here (another copy runs): silently, or once the
    // request went to the other copy; nothing when this copy runs.
    std::optional<int> secondStart(const std::optional<remote::Request>& request) const;

private:
    std::optional<SessionFiles> files_;
    std::unique_ptr<QLockFile> runtimeLock_;
    remote::StartPlan plan_;
};

// Requests from second starts, desktop shortcuts and scripts, answered once the window is on
// the screen: a script goes on to act on it.
class RequestDesk
{
public:
    RequestDesk(QWidget& window, launcher::SessionRequests& session);
    // Takes requests on the socket; only while this copy holds the lock, since otherwise
    // another copy may own it.
    void listen(const std::filesystem::path& socket);
    // The request this copy was started for, answered on the starter's pipe.
    void answerStarter(const remote::Request& request, int answerPipe);

private:
    QWidget& window_;
    launcher::SessionRequests& session_;
    platform::linux_desktop::RemoteServer server_;
};

// The global hot-key, by a key grab on X11 or through the desktop on native Wayland;
// grabbed at once, not after the first frame (a launcher started in the tray or minimised
// draws nothing, and the hot-key is how the user calls it up), and again whenever the options
// were saved.
class HotKeySession : public QObject
{
public:
    HotKeySession(QWidget& window, launcher::SessionRequests& session, profile::ProfileStore& store,
                  ui::DialogWindows& dialogWindows);
    ~HotKeySession() override;
    HotKeySession(const HotKeySession&) = delete;
    HotKeySession& operator=(const HotKeySession&) = delete;

    // The window painted for the first time: a failure that waited for it is said now.
    void firstFrameShown();

private:
    void grab();

    QWidget& window_;
    launcher::SessionRequests& session_;
    profile::ProfileStore& store_;
    ui::DialogWindows& dialogWindows_;
    std::unique_ptr<platform::linux_desktop::X11HotKey> x11_;
    std::unique_ptr<platform::linux_desktop::DesktopHotKey> portal_;
    remote::HotKeyProblem problem_;
};

// What the first frame does not need waits until the window is on the screen and has settled:
// the icon of dialogs that have none of their own, and a hot-key failure to be said. A start-up
// measurement (benchmarkRun) ends the program at the first paint instead, before that work.
class FirstFrame
{
public:
    FirstFrame(QWidget& window, HotKeySession& hotKey, const QElapsedTimer& sinceStart,
               bool benchmarkRun);

private:
    ui::AfterFirstPaint afterFirstPaint_;
    ui::FirstPaintExit exit_;
};

// Every way the program ends unloads the window, which saves the window state (the window's
// own guard makes that happen once however many arrive), and the program ends with its window
// however that closed (the menus' "終了", ALL or a launch that closes the launcher, the close
// box, a signal), even while the alarm, a dialog or a message is still open; and only then.
void endWithWindow(QApplication& app, ui::LauncherWindow& window,
                   platform::linux_desktop::UnixSignals& terminationSignals,
                   platform::linux_desktop::QtDialogs& dialogs, bool benchmarkRun);

} // namespace vnovla::app
