/*
 * Carries out the launcher window's events: start-up and shutdown, the page range and page
 * drawing, launches, menus and pop-up state. Form_Load reads the stored window settings and
 * records them in seen_, so Form_Unload writes back only the values the launcher changed since
 * then. refreshPageRange rereads the page count from the file before every action that depends on
 * it. ShowPage keeps shownFace_, the page last drawn, which the button and tray menus read. A
 * chosen menu command first has to be offered by one of the current menus, then is dispatched by
 * kind, and popups_ decides whether buttons and digit keys may launch.
 */
#include "pages/launcher_presenter.h"

#include "pages/item_kind.h"
#include "pages/page_face.h"
#include "pages/path_procedures.h"
#include "pages/write_refusal.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/recent_documents.h"
#include "platform/screen_geometry.h"
#include "platform/shell.h"
#include "profile/profile_store.h"
#include "settings/options.h"
#include "settings/value_conversion.h"
#include "utilities/system_commands.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace vnovla::pages {

namespace {

// One handler per alternative of a variant; std::visit refuses to compile when one is missing.
template <class... Handlers> struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};

// Keeps slot numbers within 0 to kSlotCount-1, so indexing the shown buttons and narrowing to
// currentSlot_ stay in range.
bool isSlot(int slot)
{
    return slot >= 0 && slot < kSlotCount;
}

bool checked(settings::CheckState state)
{
    return state == settings::CheckState::Checked;
}

StayOnTop stayOnTop(bool checked)
{
    return checked ? StayOnTop::On : StayOnTop::Off;
}

} // namespace

// The minor version and the revision are joined with no dot, so 1, 10, 2 gives "VESKA NOVLA
// Ver.1.102".
std::string versionedCaption(int major, int minor, int revision)
{
    return std::string(kApplicationTitle) + " Ver." + std::to_string(major) + "." +
           std::to_string(minor) + std::to_string(revision);
}

// classifier_ is built from the store's program folder, and places_ works with the same store and
// the screen geometry service.
LauncherPresenter::LauncherPresenter(profile::ProfileStore& store, const settings::Options& options,
                                     LauncherView& view, LauncherServices services)
    : store_(store), options_(options), view_(view), services_(services),
      classifier_(store.programFolder()), places_(store, services.screens)
{}

WindowStart LauncherPresenter::Form_Load()
{
    WindowStart start;
    StartupState state;
    {
        // The window settings, the seen values and the start position are all read inside this one
        // ReadScope, which ends before ShowPage reads the page.
        const profile::ProfileStore::ReadScope scope(store_);
        const settings::WindowSettings stored = settings::readWindowSettings(store_);
        state = startupState(stored);
        // Records what the file holds now as the baseline, so that writes matching it are dropped
        // at exit.
        seen_.seen(storedShutdownValues(store_, stored));
        start.position = places_.start(state.position, seen_);
    }
    highestPage_ = state.highestPage;
    currentPage_ = state.startPage;
    view_.showPageRange(highestPage_, currentPage_);

    clockChecked_ = state.clock;
    alwaysOnTopChecked_ = state.alwaysOnTop;
    view_.setStayOnTop(stayOnTop(alwaysOnTopChecked_));

    start.clock = clockChecked_;
    start.stayOnTop = stayOnTop(alwaysOnTopChecked_);
    start.startMinimised = state.startMinimised;

    // The colours are applied before the first ShowPage draws the page.
    ApplyColours();
    ShowPage();
    view_.focusPageScrollBar();
    return start;
}

