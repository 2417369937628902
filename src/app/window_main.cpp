// vnovla-window: the launcher window. The front program `vnovla` starts it when no running
// copy took its request; it is not meant to be started by hand.

#include "pages/icon_cache.h"
#include "pages/launcher_presenter.h"
#include "platform/linux/bookmark_recent_documents.h"
#include "platform/linux/canberra_sound.h"
#include "platform/linux/hand_off.h"
#include "platform/linux/lazy_desktop.h"
#include "platform/linux/linux_readings.h"
#include "platform/linux/local_wall_clock.h"
#include "platform/linux/portal_hot_key.h"
#include "platform/linux/qt_dialogs.h"
#include "platform/linux/qt_screen_geometry.h"
#include "platform/linux/remote_socket.h"
#include "platform/linux/steady_clock.h"
#include "platform/linux/unix_signals.h"
#include "platform/linux/x11_hot_key.h"
#include "profile/profile_store.h"
#include "program_start.h"
#include "remote/display_platform.h"
#include "remote/hot_key.h"
#include "remote/remote_request.h"
#include "settings/interface_language.h"
#include "settings/options.h"
#include "ui/after_first_paint.h"
#include "ui/application_icon.h"
#include "ui/at_first_approach.h"
#include "ui/dialog_windows.h"
#include "ui/first_paint_exit.h"
#include "ui/icon_theme_watch.h"
#include "ui/launcher_window.h"
#include "ui/screen_watch.h"
#include "ui/translation.h"
#include "utilities/help.h"
#include "utilities/system_commands.h"

#include <QApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLockFile>
#include <QSessionManager>
#include <QStandardPaths>
#include <QString>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace linux_desktop = vnovla::platform::linux_desktop;

// The single-copy lock of a profile folder, and the socket the running copy takes requests
// on: in the user's runtime folder, which can always be written, named after the folder itself
// (a hash of its canonical path), so that a read-only profile folder still starts and two
// profile folders run a copy each. Empty without a runtime folder.
QString runtimeFilePath(const QString& runtime, const fs::path& folder, const char* extension)
{
    if (runtime.isEmpty())
        return {};
    return runtime + QLatin1Char('/') +
           QString::fromStdString(linux_desktop::runtimeFileName(folder, extension));
}

// The button pictures of a profile folder between runs ($XDG_CACHE_HOME/veska-novla/), one file
// per profile folder so that two launchers never spoil each other's pictures.
fs::path iconCachePath(const fs::path& folder)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return vnovla::pages::iconCacheFileFor(QFile::encodeName(cache).toStdString(), folder);
}

// What decides how a themed picture looks besides its file: the theme and its fallback.
std::string iconThemeName()
{
    return QString(QIcon::themeName() + QLatin1Char('|') + QIcon::fallbackThemeName())
        .toStdString();
}

// The folder of this program (vnovla-window), where the desktop module lies beside it.
std::string ownFolder()
{
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

// Waits for a window to be exposed, calls done once and goes.
class ShownWatch : public QObject
{
public:
    ShownWatch(QWindow* window, std::function<void()> done)
        : QObject(window), window_(window), done_(std::move(done))
    {
        window->installEventFilter(this);
    }

    void finish()
    {
        if (!done_)
            return;
        std::exchange(done_, nullptr)();
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed())
            finish();
        return false;
    }

private:
    QWindow* window_;
    std::function<void()> done_;
};

enum class SingleCopy { Only, AnotherRuns, Unchecked };

// folderChecked: the lock beside the profile already holds; this one then only decides
// whether the request socket may be made.
SingleCopy lockSingleCopy(QLockFile& lock, const QString& path, bool folderChecked)
{
    if (!path.isEmpty() && lock.tryLock(0))
        return SingleCopy::Only;
    if (!path.isEmpty() && lock.error() == QLockFile::LockFailedError)
        return SingleCopy::AnotherRuns;
    // Failing to make the lock says nothing about another copy. Refusing to start would keep
    // the user from a launcher that can at least read its profile; the profile's own write
    // lock keeps two copies from losing each other's saves.
    const QByteArray shown =
        path.isEmpty() ? QByteArray("(実行時フォルダがありません)") : QFile::encodeName(path);
    if (folderChecked)
        std::fprintf(stderr,
                     "vnovla: 実行時フォルダのロックファイル %s を作れないため、--raise と "
                     "--page の要求を受け付けません。\n",
                     shown.constData());
    else
        std::fprintf(
            stderr,
            "vnovla: 二重起動を防ぐロックファイル %s を作れないため、確認せずに起動します。\n",
            shown.constData());
    return SingleCopy::Unchecked;
}

