#pragma once

#include "alarm/alarm_presenter.h"
#include "launcher/launcher_colours.h"
#include "launcher/launcher_dialogs.h"
#include "launcher/launcher_find.h"
#include "monitors/monitors_presenter.h"
#include "pages/button_actions.h"
#include "pages/clock_mark.h"
#include "pages/launcher_menus.h"
#include "pages/launcher_services.h"
#include "pages/page_cursor.h"
#include "pages/startup_state.h"
#include "pages/task_tray.h"
#include "pages/top_band.h"
#include "pages/window_places.h"
#include "profile/write_status.h"

#include <optional>
#include <string>
#include <string_view>

namespace vnovla::profile {
class ProfileStore;
}
namespace vnovla::settings {
struct Options;
}

namespace vnovla::launcher {

// What the window says in the interface's language, looked up once by the window so that a
// tick only fills in figures.
struct LauncherWording
{
    std::string caption;              // the caption while the title-bar clock is off
    std::string groupSeparator = ","; // groups thousands in the gauges' tooltips
    monitors::TooltipWording tooltips{};
    alarm::WeekdayNames weekdays = alarm::japaneseWeekdays();
};

// What the launcher window shows, as the parts of the screen see it. The Qt window implements
// them all; the gauges and the alarm are only driven when their services are there, and
// without its view there is no find pop-up.
struct LauncherViews
{
    pages::LauncherView& window;
    monitors::MonitorsView* gauges = nullptr;
    alarm::AlarmView* alarm = nullptr;
    LauncherWording wording{};
    find::FindView* find = nullptr;
};

// The launcher window's state and rules, as one composition of separate parts: the page
// cursor, the launch buttons, the dialogs, the task tray, the colours, the gauges and the
// alarm, with one owner of "always on top" (TopBand) that the others share. The window's
// start and end and its place on the screens live here; the Qt window forwards its events
// to the part that answers them and draws what it is told.
class LauncherScreen
{
public:
    // options is read at the moment of use, so changes the options dialog makes apply at once.
    LauncherScreen(profile::ProfileStore& store, settings::Options& options, LauncherViews views,
                   pages::LauncherServices services);

    // Start-up: restores the page range, start page and menu check marks, applies the
    // always-on-top state and the colours, draws the page and focuses ScrNo; the gauges take
    // their first readings and the caption is set. The window applies the result.
    pages::WindowStart Form_Load();
    // Shutdown: saves the window state as one replacement of the settings file. position is
    // that of the normal window, after it has left the tray. Only the values the launcher
    // changed since it read them are written, over the file as it is then: what another
    // program wrote meanwhile stays. A failed status is for the window to show the user once.
    profile::WriteStatus Form_Unload(platform::PixelPoint normalWindowPosition);
    // The window became the active one: the user may come back from a script that changed the
    // page count, and the page scroll bar shows the pages there are now.
    void Form_Activate() { cursor_.refreshPageRange(); }
    // The screens changed while the launcher runs (a monitor plugged in or out, a panel
    // moved). normalWindowPosition, where the normal window stands, was the place for the
    // arrangement seen before and is kept for it (saved at exit with the others). The window
    // goes to the place kept for the new arrangement or, when it is now on no screen, to the
    // primary screen's nearest edge. Nothing when it stays where it is.
    std::optional<platform::PixelPoint> Screens_Change(platform::PixelPoint normalWindowPosition);
    // The shared one-second tick: the gauges' readings and the title-bar clock.
    void secondTick();

    // ---- Menus (launcher_screen_menus.cpp) ----
    // The pop-up menus as they stand now: check marks, the page range and the shown page.
    pages::MenuModel menu(pages::MenuRoot root) const;
    // A menu item was chosen. A command that no menu offers enabled at the moment does
    // nothing, whoever reports it.
    void menuItem_Click(const pages::MenuCommand& command);
    // Toggles always on top.
    void MnuTemae_Click() { top_.toggle(); }
    // Toggles the title-bar clock's check mark, which is saved at exit.
    void mnuTime_Click();
    bool clockChecked() const { return clock_.checked(); }
    // The desktop's commands for the utilities menu; its items stay disabled until they come
    // (they are looked up after the window is first shown).
    void setSystemCommands(utilities::SystemCommands* commands)
    {
        services_.systemCommands = commands;
    }

    // ---- Requests from outside the window (launcher_remote.cpp) ----
    // A second start, a script or the hot-key asks for the launcher: the window comes back
    // from the tray or the task bar, into the topmost band when checked, and ScrNo takes the
    // focus unless a pop-up control holds an unfinished entry. With a page, that page is shown
    // first. While one of the launcher's dialogs is open the window only comes up (with the
    // dialog above it): the page stays, since the dialog works on it.
    pages::RaiseResult Remote_Raise(std::optional<int> page = std::nullopt);
    // The global hot-key: brings the launcher up, or when it is the active window already,
    // answers that the focus goes back to the window that had it.
    pages::HotKeyAnswer HotKey_Press(bool launcherActive);

    // ---- The parts, for the window's events and for tests ----
    pages::PageCursor& cursor() { return cursor_; }
    pages::ButtonActions& buttons() { return buttons_; }
    LauncherDialogs& dialogs() { return dialogs_; }
    pages::TaskTray& tray() { return tray_; }
    const pages::TopBand& top() const { return top_; }
    const LauncherColours& colours() const { return colours_; }
    // None without the readings.
    monitors::MonitorsPresenter* monitors() { return monitors_ ? &*monitors_ : nullptr; }
    // None without the sound and the wall clock.
    alarm::AlarmPresenter* alarm() { return alarm_ ? &*alarm_ : nullptr; }
    // None without the pop-up's view.
    LauncherFind* find() { return find_ ? &*find_ : nullptr; }
    platform::Dialogs& messages() { return services_.dialogs; }

private:
    bool offered(const pages::MenuCommand& command) const;
    void run(pages::LauncherCommand command);

    profile::ProfileStore& store_;
    const settings::Options& options_;
    pages::LauncherView& view_;
    pages::LauncherServices services_;
    // What the exit saves, as the launcher last saw it in the file.
    pages::SeenValues seen_;
    pages::WindowPlaces places_;
    pages::TopBand top_;
    pages::ClockMark clock_;
    pages::PageCursor cursor_;
    pages::ButtonActions buttons_;
    pages::TaskTray tray_;
    std::optional<monitors::MonitorsPresenter> monitors_;
    std::optional<alarm::AlarmPresenter> alarm_;
    LauncherColours colours_;
    LauncherDialogs dialogs_;
    std::optional<LauncherFind> find_;
};

} // namespace vnovla::launcher
