/*
 * Builds the Linux services of the launcher window around one DesktopLoader: the shell, desktop
 * actions, icons, applications and drive readings each take the loader and reach the desktop
 * module through it, and loadDesktop loads that module before it builds the system commands. When
 * the module fails to load, the message is printed to stderr and shown in a critical dialog. The
 * icon cache gets its theme name and one cache file per profile folder at construction.
 * Translations picks the interface language, and nameApplication sets the names the desktop sees.
 */
#include "desktop_parts.h"

#include "settings/interface_language.h"
#include "ui/translation.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace vnovla::app {

namespace {

namespace fs = std::filesystem;

// The button pictures of a profile folder between runs ($XDG_CACHE_HOME/veska-novla/), one file
// per profile folder so that two launchers never spoil each other's pictures.
fs::path iconCachePath(const fs::path& folder)
{
    // GenericCacheLocation is the user's cache root; encodeName turns it into the local file-name
    // encoding before it becomes a std::string.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return pages::iconCacheFileFor(QFile::encodeName(cache).toStdString(), folder);
}

// The folder of this program (vnovla-window), where the desktop module lies beside it.
std::string ownFolder()
{
    std::error_code error;
    // If read_symlink fails, the folder is an empty string, and the loader still gets it as the
    // first of its two search folders.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

} // namespace

DesktopParts::DesktopParts(const fs::path& folder)
    : desktop({ownFolder(), VNOVLA_DESKTOP_MODULE_FOLDER},
              [this](const texts::Text& failure) {
                  // The lambda uses dialogs. Because dialogs is declared before desktop in the
                  // struct, it is already built when the loader is, since members are built in
                  // declaration order and not in this list's order.
                  std::fprintf(stderr, "vnovla: %s\n",
                               ui::translated(failure).toUtf8().constData());
                  dialogs.message(failure, "VESKA NOVLA", platform::DialogIcon::Critical);
              }),
      shell(desktop, folder.string()), desktopActions(desktop), desktopIcons(desktop),
      icons(desktopIcons), applications(desktop), readings([this] {
          platform::linux_desktop::DesktopModule* module = desktop.module();
          // Before the module is loaded, the readings report a single drive, {"/", "/"}.
          return module ? module->drives()
                        : std::vector<platform::Drive>{platform::Drive{"/", "/"}};
      })
{
    platform::linux_desktop::provideWindowsPaths(desktop);
    icons.setTheme(iconThemeName());
    icons.useCacheFile(iconCachePath(folder));
}

pages::LauncherServices DesktopParts::launcherServices(pages::ChildWindows* childWindows)
{
    return {.shell = shell,
            .dialogs = dialogs,
            .clock = clock,
            .screens = screens,
            .recentDocuments = recentDocuments,
            .childWindows = childWindows,
            .readings = &readings,
            .sound = &sound,
            .wallClock = &wallClock,
            .icons = &icons};
}

void DesktopParts::setParent(QWidget* window)
{
    dialogs.setParent(window);
    desktopActions.setParent(window);
}

utilities::SystemCommands& DesktopParts::loadDesktop()
{
    // This call is made only for its side effect: the module is loaded before the system commands
    // look for tools. emplace replaces any SystemCommands made by an earlier call.
    desktop.module();
    const char* sessions = std::getenv("XDG_CURRENT_DESKTOP");
    return systemCommands.emplace(
        utilities::currentDesktops(sessions ? sessions : ""),
        utilities::SystemCommandServices{dialogs, desktopActions, recentDocuments});
}

std::string DesktopParts::iconThemeName()
{
    // For example, theme breeze with fallback Adwaita gives "breeze|Adwaita", so a change to
    // either one changes the key.
    return QString(QIcon::themeName() + QLatin1Char('|') + QIcon::fallbackThemeName())
        .toStdString();
}

Translations::Translations(const std::optional<std::string>& commandLineLanguage,
                           profile::ProfileStore& store)
{
    const auto language = settings::chooseInterfaceLanguage(commandLineLanguage, store);
    // Qt's own Japanese texts are installed only when the language is Japanese and loading them
    // from Qt's translations folder succeeds; otherwise nothing is installed.
    if (language == settings::InterfaceLanguage::Japanese &&
        qt_.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_);
    // If the chosen language cannot be installed, the failure is only reported on stderr, and
    // start-up goes on.
    if (!ui::installInterfaceLanguage(language))
        std::fprintf(stderr, "vnovla: 英語の翻訳を読み込めないため、日本語で表示します。\n");
}

void nameApplication()
{
    QApplication::setApplicationName(QStringLiteral("veska-novla"));
    QApplication::setDesktopFileName(QStringLiteral("veska-novla"));
    // Bare window managers (openbox) name no icon theme, which leaves hicolor with hardly a
    // folder or program icon; Adwaita is the theme GTK itself falls back to.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

} // namespace vnovla::app
