// The launch buttons: a click, a digit key, ALL, files dropped on a button and the button
// menu's items that act on one slot.

#include "pages/button_actions.h"

#include "pages/file_title.h"
#include "pages/page_cursor.h"
#include "pages/path_procedures.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "profile/profile_store.h"
#include "settings/options.h"
#include "settings/value_conversion.h"
#include "texts/write_texts.h"
#include "windows_paths/windows_path.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vnovla::pages {

namespace {

// The window's writes concern a button of the page shown.
constexpr auto kNaming = texts::RefusalNaming::Button;

bool isSlot(int slot)
{
    return slot >= 0 && slot < kSlotCount;
}

bool checked(settings::CheckState state)
{
    return state == settings::CheckState::Checked;
}

} // namespace

ButtonActions::ButtonActions(profile::ProfileStore& store, const settings::Options& options,
                             LauncherView& view, const LauncherServices& services,
                             PageCursor& cursor)
    : store_(store), options_(options), view_(view), services_(services), cursor_(cursor),
      classifier_(store)
{}

std::string ButtonActions::slotPath(int slot)
{
    return store_.ReadSetting("Path", entryKey(cursor_.currentPage(), slot));
}

void ButtonActions::Bt_Click(int slot)
{
    // Digits typed into the page-number box or the title editor are text, not launches.
    if (cursor_.anyPopupOpen() || !isSlot(slot))
        return;
    startButton(cursor_.currentPage(), slot);
}

void ButtonActions::BtAll_Click()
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
    for (int slot = 0; slot < kSlotCount; ++slot)
        Bt_Click(slot);
    if (checked(options_.endCheck))
        view_.close();
}

void ButtonActions::MnuBtEnd_Click()
{
    if (kindExtension(slotPath(currentSlot_), classifier_).empty())
        return;
    Bt_Click(currentSlot_);
    view_.close();
}

void ButtonActions::Form_KeyPress(int characterCode)
{
    if (characterCode >= '0' && characterCode <= '9')
        Bt_Click(characterCode - '0');
}

void ButtonActions::setCurrentSlot(int slot)
{
    if (isSlot(slot))
        currentSlot_ = static_cast<std::int16_t>(slot);
}

void ButtonActions::Bt_OLEDragDrop(int slot, const std::vector<std::string>& paths)
{
    // A drop without files (text, for example) changes nothing: registering it would store an
    // empty path over a free slot for no purpose.
    if (slot < 0 || slot >= kSlotCount || paths.empty())
        return;
    setCurrentSlot(slot);
    const std::string& dropped = paths.front();

    if (options_.drop == settings::DropMode::PassToProgram) {
        const std::string registered = slotPath(slot);
        if (registered.empty()) {
            view_.focusPageScrollBar();
            view_.showHint(slot, std::string(kDropOnEmptyHint));
            return;
        }
        if (windows_paths::isWindowsPath(registered)) {
            dropOnWindowsItem(registered, dropped);
            return;
        }
        services_.shell.startWithArgument(registered, dropped);
        return;
    }

    // A dropped folder may come with a separator at its end: it still has its name.
    registerOnFreeSlot(slot, dropped, fileTitle(withoutTrailingSeparators(dropped)));
}

void ButtonActions::registerOnFreeSlot(int slot, const std::string& path,
                                       const std::string& tooltip)
{
    // A registered slot keeps its item: the user clears it first.
    if (!slotPath(slot).empty()) {
        services_.dialogs.message(std::string(kAlreadyRegisteredMessage),
                                  std::string(kApplicationTitle), platform::DialogIcon::Critical);
        view_.focusPageScrollBar();
        return;
    }
    const std::string key = entryKey(cursor_.currentPage(), slot);
    // Path and tooltip go in together: a half-registered button would launch an item whose
    // tooltip says it is unregistered.
    const std::vector<profile::ProfileWrite> writes = {{"Path", key, path},
                                                       {"PopUp", key, tooltip}};
    if (!texts::reportWrite(services_.dialogs, store_.WriteSettings(writes), kNaming,
                            kApplicationTitle))
        return;
    cursor_.ShowPage();
}

void ButtonActions::dropOnWindowsItem(const std::string& registered, const std::string& dropped)
{
    Item item = classifier_.classify(registered);
    if (item.kind == ItemKind::Unusable) {
        services_.dialogs.message(item.problem, std::string(kApplicationTitle),
                                  platform::DialogIcon::Warning);
        return;
    }
    if (item.kind != ItemKind::WindowsProgram && item.arguments.empty()) {
        services_.shell.startWithArgument(item.path, dropped);
        return;
    }
    // A Windows program reads the file by its Windows name: Wine's drive Z: is the root.
    std::string windowsName = dropped;
    if (!windowsName.empty() && windowsName.front() == '/') {
        windowsName.insert(0, "Z:");
        std::replace(windowsName.begin(), windowsName.end(), '/', '\\');
    }
    item.arguments.push_back(std::move(windowsName));
    services_.shell.launch(launchRequest(item, classifier_.usableFolder(registered)));
}

void ButtonActions::MnuBtCls_Click()
{
    const auto slot = static_cast<std::size_t>(currentSlot_);
    if (cursor_.shownFace().buttons[slot].caption == kEmptyCaption)
        return;
    const platform::Answer answer =
        services_.dialogs.ask(std::string(kClearConfirmation), std::string(kApplicationTitle),
                              platform::DialogButtons::YesNo, platform::DialogIcon::Question,
                              platform::DefaultButton::Second);
    if (answer != platform::Answer::Yes)
        return;
    const std::string key = entryKey(cursor_.currentPage(), currentSlot_);
    const std::vector<profile::ProfileWrite> writes = {
        {"Path", key, " "}, {"PopUp", key, " "}, {"Icon", key, " "}};
    if (!texts::reportWrite(services_.dialogs, store_.WriteSettings(writes, profile::Backup::First),
                            kNaming, kApplicationTitle))
        return;
    // The button and the tray menu show the free slot at once, tooltip included, instead of
    // naming the cleared item until the next redraw.
    cursor_.showFreeSlot(currentSlot_);
}

void ButtonActions::MnuBtnFolder_Click()
{
    const std::string folder = classifier_.usableFolder(slotPath(currentSlot_));
    if (folder.empty())
        return;
    services_.shell.launch({platform::LaunchAction::OpenFolder, folder, ""});
}

} // namespace vnovla::pages
