/*
 * Carries out with Qt what the start, request, hot-key and ending rules decide.
 * preparedRuntimeFolder accepts the runtime folder only when Qt agrees on it, and
 * ToolkitEnvironment must be built before QApplication and restored after it. SingleCopyGuard
 * takes the profile lock, then the runtime folder's QLockFile, and lets planStart choose between
 * running, ending or handing the request over. RequestDesk works out each answer at once but sends
 * it only after whenShown reports the window on screen. HotKeySession binds the hot-key by X11
 * grab or desktop portal and binds it again after every options save, while endWithWindow routes
 * signals, session end and loop end through the window's unload.
 */
#include "window_session.h"

#include "launcher/session_requests.h"
#include "platform/linux/desktop_hot_key.h"
#include "platform/linux/hand_off.h"
#include "platform/linux/qt_dialogs.h"
#include "platform/linux/unix_signals.h"
#include "platform/linux/x11_hot_key.h"
#include "profile/profile_store.h"
#include "remote/hot_key.h"
#include "ui/application_icon.h"
#include "ui/dialog_windows.h"
#include "ui/launcher_window.h"
#include "ui/translation.h"

#include <QApplication>
#include <QDBusConnection>
#include <QEvent>
#include <QFile>
#include <QSessionManager>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <system_error>
#include <utility>

namespace vnovla::app {

namespace {

namespace fs = std::filesystem;
namespace linux_desktop = platform::linux_desktop;

// Said in the interface's language once it is chosen (the single-copy checks come first).
void warn(const texts::Text& text)
{
    // The text is translated here, so these warnings come out in the interface's language.
    std::fprintf(stderr, "vnovla: %s\n", ui::translated(text).toUtf8().constData());
}

// Waits for a window to be exposed, calls done once and goes.
class ShownWatch : public QObject
{
public:
    // Parented to the QWindow, so the watch goes with the window if the window is destroyed first.
    ShownWatch(QWindow* window, std::function<void()> done)
        : QObject(window), window_(window), done_(std::move(done))
    {
        window->installEventFilter(this);
    }

    void finish()
    {
        if (!done_)
            return;
        // done_ is emptied before it runs, so whichever of the expose event and the timeout comes
        // second finds nothing and returns at the check above.
        std::exchange(done_, nullptr)();
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Expose events also come when a window is hidden, with isExposed() false; only a real
        // exposure counts.
        if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed())
            finish();
        // Returns false so the window still handles its own expose event.
        return false;
    }

private:
    QWindow* window_;
    std::function<void()> done_;
};

// Calls done once the window is on the screen (mapped and drawn), at once when it is already;
// at the latest after a while, should the window system never say so (a window manager that
// keeps it unmapped).
void whenShown(QWidget& window, std::function<void()> done)
{
    constexpr int kLongestWaitMs = 1500;
    QWindow* handle = window.windowHandle();
    // A window with no native handle yet, or one already exposed and not minimised, is treated as
    // shown at once.
    if (handle == nullptr || (handle->isExposed() && !window.isMinimized())) {
        done();
        return;
    }
    auto* watch = new ShownWatch(handle, std::move(done));
    // The watch is the timer's context, so once finish() has deleted it the timeout call is
    // dropped.
    QTimer::singleShot(kLongestWaitMs, watch, [watch] { watch->finish(); });
}

} // namespace

std::optional<fs::path> preparedRuntimeFolder()
{
    // The result is the environment's runtime folder, returned only when it is the same folder Qt
    // prepared.
    std::optional<fs::path> shared = runtimeFolder();
    // Looked up once: Qt checks the folder's owner and permissions at every call.
    const QString prepared = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!shared || prepared.isEmpty())
        return std::nullopt;
    std::error_code error;
    // equivalent() compares file identity, so two spellings of one folder match; any error, such
    // as a missing folder, counts as different.
    if (!fs::equivalent(*shared, fs::path(QFile::encodeName(prepared).toStdString()), error))
        return std::nullopt;
    return shared;
}