profile::WriteStatus LauncherPresenter::Form_Unload(platform::PixelPoint normalWindowPosition)
{
    // The icon goes first: an icon left behind by an ended program would lead nowhere.
    if (std::exchange(inTray_, false))
        view_.removeTrayIcon();
    if (checked(options_.endSaikin))
        services_.recentDocuments.clear();
    // Rereads the count so the saved page range matches the file now, and marks the file's own
    // count as seen.
    refreshPageRange();
    ShutdownState state;
    state.position = places_.saved(normalWindowPosition);
    state.highestPage = highestPage_;
    state.currentPage = currentPage_;
    state.fixedStartPage = checked(options_.endTop) ? FixedStartPage::On : FixedStartPage::Off;
    state.clock = clockChecked_;
    state.alwaysOnTop = alwaysOnTopChecked_;
    std::vector<profile::ProfileWrite> writes = shutdownWrites(state);
    for (profile::ProfileWrite& write : places_.arrangementWrites(normalWindowPosition))
        writes.push_back(std::move(write));
    // Writes equal to the seen values are dropped; when none are left, an empty status is returned
    // and the file is not touched.
    writes = seen_.changed(std::move(writes));
    if (writes.empty())
        return {};
    return store_.WriteSettings(writes);
}

std::optional<platform::PixelPoint>
LauncherPresenter::Screens_Change(platform::PixelPoint normalWindowPosition)
{
    return places_.screensChanged(normalWindowPosition);
}

// Example: the file says 10 while highestPage_ is 12 and currentPage_ is 11; then highestPage_
// becomes 10 and currentPage_ becomes 10, the range is shown and the page is redrawn. When the
// count is unchanged, nothing is redrawn.
void LauncherPresenter::refreshPageRange()
{
    const profile::ProfileStore::ReadScope scope(store_);
    const int highest = settings::readHighestPage(store_);
    // The count as the file holds it is no change of the launcher's to save at exit.
    const profile::ProfileWrite page{"Window", "Page", std::to_string(highest)};
    // The count is recorded as seen only when the stored text equals its decimal form, so a text
    // that readHighestPage read as the same number but spelled differently is still rewritten at
    // exit.
    if (store_.ReadSetting(page.section, page.key) == page.value)
        seen_.seen(std::span<const profile::ProfileWrite>(&page, 1));
    if (highest == highestPage_)
        return;
    highestPage_ = highest;
    const bool pageGone = currentPage_ > highestPage_;
    if (pageGone)
        currentPage_ = highestPage_;
    view_.showPageRange(highestPage_, currentPage_);
    if (pageGone)
        ShowPage();
}

// ShowPage sets popups_ directly instead of using setPopupState, so the editor is closed even when
// it was not marked open.
void LauncherPresenter::ShowPage()
{
    // Redrawing drops an unfinished title edit: it belonged to the page drawn before.
    popups_[static_cast<std::size_t>(PopupControl::TxtTitle)] = PopupState::Closed;
    view_.closePopup(PopupControl::TxtTitle);
    shownFace_ = readPageFace(store_, currentPage_);
    view_.showPage(shownFace_);
}

void LauncherPresenter::ScrNo_Change(int page)
{
    refreshPageRange();
    // Unlike goToPage, this redraws even when the page is unchanged. Example: page 20 with highest
    // page 15 shows page 15.
    currentPage_ = std::clamp(page, 0, highestPage_);
    ShowPage();
}

std::string LauncherPresenter::slotPath(int slot)
{
    return store_.ReadSetting("Path", entryKey(currentPage_, slot));
}

void LauncherPresenter::Bt_Click(int slot)
{
    // Digits typed into the page-number box or the title editor are text, not launches.
    if (anyPopupOpen() || !isSlot(slot))
        return;
    startButton(currentPage_, slot);
}

void LauncherPresenter::BtAll_Click()
{
    const platform::Answer answer =
        services_.dialogs.ask(std::string(kAllConfirmation), std::string(kApplicationTitle),
                              platform::DialogButtons::YesNo, platform::DialogIcon::Question,
                              platform::DefaultButton::Second);
    if (answer != platform::Answer::Yes) {
        view_.focusPageScrollBar();
        return;
    }
    if (checked(options_.waitCheck)) {
        // A pause text that is not a whole number of milliseconds from 0 to 32767 keeps the
        // pause as it was: a negative pause handed to the platform could block for ever.
        const auto wait = settings::toInt16(options_.waitText());
        if (wait && *wait >= 0)
            launchWait_ = *wait;
    }
    // Every slot goes through Bt_Click, so an open pop-up blocks each launch, while endCheck still
    // closes the window.
    for (int slot = 0; slot < kSlotCount; ++slot)
        Bt_Click(slot);
    if (checked(options_.endCheck))
        view_.close();
}

