/*
 * Runs the options dialog. Methods named after its controls take the view's reports and edit the
 * launcher's live options in place, while the colour swatches and hot-key text stay in the
 * presenter until OK. Form_Load must come first: it reloads the live options and records the
 * stored hot-key that BtOK_Click compares against. OK sends option, colour and changed hot-key
 * writes in one WriteSettings call. Every way of closing reloads the live options from the store,
 * so only what OK wrote remains.
 */
#include "options/options_presenter.h"

#include "platform/dialogs.h"
#include "platform/shell.h"
#include "profile/profile_store.h"
#include "remote/hot_key.h"
#include "texts/write_texts.h"
#include "windows_paths/windows_path.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace vnovla::options {

namespace {

constexpr std::string_view kCaption = "VESKA NOVLA";
// Keeps the 0x00BBGGRR bits of a colour and drops the top byte that marks a system colour.
constexpr std::uint32_t kPlainColourMask = 0x00FFFFFF;

// ChkAlarmSoundOn leaves the switch and reaches the final return, which also catches any value
// outside the enum.
settings::CheckState& checkOf(settings::Options& options, OptionCheck check)
{
    switch (check) {
    case OptionCheck::ChkWait:
        return options.waitCheck;
    case OptionCheck::ChkEnd:
        return options.endCheck;
    case OptionCheck::ChkMin:
        return options.minimiseAfterLaunch;
    case OptionCheck::ChkStartMin:
        return options.startMinimised;
    case OptionCheck::ChkTray:
        return options.tray;
    case OptionCheck::ChkEndTop:
        return options.endTop;
    case OptionCheck::ChkEndSaikin:
        return options.endSaikin;
    case OptionCheck::ChkShow:
        return options.alarmShow;
    case OptionCheck::ChkAlarmSoundOn:
        break;
    }
    return options.alarmSoundOn;
}

// The folder the wave-file picker starts in: the typed path's own folder, or the path itself
// when it names a folder.
std::string startFolderFor(const std::string& soundPath)
{
    // An empty path gives no start folder, so the picker chooses its own.
    if (soundPath.empty())
        return {};
    const std::filesystem::path path(soundPath);
    std::error_code error;
    // The error_code overload keeps a missing or unreadable path from throwing; is_directory is
    // then false and the parent is used, e.g. "/home/a/bell.wav" gives "/home/a".
    if (std::filesystem::is_directory(path, error))
        return soundPath;
    return path.parent_path().string();
}

} // namespace

// swatches_ can copy request_.shownColours because request_ is declared earlier and is already
// moved in.
OptionsPresenter::OptionsPresenter(profile::ProfileStore& store, settings::Options& live,
                                   OptionsView& view, platform::Dialogs& dialogs,
                                   OptionsRequest request, utilities::ProgramVersion version)
    : store_(store), live_(live), view_(view), dialogs_(dialogs), request_(std::move(request)),
      version_(version), swatches_(request_.shownColours)
{}

void OptionsPresenter::Form_Load()
{
    reloadLiveOptions();
    std::vector<std::string> names;
    names.reserve(kColourSchemes.size());
    for (const ColourScheme& scheme : kColourSchemes)
        names.emplace_back(scheme.name);
    view_.showSchemes(names);
    view_.showSettings(live_);
    // Kept in formatted form so OK can tell whether the user changed it.
    loadedHotKey_ = remote::formatHotKey(remote::readHotKey(store_));
    hotKey_ = loadedHotKey_;
    view_.showHotKey(hotKey_);
    view_.showHotKeyProblem(request_.hotKeyProblem);
    view_.showSwatches(swatches_);
    view_.showVersion({utilities::versionLabel(version_), request_.readme,
                       utilities::guideInstalled(request_.readme)});
    view_.selectTab(request_.tab);
}

void OptionsPresenter::setCheck(OptionCheck check, settings::CheckState state)
{
    checkOf(live_, check) = state;
}

void OptionsPresenter::setChoice(OptionGroup group, int index)
{
    // Only option buttons 0 and 1 exist; any other index is ignored rather than cast into the
    // enums.
    if (index != 0 && index != 1)
        return;
    if (group == OptionGroup::Option3)
        live_.drop = static_cast<settings::DropMode>(index);
    else
        live_.sound = static_cast<settings::AlarmSound>(index);
}

void OptionsPresenter::ScrAll_Change(int wait)
{
    // Showing the settings again puts the clamped value back into the control that reported it.
    live_.wait = std::clamp(wait, settings::kMinimumWait, settings::kMaximumWait);
    view_.showSettings(live_);
}