// VNOVLA_EXIT_AFTER_FIRST_FRAME=1 is for start-up benchmarks (bench/startup.sh): the program
// ends as soon as the window has painted for the first time, saves nothing and prints the
// milliseconds since main() began on standard error. Repeated runs leave the profile as it was.
bool exitAfterFirstFrame()
{
    const char* value = std::getenv("VNOVLA_EXIT_AFTER_FIRST_FRAME");
    return value != nullptr && std::string_view(value) == "1";
}

// An environment variable as the user had it before the launcher set it for the toolkit.
struct SavedVariable
{
    const char* name;
    std::optional<std::string> value;
};

SavedVariable saveVariable(const char* name)
{
    const char* value = std::getenv(name);
    return {name, value ? std::optional<std::string>(value) : std::nullopt};
}

void restoreVariable(const SavedVariable& variable)
{
    if (variable.value)
        setenv(variable.name, variable.value->c_str(), 1);
    else
        unsetenv(variable.name);
}

// Hands request to the copy listening at socketPath, asking again for as long as wait while
// nobody listens there yet (a copy that is starting). The exit status once a copy answered or
// none did in time (said on standard error); -1 when nobody listens.
int handOverRequest(const std::string& socketPath, const vnovla::remote::Request& request,
                    std::chrono::milliseconds wait)
{
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const linux_desktop::HandOver handOver = linux_desktop::sendRequest(
            socketPath, request, std::chrono::steady_clock::now() + linux_desktop::kAnswerTime);
        if (handOver.delivery == linux_desktop::Delivery::Answered)
            return linux_desktop::replyStatus(request, handOver.reply);
        if (handOver.delivery == linux_desktop::Delivery::NoAnswer) {
            std::fprintf(stderr, "vnovla: 起動中の vnovla が応答しません。\n");
            return 1;
        }
        if (std::chrono::steady_clock::now() >= until)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Brings the window up for a request and gives the reply for it.
std::string_view raise(vnovla::ui::LauncherWindow& window, const vnovla::remote::Request& request)
{
    switch (window.presenter().Remote_Raise(request.page)) {
    case vnovla::pages::RaiseResult::NoSuchPage:
        return vnovla::remote::kReplyNoPage;
    case vnovla::pages::RaiseResult::DialogOpen:
        return vnovla::remote::kReplyDialogOpen;
    case vnovla::pages::RaiseResult::Done:
        break;
    }
    return vnovla::remote::kReplyDone;
}

// Calls done once the window is on the screen (mapped and drawn), at once when it is already;
// at the latest after a while, should the window system never say so (a window manager that
// keeps it unmapped).
void whenShown(QWidget& window, std::function<void()> done)
{
    constexpr int kLongestWaitMs = 1500;
    QWindow* handle = window.windowHandle();
    if (handle == nullptr || (handle->isExposed() && !window.isMinimized())) {
        done();
        return;
    }
    auto* watch = new ShownWatch(handle, std::move(done));
    QTimer::singleShot(kLongestWaitMs, watch, [watch] { watch->finish(); });
}

} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const vnovla::remote::CommandLine commandLine = vnovla::remote::parseCommandLine(args);
    if (const int status = vnovla::app::answerCommandLine(commandLine); status >= 0)
        return status;
    // Started by the front program for a request: it waits on this pipe for the answer.
    const int answerPipe = linux_desktop::takeAnswerPipe();
    const vnovla::remote::DisplayChoice display = vnovla::app::chooseDisplay();
    // What the launcher sets for the toolkit alone, and the values the user had: the programs
    // it starts get the user's environment back.
    const std::vector<SavedVariable> ownSettings = {saveVariable("QT_QPA_PLATFORM"),
                                                    saveVariable("QT_XCB_NO_MITSHM")};
    if (display.qtPlatform)
        setenv("QT_QPA_PLATFORM", display.qtPlatform->c_str(), 1);
    // The window is small: shared-memory images save nothing in drawing it, and the X server's
    // note that each one was shown would wake the program once more a second with the gauges.
    setenv("QT_XCB_NO_MITSHM", "1", 0);

    const fs::path startedFrom = vnovla::app::startedFromFolder();
    const fs::path folder = vnovla::app::programFolder(startedFrom);
    // Looked up once: Qt checks the folder's owner and permissions at every call.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString socketPath = runtimeFilePath(runtime, folder, ".socket");
    // A request goes to the running copy before anything of a window is built, which keeps a
    // shortcut's answer quick.
    if (commandLine.request && !socketPath.isEmpty()) {
        const int status = handOverRequest(QFile::encodeName(socketPath).toStdString(),
                                           *commandLine.request, std::chrono::milliseconds(0));
        if (status >= 0)
            return status;
    }

    QApplication app(argc, argv);
    // Read by the toolkit while it connected to the window system; from here on the
    // environment is the user's again.
    for (const SavedVariable& variable : ownSettings)
        restoreVariable(variable);
    QApplication::setApplicationName(QStringLiteral("veska-novla"));
    QApplication::setDesktopFileName(QStringLiteral("veska-novla"));
    // Bare window managers (openbox) name no icon theme, which leaves hicolor with hardly a
    // folder or program icon; Adwaita is the theme GTK itself falls back to.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));

    // kill, Ctrl+C in a terminal, a closed terminal. Caught from here on, before the lock file
    // appears: a signal that arrives while the window is still being built waits in the pipe
    // and ends the program through the window's unload once the event loop runs.
    linux_desktop::UnixSignals terminationSignals({SIGTERM, SIGINT, SIGHUP});

    // One copy per profile folder at a time: a second start ends silently, touching no file.
    // Two guards: the lock beside the profile holds whatever runtime folder each copy was
    // started with; the runtime folder's stands where the profile folder cannot be written.
    std::string folderLockFailure;
    const vnovla::app::FolderLock folderLock =
        vnovla::app::lockProfileFolder(folder, folderLockFailure);
    if (!folderLockFailure.empty())
        std::fprintf(stderr, "vnovla: 二重起動を防ぐロックファイルを使えません（%s）。\n",
                     folderLockFailure.c_str());
    const QString lockPath = runtimeFilePath(runtime, folder, ".lock");
    QLockFile lock(lockPath);
    const SingleCopy singleCopy =
        folderLock == vnovla::app::FolderLock::HeldByAnother
            ? SingleCopy::AnotherRuns
            : lockSingleCopy(lock, lockPath, folderLock == vnovla::app::FolderLock::Held);
    if (singleCopy == SingleCopy::AnotherRuns) {
        if (!commandLine.request)
            return 0;
        // A copy that is still starting holds the lock before it listens: the request waits
        // for it.
        const int status =
            socketPath.isEmpty()
                ? -1
                : handOverRequest(QFile::encodeName(socketPath).toStdString(), *commandLine.request,
                                  std::chrono::milliseconds(10000));
        if (status >= 0)
            return status;
        std::fprintf(stderr, "vnovla: 起動中の vnovla が応答しません。\n");
        return 1;
    }

    linux_desktop::QtDialogs dialogs;
    // Starting items, their pictures, the system commands and the drive list come from the
    // desktop module, loaded at their first use: a warm start shows its first frame without it.
    linux_desktop::DesktopLoader desktop(
        {ownFolder(), VNOVLA_DESKTOP_MODULE_FOLDER}, [&dialogs](const std::string& failure) {
            std::fprintf(stderr, "vnovla: %s\n", failure.c_str());
            dialogs.message(failure, "VESKA NOVLA", vnovla::platform::DialogIcon::Critical);
        });
    linux_desktop::LazyShell shell(desktop, folder.string());
    linux_desktop::SteadyClock clock;
    linux_desktop::QtScreenGeometry screens;
    linux_desktop::BookmarkRecentDocuments recentDocuments;
    linux_desktop::LazyDesktopActions desktopActions(desktop);
    linux_desktop::LazyIcons desktopIcons(desktop);
    vnovla::pages::IconCache icons(desktopIcons);
    linux_desktop::LinuxReadings readings([&desktop] {
        linux_desktop::DesktopModule* module = desktop.module();
        return module ? module->drives()
                      : std::vector<vnovla::platform::Drive>{vnovla::platform::Drive{"/", "/"}};
    });
    linux_desktop::CanberraSound sound;
    linux_desktop::LocalWallClock wallClock;
    icons.setTheme(iconThemeName());
    icons.useCacheFile(iconCachePath(folder));

    vnovla::profile::ProfileStore store(folder);
    store.removeStaleTemporaryFiles();

    // Japanese whatever the desktop's locale; English on request ("Lang" in "Window", --lang).
    const auto language = vnovla::settings::chooseInterfaceLanguage(commandLine.language, store);
    QTranslator qtTranslations;
    if (language == vnovla::settings::InterfaceLanguage::Japanese &&
        qtTranslations.load(QStringLiteral("qtbase_ja"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);
    if (!vnovla::ui::installInterfaceLanguage(language))
        std::fprintf(stderr, "vnovla: 英語の翻訳を読み込めないため、日本語で表示します。\n");

    vnovla::settings::Options options;
    const int highestPage = vnovla::settings::readWindowSettings(store).page;
    vnovla::settings::LoadSettings(store, options, {0, highestPage});

    vnovla::ui::DialogWindows dialogWindows({store, options, dialogs, &icons});
    // Made as the user turns to the window (below).
    std::optional<vnovla::utilities::SystemCommands> systemCommands;
    vnovla::ui::LauncherWindow window(
        store, options,
        vnovla::pages::LauncherServices{shell, dialogs, clock, screens, recentDocuments,
                                        &dialogWindows, nullptr, &readings, &sound, &wallClock});
    dialogs.setParent(&window);
    desktopActions.setParent(&window);
    dialogWindows.setParent(&window);
    window.setIcons(&icons);
    window.presenter().setHelpFolders(
        {startedFrom.string(), vnovla::utilities::installedDocumentationFolder()});

    const bool benchmarkRun = exitAfterFirstFrame();
    // Every way the program ends unloads the window, which saves the window state; the
    // window's own guard makes that happen once however many of these arrive.
    const auto unload = [&window, benchmarkRun] {
        if (!benchmarkRun)
            window.close();
    };
    // An exit the user did not ask for in the window may have nobody to answer a message box
    // (a shutdown would wait for it): a failed save is reported on standard error instead.
    QObject::connect(&terminationSignals, &linux_desktop::UnixSignals::received, &app,
                     [&unload, &dialogs] {
                         dialogs.setUnattended();
                         unload();
                         QApplication::quit();
                     });
    // The desktop session ends (log out, shut down). The window's unload ends the program too:
    // a launcher left running without its window would hold the single-copy lock for nothing.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [&unload, &dialogs](QSessionManager&) {
                         dialogs.setUnattended();
                         unload();
                     });
    // Anything else that ends the event loop.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, unload);
    // The program ends with its window, however that closed (the menus' "終了", ALL or a
    // launch that closes the launcher, the close box, the signals above), even while the
    // alarm, a dialog or a message is still open; and only then: the alarm closed while the
    // window waits in the tray is no last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&window, &vnovla::ui::LauncherWindow::unloaded, &app,
                     [] { QCoreApplication::exit(0); });
    // The pictures made at this start serve the next one; kept soon in case this run is killed,
    // and again at the end for the pages shown meanwhile. A cache folder that cannot be written
    // only costs the next start its speed.
    const auto saveIcons = [&icons] { icons.save(); };
    QTimer::singleShot(3000, &app, saveIcons);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, saveIcons);

    vnovla::ui::IconThemeWatch iconThemeWatch(icons, iconThemeName);
    window.installEventFilter(&iconThemeWatch);

    // Requests from second starts, desktop shortcuts and scripts, answered once the window is
    // on the screen: a script goes on to act on it. The socket is only made while this copy
    // holds the lock: otherwise another copy may own it.
    linux_desktop::RemoteServer remoteServer([&window](const vnovla::remote::Request& request,
                                                       linux_desktop::RemoteServer::Answer answer) {
        const std::string_view reply = raise(window, request);
        whenShown(window, [answer = std::move(answer), reply] { answer(reply); });
    });
    if (singleCopy == SingleCopy::Only && !socketPath.isEmpty() && !remoteServer.listen(socketPath))
        std::fprintf(stderr, "vnovla: 要求を受け付けるソケット %s を作れません（%s）。\n",
                     QFile::encodeName(socketPath).constData(),
                     remoteServer.errorString().toLocal8Bit().constData());

    const std::unique_ptr<linux_desktop::X11HotKey> hotKey = linux_desktop::X11HotKey::create();
    // A failed grab waits here for the first frame to be said.
    QString hotKeyNotice;
    bool firstFrameShown = false;
    // At start, and again when the options dialog may have changed the combination.
    std::function<void()> grabStoredHotKey;
    // A native Wayland window has no key grab: the desktop portal binds the combination.
    std::optional<linux_desktop::PortalHotKey> portalHotKey;
    if (!hotKey && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        portalHotKey.emplace(QDBusConnection::sessionBus());
        // Wayland lets no program hand the focus to another window: a second press leaves
        // the focus to the desktop.
        QObject::connect(&*portalHotKey, &linux_desktop::PortalHotKey::pressed, &window,
                         [&window] { window.presenter().HotKey_Press(window.isActiveWindow()); });
        QObject::connect(&*portalHotKey, &linux_desktop::PortalHotKey::unavailable, &window,
                         [](const QString& reason) {
                             std::fprintf(stderr, "vnovla: %s\n", reason.toLocal8Bit().constData());
                         });
        // Asked at once like the X11 grab, and without waiting: the answers come through the
        // event loop.
        portalHotKey->bind(vnovla::remote::readHotKey(store));
        dialogWindows.setOptionsSaved(
            [&portalHotKey, &store] { portalHotKey->bind(vnovla::remote::readHotKey(store)); });
    }
    if (hotKey) {
        QObject::connect(hotKey.get(), &linux_desktop::X11HotKey::pressed, &window,
                         [&window, &hotKey] {
                             if (window.presenter().HotKey_Press(window.isActiveWindow()) ==
                                 vnovla::pages::HotKeyAnswer::ReturnFocus)
                                 hotKey->returnFocus();
                         });
        // A combination that fails is said once, in a message the start-up does not wait for
        // (after the first frame, when there is a window to see it over), and in the options'
        // hot-key field for as long as it fails. The launcher works on without it.
        grabStoredHotKey = [&hotKey, &store, &dialogWindows, &hotKeyNotice, &firstFrameShown,
                            announced = QString()]() mutable {
            const vnovla::remote::HotKey combination = vnovla::remote::readHotKey(store);
            if (hotKey->grab(combination)) {
                dialogWindows.setHotKeyProblem({});
                hotKeyNotice.clear();
                announced.clear();
                return;
            }
            const QString text =
                vnovla::ui::translated("ホットキー %1 を登録できません（他のプログラムが使って"
                                       "いるか、このキーボードにないキーです）。")
                    .arg(QString::fromStdString(vnovla::remote::formatHotKey(combination)));
            dialogWindows.setHotKeyProblem(text);
            std::fprintf(stderr, "vnovla: %s\n", text.toLocal8Bit().constData());
            if (std::exchange(announced, text) == text)
                return;
            if (firstFrameShown)
                dialogWindows.showNotice(text);
            else
                hotKeyNotice = text;
        };
        // At once, not after the first frame: a launcher started in the tray or minimised
        // draws nothing, and the hot-key is how the user calls it up.
        grabStoredHotKey();
        dialogWindows.setOptionsSaved([&grabStoredHotKey] { grabStoredHotKey(); });
    }

    // The desktop module (GIO, its libraries and its thread) and the system commands, which
    // look for the desktop's tools along PATH and ask the system bus whether the machine may
    // be switched off, are loaded as the user turns to the window: while the pointer is on
    // its way to a button, so that the first click starts its item at once, and never for a
    // launcher left untouched. Anything that needs the module sooner (a picture missing from
    // the icon cache) loads it itself.
    vnovla::ui::AtFirstApproach atFirstApproach([&] {
        desktop.module();
        const char* sessions = std::getenv("XDG_CURRENT_DESKTOP");
        systemCommands.emplace(
            vnovla::utilities::currentDesktops(sessions ? sessions : ""),
            vnovla::utilities::SystemCommandServices{dialogs, desktopActions, recentDocuments});
        window.presenter().setSystemCommands(&*systemCommands);
    });
    // What the first frame does not need waits until the window is on the screen.
    vnovla::ui::AfterFirstPaint afterFirstPaint([&] {
        // Dialogs without an icon of their own show it too.
        QApplication::setWindowIcon(vnovla::ui::applicationIcon());
        firstFrameShown = true;
        if (!hotKeyNotice.isEmpty())
            dialogWindows.showNotice(std::exchange(hotKeyNotice, QString()));
    });
    window.installEventFilter(&afterFirstPaint);
    // Installed last, so that it sees the first paint first: it measures the first frame
    // before the work above begins.
    vnovla::ui::FirstPaintExit firstFrameExit(sinceStart);
    if (benchmarkRun)
        window.installEventFilter(&firstFrameExit);

    window.load();
    if (commandLine.request) {
        const std::string_view reply = raise(window, *commandLine.request);
        whenShown(window, [answerPipe, reply] { linux_desktop::answerStarter(answerPipe, reply); });
    }
    // From the place the window started at: monitors plugged in or out while it runs.
    vnovla::ui::ScreenWatch screenWatch(window);
    return QApplication::exec();
}