void LauncherPresenter::MnuBtEnd_Click()
{
    // An empty kind extension leaves the window open. Otherwise the window closes after Bt_Click
    // returns, whether or not it launched.
    if (kindExtension(slotPath(currentSlot_), classifier_).empty())
        return;
    Bt_Click(currentSlot_);
    view_.close();
}

void LauncherPresenter::Form_KeyPress(int characterCode)
{
    // Keys '0' to '9' become slots 0 to 9, and Bt_Click ignores any slot at or above kSlotCount.
    if (characterCode >= '0' && characterCode <= '9')
        Bt_Click(characterCode - '0');
}

void LauncherPresenter::MnuTemae_Click()
{
    alwaysOnTopChecked_ = !alwaysOnTopChecked_;
    view_.setStayOnTop(stayOnTop(alwaysOnTopChecked_));
}

void LauncherPresenter::mnuTime_Click()
{
    clockChecked_ = !clockChecked_;
    // Without timed commands, only the check mark changes; it is still saved at exit.
    if (timed_)
        timed_->clockSwitched(clockChecked_);
}

void LauncherPresenter::MnuEnd_Click()
{
    view_.close();
}

MenuModel LauncherPresenter::menu(MenuRoot root) const
{
    // The snapshot gives the builders the check marks and the page range; the system commands are
    // added only when that service is present.
    MenuState state{clockChecked_, alwaysOnTopChecked_, currentPage_, highestPage_};
    if (services_.systemCommands)
        state.systemCommands = services_.systemCommands->availableCommands();
    switch (root) {
    case MenuRoot::Context:
        return contextMenu(state);
    case MenuRoot::Button:
        // A slot counts as free when its drawn caption equals kEmptyCaption; the index is safe
        // because setCurrentSlot admits only valid slots.
        state.slotFree =
            shownFace_.buttons[static_cast<std::size_t>(currentSlot_)].caption == kEmptyCaption;
        return buttonMenu(state);
    case MenuRoot::Tray:
        return trayMenu(state, shownFace_);
    }
    // Reached only for a root value outside the enum.
    return contextMenu(state);
}

void LauncherPresenter::stepPage(int step)
{
    // Example: on page 0 a step of -1 clamps back to 0, and goToPage returns without redrawing.
    goToPage(currentPage_ + step);
}

void LauncherPresenter::goToPage(int page)
{
    refreshPageRange();
    page = std::clamp(page, 0, highestPage_);
    // Leaves the page and any open pop-up as they are when the target, after clamping, is already
    // shown.
    if (page == currentPage_)
        return;
    currentPage_ = page;
    view_.showPageRange(highestPage_, currentPage_);
    ShowPage();
}

void LauncherPresenter::Form_MouseUp()
{
    closePopupIfOpen(PopupControl::TxtTitle);
    closePopupIfOpen(PopupControl::TxtJanp);
    closePopupIfOpen(PopupControl::LstJanp);
    view_.focusPageScrollBar();
}

void LauncherPresenter::closePopupIfOpen(PopupControl control)
{
    // Goes through setPopupState so the view is told to close the control too.
    if (popupState(control) == PopupState::Open)
        setPopupState(control, PopupState::Closed);
}

bool LauncherPresenter::reportWrite(const profile::WriteStatus& status)
{
    if (status.ok())
        return true;
    // The window's writes concern a button or the title of the page shown.
    services_.dialogs.message(writeRefusal(status, RefusalNaming::Button),
                              std::string(kApplicationTitle), platform::DialogIcon::Critical);
    return false;
}