void OptionsPresenter::ScrEndPG_Change(int page)
{
    // The bounds come from endTopNoRange, which reloadLiveOptions loads with the page range 0 to
    // highestPage.
    live_.endTopNo = std::clamp(page, live_.endTopNoRange.minimum, live_.endTopNoRange.maximum);
    view_.showSettings(live_);
}

void OptionsPresenter::TxtSoundPath_Change(std::string path)
{
    live_.soundPath = std::move(path);
}

void OptionsPresenter::TxtHotKey_Change(std::string text)
{
    hotKey_ = std::move(text);
}

void OptionsPresenter::BtSound_Click()
{
    platform::OpenFileRequest request;
    request.title = std::string(kSoundPickerTitle);
    request.filters = {{std::string(kSoundFilterLabel), {"*.wav"}}};
    request.startFolder =
        startFolderFor(windows_paths::usablePath(live_.soundPath, live_.soundDriveFolder));
    if (auto chosen = dialogs_.openFile(request)) {
        live_.soundPath = std::move(*chosen);
        view_.showSettings(live_);
    }
}

void OptionsPresenter::CmbCol_Click(int index)
{
    if (index < 0 || index >= kSchemeCount)
        return;
    swatches_ = kColourSchemes[static_cast<std::size_t>(index)].slots;
    view_.showSwatches(swatches_);
}

void OptionsPresenter::LblCol_Click(int index)
{
    if (index < 0 || index >= kColourSlotCount)
        return;
    ColourValue& swatch = swatches_[static_cast<std::size_t>(index)];
    if (const auto chosen = dialogs_.pickColour(shownColour(swatch))) {
        // An edited swatch always becomes a plain colour: 0x80000005 picked as 0x00C0C0C0 stays
        // 0x00C0C0C0, and the flag of any picked value is dropped.
        swatch = static_cast<ColourValue>(*chosen & kPlainColourMask);
        view_.showSwatches(swatches_);
    }
}

void OptionsPresenter::TxtAdd_Click()
{
    if (!utilities::guideInstalled(request_.readme)) {
        dialogs_.message(std::string(utilities::kGuideMissingMessage), std::string(kCaption),
                         platform::DialogIcon::Information);
        return;
    }
    // Without a shell the guide's address does nothing.
    if (request_.shell)
        request_.shell->launch({platform::LaunchAction::OpenDocument, request_.readme.string(),
                                request_.readme.parent_path().string()});
}

void OptionsPresenter::BtOK_Click()
{
    std::vector<profile::ProfileWrite> writes = settings::optionWrites(live_);
    const std::vector<profile::ProfileWrite> colours = colourWrites(swatches_);
    writes.insert(writes.end(), colours.begin(), colours.end());
    const auto hotKey = remote::parseHotKey(hotKey_);
    // Nothing has been written yet; an unreadable hot-key shows the Settings2 tab and a warning,
    // and the dialog keeps every choice.
    if (!hotKey) {
        view_.selectTab(OptionsTab::Settings2);
        dialogs_.message(std::string(kHotKeyUnreadable), std::string(kCaption),
                         platform::DialogIcon::Warning);
        return;
    }
    if (remote::formatHotKey(*hotKey) != loadedHotKey_)
        writes.push_back({"Window", "HotKey", remote::formatHotKey(*hotKey)});
    const profile::WriteStatus status = store_.WriteSettings(writes, profile::Backup::First);
    // The options name no button: a refusal names the value by its page and button.
    if (!texts::reportWrite(dialogs_, status, texts::RefusalNaming::PageAndButton, kCaption))
        return;
    // Set only after reportWrite accepts the status; a failed write returns above with the live
    // options unreloaded, so the user's edits stay on screen.
    confirmed_ = true;
    reloadLiveOptions();
    view_.closeDialog();
}

void OptionsPresenter::BtCancel_Click()
{
    reloadLiveOptions();
    view_.closeDialog();
}

void OptionsPresenter::Form_QueryUnload()
{
    reloadLiveOptions();
}

void OptionsPresenter::reloadLiveOptions()
{
    // As a freshly loaded dialog would: built-in defaults first, then the file over them.
    live_ = settings::Options{};
    // The page range bounds the fixed start page to pages that exist.
    settings::LoadSettings(store_, live_, {0, request_.highestPage});
}

std::uint32_t OptionsPresenter::shownColour(ColourValue value) const
{
    // A system colour with a defined role takes the desktop's value from the view; any other value
    // is masked, e.g. 0x80000019 (index 25) shows as 0x00000019.
    if (const auto role = systemColourRole(value))
        return view_.systemColour(*role);
    return static_cast<std::uint32_t>(value) & kPlainColourMask;
}

} // namespace vnovla::options
