#pragma once

#include "pages/icon_cache.h"
#include "pages/launcher_services.h"
#include "platform/linux/bookmark_recent_documents.h"
#include "platform/linux/canberra_sound.h"
#include "platform/linux/lazy_desktop.h"
#include "platform/linux/linux_readings.h"
#include "platform/linux/local_wall_clock.h"
#include "platform/linux/qt_dialogs.h"
#include "platform/linux/qt_screen_geometry.h"
#include "platform/linux/steady_clock.h"
#include "utilities/system_commands.h"

#include <QTranslator>

#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace vnovla::app {

// The Linux services the launcher window works with. Starting items, their pictures, the
// system commands and the drive list come from the desktop module, loaded at their first use:
// a warm start shows its first frame without it.
struct DesktopParts
{
    explicit DesktopParts(const std::filesystem::path& folder);
    DesktopParts(const DesktopParts&) = delete;
    DesktopParts& operator=(const DesktopParts&) = delete;

    pages::LauncherServices launcherServices(pages::ChildWindows* childWindows);
    // The window the dialogs and desktop actions open over.
    void setParent(QWidget* window);
    // Loads the desktop module (GIO, its libraries and its thread) and looks up the system
    // commands, which look for the desktop's tools along PATH and ask the system bus whether
    // the machine may be switched off.
    utilities::SystemCommands& loadDesktop();

    // What decides how a themed picture looks besides its file: the theme and its fallback.
    static std::string iconThemeName();

    platform::linux_desktop::QtDialogs dialogs;
    platform::linux_desktop::DesktopLoader desktop;
    platform::linux_desktop::LazyShell shell;
    platform::linux_desktop::SteadyClock clock;
    platform::linux_desktop::QtScreenGeometry screens;
    platform::linux_desktop::BookmarkRecentDocuments recentDocuments;
    platform::linux_desktop::LazyDesktopActions desktopActions;
    platform::linux_desktop::LazyIcons desktopIcons;
    pages::IconCache icons;
    platform::linux_desktop::LazyApplications applications;
    platform::linux_desktop::LinuxReadings readings;
    platform::linux_desktop::CanberraSound sound;
    platform::linux_desktop::LocalWallClock wallClock;
    std::optional<utilities::SystemCommands> systemCommands;
};

// Japanese whatever the desktop's locale; English on request ("Lang" in "Window", --lang).
class Translations
{
public:
    Translations(const std::optional<std::string>& commandLineLanguage,
                 profile::ProfileStore& store);

private:
    QTranslator qt_;
};

// The names the desktop knows the launcher by, and the icon theme it falls back to.
void nameApplication();

} // namespace vnovla::app