bool LauncherPresenter::offered(const MenuCommand& command) const
{
    // All three menus are rebuilt on each call. A command passes when any of them lists it
    // enabled, so a stale or foreign command is refused.
    for (const MenuRoot root : {MenuRoot::Context, MenuRoot::Button, MenuRoot::Tray}) {
        const MenuModel current = menu(root);
        if (const MenuItem* item = findMenuCommand(current, command); item && item->enabled)
            return true;
    }
    return false;
}

void LauncherPresenter::menuItem_Click(const MenuCommand& command)
{
    if (!offered(command))
        return;
    // Each alternative has its own handler. Alarm and system commands do nothing while their
    // services are absent, and a slot launch still passes the pop-up check in Bt_Click.
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [this](LauncherCommand launcher) { run(launcher); },
                   [this](AlarmChoice alarm) {
                       if (timed_)
                           timed_->alarmMenu_Click(alarm);
                   },
                   [this](utilities::SystemCommand system) {
                       if (services_.systemCommands)
                           services_.systemCommands->run(system);
                   },
                   [this](LaunchSlot launch) { Bt_Click(launch.slot); },
               },
               command);
}

void LauncherPresenter::run(LauncherCommand command)
{
    // Each case forwards to a handler returning void. A value outside the enum falls through and
    // does nothing.
    switch (command) {
    case LauncherCommand::JumpToPageNumber:
        return MnuPageJanp_Click();
    case LauncherCommand::JumpToPageTitle:
        return MnuTitleJanp_Click();
    case LauncherCommand::EditPageTitle:
        return MnuTitle_Click();
    case LauncherCommand::AddPage:
        return MnuPagePlus_Click();
    case LauncherCommand::DeletePage:
        return MnuPageDel_Click();
    case LauncherCommand::ToggleClock:
        return mnuTime_Click();
    case LauncherCommand::ToggleAlwaysOnTop:
        return MnuTemae_Click();
    case LauncherCommand::Options:
        return MnuOption_Click();
    case LauncherCommand::ReadMe:
        return MnuReadme_Click();
    case LauncherCommand::Version:
        return MnuVer_Click();
    case LauncherCommand::End:
        return MnuEnd_Click();
    case LauncherCommand::EditButton:
        return PopBtnEdit_Click();
    case LauncherCommand::CopyOrMoveButton:
        return MnuBtMove_Click();
    case LauncherCommand::ClearButton:
        return MnuBtCls_Click();
    case LauncherCommand::OpenButtonFolder:
        return MnuBtnFolder_Click();
    case LauncherCommand::LaunchAndEnd:
        return MnuBtEnd_Click();
    case LauncherCommand::PreviousPage:
        return stepPage(-1);
    case LauncherCommand::NextPage:
        return stepPage(+1);
    case LauncherCommand::LeaveTray:
        return MnuTrayExit_Click();
    case LauncherCommand::FindButton:
        return MnuFindBt_Click();
    case LauncherCommand::RegisterApplication:
        return MnuBtApp_Click();
    }
}

void LauncherPresenter::setCurrentSlot(int slot)
{
    // An out-of-range slot keeps the previous CurrentSlot.
    if (isSlot(slot))
        currentSlot_ = static_cast<std::int16_t>(slot);
}

void LauncherPresenter::setPopupState(PopupControl control, PopupState state)
{
    // Opening only records the state, because the caller shows the control itself; closing also
    // tells the view.
    popups_[static_cast<std::size_t>(control)] = state;
    if (state == PopupState::Closed)
        view_.closePopup(control);
}

PopupState LauncherPresenter::popupState(PopupControl control) const
{
    return popups_[static_cast<std::size_t>(control)];
}

bool LauncherPresenter::anyPopupOpen() const
{
    // True when any of the kPopupControlCount controls is open; Bt_Click checks this before
    // launching anything.
    return std::any_of(popups_.begin(), popups_.end(),
                       [](PopupState state) { return state == PopupState::Open; });
}

} // namespace vnovla::pages