ToolkitEnvironment::ToolkitEnvironment(const remote::DisplayChoice& display)
{
    // Both values are saved, absent ones as nullopt, before anything is set, so restore() brings
    // back exactly the user's environment.
    for (const char* name : {"QT_QPA_PLATFORM", "QT_XCB_NO_MITSHM"}) {
        const char* value = std::getenv(name);
        saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    // Only when the display choice names a platform; otherwise the user's QT_QPA_PLATFORM stays as
    // it was.
    if (display.qtPlatform)
        setenv("QT_QPA_PLATFORM", display.qtPlatform->c_str(), 1);
    // The window is small: shared-memory images save nothing in drawing it, and the X server's
    // note that each one was shown would wake the program once more a second with the gauges.
    setenv("QT_XCB_NO_MITSHM", "1", 0);
}

void ToolkitEnvironment::restore() const
{
    // Variables that were absent are unset again rather than left with the launcher's values.
    for (const Saved& variable : saved_) {
        if (variable.value)
            setenv(variable.name, variable.value->c_str(), 1);
        else
            unsetenv(variable.name);
    }
}

SingleCopyGuard::SingleCopyGuard(const fs::path& folder, const std::optional<SessionFiles>& files,
                                 bool request)
    : files_(files)
{
    texts::Text failure;
    // A failure here is only warned about; the start goes on and planStart weighs the lock state
    // it got.
    const remote::FolderLock folderLock = lockProfileFolder(folder, failure);
    if (!failure.empty())
        warn(texts::Text(VNOVLA_TEXT("二重起動を防ぐロックファイルを使えません（%1）。"))
                 .arg(failure));
    auto runtime = remote::RuntimeLock::NoRuntimeFolder;
    std::string lockName;
    // The runtime lock is tried only when no other copy holds the profile lock and session files
    // exist; otherwise planStart gets NoRuntimeFolder and an empty lock name.
    if (folderLock != remote::FolderLock::HeldByAnother && files) {
        lockName = files->lock.string();
        runtimeLock_ = std::make_unique<QLockFile>(QFile::decodeName(lockName.c_str()));
        // tryLock(0) does not wait. LockFailedError means another process holds the lock; any
        // other error (permissions, say) makes the lock Unavailable.
        if (runtimeLock_->tryLock(0))
            runtime = remote::RuntimeLock::Held;
        else if (runtimeLock_->error() == QLockFile::LockFailedError)
            runtime = remote::RuntimeLock::HeldByAnother;
        else
            runtime = remote::RuntimeLock::Unavailable;
    }
    plan_ = remote::planStart(folderLock, runtime, request, lockName);
    if (!plan_.warning.empty())
        warn(plan_.warning);
}

std::optional<int> SingleCopyGuard::secondStart(const std::optional<remote::Request>& request) const
{
    // Run returns nothing, so main() goes on; EndQuietly ends with status 0.
    switch (plan_.step) {
    case remote::StartPlan::Step::Run:
        return std::nullopt;
    case remote::StartPlan::Step::EndQuietly:
        return 0;
    case remote::StartPlan::Step::HandRequest:
        break;
    }
    // The handover waits as long as the plan says. If there are no session files, no request, or
    // no status comes back, the start ends with the warning and status 1.
    if (files_ && request) {
        if (const auto status =
                linux_desktop::handOverRequest(files_->socket, *request, plan_.wait))
            return status;
    }
    warn(VNOVLA_TEXT("起動中の vnovla が応答しません。"));
    return 1;
}

RequestDesk::RequestDesk(QWidget& window, launcher::SessionRequests& session)
    : window_(window), session_(session),
      server_([this](const remote::Request& request, linux_desktop::RemoteServer::Answer answer) {
          // The session acts on the request now; only the reply waits for the window to be shown.
          const std::string_view reply = session_.answer(request);
          whenShown(window_, [answer = std::move(answer), reply] { answer(reply); });
      })
{}

void RequestDesk::listen(const fs::path& socket)
{
    if (!server_.listen(QFile::decodeName(socket.c_str())))
        warn(texts::Text(VNOVLA_TEXT("要求を受け付けるソケット %1 を作れません（%2）。"))
                 .arg(socket.string())
                 .arg(server_.errorString().toStdString()));
}

void RequestDesk::answerStarter(const remote::Request& request, int answerPipe)
{
    const std::string_view reply = session_.answer(request);
    whenShown(window_, [answerPipe, reply] { linux_desktop::answerStarter(answerPipe, reply); });
}

HotKeySession::HotKeySession(QWidget& window, launcher::SessionRequests& session,
                             profile::ProfileStore& store, ui::DialogWindows& dialogWindows)
    : window_(window), session_(session), store_(store), dialogWindows_(dialogWindows),
      x11_(linux_desktop::X11HotKey::create())
{
    // The way is chosen from whether X11HotKey::create() returned an object and from Qt's platform
    // name.
    switch (
        remote::chooseHotKeyWay(x11_ != nullptr, QGuiApplication::platformName().toStdString())) {
    case remote::HotKeyWay::X11Grab:
        connect(x11_.get(), &linux_desktop::X11HotKey::pressed, this, [this] {
            // Focus is handed back only when hotKeyPressed() returns true.
            if (session_.hotKeyPressed(window_.isActiveWindow()))
                x11_->returnFocus();
        });
        grab();
        // Each options save rereads the combination from the store and grabs again.
        session_.whenOptionsSaved([this] { grab(); });
        break;
    case remote::HotKeyWay::Portal:
        portal_ = std::make_unique<linux_desktop::DesktopHotKey>(QDBusConnection::sessionBus());
        // Wayland lets no program hand the focus to another window: a second press leaves
        // the focus to the desktop.
        connect(portal_.get(), &linux_desktop::DesktopHotKey::pressed, this,
                [this] { session_.hotKeyPressed(window_.isActiveWindow()); });
        connect(portal_.get(), &linux_desktop::DesktopHotKey::unavailable, this,
                [](const QString& reason) { warn(texts::Text::verbatim(reason.toStdString())); });
        // Asked at once like the X11 grab, and without waiting: the answers come through the
        // event loop.
        portal_->bind(remote::readHotKey(store_));
        session_.whenOptionsSaved([this] { portal_->bind(remote::readHotKey(store_)); });
        break;
    case remote::HotKeyWay::None:
        break;
    }
}

// Defined here, where X11HotKey and DesktopHotKey are complete types, since the unique_ptr members
// need them to delete their objects.
HotKeySession::~HotKeySession() = default;

void HotKeySession::grab()
{
    const remote::HotKey combination = remote::readHotKey(store_);
    QString failure;
    // failure stays empty when the grab succeeds, and problem_.grabbed() receives it empty in that
    // case as well.
    if (!x11_->grab(combination)) {
        failure = ui::translated("ホットキー %1 を登録できません（他のプログラムが使って"
                                 "いるか、このキーボードにないキーです）。")
                      .arg(QString::fromStdString(remote::formatHotKey(combination)));
        warn(texts::Text::verbatim(failure.toStdString()));
    }
    // problem_ decides what the settings field shows and whether a notice appears now; a notice it
    // holds back comes out in firstFrameShown().
    const remote::HotKeyProblem::Shown shown = problem_.grabbed(failure.toStdString());
    session_.hotKeyProblem(shown.field);
    if (shown.notice)
        dialogWindows_.showNotice(QString::fromStdString(*shown.notice));
}

void HotKeySession::firstFrameShown()
{
    if (const auto notice = problem_.firstFrameShown())
        dialogWindows_.showNotice(QString::fromStdString(*notice));
}

FirstFrame::FirstFrame(QWidget& window, HotKeySession& hotKey, const QElapsedTimer& sinceStart,
                       bool benchmarkRun)
    : afterFirstPaint_([&hotKey] {
          QApplication::setWindowIcon(ui::applicationIcon());
          hotKey.firstFrameShown();
      }),
      exit_(sinceStart)
{
    window.installEventFilter(&afterFirstPaint_);
    // Installed last, so that it sees the first paint first: it measures the first frame
    // before the work above begins.
    if (benchmarkRun)
        window.installEventFilter(&exit_);
}

void endWithWindow(QApplication& app, ui::LauncherWindow& window,
                   linux_desktop::UnixSignals& terminationSignals,
                   linux_desktop::QtDialogs& dialogs, bool benchmarkRun)
{
    const auto end = [&window, &dialogs, benchmarkRun](remote::EndCause cause) {
        // Each cause is turned into steps by endingSteps(); the lambda only carries them out, in
        // the order unattended, close, quit.
        const remote::EndingSteps steps = remote::endingSteps(cause, benchmarkRun);
        if (steps.unattended)
            dialogs.setUnattended();
        if (steps.unloadWindow)
            window.close();
        if (steps.quitLoop)
            QApplication::quit();
    };
    QObject::connect(&terminationSignals, &linux_desktop::UnixSignals::received, &app,
                     [end] { end(remote::EndCause::Signal); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [end](QSessionManager&) { end(remote::EndCause::SessionEnd); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app,
                     [end] { end(remote::EndCause::LoopEnded); });
    // The alarm closed while the window waits in the tray is no last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&window, &ui::LauncherWindow::unloaded, &app,
                     [] { QCoreApplication::exit(0); });
}

} // namespace vnovla::app
