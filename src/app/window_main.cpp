// vnovla-window: the launcher window. The front program `vnovla` starts it when no running
// copy took its request; it is not meant to be started by hand.
// main() builds the parts and runs the loop; what the session decides lives in
// remote/launcher_session.h and is carried out by the classes in window_session.h.

#include "desktop_parts.h"
#include "launcher/launcher_screen.h"
#include "launcher/session_requests.h"
#include "platform/linux/hand_off.h"
#include "platform/linux/unix_signals.h"
#include "profile/profile_store.h"
#include "program_start.h"
#include "settings/options.h"
#include "ui/at_first_approach.h"
#include "ui/dialog_windows.h"
#include "ui/icon_theme_watch.h"
#include "ui/launcher_window.h"
#include "ui/screen_watch.h"
#include "utilities/help.h"
#include "window_session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <csignal>

int main(int argc, char* argv[])
{
    namespace app = vnovla::app;
    namespace linux_desktop = vnovla::platform::linux_desktop;
    QElapsedTimer sinceStart;
    sinceStart.start();
    const app::Invocation invocation = app::readCommandLine(argc, argv);
    if (invocation.status)
        return *invocation.status;
    const vnovla::remote::CommandLine& commandLine = invocation.commandLine;
    // Started by the front program for a request: it waits on this pipe for the answer.
    const int answerPipe = linux_desktop::takeAnswerPipe();
    const app::ToolkitEnvironment toolkitEnvironment(app::chooseDisplay());

    const std::filesystem::path startedFrom = app::startedFromFolder();
    const std::filesystem::path folder = app::programFolder(startedFrom);
    const auto sessionFiles = app::sessionFiles(app::preparedRuntimeFolder(), folder);
    // A request goes to the running copy before anything of a window is built, which keeps a
    // shortcut's answer quick.
    if (commandLine.request && sessionFiles) {
        if (const auto status = linux_desktop::handOverRequest(
                sessionFiles->socket, *commandLine.request, std::chrono::milliseconds(0)))
            return *status;
    }

    QApplication application(argc, argv);
    // Read by the toolkit while it connected to the window system; from here on the
    // environment is the user's again.
    toolkitEnvironment.restore();
    app::nameApplication();

    // kill, Ctrl+C in a terminal, a closed terminal. Caught from here on, before the lock file
    // appears: a signal that arrives while the window is still being built waits in the pipe
    // and ends the program through the window's unload once the event loop runs.
    linux_desktop::UnixSignals terminationSignals({SIGTERM, SIGINT, SIGHUP});
    // A second start ends here, touching no file.
    const app::SingleCopyGuard singleCopy(folder, sessionFiles, commandLine.request.has_value());
    if (const auto status = singleCopy.secondStart(commandLine.request))
        return *status;

    app::DesktopParts parts(folder);
    vnovla::profile::ProfileStore store(folder);
    store.removeStaleTemporaryFiles();
    const app::Translations translations(commandLine.language, store);
    vnovla::settings::Options options;
    const int highestPage = vnovla::settings::readWindowSettings(store).page;
    vnovla::settings::LoadSettings(store, options, {0, highestPage});

    vnovla::ui::DialogWindows dialogWindows({&parts.icons, &parts.applications});
    // The window's controls, then the launcher's state and rules over them, handed back to it.
    vnovla::ui::LauncherWindow window;
    vnovla::launcher::LauncherScreen screen(store, options, window.views(),
                                            parts.launcherServices(&dialogWindows));
    window.attach(screen);
    parts.setParent(&window);
    dialogWindows.setParent(&window);
    window.setIcons(&parts.icons);
    vnovla::launcher::SessionRequests session(screen);
    session.setHelpFolders(
        {startedFrom.string(), vnovla::utilities::installedDocumentationFolder()});

    const bool benchmarkRun = app::exitAfterFirstFrame();
    app::endWithWindow(application, window, terminationSignals, parts.dialogs, benchmarkRun);
    // The pictures made at this start serve the next one; kept soon in case this run is killed,
    // and again at the end for the pages shown meanwhile. A cache folder that cannot be written
    // only costs the next start its speed.
    const auto saveIcons = [&parts] { parts.icons.save(); };
    QTimer::singleShot(3000, &application, saveIcons);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &application, saveIcons);

    vnovla::ui::IconThemeWatch iconThemeWatch(parts.icons, &app::DesktopParts::iconThemeName);
    window.installEventFilter(&iconThemeWatch);

    app::RequestDesk requests(window, session);
    if (singleCopy.plan().listen)
        requests.listen(sessionFiles->socket);
    app::HotKeySession hotKey(window, session, store, dialogWindows);

    // The desktop module and the system commands are loaded as the user turns to the window:
    // while the pointer is on its way to a button, so that the first click starts its item at
    // once, and never for a launcher left untouched. Anything that needs the module sooner (a
    // picture missing from the icon cache) loads it itself.
    vnovla::ui::AtFirstApproach atFirstApproach(
        [&parts, &session] { session.systemCommandsReady(parts.loadDesktop()); });
    const app::FirstFrame firstFrame(window, hotKey, sinceStart, benchmarkRun);

    window.load();
    if (commandLine.request)
        requests.answerStarter(*commandLine.request, answerPipe);
    // From the place the window started at: monitors plugged in or out while it runs.
    vnovla::ui::ScreenWatch screenWatch(window, screen);
    return QApplication::exec();
}
