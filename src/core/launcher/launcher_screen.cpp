/*
 * Builds the launcher window's parts, restores their stored state at start, drives the gauges and
 * the alarm on the shared tick, and gathers the window's state into settings writes at exit. seen_
 * links the start to the end: Form_Load fills it with the stored shutdown values, and Form_Unload
 * writes only the values that differ from it. Form_Load must come before secondTick and
 * Form_Unload, because the cursor, clock mark and top band only hold the stored values after it
 * has run.
 */
#include "launcher/launcher_screen.h"

#include "platform/recent_documents.h"
#include "profile/profile_store.h"
#include "settings/options.h"

#include <utility>
#include <vector>

namespace vnovla::launcher {

namespace {

// Only Checked counts as on; every other CheckState value counts as off.
bool checked(settings::CheckState state)
{
    return state == settings::CheckState::Checked;
}

// Gauges are built only when both their view and the readings service exist. Otherwise monitors()
// returns null, and colours_ is handed that null in the constructor.
std::optional<monitors::MonitorsPresenter> makeMonitors(const LauncherViews& views,
                                                        const pages::LauncherServices& services)
{
    std::optional<monitors::MonitorsPresenter> made;
    if (views.gauges && services.readings)
        made.emplace(*services.readings, *views.gauges, views.wording.groupSeparator,
                     views.wording.tooltips);
    return made;
}

// The alarm needs its view, the sound and the wall clock. It keeps the top band and the clock mark
// it is given, so it sees later toggles of either.
std::optional<alarm::AlarmPresenter> makeAlarm(const LauncherViews& views,
                                               const pages::LauncherServices& services,
                                               const settings::Options& options,
                                               pages::TopBand& top, const pages::ClockMark& clock)
{
    std::optional<alarm::AlarmPresenter> made;
    if (views.alarm && services.sound && services.wallClock) {
        made.emplace(alarm::AlarmServices{services.clock, *services.wallClock, *services.sound,
                                          services.dialogs},
                     options, *views.alarm, top, clock, views.wording.caption);
        made->setWeekdayNames(views.wording.weekdays);
    }
    return made;
}

} // namespace

// Members are built in their declaration order, not in this list's order. Each reference handed
// over here (seen_, top_, clock_, cursor_, buttons_, services_) is to a member declared earlier,
// so it is already built. Reordering the fields in the header would break that. buttons_ and
// dialogs_ take the member services_, not the parameter.
LauncherScreen::LauncherScreen(profile::ProfileStore& store, settings::Options& options,
                               LauncherViews views, pages::LauncherServices services)
    : store_(store), options_(options), view_(views.window), services_(services),
      places_(store, services.screens), top_(views.window),
      cursor_(store, views.window, services.dialogs, seen_),
      buttons_(store, options, views.window, services_, cursor_),
      tray_(options, views.window, top_), monitors_(makeMonitors(views, services)),
      alarm_(makeAlarm(views, services, options, top_, clock_)),
      colours_(store, views.window, monitors()),
      dialogs_({store, options, views.window, services_, cursor_, buttons_, top_, colours_})
{
    // The find pop-up exists only when its view is given; find() is null otherwise.
    if (views.find)
        find_.emplace(LauncherFind::Parts{store, *views.find, views.window, cursor_, buttons_});
}

pages::WindowStart LauncherScreen::Form_Load()
{
    pages::WindowStart start;
    pages::StartupState state;
    {
        // The settings and the stored shutdown values are read inside one ReadScope, which ends at
        // the closing brace before the cursor loads.
        const profile::ProfileStore::ReadScope scope(store_);
        const settings::WindowSettings stored = settings::readWindowSettings(store_);
        state = pages::startupState(stored);
        // Records what the file held at start, so the exit can skip values the launcher never
        // changed.
        seen_.seen(pages::storedShutdownValues(store_, stored));
        start.position = places_.start(state.position, seen_);
    }
    cursor_.load(state.highestPage, state.startPage);

    clock_.set(state.clock);
    top_.load(state.alwaysOnTop);

    // The window applies these to its menu check marks and its start state.
    start.clock = clock_.checked();
    start.stayOnTop = top_.checked() ? pages::StayOnTop::On : pages::StayOnTop::Off;
    start.startMinimised = state.startMinimised;

    colours_.ApplyColours();
    cursor_.ShowPage();
    view_.focusPageScrollBar();
    // The gauges' first readings and the caption, before the window is first shown.
    if (monitors_)
        monitors_->start();
    if (alarm_)
        alarm_->startClock();
    return start;
}

// Each part ticks only if it was built.
void LauncherScreen::secondTick()
{
    if (monitors_)
        monitors_->tick();
    if (alarm_)
        alarm_->tick();
}

profile::WriteStatus LauncherScreen::Form_Unload(platform::PixelPoint normalWindowPosition)
{
    // The icon goes first: an icon left behind by an ended program would lead nowhere.
    tray_.removeForExit();
    // When the endSaikin option is checked, the desktop's recent-documents list is emptied at
    // exit.
    if (checked(options_.endSaikin))
        services_.recentDocuments.clear();
    // Refreshed first so that highestPage counts pages a script added since the last refresh.
    cursor_.refreshPageRange();
    pages::ShutdownState state;
    state.position = places_.saved(normalWindowPosition);
    state.highestPage = cursor_.highestPage();
    state.currentPage = cursor_.currentPage();
    state.fixedStartPage =
        checked(options_.endTop) ? pages::FixedStartPage::On : pages::FixedStartPage::Off;
    state.clock = clock_.checked();
    state.alwaysOnTop = top_.checked();
    std::vector<profile::ProfileWrite> writes = pages::shutdownWrites(state);
    // The per-arrangement window places are saved alongside the other shutdown values.
    for (profile::ProfileWrite& write : places_.arrangementWrites(normalWindowPosition))
        writes.push_back(std::move(write));
    // Example: if only the current page moved from 2 to 5, only that write survives. With nothing
    // left, the file is not touched and an empty status is returned.
    writes = seen_.changed(std::move(writes));
    if (writes.empty())
        return {};
    return store_.WriteSettings(writes);
}

std::optional<platform::PixelPoint>
LauncherScreen::Screens_Change(platform::PixelPoint normalWindowPosition)
{
    return places_.screensChanged(normalWindowPosition);
}

// The alarm is told after the flip, so it sees the new check state.
void LauncherScreen::mnuTime_Click()
{
    clock_.set(!clock_.checked());
    if (alarm_)
        alarm_->clockSwitched();
}

} // namespace vnovla::launcher
